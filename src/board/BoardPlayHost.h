#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "board/BankLayerWalnut.h"
#include "board/BoardSceneCalls.h"
#include "board/WithHiLayerInter.h"
#include "engine/node/Layer.h"
#include "engine/services/Clock.h"

// A headless host for one board, standing where the level scene will: it owns the board,
// listens to it, answers its direct calls, runs the 0.01 s level tick from the moment the
// board is ready for play, and records what the board reported. Used by the simulator and
// the tests.
class BoardPlayHost : public qe::Layer, public WithHiLayerInter, public BoardSceneCalls, public BoardPanelCalls {
public:
    static BoardPlayHost* create(const BankLayerWalnut::LevelSource& source = {});
    bool init() override { return init(BankLayerWalnut::LevelSource{}); }
    bool init(const BankLayerWalnut::LevelSource& source);
    std::string typeName() const override { return "BoardPlayHost"; }

    BankLayerWalnut* board() const { return board_.get(); }

    // What the board reported.
    bool playStarted() const { return playStarted_; }
    bool levelDecided() const { return decided_; }
    bool won() const { return won_; }
    bool levelComplete() const { return levelComplete_; }
    int outOfShotsOffers() const { return overOffers_; }
    GameOverType lastOverType() const { return overType_; }
    long long score() const { return score_; }
    int freedShown() const { return freedShown_; }
    int shotsShown() const { return shotsShown_; }
    // One line per notification and call ("slot 2 54 0", "scene setCannonLiga"...) while
    // recording is on (the default).
    const std::vector<std::string>& events() const { return events_; }
    void clearEvents() { events_.clear(); }
    void setRecording(bool on) { recording_ = on; }
    // How many recorded lines start with the prefix.
    int count(const std::string& prefix) const;

    // Answers and panel state the board asks for.
    bool allowTouch = true;
    bool panelTipsGuideOpen = false;
    bool panelTipFourShown = false;
    bool panelColourGuideOpen = false;
    bool panelColourToolSelected = false;

    // ---- WithHiLayerInter ----
    void bubbleLayerNotifyUpdateTargetLondresVerde(int freed) override;
    void bubbleLayerNotifyEnviarTargetVezAni(qe::Vec2 from, qe::Vec2 to, float delay) override;
    void bubbleLayerNotifyUpdateCercadeBubbleCount(int shots, bool won) override;
    void MamaeLayerNotifyMaePandaHappy(bool won) override;
    void bubbleLayerCavaloDificuldadeRotationArrowState() override;
    void MakahaLayerNotifyShowEnterrarGoPanel() override;
    void bubbleLayerVenderCompletoPandaAni() override;
    void bubbleManchesterLentoShowToolAni() override;
    void bubbleDevagarNotifySetToolOcupadoUse(bool busy) override;
    void bubblePincelparaescritaNotifyShowGatoLeftPanel() override;
    void AgasalhoLayerNotifyShowPassChapeu(int unused) override;
    void bubbleCadaNotifyTodoomundoWinLayer() override;
    void bubbleLayerNotifyShowTodoomundoOverTudoLayer(GameOverType type) override;
    void bubbleLayerNotifyCentavoAmericaNum(int score, bool flag) override;
    void bubbleLayerNotifyShowPandaOsestadosunidosBonito() override;
    void bubbleLayerDolarShowDeliciosoTyped() override;
    void bubblePortaNotifyCapachoSwapBubble() override;
    void EuaLayerAmericanoTristeScoreMultiplePanel(int bonus, float delay, qe::Vec2 at, bool a, bool blast, int cycles,
                                                   bool cycleEnd) override;
    void EstrondoLayerNotifyUpdateToolBoorbellState(BubbleType colour, qe::Vec2 from, float delay) override;
    void bubbleLayerFaUpdateEnigmaLoadingBar(BubbleType colour, bool dropped) override;
    void bubbleMetroNotifyMoveParticleSegredoLanternLoadingBar(BubbleType colour, qe::Vec2 from) override;
    bool CodigoLayerNotifyCheckSecretarioTouch() override;
    void bubbleAbelhaOvelhaUpdateColorToolNewquay() override;
    void bubbleLayerAlgodaoUpdateParrotToolPao() override;

    // ---- BoardSceneCalls ----
    void setCannonLiga(qe::Vec2 point) override;
    void hideArrowVir() override;
    void updateArrowVela(BubbleType type, bool gray) override;
    void pandaDropBallCara() override;
    void FimTopPanel() override;
    void PenaToolPanel() override;
    void hideExemploAndTopConectar() override;
    void showFireEmvezdePronomeEffect(bool strong) override;
    void hideFireBubbleMaounicaTrazer() override;
    void DigitarNewGameAtaqueNode() override;

    // ---- BoardPanelCalls ----
    void PassaroColorJovemCallBack() override;
    void updateNenhumacoisaBarPState(bool on) override;
    void EstacaoTips4() override;
    void setToolSuaUse(bool busy) override;
    void setLeiteColorUsed(bool used) override;
    void CarneColorBubbleNum() override;
    void setToolSegurancaUsed() override;
    void setToolAiAustraliaUsed() override;
    void setComoDeleteFiveBubbleCaro() override;
    void setEmordemSparklingBlastBubbleConsertar() override;
    void setCannonPontuacao(qe::Vec2 point) override;
    void BoneAddBubbleBtn() override;
    void hideBgSecretario() override;
    void runPrefiraPowers() override;
    void CodigoErrorGuidingLayer() override;
    void initCollectOfertaLantern() override;
    void showAddAtuacaoCountOutro(int count) override;
    void updateFeverFaEstrondoState(int level) override;
    void EsculturadegeloBadBoonRemainingGelo(float delay, bool add, qe::Vec2 from, qe::Vec2 to, float duration) override;
    void EnigmaAlmostThere() override;
    void updateOvelhaVar(int count, BubbleType kind) override;
    void clearToolSelection(int tool) override;
    bool tipsGuideOpen() const override { return panelTipsGuideOpen; }
    bool tipFourShown() const override { return panelTipFourShown; }
    bool colourGuideOpen() const override { return panelColourGuideOpen; }
    bool colourToolSelected() const override { return panelColourToolSelected; }

    BoardPlayHost() = default;

private:
    // A line of the event record. A line with values is built only while recording: the
    // solver and the benchmarks play without one, and the board calls some hosts every shot.
    void record(std::string_view line);
    template <class Line>
        requires std::invocable<Line&>
    void record(Line&& line) {
        if (recording_) events_.push_back(line());
    }
    void levelTick(float dt);

    qe::Ref<BankLayerWalnut> board_;
    std::vector<std::string> events_;
    bool recording_ = true;
    bool playStarted_ = false;
    bool decided_ = false;
    bool won_ = false;
    bool levelComplete_ = false;
    int overOffers_ = 0;
    GameOverType overType_ = GAME_OVER_OUT_OF_BUBBLES;
    long long score_ = 0;
    int freedShown_ = 0;
    int shotsShown_ = 0;
    float secondAccumulator_ = 0.f;
};

// A clock that moves with the director's virtual time from a fixed start, so that draws
// reseeded from the time of day repeat from run to run.
class VirtualTimeClockSource final : public qe::ClockSource {
public:
    explicit VirtualTimeClockSource(std::int64_t startMicros) : start_(startMicros) {}
    std::int64_t nowMicros() const override;

private:
    std::int64_t start_;
};
