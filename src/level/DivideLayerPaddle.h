#pragma once

#include <functional>
#include <string>

#include "board/BankLayerWalnut.h"
#include "board/BoardSceneCalls.h"
#include "board/WithHiLayerInter.h"
#include "engine/services/Value.h"
#include "engine/layout/NodeLookup.h"
#include "engine/node/Layer.h"
#include "engine/ui/Widget.h"
#include "level/BoatingCostumeLayerInterface.h"

class BoatingCostumeLayerInterface;
class NewSpendGardenNode;
class LevelScenePanelHost;
namespace qe {
class ColorLayer;
class ParticleSystem;
class ProgressTimer;
class Skeleton;
class Sprite;
class Timeline;
class TouchListener;
namespace ui {
class AtlasLabel;
class Button;
class Label;
class LoadingBar;
}  // namespace ui
}  // namespace qe

// What the panel asks of the level scene beyond the listener: the coin shop, the cross-promotion
// node, the no-video notice, the lucky wheel and the level-failed dialog. The level scene
// implements it; the panel never knows the scene's class.
class LevelScenePanelHost {
public:
    virtual ~LevelScenePanelHost() = default;
    virtual void EsquiStoreCoinsLayer() = 0;
    virtual void showLimitAdsLayer() = 0;
    virtual void showTerrivelLayer() = 0;
    virtual void bubbleNenhumacoisaShowNinguemBuildLayer() = 0;
    virtual void DigitarNewGameAtaqueNode() = 0;
    virtual void GerenteNewMuitasvezesBtnNode() = 0;
    // Pins the aim arrow and starts the super-sight glow.
    virtual void showSuper_aimColuna() = 0;
    // Ends the looping particles of a death-bubble burst on the board.
    virtual void closeSmokeSozinho() = 0;

    // ---- what the booster bar asks of the scene ----
    // The board that the bar's tools arm and act on directly.
    virtual BankLayerWalnut* boosterBoard() = 0;
    // Takes a booster's price from the coins; false, with the coin shop opened, when short.
    virtual bool payForBooster(ShowBuyToolType type, int price) = 0;
    // Applies a lantern or a booster as after a purchase in the level (a bought pack).
    virtual void applyBoughtBooster(ShowBuyToolType type, int pack) = 0;
    // The super swap's burst at the shot counter.
    virtual void playSuperSwapBurst() = 0;
    // The board reported the level decided and no shots came since.
    virtual bool levelIsDecided() const = 0;
    // The scene's dimming sprite over the board, during a booster's introduction.
    virtual void dimForBooster(bool shown) = 0;

    // ---- quit-level dialog ----
    // The player quit: the level shows as decided and lost, the launcher's bubble goes and the
    // trapped pandas cry.
    virtual void showQuitLevelLost() = 0;
};

// The in-level panel over the board: the top bar (score with its star bar, pandas, coins,
// shots, seeds, level clock), the ready-go announcement, the start gift box, the out-of-moves
// dialog and the result overlays and banners. It reports its buttons to its listener (the
// level scene) and takes the board's direct calls.
class DivideLayerPaddle : public qe::Layer, public BoardPanelCalls {
public:
    static constexpr int kGiftIconCount = 8;
    static constexpr const char* kLayout = "hnb_bool_vowel.csb";
    static constexpr const char* kIntroLayout = "hnb_chic_fax.csb";
    static constexpr const char* kOutOfMovesLayout = "hnb_bool_calendrical.csb";
    static constexpr const char* kResultLayout = "hnb_chic_many_to_one.csb";
    static constexpr const char* kGiftOfferLayout = "hnb_chic_difference.csb";
    static constexpr const char* kFramesSheet = "ingame/ingame_frames.plist";

    static DivideLayerPaddle* create(const BankLayerWalnut::LevelSource& source = {});
    bool init() override { return init(BankLayerWalnut::LevelSource{}); }
    bool init(const BankLayerWalnut::LevelSource& source);
    ~DivideLayerPaddle() override;
    std::string typeName() const override { return "DivideLayerPaddle"; }

    void setListener(BoatingCostumeLayerInterface* owner) { owner_ = owner; }
    BoatingCostumeLayerInterface* listener() const { return owner_; }
    void setHost(LevelScenePanelHost* host) { host_ = host; }
    virtual float getTime() const { return levelTime_; }
    virtual void setTime(float seconds) { levelTime_ = seconds; }

    // ---- construction and level set-up ----
    void initData();
    void CursoLanguage();
    void readXMLData(int levelIndex);
    // The bottom bar, where the small promotion block stands while the panel holds it.
    qe::Node* bottomBar() const { return bottomUi_; }
    void updateToolLadoaladoState();
    void usedToolFreeOlharPraia();
    void onEngracadoShowShopAndardepatinsTouch(qe::Object* sender, qe::ui::TouchEventType type);
    void AnoSettingCallBack(qe::Object* sender, qe::ui::TouchEventType type);

