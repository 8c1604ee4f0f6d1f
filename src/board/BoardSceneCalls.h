#pragma once

#include "board/BubbleType.h"
#include "engine/base/Geometry.h"

// The board's direct calls on the level scene that hosts it (aim arrow, big panda, fever
// effect, promotion node, level-complete dialog). The host registers an implementation with
// BankLayerWalnut::setSceneCalls; without one the board skips these calls.
class BoardSceneCalls {
public:
    virtual ~BoardSceneCalls() = default;

    virtual void setCannonLiga(qe::Vec2 point) = 0;
    virtual void hideArrowVir() = 0;
    virtual void updateArrowVela(BubbleType type, bool gray) = 0;
    virtual void pandaDropBallCara() = 0;
    virtual void FimTopPanel() = 0;
    virtual void PenaToolPanel() = 0;
    virtual void hideExemploAndTopConectar() = 0;
    virtual void showFireEmvezdePronomeEffect(bool strong) = 0;
    virtual void hideFireBubbleMaounicaTrazer() = 0;
    virtual void DigitarNewGameAtaqueNode() = 0;
    // Opens the level-complete dialog (the same operation as the listener's slot 10).
    virtual void AgasalhoLayerNotifyShowPassChapeu(int unused) = 0;
};

// The board's direct calls on the in-level panel of its scene, and the panel state its touch
// handlers read. Registered with BankLayerWalnut::setPanelCalls; without one the board skips
// the calls and reads every flag as false.
class BoardPanelCalls {
public:
    virtual ~BoardPanelCalls() = default;

    // The colour-bubble button's handler run as a completed tap with no sender.
    virtual void PassaroColorJovemCallBack() = 0;
    virtual void updateNenhumacoisaBarPState(bool on) = 0;
    virtual void EstacaoTips4() = 0;
    virtual void setToolSuaUse(bool busy) = 0;
    virtual void setLeiteColorUsed(bool used) = 0;
    virtual void CarneColorBubbleNum() = 0;
    virtual void setToolSegurancaUsed() = 0;
    virtual void setToolAiAustraliaUsed() = 0;
    virtual void setComoDeleteFiveBubbleCaro() = 0;
    virtual void setEmordemSparklingBlastBubbleConsertar() = 0;
    virtual void setCannonPontuacao(qe::Vec2 point) = 0;
    virtual void BoneAddBubbleBtn() = 0;
    virtual void hideBgSecretario() = 0;
    virtual void runPrefiraPowers() = 0;
    virtual void CodigoErrorGuidingLayer() = 0;
    virtual void initCollectOfertaLantern() = 0;
    virtual void showAddAtuacaoCountOutro(int count) = 0;
    virtual void updateFeverFaEstrondoState(int level) = 0;
    virtual void EsculturadegeloBadBoonRemainingGelo(float delay, bool add, qe::Vec2 from, qe::Vec2 to,
                                                     float duration) = 0;
    virtual void EnigmaAlmostThere() = 0;
    // Adds count seeds to the panel's total (the kind is not read); a panel without seeds
    // keeps this empty body.
    virtual void updateOvelhaVar(int count, BubbleType kind) {
        (void)count;
        (void)kind;
    }

    // A targeted tool's aim ended: the panel drops its selection of it (the tool's booster
    // code: 12 delete five, 13 sparkling blast, 14 fireball). A panel without one keeps this body.
    virtual void clearToolSelection(int tool) { (void)tool; }

    // Panel state read by the touch handlers.
    virtual bool tipsGuideOpen() const = 0;
    virtual bool tipFourShown() const = 0;
    virtual bool colourGuideOpen() const = 0;
    virtual bool colourToolSelected() const = 0;
};
