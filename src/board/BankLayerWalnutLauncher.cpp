/*
 * Keeps the launcher's queue: one ready bubble and two waiting ones, with the count of shots left.
 * A shot promotes the first waiting bubble, and once it lands the queue moves up and a fresh
 * bubble is drawn into the second place. Colours come from a table by attempt and position, filled
 * on first use, so a position already filled gives its stored colour again. A swap trades places
 * within the queue and carries loaded lanterns over to the bubble that arrives.
 */
#include "board/BankLayerWalnut.h"

#include "core/SoundEffects.h"

#include <utility>

#include "board/BoardRandom.h"
#include "board/BubbleFrames.h"
#include "engine/action/Actions.h"

namespace {

constexpr qe::Vec2 kReadyControl1{454.f, 290.f};
constexpr qe::Vec2 kReadyControl2{400.f, 310.f};

// An index out of range restarts at 1 instead of stopping at the bound: 491 against a limit of 490
// becomes 1. The variable itself is changed, and the reference returned is to that same variable.
int& foldInto(int& value, int lo, int hi) {
    if (value < lo || value > hi) value = 1;
    return value;
}

}  // namespace

BlackboardBlack* BankLayerWalnut::makeQueueBubble(BubbleType type, qe::Vec2 at) {
    BlackboardBlack* b = BlackboardBlack::initWithType(type);
    b->setPosition(at);
    b->addShadow("bubble_black.png", {30, 30});
    addChild(b, 2);
    return b;
}

// The first waiting bubble has its colour set beforehand, so no table position is used up; the
// indexes are still folded into range.
BubbleType BankLayerWalnut::getInitWaitPaoAbrirQuebradoType() {
    foldInto(attempt.colourOrderNext, 1, 490);
    foldInto(attempt.attemptNumber, 1, 190);
    return attempt.waitColourIndex;
}

BubbleType BankLayerWalnut::getInitWaitPaoAbrirQuebradoType2(int) {
    foldInto(attempt.colourOrderNext, 1, 490);
    foldInto(attempt.attemptNumber, 1, 190);
    // Attempts count from 1, hence the minus one. Zero marks a position not drawn yet; a filled
    // one is returned without a draw.
    int& slot = attempt.colourOrder[attempt.attemptNumber - 1][attempt.colourOrderNext];
    if (slot == 0) {
        // With an empty colour list this bubble is blue, drawn from a list of blue alone; the
        // board's own list stays empty, so that what reads it later (a cannon) sees it empty.
        if (attempt.boardTypeCount <= 0) {
            board_random::below(1);  // the draw all the same: the draws after it stay as they were
            slot = BUBBLE_BLUE;
        } else {
            slot = attempt.boardColours[getBubbleTypeNunca()];
        }
    }
    const BubbleType type = slot;
    // This may step to 491; the fold at the next call brings it back to 1.
    attempt.colourOrderNext += 1;
    return type;
}

void BankLayerWalnut::ImpressoraWaitPaoPao() {
    // Braced initialisers run left to right, and only the second call advances the position in the
    // table.
    const BubbleType types[2] = {getInitWaitPaoAbrirQuebradoType(), getInitWaitPaoAbrirQuebradoType2(1)};
    for (int i = 0; i < 2; ++i) {
        BlackboardBlack* b = makeQueueBubble(types[i], board::kWaitSlot[i]);
        // Both stay hidden until the intro shows them.
        b->setVisible(false);
        shot.waitBubbles[i] = b;
        shot.waitTypes[i] = types[i];
    }
}

void BankLayerWalnut::ModeloReadyPaoPao() {
    const BubbleType type = attempt.readyColourIndex;
    // A ready bubble that is no plain colour gets red aim dots, because the frame name is built
    // from a colour number.
    const int dotColour = bubble_kind::isColour(type) ? type : BUBBLE_RED;
    const std::string frame = "bubble_point_" + std::to_string(dotColour) + ".png";
    for (auto& line : pools.aimDots)
        for (auto& dot : line) {
            dot = qe::Sprite::createWithFrameName(frame);
            dot->setScale(0.8f);
            dot->setVisible(false);
            addChild(dot.get(), 2);
        }
    pools.aimDotsUsed[0] = pools.aimDotsUsed[1] = pools.aimDotsUsed[2] = 0;
    pools.aimDotsLook = nullptr;
    shot.aimColour = dotColour;
    BlackboardBlack* ready = makeQueueBubble(type, board::kLauncher);
    ready->setVisible(false);
    shot.readyBubble = ready;
}

// Needs at least one board colour. Callers either test the count first or have just rebuilt the
// list, which never ends up empty.
int BankLayerWalnut::getBubbleTypeNunca() { return board_random::below(attempt.boardTypeCount); }

