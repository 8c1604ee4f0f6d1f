/*
 * Removes bubbles from view with the burst that suits their kind, and swaps or repaints bubbles in
 * place. bubbleAction is the main way in: it hides the markers, then lets the bubble run a
 * sequence that waits, bursts through showBubbleRevejaSystem or plainBurst, and detaches itself.
 * Particles and burst sprites are added to the layer, so they outlast the bubble. Frame animations
 * come from a list shared by the process, and the cell effects reuse a ring of pooled sprites.
 */
#include "board/BankLayerWalnut.h"
#include "engine/media/ParticleSystem.h"

#include "core/SoundEffects.h"

#include "board/BubbleFrames.h"
#include "core/FrameHelpers.h"
#include "core/ProcessState.h"
#include "engine/action/Actions.h"

namespace {

// Hides the child but keeps it attached, and does nothing if the tag is not there, so callers need
// not know which markers a bubble carries.
void hideAfter(qe::Node* parent, int tag, float delay) {
    if (qe::Node* child = parent->childByTag(tag)) child->runAction(qe::act::sequence({qe::act::delay(delay), qe::act::hide()}));
}

// Frame animations by their pattern and timing. An animation is only a list of frame names,
// which every board shares: the names are formatted once in the process.
struct FrameRun {
    std::string pattern;
    int first = 0;
    int last = 0;
    // Part of the key and compared exactly. A float 0.08f widened to double differs from 0.08, so
    // the two make separate entries.
    double frameTime = 0.0;
    qe::Ref<qe::Animation> animation;
};

// Never destroyed: the animations must not outlive the engine's object pools at exit.
std::vector<FrameRun>& frameRuns() {
    static auto* runs = new std::vector<FrameRun>;
    return *runs;
}

// The variable exists for its initialiser, which registers the cleanup during static
// initialisation; the comma makes the result true. Going through frameRuns() creates the list on
// first use, whatever the order of initialisation.
const bool frameRunsReset = (registerProcessReset([] { frameRuns().clear(); }), true);

}  // namespace

// The returned pointer belongs to the list and stays valid until the list is cleared; a caller
// that keeps it longer needs its own reference. The cheap numbers are compared before the string.
qe::Animation* BankLayerWalnut::frameRun(std::string_view pattern, int first, int last, double frameTime) {
    for (const FrameRun& run : frameRuns())
        if (run.first == first && run.last == last && run.frameTime == frameTime && run.pattern == pattern)
            return run.animation.get();
    qe::Animation* animation = qe::Animation::fromPattern(pattern, first, last, frameTime);
    frameRuns().push_back({std::string(pattern), first, last, frameTime, animation});
    return animation;
}

// The qe:: prefix matters: without it the name would find this member, and the call would recurse
// without end.
const qe::Value* BankLayerWalnut::particleDefinition(std::string_view file) const { return qe::particleDefinition(file); }

// Returns null if the system cannot be created, so a result that is used has to be tested. The
// system takes itself away when it has finished, and without a parent it goes on the layer.
qe::ParticleSystem* BankLayerWalnut::addParticle(std::string_view file, qe::Vec2 at, int z, float scale, qe::Node* parent) {
    qe::ParticleSystem* p = qe::ParticleSystem::create(file);
    if (p == nullptr) return nullptr;
    p->setAnchor({0.5f, 0.5f});
    p->setPosition(at);
    p->setScale(scale);
    p->setRemoveWhenFinished(true);
    (parent ? parent : this)->addChild(p, z);
    return p;
}

