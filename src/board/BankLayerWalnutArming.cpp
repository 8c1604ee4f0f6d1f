/*
 * Arms and disarms the boosters carried by the ready bubble, and re-colours the queue. Arming
 * saves the bubble's real kind in shot.savedReadyType, gives it a special kind and turns the aim
 * dots gray through updateLine; disarming restores the saved kind. The colour tool and the parrot
 * exclude each other, so each arming path first undoes the other one. Lanterns add up instead:
 * readyLanterns and readyLanternCount must change together, because the side bubbles and side aim
 * lines depend on both.
 */
#include "board/BankLayerWalnut.h"

#include "board/BoardRandom.h"
#include "board/BubbleFrames.h"
#include "engine/action/Actions.h"

// Boosters armed on the ready bubble: the four lanterns and the parrot, the colour tool, the
// long aim line and the three-bubble queue; the yellow shot's side bubbles; the queue's
// re-colouring at the end of a turn.

namespace {

// One row per lantern, indexed like tools.readyLanterns, so the order of the rows must match those
// flags.
struct LanternLook {
    BubbleType shot;      // the ready bubble's kind while it carries the lantern
    BubbleType markKind;  // the bubble image of its mark
    int markZ;            // drawing order and tag on the ready bubble
    BubbleType loop;      // the mark's animation (a board lantern's loop)
    int sideZ;            // drawing order and tag on a side bubble
    // Separate from sideZ because green and yellow share drawing order 100 and would otherwise be
    // found under the same tag.
    int sideTag;
};

// Red, green, yellow, blue.
constexpr LanternLook kLooks[4] = {
    {BUBBLE_RED_LANTERN, BUBBLE_RED, board::kLanternMarkTags[0], BUBBLE_FIRE_LANTERN, 102, 102},
    {BUBBLE_GREEN_LANTERN, BUBBLE_GREEN, board::kLanternMarkTags[1], BUBBLE_VINE_LANTERN, 100, 100},
    {BUBBLE_YELLOW_LANTERN, BUBBLE_YELLOW, board::kLanternMarkTags[2], BUBBLE_SUN_LANTERN, 100, 101},
    {BUBBLE_BLUE_LANTERN, BUBBLE_BLUE, board::kLanternMarkTags[3], BUBBLE_WATER_LANTERN, 103, 103},
};

// Removing the old mark with this tag first keeps repeated arming from stacking marks. The new one
// is centred and has no animation yet.
BlackboardBlack* addMark(BlackboardBlack* on, const LanternLook& look, int z, int tag) {
    if (qe::Node* old = on->childByTag(tag)) old->removeFromParent();
    BlackboardBlack* mark = BlackboardBlack::initWithType(look.markKind);
    mark->setPosition(on->contentSize().width / 2, on->contentSize().height / 2);
    on->addChild(mark, z, tag);
    return mark;
}

// Stopping the old actions first keeps a second call from running two loops on one mark.
void showMark(BlackboardBlack* side, const LanternLook& look) {
    qe::Node* mark = side->childByTag(look.sideTag);
    if (mark == nullptr) return;
    mark->setVisible(true);
    mark->stopAllActions();
    if (qe::Action* loop = BlackboardBlack::GetActionByPoucosaudavel(look.loop)) mark->runAction(loop);
}

}  // namespace

// Fades the shadows of all bubbles on the board and sets stones, spike rocks and spikes to white.
void BankLayerWalnut::setBoardTrabalhoTrabalharDisvisible() {
    for (int r = 0; r <= lastRowInUse(); ++r)
        for (int c = 0; c < board::kCols; ++c) {
            BlackboardBlack* b = grid.cells[r][c].get();
            if (b == nullptr) continue;
            // Most shots find the shadows already faded out and hidden: nothing to run then.
            qe::Node* shadow = b->shadow();
            if (shadow && (shadow->isVisible() || shadow->opacity() != 0 || shadow->runningActionCount() != 0))
                shadow->runAction(qe::act::fadeOutThenHide(0.3));
            const BubbleType t = b->getType();
            if (t == BUBBLE_STONE || t == BUBBLE_SPIKE_ROCK || bubble_kind::isSpikes(t)) b->setColor({255, 255, 255});
        }
}