// Rebuilds the colour list from the board as it stands, then takes the next colour of the table.
// The new bubble is returned without shadow or parent; the caller adds both.
BlackboardBlack* BankLayerWalnut::randomPaoPao() {
    board_random::reseedFromClock();
    for (BubbleType& c : attempt.boardColours) c = BUBBLE_NONE;
    VilaBoardTypeData(attempt.boardColours);
    // Drawn even when the table already holds a colour, in which case the result is not used.
    const BubbleType drawn = attempt.boardColours[getBubbleTypeNunca()];
    foldInto(attempt.colourOrderNext, 1, 490);
    foldInto(attempt.attemptNumber, 1, 190);
    int& slot = attempt.colourOrder[attempt.attemptNumber - 1][attempt.colourOrderNext];
    if (slot == 0) slot = drawn;
    BubbleType next = slot;
    attempt.colourOrderNext += 1;
    // With one colour left the stored one may be gone from the board, so the new bubble and the
    // ready one both take the remaining colour. The table keeps its own entry.
    if (attempt.boardTypeCount == 1) {
        next = attempt.boardColours[0];
        setReadyDescuidadoDescuidadamenteFrame(next);
    }
    return BlackboardBlack::initWithType(next);
}

void BankLayerWalnut::setReadyDescuidadoDescuidadamenteFrame(BubbleType type) {
    BlackboardBlack* ready = shot.readyBubble.get();
    if (ready == nullptr) return;
    ready->setType(type);
    const std::string frame = BlackboardBlack::EmbreveStringByType(type);
    // A type without a frame name changes the type but keeps the old picture.
    if (!frame.empty()) ready->setFrame(frame);
}

void BankLayerWalnut::changeArrozToReady() {
    BlackboardBlack* next = shot.waitBubbles[0].get();
    if (next == nullptr) return;
    // The shot is paid for here, before the flight. Until the bubble lands, the ready bubble and
    // the first waiting place are the same bubble; jumpSecoCallBack then moves the queue up.
    shot.readyBubble = next;
    attempt.remainingBubbleCount -= 1;
    report.shotsSpent += 1;
    // The guide makes the bubble a rainbow in type as well as picture only now; while waiting it
    // just wore the picture.
    if (shot.colourGuideActive) {
        next->setType(BUBBLE_RAINBOW);
        next->setFrame(bubbleImageNames[kImageRainbow]);
    }
    shot.readyMoving = true;
    next->runAction(qe::act::sequence({
        qe::act::spawn({qe::act::bezierTo(0.2, kReadyControl1, kReadyControl2, board::kLauncher), qe::act::scaleTo(0.2, 1.f)}),
        qe::act::call([this] {
            shot.readyMoving = false;
            jumpSecoCallBack();
        }),
    }));
    updateLine(next->getType(), true);
}

void BankLayerWalnut::jumpSecoCallBack() {
    if (shot.readyBubble) updateLine(shot.readyBubble->getType(), true);
    // The second place still holds the same bubble after this and must be refilled below, or both
    // places would share it.
    shot.waitBubbles[0] = shot.waitBubbles[1];
    notifyUpdateCercadeBubbleCount();
    const int left = attempt.remainingBubbleCount;
    if (left == 5 && listener_) listener_->bubblePincelparaescritaNotifyShowGatoLeftPanel();
    if (panel_ && ((left == 10 && settings.profileVersion < 4) || (left == 5 && settings.profileVersion >= 4)))
        panel_->BoneAddBubbleBtn();

    BlackboardBlack* fresh = randomPaoPao();
    fresh->addShadow("bubble_black.png", {30, 30});
    addChild(fresh, 2);
    shot.waitBubbles[1] = fresh;
    for (int i = 0; i < 2; ++i)
        if (shot.waitBubbles[i]) shot.waitBubbles[i]->setPosition(board::kWaitSlot[i]);

    BlackboardBlack* first = shot.waitBubbles[0].get();
    BlackboardBlack* second = shot.waitBubbles[1].get();
    if (shot.superSwapOn) {
        // The count includes the ready bubble. With 2 left only the first waiting bubble stands
        // for a shot still to come, so the second is hidden here as it is in the other branch.
        if (left == 1 || left == 2) second->setVisible(false);
        if (left <= 0) {
            if (first) first->setVisible(false);
            second->setVisible(false);
        }
    } else {
        second->setVisible(false);
        if (first) first->setVisible(left > 1);
    }
    for (int i = 0; i < 2; ++i) shot.waitTypes[i] = shot.waitBubbles[i] ? shot.waitBubbles[i]->getType() : BUBBLE_NONE;
    if (shot.colourGuideActive && first) first->setFrame(bubbleImageNames[kImageRainbow]);
}