    // ---- score, targets and shots ----
    void UpdateScoreNum(int add, bool won);
    int getStarCreme();
    void TristeScoreMultiplePanel(int score, float delay, qe::Vec2 pos, bool bottom, bool praise, int combo, bool drop);
    void ShowPandaBeComparacao();
    void RotuloTargetPandaNum(int freed);
    void ShowExpressaoPandaAni(qe::Vec2 from, qe::Vec2 to, float delay);
    void OutroRemainingBubbleCount(int count, bool plain);
    void UpdateRotationSorveteState();
    void RunRotationIcebergAni();
    void UpdateLoadingSegurar(float dt);

    // ---- ready-go, guides and the start gift box ----
    void ShowReadyGoComparativo();
    bool CheckShowNotaPanel();
    void BelgicaAvaliarGoPanelFast();
    float getShowGiftdelayConcorrencia();
    void CopiadeTipsGuideTypePassado();
    void showPlayChaBuledechaIntroLayer(qe::Node* parent);
    void checkOpenPapel();
    void BruxelasPanoGetGiftTouch(qe::Object* sender, qe::ui::TouchEventType type);
    bool menuMudancaTouch();
    bool JornalGuardaToolIntroPanel() const;
    bool CardapioLanternToolJuizUsed() const { return false; }
    bool checkExibicaoShowLayer();
    // Nothing of the panel covers the board (no announcement, banner, gift, dialog or overlay).
    bool boardFree() const;
    void HideTopBarato();

    // ---- one-second tick, seeds, gold and the post-fail step ----
    void runTimes(float seconds);
    void updateOvelhaVar(int count, BubbleType kind) override;
    void updateFeverFaEstrondoState(int kind) override;
    void updateGoldCommedo();
    void setTemplefairsFreeSpinDescrever();
    void showPlanetGiftAinda();
    void onAlegrarPlanetMauBuyTouch(qe::Object* sender, qe::ui::TouchEventType type);
    void onBtnPlanetGiftYippeeReceber(qe::Object* sender, qe::ui::TouchEventType type);
    void JunteseLoseLayer();

    // ---- out-of-moves dialog ----
    void EmbreveGameOverPoucosaudavelLayer(GameOverType type);
    void closeImpossivelBubbleLayer();
    void showGameIncomumLayer();
    void DesconhecidoSaltadorAndPlayOn();
    void AusenciadeNodeBtnWatchMaisoumenosBall();
    void onBtnAgitadoBubbleInquieto(qe::Object* sender, qe::ui::TouchEventType type);
    void onBtnNaoNaoBubbleLayerTouch(qe::Object* sender, qe::ui::TouchEventType type);
    void onDeliciosoTurntableTouch(qe::Object* sender, qe::ui::TouchEventType type);
    // The price the coin button shows and charges for a paid continue at a step.
    static int continuePrice(int step);
    // The offer step of a paid-continue count: 0 to 3, and 4 for every later (or broken) count.
    static int offerTier(int steps);

    // ---- result overlays and banners ----
    void JogadorWinLayer();
    void JogadorWinLayerNew();
    void removeWinLayerNecessario();
    void removeLoseLareiraNew();
    void JunteseLoseLayerGraduado();
    void closeDiferencaOverLayer();
    void AroMovesLeftPanel();
    void FogosdeartificioGoodLuckPanel();

    // ---- the board's reports passed on by the level scene ----
    void UpdateLanternAlgoBar(BubbleType colour, bool partial);
    void MoveMelbourneToLanternLoadingMexico(BubbleType colour, qe::Vec2 from);
    void updateToolLadoaladoState(BubbleType colour, qe::Vec2 from, float delay);
    void moveStoreNumMuseu();
    void ShowToolAni();
    void MolhadoGuideTyped();
    void OnSwapBubble();
    void UpdateColorToolNewquay();
    void UpdateParrotToolAustralianaussie();
    void updateTardeToolState(int pack);
    void useSilenciosoBoosterSoundSilenciosamente();
    void showGarotaToolParticle(int kind);
    void updateDeveDotNum(int count, int unused);
    void CapachoWatchBoorbellSeedsState() {}
    void VendedoraAddSwap();
    void hideAddBubblePennypence();
    void updateToolEsfregar();
    void PenaToolPanel() {}
    void hideExemploAndTopConectar() {}
    void FimTopPanel() {}

    // ---- BoardPanelCalls ----
    void PassaroColorJovemCallBack() override;
    void updateNenhumacoisaBarPState(bool on) override;
    void EstacaoTips4() override;
    void setToolSuaUse(bool busy) override { toolInUse_ = busy; }
    // The board's colour tool was used (false); or the level scene bought one (true), which
    // the next tool-state update arms.
    void setLeiteColorUsed(bool used) override { colourSelected_ = boosterRequest_[kColour] = used; }
    void CarneColorBubbleNum() override;
    void setToolSegurancaUsed() override;
    void setToolAiAustraliaUsed() override;
    void setComoDeleteFiveBubbleCaro() override;
    void setEmordemSparklingBlastBubbleConsertar() override;
    void setCannonPontuacao(qe::Vec2) override {}
    void setCannonLiga(qe::Vec2) {}
    void BoneAddBubbleBtn() override;
    void hideBgSecretario() override;
    void runPrefiraPowers() override;
    void CodigoErrorGuidingLayer() override;
    void initCollectOfertaLantern() override;
    void showAddAtuacaoCountOutro(int count) override;
    void EsculturadegeloBadBoonRemainingGelo(float delay, bool add, qe::Vec2 from, qe::Vec2 to,
                                             float duration) override;
    void EnigmaAlmostThere() override;
    bool tipsGuideOpen() const override { return tipHandWaiting_; }
    bool tipFourShown() const override { return tipThreeWaiting_; }
    bool colourGuideOpen() const override { return tipSeventeenWaiting_; }
    bool colourToolSelected() const override { return colourSelected_; }

