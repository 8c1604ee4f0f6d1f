/*
 * Builds the visible parts of the board: the reusable sprites made up front, and the decorations
 * that turn a plain bubble into a panda, chain, countdown, cannon, lantern or smoke cover.
 * Decorating reads the bubble's type, so the type must be set first. Parts are attached as
 * children under fixed tags, or recorded in the grid by cell, and the code that later animates or
 * removes them relies on those same tags and entries. Subtypes are stored on the bubble along with
 * the parts that show them.
 */
#include "board/BankLayerWalnut.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/Skeleton.h"

#include "board/BoardRandom.h"
#include "board/BubbleFrames.h"
#include "core/FrameHelpers.h"
#include "engine/action/Actions.h"
#include "engine/node/Sprite.h"

namespace {

// The centre in the node's own coordinates, fit for placing children but not for board positions.
qe::Vec2 middle(const qe::Node* n) { return {n->contentSize().width / 2, n->contentSize().height / 2}; }

// The parent holds the new sprite; the returned pointer is for further set-up by the caller.
qe::Sprite* childSprite(qe::Node* parent, const char* frame, qe::Vec2 at, int z, int tag) {
    auto* s = qe::Sprite::createWithFrameName(frame);
    s->setPosition(at);
    parent->addChild(s, z, tag);
    return s;
}

// Position and angle of one puff within its holder, and the offset it drifts by before returning.
struct SmokePiece {
    float x, y, rotation, dx, dy;
};

// The order of the entries sets each puff's tag, and the length is repeated as 19 where the cover
// is built and where it fades.
constexpr SmokePiece kLargeSmoke[19] = {
    {-8.25f, 88.72f, -179.72f, 1, -1}, {-31.75f, 134.19f, 0, 2, -2},    {89.8f, 137.6f, 42.41f, -2, -2},
    {125.87f, 93.54f, -2.37f, -2, -2}, {121.58f, -24.68f, -2.64f, -2, 2}, {146.41f, 30.2f, -78.84f, -2, 0},
    {21.09f, 140.31f, 135.83f, 0, -2}, {-61.79f, -21.97f, 49.45f, 2, 2},  {-91.98f, 35.66f, 94.03f, 2, 0},
    {-65.18f, 79.15f, 22.82f, 1, -1},  {-1.44f, -15.57f, 72.93f, 1, -1},  {-30.82f, 30.85f, 109.5f, 1, -1},
    {92.53f, 41.91f, 39.03f, -1, 0},   {50.01f, 93.31f, 0, -1, -1},       {-30.96f, -73.15f, 28.07f, 2, 2},
    {94.86f, -72.96f, -35.89f, -2, 2}, {31.88f, -74.92f, -106.78f, -1, 2}, {62.81f, -17.87f, -70.19f, -1, 1},
    {32.4f, 38.39f, 61.77f, 1, 1},
};

constexpr SmokePiece kSmallSmoke[7] = {
    {-2.72f, 87.93f, 0, 3, -2},  {52.33f, 89.94f, -162.98f, -3, -2}, {-30.0f, 31.21f, 0, 2, 0},
    {85.55f, 38.25f, 205.64f, -2, 0}, {-2.64f, -16.16f, -12.93f, 3, -2}, {31.1f, 32.94f, 0, -1, -1},
    {55.97f, -18.33f, 11.51f, -3, -2},
};

}  // namespace

// Labels and effect sprites are created hidden, once, and handed out later through the two next
// indices, which start at 0. The pending scores and the question colours are reset along the way.
void BankLayerWalnut::makePools() {
    pools.mergeRunner = qe::Sprite::create();
    addChild(pools.mergeRunner.get(), 100);
    for (int i = 0; i < board::kScoreLabels; ++i) {
        auto* label = qe::ui::AtlasLabel::create("10", "ste_application.png", 35, 42, '0');
        label->setAnchor({0.5f, 0.5f});
        label->setVisible(false);
        addChild(label, 120);
        pools.scoreLabels[i] = label;
        pools.scorePending[i] = 0;
    }
    pools.scoreLabelNext = 0;
    for (auto& row : attempt.questionColours)
        for (int& v : row) v = 0;
    for (int i = 0; i < board::kEffectSprites; ++i) {
        auto* s = qe::Sprite::createWithFrameName(bubbleImageNames[kImageEmpty]);
        s->setVisible(false);
        addChild(s, 110);
        pools.effectSprites[i] = s;
    }
    pools.effectSpriteNext = 0;
}