void BankLayerWalnut::onSwapBubble() {
    // A swap needs a second shot to trade with and is refused while one of these tools is armed.
    if (attempt.remainingBubbleCount < 2 || tools.deleteFiveArmed || tools.sparklingArmed || tools.fireballArmed) return;
    BlackboardBlack* ready = shot.readyBubble.get();
    BlackboardBlack* first = shot.waitBubbles[0].get();
    BlackboardBlack* second = shot.waitBubbles[1].get();
    if (ready == nullptr || first == nullptr) return;
    playComparativoEffect("pc_von_premio");
    const bool lanterns = tools.readyLanternCount > 0;
    // With lanterns loaded, the bubble that leaves is the one carrying them, when there is one.
    BlackboardBlack* moving = lanterns && shot.lanternBubble ? shot.lanternBubble.get() : ready;
    moving->setScale(1.f);
    // Loaded lanterns stay at the launcher: their marks wait off the bubbles until the new
    // ready bubble arrives, and the kinds change places under them.
    const BubbleType lanternKind = moving->getType();
    if (lanterns)
        for (int k = 0; k < 4; ++k)
            if (qe::Node* mark = tools.readyLanterns[k] ? moving->childByTag(board::kLanternMarkTags[k]) : nullptr) {
                // The mark is stored before it is taken off its parent, so a reference remains
                // while it has none.
                shot.lanternMarks[k] = mark;
                mark->removeFromParent(false);  // its loop goes on where it is put back
            }

    auto toLauncher = [this](BlackboardBlack* b) {
        b->setScale(1.f);
        b->runAction(qe::act::sequence({qe::act::bezierTo(0.2, kReadyControl1, kReadyControl2, board::kLauncher),
                                        qe::act::call([this] { addChildToolPrazer(); })}));
    };
    // With three bubbles the queue turns in a circle: ready A with B and C waiting becomes ready B
    // with C and A waiting. Otherwise only A and B trade places.
    const bool three = shot.superSwapOn && attempt.remainingBubbleCount > 2 && second != nullptr;
    if (three) {
        moving->runAction(qe::act::bezierTo(0.2, {454, 160}, {500, 160}, board::kWaitSlot[1]));
        second->setPosition(board::kWaitSlot[1]);
        second->setRotation(0.f);
        second->setScale(1.f);
        second->runAction(qe::act::moveTo(0.2, board::kWaitSlot[0]));
        first->setPosition(board::kWaitSlot[0]);
        toLauncher(first);
        shot.readyBubble = first;
        shot.waitBubbles[0] = second;
        shot.waitBubbles[1] = moving;
    } else {
        moving->runAction(qe::act::bezierTo(0.2, {454, 180}, {500, 180}, board::kWaitSlot[0]));
        toLauncher(first);
        shot.readyBubble = first;
        shot.waitBubbles[0] = moving;
        if (!lanterns && shot.colourGuideActive) {
            first->setType(BUBBLE_RAINBOW);
            first->setFrame(bubbleImageNames[kImageRainbow]);
            moving->setFrame(bubbleImageNames[kImageRainbow]);
            addColorBubbleDeacordocom();
        }
    }
    if (lanterns) {
        // The bubble that carried the lanterns waits with the kind it had before them; the
        // one arriving carries them and keeps its own kind for after the shot.
        moving->setType(shot.savedReadyType);
        // The order matters. Say the leaving bubble was red before the lanterns and the arriving
        // one is blue: the leaving one takes back red, blue is saved, and only then does the
        // arriving one take the lantern kind. Saving blue earlier would lose the red.
        shot.savedReadyType = first->getType();
        first->setType(lanternKind);
        shot.lanternBubble = first;
    }
    // Read after the kinds have changed places, so the waiting types show the restored kind and
    // not the lantern's.
    for (int i = 0; i < 2; ++i) shot.waitTypes[i] = shot.waitBubbles[i] ? shot.waitBubbles[i]->getType() : BUBBLE_NONE;
    // With lanterns the aim line follows the bubble's own colour, since its current type is the
    // lantern kind.
    updateLine(lanterns ? shot.savedReadyType : shot.readyBubble->getType(), true);
}

void BankLayerWalnut::addChildToolPrazer() {
    BlackboardBlack* ready = shot.readyBubble.get();
    for (int k = 0; k < 4; ++k) {
        // Moving the mark out empties its place even when it is then skipped, so a leftover mark
        // cannot turn up at a later swap.
        qe::Ref<qe::Node> mark = std::move(shot.lanternMarks[k]);
        // A shot taken before the bubble arrived has used the lanterns: their marks go.
        if (!mark || ready == nullptr || !tools.readyLanterns[k]) continue;
        mark->setPosition(ready->contentSize().width / 2, ready->contentSize().height / 2);
        // The tag is the one onSwapBubble looks for, so the mark can be found again at the next
        // swap.
        ready->addChild(mark.get(), board::kLanternMarkTags[k], board::kLanternMarkTags[k]);
    }
}