// Takes the extra pictures off a bubble that is about to burst, mostly after d so they go with it.
// With keepCovers set, three cover children vanish at once and an elf is not released.
void BankLayerWalnut::hideMarkers(BlackboardBlack* b, float d, bool keepCovers) {
    const BubbleType sub = b->getSubType();
    if (keepCovers)
        for (int tag : {BUBBLE_SUB_BADBOON, BUBBLE_SUB_TOOL, BUBBLE_SUB_ADD_MOVES})
            if (qe::Node* cover = b->childByTag(tag)) cover->setVisible(false);
    if (bubble_kind::isCannon(b->getType()))
        if (qe::Node* front = b->childByTag(board::kCannonFrontTag)) {
            front->removeAllChildren();
            front->runAction(qe::act::sequence({qe::act::delay(d), qe::act::hide()}));
        }
    if (sub == BUBBLE_SUB_PANDA)
        for (int tag : {board::kPandaPopTag, board::kPandaBubbleTag, board::kPandaShellTag}) hideAfter(b, tag, d);
    // For a chain link the subtype doubles as the tag of its child.
    if (bubble_kind::isChainLink(sub)) hideAfter(b, sub, d);
    if (b->getQuestionMark()) {
        // Cleared at once, so a second call does not schedule the mark again.
        b->setQuestionMark(false);
        hideAfter(b, board::kQuestionMarkTag, d);
    }
    if (bubble_kind::isMask(sub)) hideAfter(b, board::kMaskTag, d);
    if (sub == BUBBLE_SUB_DICE) hideAfter(b, board::kDiceTag, d);
    if (bubble_kind::isLeafSub(sub)) {
        hideAfter(b, board::kLeafLeftTag, d);
        hideAfter(b, board::kLeafRightTag, d);
    }
    if (sub == BUBBLE_SUB_ELF || sub == 43 || sub == 44) {
        hideAfter(b, board::kElfTag, d);
        if (!keepCovers) releaseElf(b->position());
    }
}

// Chooses how a bubble leaves the board. Rocks, random types and chain ends stay put unless
// forceBurst is set; the rest lose their markers and are removed after d.
void BankLayerWalnut::bubbleAction(BlackboardBlack* b, float d, bool keepCovers, bool forceBurst) {
    if (b == nullptr) return;
    // The flag limits the extra 0.3 s to the first sky lantern of the turn; three of them still
    // add 0.3 s and not 0.9 s.
    if (b->getSubType() == BUBBLE_SUB_SKY_LANTERN && !turn.skyLanternPopped) {
        turn.skyLanternPopped = true;
        g_blastEndDelay += 0.3f;
    }
    const BubbleType type = b->getType();
    const BubbleType sub = b->getSubType();
    if (type == BUBBLE_STONE || type == BUBBLE_SPIKE_ROCK || bubble_kind::isRandomType(type) || bubble_kind::isChainEnd(sub)) {
        if (forceBurst) plainBurst(b, d);
        return;
    }
    hideMarkers(b, d, keepCovers);
    auto burst = qe::act::callWithNode([this, keepCovers](qe::Node* n) { showBubbleRevejaSystem(n, keepCovers); });
    // These kinds show particles and disappear at once, without the frame animation that
    // plainBurst plays on the bubble.
    if (bubble_kind::isSpikes(type) || bubble_kind::isMask(sub) || bubble_kind::isLeafSub(sub) || type == BUBBLE_LEAF_HIDDEN) {
        b->runAction(qe::act::sequence({qe::act::delay(d), burst, qe::act::hide(), qe::act::removeSelf()}));
    } else if (bubble_kind::isCountdown(type)) {
        for (int tag : {type, board::kCountdownShadowTag, board::kCountdownParticleTag}) hideAfter(b, tag, d);
        b->runAction(qe::act::sequence({qe::act::delay(d), burst, qe::act::hide(), qe::act::removeSelf()}));
    } else {
        plainBurst(b, d);
    }
}

// In the new style showNewBubbleBlast draws the burst and the bubble is detached 0.35 s after d.
// In the old one the bubble itself plays twelve frames of 0.02 s, so it has to stay for another
// 0.24 s.
void BankLayerWalnut::plainBurst(BlackboardBlack* b, float d) {
    if (settings.newBubbleBlast) {
        showNewBubbleBlast(b, d, false);
        b->runAction(qe::act::sequence({qe::act::delay(d + 0.35), qe::act::removeSelf()}));
        return;
    }
    b->runAction(qe::act::sequence({qe::act::delay(d), qe::act::callWithNode([this](qe::Node* n) { showBubbleRevejaSystem(n, false); }),
                                    qe::act::animate(frameRun("SuperBubble_SunBurst%d.png", 1, 12, 0.02)), qe::act::hide(), qe::act::removeSelf()}));
}