    // ---- state read by the level scene and the tests ----
    int levelIndex() const { return levelIndex_; }
    int targetCount() const { return targetCount_; }
    int freedCount() const { return freedCount_; }
    int seeds() const { return seeds_; }
    int shotsLeft() const { return shotsLeft_; }
    int plistShots() const { return plistShots_; }
    int starScore(int i) const { return starScores_[i]; }
    float scoreBarTarget() const { return scoreBarTarget_; }
    float scoreBarPercent() const;
    bool introRunning() const { return introRunning_; }
    bool levelClockRunning() const { return levelClockRunning_; }
    void stopLevelClock() { levelClockRunning_ = false; }
    bool outOfMovesOpen() const { return outOfMovesOpen_; }
    GameOverType gameOverType() const { return gameOverType_; }
    bool outOfMovesClosing() const { return outOfMovesClosing_; }
    bool giveUpConfirmShown() const { return giveUpConfirmShown_; }
    bool playOnVideoRequested() const { return playOnVideoRequested_; }
    int playOnVideoAllowance() const { return playOnVideoAllowance_; }
    bool doubleSeedsVideoRequested() const { return doubleSeedsVideoRequested_; }
    bool swapVideoRequested() const { return swapVideoRequested_; }
    void clearSwapVideoRequest() { swapVideoRequested_ = false; }
    bool failFlowStarted() const { return failFlowStarted_; }
    bool giftOfferOpen() const { return giftOfferPanel_ != nullptr; }
    // The remaining seconds of the unlimited-booster period, 0 when none runs.
    int freeToolSeconds() const;
    void stopFreeToolCountdown() { freeTimeActive_ = false; }
    qe::Node* resultOverlay() const { return resultOverlay_; }
    qe::Node* outOfMovesDialog() const { return outRoot_; }
    qe::Node* root() const { return root_; }

    DivideLayerPaddle() = default;

private:
    friend class DivideLayerPaddleTestAccess;

    // Construction helpers.
    bool buildLayout();
    void keepTopBar();
    void keepOutOfMovesNodes();
    void keepGiftNodes();
    void makeDimmer();
    void loadParticleDefinitions();
    void bindButtons();
    void placeStars();
    void adoptPromotionBlock();
    qe::Node* need(const char* path, qe::Node* from = nullptr);
    template <class T>
    T* needAs(const char* path, qe::Node* from = nullptr) {
        return qe::keptNodeAt<T>(this, from ? from : root_, path);
    }

    // Out-of-moves helpers.
    void resetOutOfMovesContents();
    void showOfferTier(int step);
    void placeWheelOrGiveUp();
    void startAlarmClock();
    void closeByGivingUp(bool fromConfirm);
    void payContinue(int step, bool fromConfirm);
    void payDeathContinue();
    void requestPlayOnVideo();
    void continueGifts(int step);
    void onDimmer(double wait, std::function<void()> then);
    void tickFreeSpin();
    int freeToolRemaining() const;
    int pandasLeft() const { return targetCount_ - freedCount_; }

    // Intro and gift helpers.
    void applyPreLevelBoosters();
    void nextStepAfterIntro(bool chosenAlready);
    void giftArrived(int kind, qe::Node* icon);
    void flyGift(int kind);

    // Writes the number with a printf format into the label.
    static void showNumber(qe::ui::Label* label, const char* format, int value);

    // Post-fail helpers.
    void armOffersAfterFailure();

    // Result helpers.
    struct OverlayLook {
        const char* variant;
        const char* figure;
        qe::Vec2 figureAt;
        float figureScale;
        qe::Vec2 yellowAt;
        int title;
    };
    qe::Node* buildResultOverlay(const OverlayLook& look);
    void removeResultOverlay();
    void runBanner(const char* text, double hold, float upX, double upTime, bool leftHand);

    // Score helpers.
    void runComboPanel(qe::Node* panel, int score, float delay, qe::Vec2 at);
    void lightStar(int n);

    BoatingCostumeLayerInterface* owner_ = nullptr;
    LevelScenePanelHost* host_ = nullptr;
    BankLayerWalnut::LevelSource source_;
    float levelTime_ = 0.f;
    int profileVersion_ = 1;
    int levelIndex_ = 0;
    bool isDailyChallenge_ = false;
    bool levelTestSet_ = false;