// Both undo calls come first so that the ready bubble has its real kind back before it is saved
// below.
void BankLayerWalnut::loadLantern(int index) {
    const LanternLook& look = kLooks[index];
    if (tools.colourToolArmed) OkUpdateColorBoaState();
    if (tools.parrotArmed) VariosUpdateParrotToolMultar();
    BlackboardBlack* ready = shot.readyBubble.get();
    if (ready == nullptr) return;
    // Only the first lantern saves the kinds; by the second, the ready bubble already has a
    // lantern kind and its colour would be lost. The inner exception covers level 11, where
    // OkUpdateColorBoaState leaves colourToolArmed set: there the red lantern still saves.
    if (tools.readyLanternCount == 0 && (!tools.colourToolArmed || (index == 0 && shot.colourGuideActive))) {
        shot.savedReadyType = ready->getType();
        if (shot.superSwapOn && shot.waitBubbles[1]) shot.waitTypes[1] = shot.waitBubbles[1]->getType();
        if (shot.waitBubbles[0]) shot.waitTypes[0] = shot.waitBubbles[0]->getType();
        shot.lanternBubble = ready;
    }
    ready->setType(look.shot);
    // Loading the same lantern twice must not raise the count, which has to equal the number of
    // set flags.
    if (!tools.readyLanterns[index]) {
        tools.readyLanterns[index] = true;
        tools.readyLanternCount += 1;
    }
    // While the parrot loads its four lanterns, this is left to onBtnParrot, which does it once at
    // the end.
    if (!tools.parrotArming) setBoardTrabalhoTrabalharDisvisible();
    // Called after the count is raised, because that is what makes updateLine choose gray.
    updateLine(BUBBLE_RED, true);
    BlackboardBlack* mark = addMark(ready, look, look.markZ, look.markZ);
    if (qe::Action* loop = BlackboardBlack::GetActionByPoucosaudavel(look.loop)) mark->runAction(loop);
    if (index != 2) return;
    // Yellow alone creates side bubbles. Each gets all four marks at once, hidden, so a lantern
    // armed before or after yellow finds its mark waiting; updateMergeToolCompanhia decides which
    // are shown.
    for (qe::Ref<BlackboardBlack>* side : {&shot.leftSideBubble, &shot.rightSideBubble}) {
        if (BlackboardBlack* old = side->get()) old->removeFromParent();
        BlackboardBlack* b = BlackboardBlack::initWithType(BUBBLE_YELLOW_LANTERN);
        b->setVisible(false);
        b->setPosition(board::kLauncher);
        addChild(b, 1);
        for (int k : {2, 0, 1, 3}) addMark(b, kLooks[k], kLooks[k].sideZ, kLooks[k].sideTag)->setVisible(false);
        *side = b;
    }
}

// These four load a lantern without locking the tools or telling the listener, which lets
// onBtnParrot use them in a row.
void BankLayerWalnut::onRedLantern() { loadLantern(0); }
void BankLayerWalnut::onPublicoLantern() { loadLantern(1); }
void BankLayerWalnut::OnibusYellowLantern() { loadLantern(2); }
void BankLayerWalnut::FeiraBlueLantern() { loadLantern(3); }

// The lock turns away onBtnParrot and onDarColorBubble, but loadLantern does not test it, so
// further lantern buttons can still add to the shot.
void BankLayerWalnut::lanternFromButton(int index) {
    loadLantern(index);
    tools.toolLocked = true;
    if (listener_) listener_->bubbleDevagarNotifySetToolOcupadoUse(true);
}

void BankLayerWalnut::EstacaodeonibusBtnRedLantern() { lanternFromButton(0); }
void BankLayerWalnut::onBtnPontodeonibusLantern() { lanternFromButton(1); }
void BankLayerWalnut::onBtnYellowGalo() { lanternFromButton(2); }
void BankLayerWalnut::onQuiloBlueLantern() { lanternFromButton(3); }

// The bomb is the fire lantern put on the ready bubble.
void BankLayerWalnut::bombBubble() { onRedLantern(); }

void BankLayerWalnut::onBtnParrot() {
    if (tools.toolLocked || !shot.readyBubble) return;
    // The ready kind is saved only when neither tool is armed; otherwise savedReadyType already
    // holds the real colour.
    if (tools.colourToolArmed) OkUpdateColorBoaState();
    else if (!tools.parrotArmed) shot.savedReadyType = shot.readyBubble->getType();
    tools.parrotArming = true;
    onRedLantern();
    onPublicoLantern();
    OnibusYellowLantern();
    FeiraBlueLantern();
    setBoardTrabalhoTrabalharDisvisible();
    // Set only after the four loads: loadLantern undoes an armed parrot, so an earlier set would
    // make each load cancel the one before.
    tools.parrotArmed = true;
    tools.parrotArming = false;
}

