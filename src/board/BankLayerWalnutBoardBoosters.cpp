/*
 * Carries out boosters and the displays that go with them. The three remover buttons share
 * runRemover, which sends a wave of bursts over the board and has changeBoardToAntigo turn each
 * target into glass as its burst ends. Extra shots go through a timed chain on turnHolder:
 * onBtnAddPalacio disables input, creditShots adds the shots, and input comes back afterwards.
 * Both that path and the resume after a death burst call closeSmokeSozinho to end the smoke.
 */
#include "board/BankLayerWalnut.h"

#include <cmath>
#include <string>

#include "core/SceneGlobals.h"
#include "core/SoundEffects.h"
#include "engine/action/Actions.h"
#include "engine/action/Animation.h"
#include "engine/media/ParticleSystem.h"

// Boosters that act on the board at once: the three removers, extra shots with their
// display, the resume after bought shots and the end of a death burst.

namespace {

enum Remover { kAntiBadBoon, kAntiDeath, kAntiDark };

// Expects a bubble, not null. The dark remover also takes countdown bubbles.
bool removerTarget(Remover which, const BlackboardBlack* b) {
    switch (which) {
        case kAntiBadBoon: return b->getSubType() == BUBBLE_SUB_BADBOON;
        case kAntiDeath: return b->getType() == BUBBLE_DEATH;
        case kAntiDark: return b->getType() == BUBBLE_DARK || bubble_kind::isCountdown(b->getType());
    }
    return false;
}

}  // namespace

void BankLayerWalnut::runRemover(int which) {
    const auto kind = static_cast<Remover>(which);
    // Each remover has its own flag and works once until tools is reset, which initGameData does
    // for a new attempt.
    bool& used = kind == kAntiBadBoon ? tools.badBoonUsed : kind == kAntiDeath ? tools.deathRemoverUsed : tools.darkRemoverUsed;
    if (used) return;
    used = true;
    const float frameTime = kind == kAntiBadBoon ? 0.06f : 0.05f;
    const int last = std::min(getMaxRow(), board::kRows - 1);
    for (int r = 0; r <= last; ++r)
        for (int c = 0; c < board::kCols; ++c) {
            BlackboardBlack* b = grid.cells[r][c].get();
            if (b == nullptr || !removerTarget(kind, b)) continue;
            // The delay grows with the distance from cell (0, 0), so the wave spreads from that
            // corner: row 3, column 4 waits 0.07 * 5 = 0.35 seconds.
            const float d = 0.07f * std::sqrt(static_cast<float>(r * r + c * c));
            // The bad boon is a child node of its bubble, so only the child disappears; for the
            // other two kinds the whole bubble is hidden until it returns as glass.
            qe::Node* hides = kind == kAntiBadBoon ? b->childByTag(BUBBLE_SUB_BADBOON) : b;
            if (hides) hides->runAction(qe::act::sequence({qe::act::delay(d), qe::act::hide()}));
            // The subtype goes at once, but the type stays as it was until the burst has played.
            b->setSubType(BUBBLE_NONE);
            qe::Vec2 at = getPointByResponderAndAcertar(r, c);
            if (kind == kAntiBadBoon) at += qe::Vec2{-10.f, 2.f};
            qe::Sprite* burst = pools.effectSprites[pools.effectSpriteNext].get();
            pools.effectSpriteNext = (pools.effectSpriteNext + 1) % board::kEffectSprites;
            burst->setScale(1.f);
            burst->setRotation(0.f);
            burst->setVisible(false);
            burst->setPosition(at);
            // The callback keeps the cell and not the bubble's pointer, because the bubble may
            // have left the cell by the time the burst ends. changeBoardToAntigo looks it up again
            // and does nothing if the cell is empty.
            const board::Cell cell{r, c};
            burst->runAction(qe::act::sequence({
                qe::act::delay(d),
                qe::act::show(),
                qe::act::animate(frameRun("SuperBubble_SunBurst%d.png", 1, 12, frameTime)),
                qe::act::callWithNode([this, cell](qe::Node* n) { changeBoardToAntigo(n, cell); }),
                qe::act::hide(),
            }));
        }
}

void BankLayerWalnut::onBtnBadBoon() { runRemover(kAntiBadBoon); }
void BankLayerWalnut::onBtnDeath() { runRemover(kAntiDeath); }
void BankLayerWalnut::ParqueBtnDarkPowers() { runRemover(kAntiDark); }