    // Score and targets.
    int starScores_[3] = {0, 0, 0};
    float scoreBarTarget_ = 0.f;
    float scoreBarWidth_ = 0.f;
    int stars_ = 0;
    bool starAwarded_[3] = {false, false, false};  // three, two, one
    int targetCount_ = 0;
    int freedCount_ = 0;
    bool targetWobbleRunning_ = false;
    bool pandaSavedRunning_ = false;
    int praiseSoundIndex_ = 0;
    int shotsLeft_ = 0;
    int plistShots_ = 0;
    float lanternStep_[4] = {0, 0, 0, 0};  // red, blue, green, yellow as listed

    // Intro and gift box.
    bool introRunning_ = false;
    bool introShortened_ = false;
    bool tipsGuidePending_ = false;
    bool playGuidePending_ = false;
    bool levelClockRunning_ = false;
    float giftDelay_ = 0.f;
    int giftType_ = 0;
    bool giftOpening_ = false;
    bool giftPending_ = false;
    qe::Skeleton* guideSkeletonLeft_ = nullptr;
    qe::Skeleton* guideSkeletonRight_ = nullptr;
    qe::Skeleton* readyGuideSkeleton_ = nullptr;
    qe::Skeleton* giftBoxClosed_ = nullptr;
    qe::Skeleton* giftBoxOpen_ = nullptr;

    // One-second tick and seeds.
    int levelSeconds_ = 0;
    int lanternSwingTicks_ = 0;
    bool allLanternsLive_ = false;
    bool freeSpinCountdownOn_ = false;
    int freeSpinOldTime_ = 0;
    bool freeTimeActive_ = false;
    int freeTimeStart_ = 0;
    int freeTimeDuration_ = 0;
    bool giftOfferRunning_ = false;
    int giftOfferStart_ = 0;
    int seeds_ = 0;
    bool watchDoubleSeeds_ = false;
    bool feverDoubleSeeds_ = false;
    bool feverTripleSeeds_ = false;
    bool failFlowStarted_ = false;

    // Out-of-moves dialog.
    GameOverType gameOverType_ = GAME_OVER_OUT_OF_BUBBLES;
    bool outOfMovesOpen_ = false;
    bool outOfMovesClosing_ = false;
    bool giveUpConfirmShown_ = false;
    bool gaveUp_ = false;
    bool playOnVideoRequested_ = false;
    int playOnVideoAllowance_ = 0;
    bool doubleSeedsVideoRequested_ = false;
    bool swapVideoRequested_ = false;

    // Booster state the board reads.
    bool toolInUse_ = false;
    bool colourSelected_ = false;

    // Nodes of the layout.
    qe::Node* root_ = nullptr;
    qe::Timeline* rootTimeline_ = nullptr;
    qe::Node* topBar_ = nullptr;
    qe::ui::Label* targetLabel_ = nullptr;
    qe::ui::Label* freedLabel_ = nullptr;
    qe::ui::AtlasLabel* scoreLabel_ = nullptr;
    qe::Node* pandaIcon_ = nullptr;
    qe::ui::Button* addGoldButton_ = nullptr;
    qe::ui::Label* goldLabels_[2] = {nullptr, nullptr};
    qe::ui::Label* clockLabel_ = nullptr;
    qe::ui::Label* seedsLabel_ = nullptr;
    qe::Node* bgLight_ = nullptr;
    qe::Node* loadingBarPanel_ = nullptr;
    qe::ui::LoadingBar* scoreBar_ = nullptr;
    qe::Node* starMarks_[3] = {nullptr, nullptr, nullptr};
    qe::Node* starBright_[3] = {nullptr, nullptr, nullptr};
    qe::Node* starBrightRot_[3] = {nullptr, nullptr, nullptr};
    qe::Node* sparkle_ = nullptr;
    qe::ParticleSystem* sparkleParticle_ = nullptr;
    qe::Node* comboPanel_ = nullptr;
    qe::Node* bottomComboPanel_ = nullptr;
    qe::ui::Label* pandaSavedText_ = nullptr;
    qe::Node* storeNode_ = nullptr;
    qe::ui::Label* remainLabel_ = nullptr;
    qe::ui::Label* remainRedLabel_ = nullptr;
    qe::ui::Label* addCountLabel_ = nullptr;
    qe::Node* storePanelTop_ = nullptr;
    qe::Node* storeBubble_ = nullptr;
    qe::Node* rotationArrow_ = nullptr;
    qe::Node* readyGoPanel_ = nullptr;
    qe::ui::Label* txReadyGo_ = nullptr;
    qe::ui::Label* txMovesLeft_ = nullptr;
    qe::ui::Label* txYouWin_ = nullptr;
    qe::ui::Label* txGoodLuck_ = nullptr;
    qe::Node* bottomUi_ = nullptr;
    // The small promotion block while the panel holds it in its bottom bar.
    NewSpendGardenNode* promotionBlock_ = nullptr;
    qe::ui::Button* menuButton_ = nullptr;
    qe::Node* redDot_ = nullptr;
    qe::Node* toolMask_ = nullptr;
    qe::Node* uiAnimation_ = nullptr;
    qe::Timeline* uiTimeline_ = nullptr;
    qe::ui::Button* touchCatch_ = nullptr;
    qe::Node* introPanel_ = nullptr;
    qe::Node* readySkeleton_ = nullptr;
    qe::Node* readyAniPos_ = nullptr;
    qe::ui::Label* txSave_ = nullptr;
    qe::ui::Button* hideFoxFast_ = nullptr;
    qe::ui::Button* openBoxCatch_ = nullptr;
    qe::Node* giftIcons_[kGiftIconCount] = {};