void BankLayerWalnut::VariosUpdateParrotToolMultar() {
    if (listener_ == nullptr || !tools.parrotArmed) return;
    BlackboardBlack* ready = shot.readyBubble.get();
    if (ready) changeBubble(ready, shot.savedReadyType);
    // The count goes to zero before updateMergeToolCompanhia so that it hides the side bubbles,
    // while the flags are cleared only afterwards, because that method returns at once when the
    // yellow flag is off.
    tools.readyLanternCount = 0;
    updateMergeToolCompanhia();
    if (ready)
        for (const LanternLook& look : kLooks)
            if (qe::Node* mark = ready->childByTag(look.markZ)) {
                mark->setVisible(false);
                mark->stopAllActions();
            }
    tools.parrotArmed = false;
    for (bool& l : tools.readyLanterns) l = false;
    listener_->bubbleLayerAlgodaoUpdateParrotToolPao();
}

// Side bubbles appear for yellow alone or yellow with one other lantern. Red plus yellow, for
// example, gives count 2 and shows the yellow and red marks on both sides.
void BankLayerWalnut::updateMergeToolCompanhia() {
    if (!tools.readyLanterns[2]) return;
    for (BlackboardBlack* side : {shot.leftSideBubble.get(), shot.rightSideBubble.get()}) {
        if (side == nullptr) continue;
        const int count = tools.readyLanternCount;
        if (count == 1 || count == 2) {
            side->setVisible(true);
            showMark(side, kLooks[2]);
            if (count == 2)
                for (int k : {0, 1, 3})
                    if (tools.readyLanterns[k]) showMark(side, kLooks[k]);
            continue;
        }
        // Reached with a count of 0, 3 or 4; the marks' loops are stopped so they do not run on
        // hidden bubbles.
        side->setVisible(false);
        for (const LanternLook& look : kLooks)
            if (qe::Node* mark = side->childByTag(look.sideTag)) {
                mark->stopAllActions();
                if (look.shot == BUBBLE_YELLOW_LANTERN) mark->setVisible(false);
            }
    }
}

void BankLayerWalnut::onDarColorBubble() {
    BlackboardBlack* ready = shot.readyBubble.get();
    if (tools.toolLocked || ready == nullptr) return;
    if (tools.parrotArmed) VariosUpdateParrotToolMultar();
    // Arming twice keeps the colour saved the first time.
    else if (!tools.colourToolArmed) shot.savedReadyType = ready->getType();
    // Must precede updateLine, which turns the dots gray because of this flag.
    tools.colourToolArmed = true;
    if (getLevel() == 11) shot.colourGuideActive = true;
    setBoardTrabalhoTrabalharDisvisible();
    updateLine(BUBBLE_RED, true);
    ready->setType(BUBBLE_RAINBOW);
    ready->setFrame(bubbleImageNames[kImageRainbow]);
    // Only the picture of the waiting bubble changes; its type stays the real colour.
    if (shot.colourGuideActive && shot.waitBubbles[0]) shot.waitBubbles[0]->setFrame(bubbleImageNames[kImageRainbow]);
    addColorBubbleDeacordocom();
}

void BankLayerWalnut::OkUpdateColorBoaState() {
    if (listener_ == nullptr || !tools.colourToolArmed) return;
    if (BlackboardBlack* ready = shot.readyBubble.get()) changeBubble(ready, shot.savedReadyType);
    // On level 11 the tool stays armed after its undo, so a later call restores the saved kind
    // again.
    if (getLevel() != 11) tools.colourToolArmed = false;
    listener_->bubbleAbelhaOvelhaUpdateColorToolNewquay();
    delectColorBubbleSegue();
}

// The loops are only hidden and stay in the pool, whereas the last systems get a very short
// duration and their references are dropped.
void BankLayerWalnut::delectColorBubbleSegue() {
    for (const qe::Ref<qe::ParticleSystem>& loop : pools.colourToolLoops)
        if (loop) loop->setVisible(false);
    for (qe::Ref<qe::ParticleSystem>& last : pools.colourToolLast) {
        if (last) last->setDuration(0.01f);
        last.reset();
    }
}