void BankLayerWalnut::makeFixedSprites() {
    // The overlay is a child of its mark and so moves with it. Both start hidden and are switched
    // separately.
    auto markPair = [this](qe::Ref<qe::Sprite>& mark, qe::Ref<qe::Sprite>& overlay) {
        mark = qe::Sprite::createWithFrameName("bubble_target.png");
        mark->setVisible(false);
        addChild(mark.get(), 2);
        overlay = childSprite(mark.get(), "bubble_bottom.png", {30, 30}, 0, qe::Node::kNoTag);
        overlay->setVisible(false);
    };
    for (int i = 0; i < 12; ++i) markPair(pools.deleteFiveMarks[i], pools.deleteFiveOverlays[i]);
    for (int i = 0; i < 7; ++i) markPair(pools.sparklingMarks[i], pools.sparklingOverlays[i]);
    pools.deleteFiveOverlay = qe::Sprite::create("schedule/multithreaded/topi_multi_thread.png");
    pools.deleteFiveOverlay->setPosition(board::kLauncher);
    pools.deleteFiveOverlay->setVisible(false);
    addChild(pools.deleteFiveOverlay.get());
    pools.sparklingOverlay = qe::Sprite::create("schedule/multithreaded/topi_minute.png");
    pools.sparklingOverlay->setPosition(board::kLauncher);
    pools.sparklingOverlay->setVisible(false);
    addChild(pools.sparklingOverlay.get());

    pools.fireballBounceMarker = qe::Sprite::createWithFrameName("close.png");
    pools.fireballBounceMarker->setScale(1.3f);
    pools.fireballBounceMarker->setPosition(board::kLauncher);
    pools.fireballBounceMarker->setVisible(false);
    addChild(pools.fireballBounceMarker.get(), 2);

    pools.trailHolder = qe::Sprite::createWithFrameName(bubbleImageNames[kImageEmpty]);
    pools.trailHolder->setPosition(board::kLauncher);
    pools.trailHolder->setVisible(false);
    addChild(pools.trailHolder.get());
    pools.trailImage = childSprite(pools.trailHolder.get(), "bubble_trailing_red.png", {30, 30}, 0, qe::Node::kNoTag);
    pools.trailImage->setAnchor({0.5f, 1.f});
    pools.trailImage->setRotation(180.f);
    // Goes with the red trail image set just above; the two have to agree at the start.
    shot.aimColour = 2;

    pools.landingMarker = BoardLayout::create("hnb_coff_buy.csb");
    // The layout may fail to load, in which case the marker stays null and the board goes on
    // without it.
    if (pools.landingMarker) {
        pools.landingMarker->setAnchor({0.5f, 0.5f});
        pools.landingMarker->setVisible(false);
        addChild(pools.landingMarker.get(), 2);
        pools.landingMarker->play(0, 240, true);
    }
}

// Picks the shape by the current type: cannons get their own mask and a slightly different offset.
// Calling it before the type is set would give a cannon the round shadow.
void BankLayerWalnut::addShadow(BlackboardBlack* bubble) {
    const bool cannon = bubble_kind::isCannon(bubble->getType());
    bubble->addShadow(cannon ? "bubble_cannon_mask.png" : "bubble_black.png",
                      cannon ? qe::Vec2{32, 36} : qe::Vec2{30, 30});
}

// Most cases use the subtype itself as the child's tag, and deleteRockAlturaAni finds the rock by
// it. Masks and leaves have tags of their own.
void BankLayerWalnut::decorateSubType(BlackboardBlack* bubble, int row, int col, int l3) {
    const qe::Vec2 mid = middle(bubble);
    switch (l3) {
        case BUBBLE_SUB_BADBOON: {
            auto* s = childSprite(bubble, "BadboonBubble.png", {mid.x + 0.5f, mid.y - 1.f}, 1, l3);
            s->setScale(0.95f);
            break;
        }
        case BUBBLE_SUB_ADD_MOVES: childSprite(bubble, "addRemainingCount.png", mid, 1, l3); break;
        case BUBBLE_SUB_TOOL: childSprite(bubble, "bubble_sub_tool.png", mid, 1, l3); break;
        case BUBBLE_SUB_PANDA: addPanda(bubble, row, col); break;
        case BUBBLE_SUB_MASK:
        case BUBBLE_SUB_MASK_OPEN:
            // If the skeleton does not load, the mask is not drawn but the subtype is still
            // stored.
            if (auto* mask = qe::Skeleton::create("spine/prop1.skel", "spine/prop1.atlas", 1.f)) {
                mask->setPosition(mid);
                bubble->addChild(mask, 1, board::kMaskTag);
                mask->setAnimation(0, l3 == BUBBLE_SUB_MASK ? "oppen1" : "oppen2", false);
            }
            break;
        case BUBBLE_SUB_LEAF:
            childSprite(bubble, "bubble_leaf_left.png", {14, 33}, 1, board::kLeafLeftTag);
            childSprite(bubble, "bubble_leaf_right.png", {46, 27}, 1, board::kLeafRightTag);
            break;
        case BUBBLE_SUB_ROCK: {
            auto* rock = childSprite(bubble, "bubble_rock.png", {mid.x, mid.y - 1.f}, 1, l3);
            qe::Animation* forward = addAnimation("bubble_rock_", 4, 0.1f, "bubble_rock_forward", 0);
            qe::Animation* back = AulaReverseAnimation("bubble_rock_", 4, 0.1f, "bubble_rock_back");
            // Plays forward, rests 1 s, plays backward and rests again, without end; whoever hides
            // the rock must stop this first.
            rock->runAction(qe::act::repeatForever(qe::act::sequence(
                {qe::act::animate(forward), qe::act::delay(1.0), qe::act::animate(back), qe::act::delay(1.0)})));
            break;
        }
        // Returns without storing, so a subtype not handled here leaves the bubble unchanged.
        default: return;
    }
    bubble->setSubType(l3);
}