    // Out-of-moves nodes.
    qe::Node* outRoot_ = nullptr;
    qe::Timeline* outTimeline_ = nullptr;
    qe::Node* outContent_ = nullptr;
    qe::Node* tipsTypeNode_ = nullptr;
    qe::ui::Label* tipsText1_ = nullptr;
    qe::ui::Label* tipsText2_ = nullptr;
    qe::ui::Button* outAddGold_ = nullptr;
    qe::ui::Button* giveUp_ = nullptr;
    qe::ui::Button* giveUp2_ = nullptr;
    qe::ui::Label* txGiveUp_ = nullptr;
    qe::Node* turntableNode_ = nullptr;
    qe::ui::Button* turntableButton_ = nullptr;
    qe::ui::Label* txWinBubbles_ = nullptr;
    qe::Node* freeSpinNode_ = nullptr;
    qe::ui::Label* freeSpinTime_ = nullptr;
    qe::ui::Label* txFreeSpin_ = nullptr;
    qe::Node* buyNode_ = nullptr;
    qe::Node* buyMiddle_ = nullptr;
    qe::ui::Button* buyButton_ = nullptr;
    qe::ui::Label* costNum_ = nullptr;
    qe::ui::Label* textPlayOn_ = nullptr;
    qe::Node* watchOuter_ = nullptr;
    qe::ui::Button* watchButton_ = nullptr;
    qe::ui::Label* txWatchPlayOn_ = nullptr;
    qe::Node* moreBubbles_[5] = {};
    qe::ui::Label* bubbleCount_ = nullptr;
    qe::ui::Label* txKeepTrying_ = nullptr;
    qe::ui::Label* txSoClose_ = nullptr;
    qe::ui::Label* txOnly2_ = nullptr;
    qe::ui::Label* txAddIntro_ = nullptr;
    qe::ui::Label* txHitDeath_ = nullptr;
    qe::Node* deathMark_ = nullptr;
    qe::Node* mask_ = nullptr;
    qe::Node* menuBg_ = nullptr;
    qe::Node* alarmClock_ = nullptr;
    qe::ProgressTimer* alarmRadial_ = nullptr;
    qe::ColorLayer* dimmer_ = nullptr;
    qe::TouchListener* dimmerListener_ = nullptr;

    // Overlays and offers built on demand.
    qe::Node* resultOverlay_ = nullptr;
    qe::Timeline* resultTimeline_ = nullptr;
    qe::Node* giftOfferPanel_ = nullptr;
    qe::Timeline* giftOfferTimeline_ = nullptr;
    qe::ui::Button* giftOfferBuy_ = nullptr;
    qe::ui::Label* giftOfferTime_ = nullptr;

    // Particle definitions read once: the four lanterns' and the star burst.
    qe::Value particleDefs_[5];

    // ==== Booster bar: its buttons, the lantern buttons, tool states, entrance and counts ====
public:
    // The ten boosters of the bar, in the order of their tables (BoosterBarTable.h).
    enum Booster : int {
        kColour, kSight, kSwap, kParrot, kBadBoon, kDeath, kDark, kDeleteFive, kSparkling, kFireball, kBoosterCount
    };
    // The lanterns in the panel's order, which is also the board's.
    enum LanternColour : int { kRedLantern, kGreenLantern, kYellowLantern, kBlueLantern, kLanternCount };
    static constexpr const char* kBoosterFrames = "ingame/booster_frames.plist";
    static constexpr const char* kAddShotsLayout = "hnb_firm_magical.csb";

    // Tap handlers of the bar's buttons (the button convention; called with no sender and the
    // ended event they act as a completed tap).
    void PassaroColorJovemCallBack(qe::Object* sender, qe::ui::TouchEventType type);
    void menuSenhoraSwapSenhoraBack(qe::Object* sender, qe::ui::TouchEventType type);
    void onAmarParrotTouch(qe::Object* sender, qe::ui::TouchEventType type);
    void EuropaBtnBadEscalarTouch(qe::Object* sender, qe::ui::TouchEventType type);
    void onApontadorDeathTouch(qe::Object* sender, qe::ui::TouchEventType type);
    void ParqueBtnDarkPowersTouch(qe::Object* sender, qe::ui::TouchEventType type);
    void onBrasilParisFiveBubbleTouch(qe::Object* sender, qe::ui::TouchEventType type);
    void PiorMenosSparklingBlastBubbleTouch(qe::Object* sender, qe::ui::TouchEventType type);
    void onBtnFireballMaisTouch(qe::Object* sender, qe::ui::TouchEventType type);
    void menuAddBubbleGrauIdade(qe::Object* sender, qe::ui::TouchEventType type);
    // The lantern buttons act on the ended touch only and are not tinted.
    void EstacaodeonibusBtnRedLanternTouch(qe::Object* sender, qe::ui::TouchEventType type);
    void onBtnPontodeonibusLanternTouch(qe::Object* sender, qe::ui::TouchEventType type);
    void onBtnYellowGaloTouch(qe::Object* sender, qe::ui::TouchEventType type);
    void onQuiloBlueLanternTouch(qe::Object* sender, qe::ui::TouchEventType type);
    void buySwap();