// Lifts drawLine's limit after the first bounce; the dots take their light frame at the next
// updateLine.
void BankLayerWalnut::onBtnSuperFabrica() { shot.superSightOn = true; }

void BankLayerWalnut::AmbientedetrabalhoBtnSuperSwap() {
    shot.superSwapOn = true;
    BlackboardBlack* first = shot.waitBubbles[0].get();
    BlackboardBlack* second = shot.waitBubbles[1].get();
    // With 1 or 2 bubbles left the second waiting bubble is hidden and the first is left as it is;
    // from 3 on both are shown; at 0 the first is hidden.
    const int left = attempt.remainingBubbleCount;
    if (left == 1 || left == 2) {
        if (second) second->setVisible(false);
    } else if (left >= 3) {
        if (first) first->setVisible(true);
        if (second) second->setVisible(true);
    } else if (first) {
        first->setVisible(false);
    }
}

// Redraws each waiting or ready bubble whose kind is no longer on the board, unless the level is
// won or one of three tools is armed.
void BankLayerWalnut::changeBubbleCorreto() {
    if (attempt.levelWon || tools.deleteFiveArmed || tools.sparklingArmed || tools.fireballArmed) return;
    BubbleType present[6] = {};
    VilaBoardTypeData(present);
    const int count = getBoardTypeCount();
    auto isPresent = [&](BubbleType t) {
        for (int i = 0; i < count && i < 6; ++i)
            if (present[i] == t) return true;
        return false;
    };
    BlackboardBlack* ready = shot.readyBubble.get();
    for (BlackboardBlack* b : {shot.waitBubbles[0].get(), shot.waitBubbles[1].get(), ready}) {
        if (b == nullptr || isPresent(b->getType())) continue;
        // With no colour to draw from the bubble keeps its own.
        if (count <= 0) continue;
        // The modulo keeps the index inside the six-entry array even if count is larger.
        const BubbleType drawn = present[board_random::below(count) % 6];
        if (drawn != BUBBLE_NONE) changeBubble(b, drawn);
    }
    // Copied again after the redraw so that waitTypes matches the bubbles' new kinds.
    for (int i = 0; i < 2; ++i)
        if (shot.waitBubbles[i]) shot.waitTypes[i] = shot.waitBubbles[i]->getType();
    // Read before the rainbow kind is put back below, so updateLine receives the drawn colour
    // rather than the rainbow.
    const BubbleType aim = ready ? ready->getType() : BUBBLE_RED;
    if (shot.colourGuideActive && ready) {
        ready->setType(BUBBLE_RAINBOW);
        ready->setFrame(bubbleImageNames[kImageRainbow]);
        addColorBubbleDeacordocom();
    }
    updateLine(aim, true);
}

// Any kind other than the green, yellow or blue lantern uses the first effect file.
void BankLayerWalnut::RaposaToPimentaBubblePlist(BubbleType kind) {
    const char* file = "pt_qui_can.plist";
    if (kind == BUBBLE_GREEN_LANTERN) file = "pt_nea_zero.plist";
    else if (kind == BUBBLE_YELLOW_LANTERN) file = "pt_egg_boorbell.plist";
    else if (kind == BUBBLE_BLUE_LANTERN) file = "pt_mat_pile.plist";
    addParticle(file, board::kLauncher, 1, 1.4f);
}

// A hook of the long aim line's display: the line needs nothing more.
void BankLayerWalnut::addAdequadoLineEffect() {}

// Hides the ready and waiting bubbles. On the board, panda bubbles stay visible themselves and
// only their three tagged children are hidden, where present.
void BankLayerWalnut::PrimaveraWaitBubble() {
    if (shot.readyBubble) shot.readyBubble->setVisible(false);
    for (auto& w : shot.waitBubbles)
        if (w) w->setVisible(false);
    for (int r = 0; r <= lastRowInUse(); ++r)
        for (int c = 0; c < board::kCols; ++c) {
            BlackboardBlack* b = grid.cells[r][c].get();
            if (b == nullptr || b->getSubType() != BUBBLE_SUB_PANDA) continue;
            for (int tag : {board::kPandaPopTag, board::kPandaBubbleTag, board::kPandaShellTag})
                if (qe::Node* panda = b->childByTag(tag)) panda->setVisible(false);
        }
}