// Picks the burst by the first matching kind, so the order of the tests decides for a bubble that
// fits two: a masked countdown bubble bursts as a mask.
void BankLayerWalnut::showBubbleRevejaSystem(qe::Node* node, bool keepCovers) {
    // Bubbles that burst close together share one sound, because the counter has to pass 4 again
    // after each reset.
    if (turn.popSoundTicks > 4) {
        turn.popSoundTicks = 0;
        playComparativoEffect("pc_pro_mais");
    }
    const qe::Vec2 at = node->position();
    // A node that is not a bubble gets BUBBLE_NONE for both kinds instead of failing.
    auto* b = dynamic_cast<BlackboardBlack*>(node);
    const BubbleType type = b ? b->getType() : BUBBLE_NONE;
    const BubbleType sub = b ? b->getSubType() : BUBBLE_NONE;
    if (bubble_kind::isMask(sub)) {
        addParticle("pt_exp_serialize.plist", at, 100);
        addParticle("pt_pal_sentence.plist", at, 100);
        return;
    }
    if (bubble_kind::isCountdown(type)) {
        for (const char* file : {"motion/pt_win_kindhearted.plist", "motion/pt_con_yours.plist", "motion/pt_met_workplace.plist",
                                 "motion/pt_dim_league.plist", "motion/pt_dir_ide.plist", "motion/pt_bui_impossible.plist"})
            addParticle(file, at, 100);
        return;
    }
    if (sub == BUBBLE_SUB_SKY_LANTERN) {
        for (const char* file : {"motion/pt_gac_token.plist", "motion/pt_per_face.plist", "motion/pt_cin_national.plist",
                                 "motion/pt_cat_decay.plist", "motion/pt_int_multiuser.plist"})
            addParticle(file, at, 100);
        // Runs on the layer and copies the position, because the bubble is detached long before
        // the 0.6 s are over.
        runAction(qe::act::sequence({qe::act::delay(0.6), qe::act::call([this, at] { addParticle("motion/pt_hon_buy.plist", at, 100); })}));
        return;
    }
    if (bubble_kind::isSpikes(type)) {
        addParticle("pt_tok_persistence.plist", at, 100);
        return;
    }
    if (bubble_kind::isLeafSub(sub) || type == BUBBLE_LEAF_HIDDEN) {
        addParticle("pt_eng_increment.plist", at, 100);
        return;
    }
    if (!keepCovers && settings.newBubbleBlast) {
        static const char* const kColourAnims[] = {"img_1_%d.png", "img_2_%d.png", "img_3_%d.png", "img_4_%d.png"};
        const char* pattern = "img_1_%d.png";
        // Types 1 to 4 map to entries 0 to 3, so type 3 plays img_3. Purple and cyan have their
        // own sets, and other types keep img_1.
        if (type >= 1 && type <= 4) pattern = kColourAnims[type - 1];
        if (type == BUBBLE_PURPLE) pattern = "img_70_%d.png";
        if (type == BUBBLE_CYAN) pattern = "img_71_%d.png";
        auto* s = qe::Sprite::createWithFrameName(bubbleImageNames[kImageEmpty]);
        s->setPosition(at);
        s->setScale(1.5f);
        addChild(s, 1);
        s->runAction(qe::act::sequence({qe::act::animate(frameRun(pattern, 1, 13, 0.04)), qe::act::removeSelf()}));
        return;
    }
    addParticle("pt_fru_.plist", at, 100);
}

// Plays one effect on a cell using the next sprite of the ring. A pattern such as SuperBubble_Lava
// with 7 frames runs from SuperBubble_Lava1.png to SuperBubble_Lava7.png.
void BankLayerWalnut::bubbleAniMelhorar(int row, int col, float delay, const char* animation, int frames, float frameTime) {
    qe::Sprite* s = pools.effectSprites[pools.effectSpriteNext].get();
    // The ring wraps round without checking whether a sprite is still busy, so kEffectSprites has
    // to exceed the number of effects that overlap.
    pools.effectSpriteNext = (pools.effectSpriteNext + 1) % board::kEffectSprites;
    s->setScale(1.f);
    s->setRotation(0.f);
    s->setPosition(getPointByResponderAndAcertar(row, col));
    s->setVisible(false);
    const std::string pattern = std::string(animation) + "%d.png";
    s->runAction(qe::act::sequence({qe::act::delay(delay), qe::act::show(),
                                    qe::act::animate(frameRun(pattern, 1, frames, frameTime)),
                                    qe::act::delay(frameTime), qe::act::hide()}));
}