// The bubble's own frame is blanked, since skeletons attached to it draw the panda instead. The
// figure and the marker are children of the board, not of the bubble, and are reached through the
// grid by cell.
void BankLayerWalnut::addPanda(BlackboardBlack* bubble, int row, int col) {
    bubble->setFrame(bubbleImageNames[kImageEmpty]);
    const qe::Vec2 centre = getPointByResponderAndAcertar(row, col);

    BlackboardBlack* figure = BlackboardBlack::initWithType(BUBBLE_PANDA_FIGURE);
    figure->setPosition(centre);
    figure->setVisible(false);
    addChild(figure, 151);
    grid.pandaFigures[row][col] = figure;
    if (auto* little = qe::Skeleton::create(MolhadoSkeletonLittleJsonEstacao(), DemonstracaoSkeletonExibicaoAtlasName(), 1.f)) {
        // One number from 1 to 5 names the skin and is also the child's tag, so the tag tells
        // which skin was drawn.
        const int skin = 1 + board_random::below(5);
        little->setSkin(std::to_string(skin));
        little->setPosition(middle(figure));
        figure->addChild(little, 0, skin);
        grid.littlePandas[row][col] = little;
    }
    figure->stopPandaDownDesgostar();

    auto* marker = qe::Sprite::createWithFrameName("BabyPanda.png");
    marker->setPosition(centre);
    marker->setVisible(false);
    // Lets code that holds only the marker find its way back to the cell.
    marker->setUserRecord(board::Cell{row, col});
    addChild(marker, 150);
    grid.pandaIcons[row][col] = marker;

    const qe::Vec2 at{bubble->contentSize().width / 2, bubble->contentSize().height / 2 - 3.f};
    const BubbleType colour = bubble->getType();
    qe::Skeleton* colourSkeleton = qe::Skeleton::create(SucessoSkeletonPesarJsonName(colour, settings.newBubbleSkin),
                                                          getAdultoEncontradoAtlasName(colour, settings.newBubbleSkin), 1.f);
    qe::Skeleton* pop = qe::Skeleton::create(getSupermercadoPopJsonPassado(), getUmidoEmdirecaoAtlasName(), 1.f);
    qe::Skeleton* shell = qe::Skeleton::create("spine/bubble_ani/skeletonBubble.skel", "spine/bubble_ani/skeletonBubble.atlas", 1.f);
    const std::pair<qe::Skeleton*, int> parts[3] = {
        {colourSkeleton, board::kPandaBubbleTag}, {pop, board::kPandaPopTag}, {shell, board::kPandaShellTag}};
    for (const auto& [s, tag] : parts) {
        // A skeleton that failed to load is left out, but its null pointer is still passed on to
        // ImpossivelPandaSchedule below.
        if (s == nullptr) continue;
        s->setPosition(at);
        s->setTimeScale(1.f);
        bubble->addChild(s, 1, tag);
    }
    bubble->ImpossivelPandaSchedule(pop, colourSkeleton, shell);
}