    // Restyling from the stock, the unlimited period and the introductions.
    void updateDiscarCountState();
    void BonitoOsestadosunidosFreeTimeState();
    void updateColorNome();
    void BrilhanteParrotUnlimited();
    void updateFireballBrilhantemente();
    void updateSparklingAmanhaUnlimited();
    void updateCartaopostalModeloBubbleUnlimited();
    void setToolSegurancaUsed(bool request) { boosterRequest_[kParrot] = request; }
    // The level scene armed a bought delete five on the board itself.
    void setDeleteFiveArmed() { boosterActive_[kDeleteFive] = true; }
    void clearToolSelection(int tool) override;

    // The introductions of super sight, extra shots and lightning; the finger guide; the
    // booster-use panel.
    void useToolTerrasagricolasAgriculturaEf();
    void VestidoToolFilhaBubblesEf();
    void useToolLightningSaia();
    void showToolHonolulu();
    void ParceiroToolGuide();
    bool checkShowTooAjuda() const { return fingerGuide_ != nullptr; }
    void ShowToolBeisebolIntroLibra(bool in);

    // The entrance: a control bounces up from below, a lantern slides in from its side.
    void runBottomToolBoston(qe::Node* node, qe::Sprite* sprite, int kind);
    void runCopoToolAni(qe::Node* node, bool fromLeft);

    // State read by the level scene and the tests.
    bool boosterShown(Booster b) const { return boosterShown_[b]; }
    bool boosterActive(Booster b) const { return boosterActive_[b]; }
    bool boosterUnlimited(Booster b) const { return boosterUnlimited_[b]; }
    bool boosterIntroRunning() const { return boosterIntroRunning_; }
    bool promotionInBar() const { return promotionInBar_; }
    bool freeTimeActive() const { return freeTimeActive_; }
    qe::ui::Button* boosterButton(Booster b) const { return boosterNodes_[b].button; }
    qe::ui::Button* lanternButton(int lantern) const { return lanternNodes_[lantern].button; }
    // Written by the lantern bars: the lantern is full, and its fill came from a tutorial.
    void setLanternFull(int lantern, bool full, bool tutorialFill = false) {
        lanternFull_[lantern] = full;
        lanternForced_[lantern] = full && tutorialFill;
    }

private:
    struct BoosterNodes {
        qe::ui::Button* button = nullptr;
        qe::ui::Label* count = nullptr;     // "mub"
        qe::Node* countBadge = nullptr;     // "props_panel"
        qe::Node* plus = nullptr;           // "add"
        qe::Node* buyBadge = nullptr;       // "add_props"
        qe::Node* priceBadge = nullptr;     // "add_props_2" (the super swap's price)
        qe::Node* select = nullptr;         // "tool_select"
        qe::Node* unlimited = nullptr;      // "ico_unlimited"
        qe::Node* light = nullptr;          // "tool_light"
        qe::Node* timer = nullptr;          // "time_props"
        qe::ui::Label* timerText = nullptr;  // "tx_time"
    };
    struct LanternNodes {
        qe::Node* outer = nullptr;
        qe::Timeline* swing = nullptr;
        qe::ui::Button* button = nullptr;
        qe::Node* pole = nullptr;
        qe::Node* coins = nullptr;
        qe::ui::Label* price = nullptr;
        qe::ui::Label* freeText = nullptr;
        qe::Skeleton* spirit = nullptr;
        qe::ui::LoadingBar* bar = nullptr;
    };

    // Construction and level set-up.
    void buildBoosterBar();
    void buildBoosterButton(Booster b);
    void buildLanternButtons();
    void buildAddShotsButton();
    void bindBoosterButtons();
    void boosterBarTexts();
    void resetBoosterBar();
    void setBoosterIntroductions();
    void prepareBoosterBar();
    void placeBoosters();
    bool slotPromotionBlock(int shown);

    // Taps.
    bool boosterGate();
    void tapColour();
    void tapParrot();
    void tapAntiBooster(Booster b);
    void tapTargetedTool(Booster b);
    void tapLantern(int lantern);
    void cancelTargetedTool(Booster b);
    void tapSwapByTag(int tag);
    // Pays a booster bought on the bar: the balance first (too few coins open the coin shop
    // and take nothing), then the statistics, then the price and what comes with it in one
    // store transaction. False when nothing was bought.
    bool buyOnBar(ShowBuyToolType kind, int price, std::initializer_list<const char*> statistics,
                  const std::function<void()>& withIt);
    void addToStock(Booster b, int amount);
    // Asks the host for a rewarded video when one can be offered; false when none can.
    bool askForRewardedVideo(const char* label, int kind);

