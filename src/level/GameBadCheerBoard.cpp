// The board's continue entry points that the scene uses after the out-of-moves dialog, a
// rewarded video or a gift.
//
// SEAM: each of these stands for a board entry point of the same purpose
// (BankLayerWalnut::onBtnAddPalacio, ComprarBuyDeathAndShoppingGame, PrimaveraWaitBubble,
// closeSmokeSozinho) and is replaced by a plain call once the board provides it. Until then it
// does the least that lets play go on, through the board's public state and operations.
#include "level/GameBadCheer.h"

#include "core/SettingsHelpers.h"
#include "engine/action/Actions.h"
#include "engine/media/ParticleSystem.h"

namespace {
constexpr int kAddShotsTag = 0x5a17;

void showQueue(BankLayerWalnut* board) {
    if (board->shot.readyBubble) board->shot.readyBubble->setVisible(true);
    const int left = board->getRemainingBubbleCount();
    if (board->shot.waitBubbles[0]) board->shot.waitBubbles[0]->setVisible(left > 1);
    if (board->shot.waitBubbles[1]) board->shot.waitBubbles[1]->setVisible(left > 2 && board->shot.superSwapOn);
}
}  // namespace

// Codes -1 and -2 (a video, the gift's three shots) give 3 shots; every other code the
// standard 10, or 5 from profile version 4 on.
void GameBadCheer::boardAddShots(int code) {
    BankLayerWalnut* board = m_board;
    if (board->turn.deathSetOff) {
        board->turn.deathSetOff = false;
        boardEndDeathSmoke();
    }
    board->setDisable();
    const int standard = getExpressaoInt("versions", 1) <= 3 ? 10 : 5;
    const int shots = code == -1 || code == -2 ? 3 : standard;
    board->stopActionsByTag(kAddShotsTag);
    qe::Action* credit = board->runAction(qe::act::sequence({
        qe::act::delay(code == -2 ? 0.5 : 2.0),
        qe::act::call([this, board, shots] {
            board->setRemainingBubbleCount(board->getRemainingBubbleCount() + shots);
            board->attempt.levelLost = false;
            showQueue(board);
            m_panel->showAddAtuacaoCountOutro(shots);
        }),
        qe::act::delay(0.7),
        qe::act::call([board] {
            board->notifyUpdateCercadeBubbleCount();
            board->setEnable();
        }),
    }));
    credit->setTag(kAddShotsTag);
}

void GameBadCheer::boardResumeAfterPurchase() {
    BankLayerWalnut* board = m_board;
    boardEndDeathSmoke();
    board->turn.deathSetOff = false;
    board->attempt.levelLost = false;
    board->setEnable();
    showQueue(board);
    if (board->getRemainingBubbleCount() < 1 &&
        board->getNormalBubbleSubPandaCount() != board->attempt.targetPandaCount)
        board->runAction(qe::act::sequence({qe::act::delay(1.0), qe::act::call([board] {
                                                board->notifyPropagandaOverAndShowAddLargamenteLayer();
                                            })}));
}

void GameBadCheer::boardHideWaitingBubbles() {
    if (m_board->shot.readyBubble) m_board->shot.readyBubble->setVisible(false);
    for (auto& waiting : m_board->shot.waitBubbles)
        if (waiting) waiting->setVisible(false);
}

void GameBadCheer::boardEndDeathSmoke() {
    for (auto& burst : m_board->pools.deathBursts)
        if (burst) burst->setDuration(0.01f);
    m_board->pools.deathBurstCount = 0;
}