void BankLayerWalnut::addChainPiece(BlackboardBlack* bubble, int l1) {
    // Several subtypes share one image and differ by rotation. Subtype 46 uses image 18 turned by
    // 61 degrees, 47 the same image turned by -61, and 45 leaves it level. Numbers not listed
    // here, such as 17 and 20, use their own image.
    int frame = l1;
    if (l1 >= 45 && l1 <= 47) frame = 18;
    else if (l1 >= 48 && l1 <= 50) frame = 19;
    else if (l1 == 21 || l1 == 22) frame = 20;
    else if (l1 == 18 || l1 == 19 || l1 == 37 || l1 == 38 || l1 == 40 || l1 == 41) frame = 17;
    // Tagged with the subtype, not the image number, because deleteIsVigesimoBubble looks the
    // piece up by subtype.
    auto* piece = childSprite(bubble, numberedBubbleFrame(frame).c_str(), middle(bubble), 1, l1);
    if (l1 == 18 || l1 == 21 || l1 == 37 || l1 == 40 || l1 == 46 || l1 == 49) piece->setRotation(61.f);
    if (l1 == 19 || l1 == 22 || l1 == 38 || l1 == 41 || l1 == 47 || l1 == 50) piece->setRotation(-61.f);
    bubble->setSubType(l1);
}

void BankLayerWalnut::addCountdown(BlackboardBlack* bubble, int row, int col) {
    const BubbleType type = bubble->getType();
    auto* digits = qe::ui::AtlasLabel::create("10", "fax_scared.png", 19, 28, '0');
    digits->setAnchor({0.5f, 0.5f});
    digits->setPosition(32, 27.5f);
    digits->setColor({135, 124, 100});
    // The type serves as the tag by which the countdown step finds the label again.
    bubble->addChild(digits, 99, type);
    auto* grey = childSprite(bubble, "bubble_black.png", {31, 27}, 99, board::kCountdownShadowTag);
    grey->setScale(0.7f);
    grey->setColor({110, 110, 110});
    grey->setVisible(false);
    qe::ParticleSystem* glow = addParticle("motion/pt_sea_grade.plist", {58, 55}, 99, 1.f, bubble);
    if (glow) {
        glow->setTag(board::kCountdownParticleTag);
        glow->setVisible(false);
    }
    const int index = type - BUBBLE_COUNTDOWN_FIRST;
    // Rows in reach of the bottom start lit and arm their whole kind. With lowestLevelRow at 20,
    // that means row 13 onward; the others keep the dim look set above.
    if (row > grid.lowestLevelRow - 8) {
        grey->setVisible(false);
        if (glow) glow->setVisible(true);
        digits->setColor({255, 255, 255});
        presence.countdownNearBottom[index] = true;
    }
    // The start value belongs to the kind, the running value to the cell, so two bubbles of one
    // kind count separately.
    grid.countdownValues[row][col] = grid.countdownStarts[index];
    // Replaces the placeholder text given when the label was created.
    digits->setText(std::to_string(grid.countdownValues[row][col]));
}

void BankLayerWalnut::addCannonFront(BlackboardBlack* bubble, int row, int col) {
    auto* front = childSprite(bubble, "bubble_cannon_front.png", middle(bubble), 100, board::kCannonFrontTag);
    // This particle is the barrel's first child, which is how the firing code recognises it as the
    // charge. Cannons that fire on each step start out charged, slow ones do not.
    if (qe::ParticleSystem* p = addParticle("pt_arc_personal.plist", {68, 57}, 0, 1.f, front))
        p->setVisible(grid.cannonEnabled[bubble->getType() - BUBBLE_CANNON_FIRST]);
    grid.cannonFronts[row][col] = front;
    bubble->setLocalZ(1);
}

void BankLayerWalnut::addSkyLantern(BlackboardBlack* bubble) {
    const BubbleType type = bubble->getType();
    bubble->setSubType(BUBBLE_SUB_SKY_LANTERN);
    bubble->setFrame("bubble_134_" + std::to_string(type) + ".png");
    // The moves add up to -5 + 10 - 5 = 0 and the scale ends at 1.0, so the lantern does not drift
    // over its 2.8 s cycle.
    bubble->runAction(qe::act::repeatForever(qe::act::sequence({
        qe::act::spawn({qe::act::moveBy(0.7, {0, -5}), qe::act::scaleTo(0.7, 0.98f)}),
        qe::act::spawn({qe::act::moveBy(1.4, {0, 10}), qe::act::scaleTo(1.4, 1.02f)}),
        qe::act::spawn({qe::act::moveBy(0.7, {0, -5}), qe::act::scaleTo(0.7, 1.0f)}),
    })));
    addParticle("motion/pt_ill_knapsack.plist", {30, 10}, 0, 1.f, bubble);
    // Created hidden and tagged, so it can be found and shown later; the first particle is left
    // running without a tag.
    if (qe::ParticleSystem* second = addParticle("motion/pt_sen_infinite.plist", {30, 10}, 100, 1.f, bubble)) {
        second->setTag(board::kSkyLanternSecondTag);
        second->setVisible(false);
    }
    // Works only if the shadow was added before; without one the lantern keeps its other parts.
    if (auto* shadow = bubble->shadow()) {
        static_cast<qe::Sprite*>(shadow)->setFrame("bubble_134_black.png");
        shadow->setPosition(29, 31);
    }
    presence.skyLanterns = true;
}