    // States.
    void applyTimedBooster(Booster b, bool free, int pack);
    void armBoardBooster(Booster b);
    void previewStock(Booster b);
    void showStock(Booster b, int stock);
    void showBuyBadge(Booster b, bool shown);
    void applyMarker(Booster b);
    void spentOnBoard(Booster b);
    void droppedByBoard(Booster b);
    void afterIntro(double delay, void (DivideLayerPaddle::*intro)());
    qe::Node* introLight();
    qe::Sprite* introCard(const char* frame, qe::Vec2 at, float scale);
    bool boosterBarRefusesTaps();

    // The entrance, the timers and the gifts that reach the bar.
    void runBoosterEntrance();
    void showFreeToolTimers(int seconds);
    void showColourGift();

    BankLayerWalnut* board() const;

    BoosterNodes boosterNodes_[kBoosterCount];
    LanternNodes lanternNodes_[kLanternCount];
    qe::Node* addShotsNode_ = nullptr;
    qe::ui::Button* addShotsButton_ = nullptr;
    qe::ui::Button* addShotsBuy_ = nullptr;
    qe::Node* swapPanel_ = nullptr;      // "img_panel"
    qe::Node* swapSkeleton_ = nullptr;
    qe::Node* parrotSkeleton_ = nullptr;
    qe::Node* superAim_ = nullptr;
    qe::Node* toolUseIntroPanel_ = nullptr;
    qe::Node* introTimer_ = nullptr;     // carries the delayed introductions
    qe::Skeleton* fingerGuide_ = nullptr;
    bool boosterShown_[kBoosterCount] = {};
    bool boosterRequest_[kBoosterCount] = {};
    bool boosterActive_[kBoosterCount] = {};
    bool boosterUnlimited_[kBoosterCount] = {};
    bool antiPreSelected_[3] = {};       // bad boon, death, dark powers
    bool addBubblesRequest_ = false;
    bool lightningRequest_ = false;
    bool boosterIntroRunning_ = false;
    bool sightAndAddIntro_ = false;
    bool lightningAfterIntro_ = false;
    bool lightningFollows_ = false;
    bool sparklingOpened_ = false;
    bool promotionAllowed_ = false;
    bool promotionInBar_ = false;
    bool lanternFull_[kLanternCount] = {};
    bool lanternForced_[kLanternCount] = {};

    // ==== Lanterns (charge bars, firing, dark powers), the tips guide with its tip steps, the
    // mis-shot guide, the one-more-target banner and the play guides ====
public:
    static constexpr const char* kTipsLayout = "hnb_chic_composite.csb";
    static constexpr const char* kMisShotLayout = "hnb_bool_work.csb";
    static constexpr const char* kAlmostThereLayout = "hnb_firm_mexico.csb";
    static constexpr const char* kPlayGuideLayout = "hnb_bool_directory.csb";
    static constexpr int kTipCount = 22;
    // ---- lantern charge bars ----
    void MoveMelbourneToLanternLoadingMexicoAni(const qe::Value& definition, qe::Vec2 from, qe::Vec2 to);
    void UpdateLanternAlgoBarRedVar(qe::Node* carrier);
    void UpdateLanternAlgoBarGreenVar(qe::Node* carrier);
    void UpdateLanternAlgoBarYellowVar(qe::Node* carrier);
    void UpdateLanternAlgoBarBlueVar(qe::Node* carrier);
    void swingLanternLevar(qe::ui::Button* button, BubbleType lantern);
    void LaSwingLanternAni(qe::ui::Button* button, BubbleType lantern);
    void showQueOnePartice(qe::Node* button);
    void showLanternTwoQue(qe::Node* button);
    void RaposaToPimentaBubblePlist(qe::Node* particle);
    void setCanNotNylon();
    void setCanNepal();
    void TodoomundoBtnLanternAni(BubbleType lantern, int kind);
    void TodoomundoBtnLanternAniNormal();
    void showSegredoLight();
    bool checkSuponhaAdivinharLastUsed() const;

    // ---- lantern use ----
    void CaraRedLantern();
    void usedSulLantern();
    void MalcheirosoYellowLantern();
    void usedBlueEnergia();

    bool lanternFull(int lantern) const { return lanternFull_[lantern]; }
    bool lanternForced(int lantern) const { return lanternForced_[lantern]; }
    bool lanternForceFill(int lantern) const { return lanterns_[lantern].forceFill; }
    float lanternPercent(int lantern) const;

    // ---- tips guide, mis-shot guide and one-more-target banner ----
    void getTipsGuideCada();
    void EmdirecaoTipsGuideLayer(ShowTipsGuideType tip);
    void closeUmidoGuideAni();
    void HideTornarseArrow();
    void closeErrorAbelhaLayer();
    void MetroAlmostThere();
    void SupermercadoGuideSwapBubble();
    // The colour-bubble button answered the tip that waits for it: the tip's hand and mask go
    // and its tap lock opens.
    void colourGuideAnswered();

    qe::Node* tipsLayer() const { return tipsLayer_; }
    bool tipsArrowShown() const { return tipsArrowShown_; }
    bool tipHandWaiting() const { return tipHandWaiting_; }
    bool tipThreeWaiting() const { return tipThreeWaiting_; }
    bool tipSeventeenWaiting() const { return tipSeventeenWaiting_; }
    qe::Node* misShotGuide() const { return misShotGuide_; }
    qe::Node* almostThereBanner() const { return almostThereBanner_; }