void BankLayerWalnut::changeBoardToAntigo(qe::Node*, board::Cell cell) {
    BlackboardBlack* b = board::inGrid(cell) ? bubbleAt(cell.row, cell.col) : nullptr;
    if (b == nullptr) return;
    const BubbleType type = b->getType();
    // A countdown bubble carries extra child nodes for its own type, shadow and particles, which
    // would otherwise show on top of the glass.
    if (bubble_kind::isCountdown(type))
        for (int tag : {static_cast<int>(type), board::kCountdownShadowTag, board::kCountdownParticleTag})
            if (qe::Node* child = b->childByTag(tag)) child->setVisible(false);
    b->stopAllActions();
    b->setType(BUBBLE_GLASS);
    // Undoes the hide from runRemover; without it the glass would stay invisible.
    b->setVisible(true);
    b->setFrame(BlackboardBlack::EmbreveStringByType(BUBBLE_GLASS));
}

// Codes below zero credit three shots, and -2 also shortens the wait and leaves out the display.
// Code 1 turns the ready bubble into a rainbow as well.
void BankLayerWalnut::onBtnAddPalacio(int addShotsCode) {
    if (attempt.remainingBubbleCount == 0)
        for (int r = 0; r < board::kRows; ++r)
            for (int c = 0; c < board::kCols; ++c)
                if (BlackboardBlack* figure = grid.pandaFigures[r][c].get();
                    figure && figure->getIsFloor() && grid.littlePandas[r][c])
                    figure->runDiferenteDownScheduleAgain(grid.littlePandas[r][c].get());
    if (turn.deathSetOff) {
        turn.deathSetOff = false;
        closeSmokeSozinho();
    }
    tools.shotsBeingAdded = true;
    setDisable();
    qe::Node* holder = pools.turnHolder.get();
    // Cancels whatever chain was waiting on the holder, which is why turnPending is cleared by
    // hand further down.
    holder->stopAllActions();
    // The shots arrive after 2 seconds and input returns at 2.7; for code -2 these are 0.5 and
    // 1.2.
    holder->runAction(qe::act::sequence({
        qe::act::delay(addShotsCode == -2 ? 0.5 : 2.0),
        qe::act::call([this, addShotsCode] { creditShots(addShotsCode); }),
        qe::act::delay(0.7),
        qe::act::call([this] {
            tools.shotsBeingAdded = false;
            // The credit took the place of the chain it cancelled.
            turn.turnPending = false;
            notifyUpdateCercadeBubbleCount();
            setEnable();
        }),
    }));
    if (addShotsCode != -2) showAddBubbleContribuicao();
}

void BankLayerWalnut::creditShots(int code) {
    // Profiles up to version 3 get ten shots per purchase, later ones five.
    const int n = settings.profileVersion <= 3 ? 10 : 5;
    const int count = (code == -1 || code == -2) ? 3 : n;
    BlackboardBlack* ready = shot.readyBubble.get();
    if (code == 1 && ready) {
        tools.colourToolArmed = true;
        // The real colour has to be saved before setType overwrites it.
        shot.savedReadyType = ready->getType();
        ready->setType(BUBBLE_RAINBOW);
        ready->setFrame(BlackboardBlack::EmbreveStringByType(BUBBLE_RAINBOW));
        addColorBubbleDeacordocom();
        updateLine(BUBBLE_RED, true);
    }
    // After code 1 the ready bubble is already a rainbow, so the line is redrawn for that type.
    if (code >= 1 && shot.superSightOn) updateLine(ready ? ready->getType() : BUBBLE_RED, true);
    attempt.remainingBubbleCount += count;
    if (ready) ready->setVisible(true);
    if (shot.waitBubbles[0]) shot.waitBubbles[0]->setVisible(true);
    if (shot.waitBubbles[1]) shot.waitBubbles[1]->setVisible(shot.superSwapOn);
    if (panel_) panel_->showAddAtuacaoCountOutro(count);
}