void BankLayerWalnut::DiaStarAtPos(qe::Node* node, qe::Vec2 point) {
    auto* star = qe::Sprite::createWithFrameName("star.png");
    star->setPosition(point);
    star->setScale(0.f);
    node->addChild(star);
    // A pause of 2.0 to 3.95 s in steps of 0.05, drawn once per star. It keeps stars from
    // twinkling in step, though each one repeats evenly.
    const double d = 2.0 + static_cast<double>(board_random::below(40)) / 20.0;
    star->runAction(qe::act::repeatForever(qe::act::sequence({qe::act::show(), qe::act::scaleTo(0.2, 1.0f),
                                                               qe::act::delay(0.15), qe::act::scaleTo(0.1, 0.f),
                                                               qe::act::delay(d)})));
}

void BankLayerWalnut::showDiceAni(int row, int col, BubbleType colour) {
    BlackboardBlack* b = bubbleAt(row, col);
    auto* dice = b ? dynamic_cast<qe::Skeleton*>(b->childByTag(board::kDiceTag)) : nullptr;
    if (dice == nullptr) return;
    // These strings are looked up as animation names, so they have to match the skeleton's data
    // letter for letter. Any colour without a case uses this first one.
    const char* name = "bule";
    switch (colour) {
        case BUBBLE_RED: name = "red"; break;
        case BUBBLE_YELLOW: name = "yellow"; break;
        case BUBBLE_GREEN: name = "green"; break;
        case BUBBLE_PURPLE: name = "perpul"; break;
        case BUBBLE_CYAN: name = "cyan"; break;
        default: break;
    }
    // Clears what the previous roll left on the bones before the new animation starts.
    dice->setToSetupPose();
    dice->setVisible(true);
    dice->setAnimation(0, name, false);
}

namespace {

// Gathers the puffs under one holder, so the cover can be scaled, hidden or faded as a whole
// through a single tag.
void buildCover(BlackboardBlack* bubble, const SmokePiece* pieces, int count, bool hiddenState) {
    auto* holder = qe::Sprite::createWithFrameName(bubbleImageNames[kImageEmpty]);
    holder->setPosition(30, 30);
    holder->setScale(0.3f);
    bubble->addChild(holder, 100, board::kSmokeHolderTag);
    // The cover waits 0.7 s at a scale of 0.3 and reaches full size after 1.0 s.
    holder->runAction(qe::act::sequence({qe::act::delay(0.7), qe::act::scaleTo(0.3, 1.f)}));
    bubble->setLocalZ(hiddenState ? 99 : 100);
    if (hiddenState) holder->setVisible(false);
    // Drawn once per cover, 0, 0.1 or 0.2 s, so the puffs of one cover move together while
    // separate covers can fall out of step.
    const double wait = static_cast<double>(board_random::below(3)) / 10.0;
    for (int i = 0; i < count; ++i) {
        const SmokePiece& p = pieces[i];
        auto* piece = childSprite(holder, "smokeBubbleSmoke.png", {p.x, p.y}, 0, i);
        piece->setRotation(p.rotation);
        // Each puff moves out and back by the same offset, so it returns to its place however long
        // the loop runs.
        piece->runAction(qe::act::repeatForever(qe::act::sequence(
            {qe::act::delay(wait), qe::act::moveBy(0.8, {p.dx, p.dy}), qe::act::moveBy(0.8, {-p.dx, -p.dy})})));
    }
}

}  // namespace

void BankLayerWalnut::TerremotoCoverNineteenBoard(BlackboardBlack* bubble) {
    // The type decides only whether the cover starts hidden; the size comes from which of the two
    // builders is called.
    buildCover(bubble, kLargeSmoke, 19, bubble->getType() == BUBBLE_SMOKE_LARGE_HIDDEN);
}

void BankLayerWalnut::createCoverSevenDebaixodaterra(BlackboardBlack* bubble) {
    buildCover(bubble, kSmallSmoke, 7, bubble->getType() == BUBBLE_SMOKE_SMALL_HIDDEN);
}