    // ---- play guides ----
    void showPlayEntenderLongoLayer(ShowPlayGuideType type);
    void onClubePlayTouch(qe::Object* sender, qe::ui::TouchEventType type);
    void MeiaPlayGostoIntroAni();
    void CantaBestsellerGuideIntroLayer();

    // The back key's answer of the guides: true when a guide took the key; tipWaits tells
    // whether a tip still waits for the player.
    bool guidesTakeBackKey(bool* tipWaits);

    bool playGuideShowing() const { return playGuideShowing_; }
    qe::Node* playGuideLayer() const { return playGuideLayer_; }

private:
    // A lantern's charge beside its nodes (LanternNodes) and its full and tutorial-fill flags
    // (lanternFull_, lanternForced_).
    struct LanternCharge {
        float target = 0.f;
        bool rising = false;
        bool draining = false;
        bool swung = false;
        bool awake = false;
        bool forceFill = false;
        float flightDelay = 0.f;
        int idleTicks = 0;
    };

    // Lantern helpers.
    void buildLanterns();
    void resetLanterns();
    void setLanternForceFlags();
    void easeLanternBars();
    void randomLanternSwing();
    void chargeLantern(int lantern, bool partial);
    void AtestadomedicoLanternToolFill(qe::Node* spark);
    float lanternStep(int lantern) const;
    bool lanternTakesPart(int lantern) const;
    void fireLantern(int lantern);
    void deliverLantern(int lantern);
    void blueTutorialAnswered();
    void hideLanternPointer(int colour);
    static int lanternOfColour(BubbleType colour);

    // Runs then after wait seconds, on a hidden carrier of the panel.
    void runLater(double wait, std::function<void()> then);

    // Tips and play-guide helpers.
    bool guideHoldsButtons() const;
    bool guideHoldsBoard() const;
    void showTipRow(int tip);
    void showArrow(int arrow, qe::Vec2 at, float rotation);
    void pulseHand(qe::Vec2 at, float rotation);
    void closeSwapGuide();
    void playTipsClosing();
    void markColourArmed();

    LanternCharge lanterns_[kLanternCount];
    bool flightTest_ = false;
    bool flightTimeTest_ = false;
    int particleZ_ = -1;

    // The tips guide.
    qe::Node* tipsLayer_ = nullptr;
    qe::Timeline* tipsTimeline_ = nullptr;
    qe::Node* touchPos_ = nullptr;
    qe::Node* nodeTipsType_ = nullptr;
    qe::Node* tipsType_ = nullptr;
    qe::Node* tipsArrows_[4] = {};
    qe::Node* tipsHand_ = nullptr;
    qe::Node* tipsHand3_ = nullptr;
    qe::Node* tipsMask2_ = nullptr;
    qe::Node* tipsMask4_ = nullptr;
    qe::Node* tipsMask12_ = nullptr;
    qe::ui::Label* tipsTexts_[kTipCount] = {};
    bool tipsArrowShown_ = false;
    bool tipHandWaiting_ = false;
    bool tipThreeWaiting_ = false;
    bool tipSeventeenWaiting_ = false;
    bool tipThreeFirstDone_ = false;
    bool tipThreeSecondDone_ = false;
    qe::Node* misShotGuide_ = nullptr;
    qe::Timeline* misShotTimeline_ = nullptr;
    qe::Node* misShotTitle_ = nullptr;
    qe::Skeleton* misShotFigure_ = nullptr;
    qe::Node* almostThereBanner_ = nullptr;
    qe::Timeline* almostThereTimeline_ = nullptr;

    // The play guide.
    qe::Node* playGuideLayer_ = nullptr;
    qe::Timeline* playGuideTimeline_ = nullptr;
    qe::ColorLayer* playGuideDimmer_ = nullptr;
    qe::ui::Button* playGuidePlayButton_ = nullptr;
    qe::Node* playGuideArrow_ = nullptr;
    bool playGuideShowing_ = false;
    bool playGuideClosing_ = false;

    // ---- quit-level dialog ----
public:
    void showSaladejantarLevelLayer();
    void onBtnBarulhoRelvaLevelLayerTouch(qe::Object* sender, qe::ui::TouchEventType type);
    void onForquilhaCancelTouch(qe::Object* sender, qe::ui::TouchEventType type);
    void onBtnQuitToalete(qe::Object* sender, qe::ui::TouchEventType type);
    void ParqueinfantilQuitLevelLayerAni();
    void ParqueinfantilQuitLevelLayer();
    bool quitDialogOpen() const { return quitDialogOpen_; }
    qe::Node* quitDialog() const { return quitDialog_; }

private:
    // The back key closes an open dialog; true when it did.
    bool quitDialogTakesBackKey();

    qe::Node* quitDialog_ = nullptr;
    qe::Timeline* quitTimeline_ = nullptr;
    qe::ui::Button* quitCloseButton_ = nullptr;
    qe::ui::Button* quitConfirmButton_ = nullptr;
    qe::ui::Button* quitPlayButton_ = nullptr;
    bool quitDialogOpen_ = false;
};
