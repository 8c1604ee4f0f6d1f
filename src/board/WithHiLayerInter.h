/*
 * Declares the board's outgoing calls as pure virtual methods, so a board can talk to its listener
 * through this interface alone. Control flows outward through void calls; a single method returns
 * a bool, which hands an answer back to the caller. The numbers after the declarations count the
 * methods from 0 in order, leaving out the destructor. A listener must override all of them before
 * it can be instantiated.
 */
#pragma once

#include "board/BubbleType.h"
#include "engine/base/Geometry.h"

// Why a level stops without a win.
enum GameOverType {
    GAME_OVER_OUT_OF_BUBBLES = 0,  // the shots ran out
    GAME_OVER_DEATH_BUBBLE = 1,    // a death bubble went off while shots remain
};

// The board's listener: everything the rest of the level has to show or decide. The level
// scene implements it and registers itself right after creating the board; it owns the
// board and outlives it.
class WithHiLayerInter {
public:
    // Virtual, so that deleting a listener through a WithHiLayerInter pointer also runs the
    // destructor of the implementing class.
    virtual ~WithHiLayerInter() = default;

    virtual void bubbleLayerNotifyUpdateTargetLondresVerde(int freed) = 0;                           // 0
    // Both points have the same type, so exchanging from and to still compiles; the order has to
    // be checked by hand at each call.
    virtual void bubbleLayerNotifyEnviarTargetVezAni(qe::Vec2 from, qe::Vec2 to, float delay) = 0;   // 1
    virtual void bubbleLayerNotifyUpdateCercadeBubbleCount(int shots, bool won) = 0;                 // 2
    virtual void MamaeLayerNotifyMaePandaHappy(bool won) = 0;                                        // 3
    virtual void bubbleLayerCavaloDificuldadeRotationArrowState() = 0;                               // 4
    virtual void MakahaLayerNotifyShowEnterrarGoPanel() = 0;                                         // 5
    virtual void bubbleLayerVenderCompletoPandaAni() = 0;                                            // 6
    virtual void bubbleManchesterLentoShowToolAni() = 0;                                             // 7
    virtual void bubbleDevagarNotifySetToolOcupadoUse(bool busy) = 0;                                // 8
    virtual void bubblePincelparaescritaNotifyShowGatoLeftPanel() = 0;                               // 9
    virtual void AgasalhoLayerNotifyShowPassChapeu(int unused) = 0;                                  // 10
    virtual void bubbleCadaNotifyTodoomundoWinLayer() = 0;                                           // 11
    // GameOverType has no value for a win, so this call can only report one of the two endings
    // without one.
    virtual void bubbleLayerNotifyShowTodoomundoOverTudoLayer(GameOverType type) = 0;                // 12
    virtual void bubbleLayerNotifyCentavoAmericaNum(int score, bool flag) = 0;                       // 13
    virtual void bubbleLayerNotifyShowPandaOsestadosunidosBonito() = 0;                              // 14
    virtual void bubbleLayerDolarShowDeliciosoTyped() = 0;                                           // 15
    virtual void bubblePortaNotifyCapachoSwapBubble() = 0;                                           // 16
    // None of the seven arguments has a default. bool and int convert into each other silently, so
    // a call that swaps blast and cycles compiles without an error.
    virtual void EuaLayerAmericanoTristeScoreMultiplePanel(int bonus, float delay, qe::Vec2 at, bool a,
                                                           bool blast, int cycles, bool cycleEnd) = 0;  // 17
    virtual void EstrondoLayerNotifyUpdateToolBoorbellState(BubbleType colour, qe::Vec2 from, float delay) = 0;  // 18
    virtual void bubbleLayerFaUpdateEnigmaLoadingBar(BubbleType colour, bool dropped) = 0;           // 19
    virtual void bubbleMetroNotifyMoveParticleSegredoLanternLoadingBar(BubbleType colour, qe::Vec2 from) = 0;  // 20
    // The caller uses the result at once, so an implementer has to decide within the call and
    // cannot answer later.
    virtual bool CodigoLayerNotifyCheckSecretarioTouch() = 0;                                        // 21
    virtual void bubbleAbelhaOvelhaUpdateColorToolNewquay() = 0;                                     // 22
    virtual void bubbleLayerAlgodaoUpdateParrotToolPao() = 0;                                        // 23
};