// Turns the bubble in the cell into a half-transparent ghost of the type stored in the shot.
// shellStates must follow the subtype, so both are set here. If no frame is found, the old picture
// stays.
void BankLayerWalnut::SuponhaBubbleToBubble132(int row, int col) {
    BlackboardBlack* b = bubbleAt(row, col);
    if (b == nullptr) return;
    b->setIsSame(false);
    b->setSubType(BUBBLE_SUB_GHOST);
    b->setType(shot.landedOnShellType);
    b->setOpacity(140);
    if (qe::SpriteFrame* f = getDisplayCentenas("bubble_131_", shot.landedOnShellType)) b->setFrame(f);
    if (qe::Node* shadow = b->shadow()) shadow->setPosition(36, 38);
    grid.shellStates[row][col] = BUBBLE_SUB_GHOST;
}

void BankLayerWalnut::changeAlfaiateJuizToBubble132(int row, int col) {
    BlackboardBlack* old = bubbleAt(row, col);
    // A cell that already holds a ghost is left alone, so repeated calls do no harm.
    if (old == nullptr || old->getSubType() == BUBBLE_SUB_GHOST) return;
    // Saved from the old bubble because the replacement has to carry it on.
    const bool flag = old->getFlag();
    old->setVisible(false);
    old->removeAllChildren();
    old->removeFromParent();
    BlackboardBlack* shell = BlackboardBlack::initWithType(shot.landedOnShellType);
    shell->setFlag(flag);
    shell->setRowCol({static_cast<float>(row), static_cast<float>(col)});
    shell->setPosition(getPointByResponderAndAcertar(row, col));
    addChild(shell, 1);
    // Must come before the last call, which looks the bubble up by its cell and would otherwise
    // change the old one.
    putInCell(row, col, shell);
    shell->addShadow("bubble_black_2.png", {36, 38});
    SuponhaBubbleToBubble132(row, col);
}

// Bursts a cell that has no bubble to burst: a temporary one without a type stands in and is
// detached about 0.34 s later. Its position is set first because the burst reads it from the node.
void BankLayerWalnut::bubble132Cardapio(int row, int col) {
    BlackboardBlack* flash = BlackboardBlack::initWithType(BUBBLE_NONE);
    flash->setPosition(getPointByResponderAndAcertar(row, col));
    addChild(flash, 110);
    showBubbleRevejaSystem(flash, false);
    flash->runAction(qe::act::sequence({qe::act::animate(frameRun("SuperBubble_SunBurst%d.png", 1, 12, 0.02)), qe::act::hide(), qe::act::delay(0.1), qe::act::removeSelf()}));
}

// Needs a bubble that is not null. The particles go on the layer, so they play on after the bubble
// has been detached.
void BankLayerWalnut::JunteseBubbleProtectEf(BlackboardBlack* b) {
    b->runAction(qe::act::sequence({qe::act::delay(0.2), qe::act::hide(), qe::act::callWithNode([this](qe::Node* n) {
                                        addParticle("motion/pt_tra_minkowski.plist", n->position(), 1100);
                                    }),
                                    qe::act::removeSelf()}));
}

// Sets type and picture together so they cannot drift apart. The new skin is tested first and so
// ignores the colour guide; with the old skin an active guide turns any requested type into a
// rainbow bubble.
void BankLayerWalnut::changeBubble(BlackboardBlack* b, BubbleType type) {
    if (b == nullptr) return;
    if (settings.newBubbleSkin) {
        b->setType(type);
        b->setFrame(bubble_kind::isColour(type) ? colourBubbleFrame(type) : numberedBubbleFrame(type));
        return;
    }
    if (shot.colourGuideActive) {
        b->setType(BUBBLE_RAINBOW);
        b->setFrame(bubbleImageNames[kImageRainbow]);
        return;
    }
    b->setType(type);
    b->setFrame(numberedBubbleFrame(type));
}