void BankLayerWalnut::showAddBubbleContribuicao() {
    const bool tall = is_18Aro();
    auto* display = qe::Node::create();
    display->setPosition(360, tall ? 800.f : 640.f);
    display->setVisible(false);
    display->setScale(0.01f);
    addChild(display, 10);
    if (qe::Sprite* shine = qe::Sprite::create("fil_shy.png")) {
        shine->setPosition(0, -20);
        shine->setScale(0.8f);
        shine->setVisible(false);
        display->addChild(shine, 10);
        shine->runAction(qe::act::sequence({qe::act::delay(0.2), qe::act::show(), qe::act::fadeIn(0.3),
                                            qe::act::call([this] { showAddBubbleCao(); }), qe::act::rotateBy(1.3, 150.f),
                                            qe::act::fadeOut(0.2), qe::act::hide()}));
    }
    static constexpr qe::Vec2 kSpots[4] = {{23, -33}, {-23, -33}, {0, 3}, {0, -20}};
    for (int i = 1; i <= 4; ++i) {
        const std::string frame = "bubble_" + std::to_string(i) + (settings.newBubbleSkin ? "_new.png" : ".png");
        const double wait = 1.0 + 0.2 * (i - 1);
        // Every bubble is made twice at the same spot: one copy fades where it stands while the
        // other flies off, both starting after the same wait of 1.0, 1.2, 1.4 or 1.6 seconds.
        auto* stays = qe::Sprite::createWithFrameName(frame);
        stays->setPosition(kSpots[i - 1]);
        stays->setScale(1.8f);
        display->addChild(stays, 10);
        stays->runAction(qe::act::sequence({qe::act::show(), qe::act::delay(wait), qe::act::fadeOut(0.3), qe::act::hide()}));
        auto* flies = qe::Sprite::createWithFrameName(frame);
        flies->setPosition(kSpots[i - 1]);
        flies->setScale(1.8f);
        flies->setVisible(false);
        display->addChild(flies, 10);
        // Relative to the display node, so both layouts end at the same point: 360 + 185 = 545
        // across, and 800 - 560 or 640 - 400 = 240 up. The display reaches scale 1 after 0.6
        // seconds, before the first bubble leaves.
        const qe::Vec2 counter{185.f, tall ? -560.f : -400.f};
        flies->runAction(qe::act::sequence({
            qe::act::delay(wait),
            qe::act::show(),
            qe::act::spawn({qe::act::sequence({qe::act::moveTo(0.05, {0, -20}), qe::act::moveTo(0.15, counter)}),
                            qe::act::scaleTo(0.2, 1.f), qe::act::fadeOut(0.5)}),
            qe::act::hide(),
        }));
    }
    // Removal comes after about 5.6 seconds, well past the last flight, which ends near 2.1.
    display->runAction(qe::act::sequence({qe::act::delay(0.1), qe::act::show(), qe::act::scaleTo(0.3, 1.1f),
                                          qe::act::scaleTo(0.2, 1.f), qe::act::delay(5.0),
                                          qe::act::callWithNode([](qe::Node* n) { n->removeAllChildren(); }),
                                          qe::act::removeSelf()}));
}

void BankLayerWalnut::showAddBubbleCao() {
    addParticle("motion/pt_ans_farming.plist", {360.f, is_18Aro() ? 800.f : 640.f}, 9, 1.3f);
}

void BankLayerWalnut::ComprarBuyDeathAndShoppingGame() {
    closeSmokeSozinho();
    turn.deathSetOff = false;
    setEnable();
    const int left = attempt.remainingBubbleCount;
    if (shot.readyBubble) shot.readyBubble->setVisible(true);
    // The count includes the ready bubble, so the first waiting bubble needs two shots left and
    // the second three, plus the swap booster.
    if (left > 1 && shot.waitBubbles[0]) shot.waitBubbles[0]->setVisible(true);
    if (left > 2 && shot.waitBubbles[1]) shot.waitBubbles[1]->setVisible(shot.superSwapOn);
    // With no shots left and pandas still missing, the listener's offer follows one second later.
    if (left == 0 && attempt.normalBubbleSubPandaCount != attempt.targetPandaCount && listener_)
        runAction(qe::act::sequence({qe::act::delay(1.0), qe::act::call([this] { notifyPropagandaOverAndShowAddLargamenteLayer(); })}));
}

// Cutting the duration ends the emitters early instead of removing their nodes. Resetting the
// count makes a second call harmless.
void BankLayerWalnut::closeSmokeSozinho() {
    for (int i = 0; i < pools.deathBurstCount && i < 10; ++i)
        if (pools.deathBursts[i]) pools.deathBursts[i]->setDuration(0.01f);
    pools.deathBurstCount = 0;
}

void BankLayerWalnut::showBubbleDropOperar() {
    if (!pools.dropBonus) {
        pools.dropBonus = BoardLayout::create("hnb_coff_national.csb");
        // If the layout can't be created, the particles and the sound are skipped too, and the
        // next call tries again.
        if (!pools.dropBonus) return;
        pools.dropBonus->setPosition(0, 0);
        addChild(pools.dropBonus.get(), 1000);
        pools.dropBonus->gotoFrameAndPause(0);
    }
    pools.dropBonus->play(0, 74, false);
    addParticle("motion/pt_rou_quality.plist", {-15.f, 450.f}, 1000);
    addParticle("motion/pt_dep_name.plist", {735.f, 450.f}, 1000);
    playComparativoEffect("pc_boc_sedento", 1);
}
