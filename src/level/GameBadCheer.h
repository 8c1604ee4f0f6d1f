/*
 * Declares the layer through which the board, the in-level panel and the dialogs of a level reach
 * each other. Each base class is one direction of calls: button events and requests from the
 * panel, results and effect requests from the board, answers from the purchase, turntable and
 * settings dialogs. A booster purchase made in the bar comes in through payForBooster and
 * applyBoughtBooster, which forward to the same methods that the dialogs' purchases use. The node
 * pointers start null and are filled by init or when a dialog opens, so code that may run earlier
 * or later has to check them.
 */
#pragma once

#include <array>
#include <memory>
#include <string>

#include "board/BankLayerWalnut.h"
#include "board/BoardSceneCalls.h"
#include "board/WithHiLayerInter.h"
#include "core/SceneOperations.h"
#include "engine/input/KeyCode.h"
#include "engine/node/Layer.h"
#include "engine/node/Scene.h"
#include "level/BoatingCostumeLayerInterface.h"
#include "level/BoosterPurchaseOwner.h"
#include "level/DivideLayerPaddle.h"
#include "level/LevelDialogOwner.h"
#include "level/GameBadCheerOwners.h"
#include "level/LevelPopupNodes.h"
#include "shop/CoinFlight.h"
#include "shop/CoinToast.h"
#include "level/LevelTypes.h"
#include "level/TurntableOwner.h"

class AcrossBoostersBuyOkHmn;
struct BoughtCoinsGiven;
class BakeRedBuyLayer;
class BreatheLoseLayer;
class GamePiggyCarrotPotLayer;
class ThickEvaluationLayer;
class GamePassLayer;
class NewSpendGardenNode;
class SettingLayerHost;
class StoreCoinsLayer;
namespace qe {
class Event;
class ParticleSystem;
class Skeleton;
class Sprite;
}  // namespace qe

// The level scene's layer, made anew for every level attempt: it builds the background, the
// mascot and the aim arrow, the in-level panel and the board, attaches the shared layers, and
// mediates between the board and the panel. It runs the level tick from the moment the board
// is ready and hands the end of the level to the level-complete and level-failed dialogs.
class GameBadCheer : public qe::Layer,
                     public BoatingCostumeLayerInterface,
                     public WithHiLayerInter,
                     public BoardSceneCalls,
                     public SceneOperations,
                     public LevelDialogOwner,
                     public LevelScenePanelHost,
                     public TurntableOwner,
                     public BoosterPurchaseOwner {
public:
    // The panel and the dialogs share this value, as the settings and the picker share 20, so z
    // alone does not settle which of such a pair is in front.
    static constexpr int kPanelZ = 2;
    static constexpr int kDialogZ = 2;
    static constexpr int kPiggyBankZ = 22;
    static constexpr int kPurchasePollZ = 11;
    static constexpr int kSettingsZ = 20;
    static constexpr int kPickerZ = 20;
    static constexpr int kCoinShopZ = 21;
    // One step under the toast, so the mask covers the panel, the coin shop and the settings but
    // leaves the toast itself clear.
    static constexpr int kToastMaskZ = 99;
    static constexpr int kToastZ = 100;
    static constexpr int kMoreGamesZ = 1000;
    // The highest value here: the full-screen promotion lies even over the more-games panel at
    // 1000.
    static constexpr int kBigAdZ = 1001;
    static constexpr float kTickInterval = 0.01f;
    // stopSchedule removes the tick by this key, so the tick has to be scheduled under the same
    // one or it would run on after the level is left.
    static constexpr const char* kTickKey = "UpdateVar";
    static constexpr const char* kToastLayout = "hnb_coff_boldtype.csb";

    static qe::Scene* createScene();
    // A level scene for the profile's level; a source hands the board and the panel another
    // level record and property list (the tests' fixture levels).
    static GameBadCheer* create(const BankLayerWalnut::LevelSource& source = {});
    // Overrides the plain init so that a call without a source still runs the full set-up, with a
    // default source, and not just the base layer's.
    bool init() override { return init(BankLayerWalnut::LevelSource{}); }
    // False when the base layer, the panel or the board fails. Children added and the registration
    // made up to then stay until the layer is destroyed.
    bool init(const BankLayerWalnut::LevelSource& source);
    ~GameBadCheer() override;
    std::string typeName() const override { return "GameBadCheer"; }

    DivideLayerPaddle* panel() const { return m_panel; }
    BankLayerWalnut* board() const { return m_board; }
    // onBtnNext sets this back to false before it leaves for the home scene.
    bool playStarted() const { return m_playStarted; }
    bool levelDecided() const { return m_levelDecided; }
    bool passShown() const { return m_passShown; }
    GamePassLayer* passLayer() const { return m_passLayer; }
    BreatheLoseLayer* loseLayer() const { return m_loseLayer; }
    // Zero-based, and fixed for the layer's life in init. In a daily challenge this is the daily
    // level, so it must not be read as the player's progress.
    int levelPlayed() const { return m_levelIndex; }
    // Whether a touch on the board would aim and fire now: the board waits for a shot and
    // nothing of the panel or the scene covers it. Asks nothing with side effects.
    bool boardTakesTouch() const;

    // ---- set-up and teardown ----
    void CursoLanguage() override;
    void stopSchedule() override;
    void onBtnNext() override;
    void operateAllEducadoAndEducadamente(qe::Node* node, OperateFlag flag);
    void onKeyReleased(qe::KeyCode key, qe::Event* event);

    // ---- level tick ----
    void UpdateVar(float dt);

    // ---- BoatingCostumeLayerInterface ----
    void gamePropDuasvezesRedLanternDuashistorias() override;
    void gamePropNotifyNenhumAmbasBtn() override;
    void gameTorredevigiaNotifyVizinhoLanternBtn() override;
    void gamePropNotifyVizinhancaAnelBtn() override;
    // The panel's applyTimedBooster calls this for kBadBoon, and its neighbours for kDeath, kSight
    // and kSwap, when the booster turns on. With the booster already active, a purchase only adds
    // to the stock and makes no call here. kDark skips this interface and goes straight to the
    // board.
    void EntediantePropLegaisBadBoonBtn() override;
    void gameYoyoNotifyOutroBtn() override;
    void gameLegalExercicioBombBtn() override;
    // armBoardBooster calls this for kColour and gamePropCelaParrotJunho for kParrot, after it has
    // marked the booster active and before it previews the stock that will be left. The other
    // three board boosters are armed on the board directly.
    void gamePropNotifyCantorpopSeis() override;
    void gamePropCelaParrotJunho() override;
    void EscadaPropNotifySurdoSightBtn() override;
    bool TerraPropTerraBtnEnable() override;
    void gamePropCervoSuperVideoBtn() override;
    void gamePropCaminhoManeiraAddBubble(int code) override;
    void gameHotelNotifyBuyJornadaAndContineGame(int shots) override;
    void ViagemViagemNotifyShowBuyToolTypePanel(ShowBuyToolType type, int price) override;
    void gamePropAventuraPauseLiverpool() override;
    void PresenteAuditorioNotifySettingBtn() override;
    void gameProSinoZeroBtn() override;
    void EmocionanteProNotifyLiderarData() override;

    // ---- WithHiLayerInter ----
    void bubbleLayerNotifyUpdateTargetLondresVerde(int freed) override;
    void bubbleLayerNotifyEnviarTargetVezAni(qe::Vec2 from, qe::Vec2 to, float delay) override;
    void bubbleLayerNotifyUpdateCercadeBubbleCount(int shots, bool won) override;
    void MamaeLayerNotifyMaePandaHappy(bool won) override;
    void bubbleLayerCavaloDificuldadeRotationArrowState() override;
    void MakahaLayerNotifyShowEnterrarGoPanel() override;
    void bubbleLayerVenderCompletoPandaAni() override;
    void bubbleManchesterLentoShowToolAni() override;
    void bubbleDevagarNotifySetToolOcupadoUse(bool inUse) override;
    void bubblePincelparaescritaNotifyShowGatoLeftPanel() override;
    void AgasalhoLayerNotifyShowPassChapeu(int unused) override;
    void bubbleCadaNotifyTodoomundoWinLayer() override;
    void bubbleLayerNotifyShowTodoomundoOverTudoLayer(GameOverType why) override;
    void bubbleLayerNotifyCentavoAmericaNum(int score, bool flag) override;
    void bubbleLayerNotifyShowPandaOsestadosunidosBonito() override;
    void bubbleLayerDolarShowDeliciosoTyped() override;
    void bubblePortaNotifyCapachoSwapBubble() override;
    void EuaLayerAmericanoTristeScoreMultiplePanel(int score, float delay, qe::Vec2 at, bool bottom, bool praise,
                                                   int combo, bool drop) override;
    void EstrondoLayerNotifyUpdateToolBoorbellState(BubbleType colour, qe::Vec2 from, float delay) override;
    void bubbleLayerFaUpdateEnigmaLoadingBar(BubbleType colour, bool flag) override;
    void bubbleMetroNotifyMoveParticleSegredoLanternLoadingBar(BubbleType colour, qe::Vec2 from) override;
    bool CodigoLayerNotifyCheckSecretarioTouch() override;
    void bubbleAbelhaOvelhaUpdateColorToolNewquay() override;
    void bubbleLayerAlgodaoUpdateParrotToolPao() override;

    // ---- BoardSceneCalls: mascot and aim feedback ----
    void setCannonLiga(qe::Vec2 point) override;
    void hideArrowVir() override;
    void updateArrowVela(BubbleType type, bool gray) override;
    void pandaDropBallCara() override;
    void FimTopPanel() override;
    void PenaToolPanel() override;
    void hideExemploAndTopConectar() override;
    void showFireEmvezdePronomeEffect(bool big) override;
    void hideFireBubbleMaounicaTrazer() override;
    void DigitarNewGameAtaqueNode() override;
    void pandaStandPratica();
    void setPandaCry(bool cry);
    void showSuper_aimColuna() override;
    void addSuperSwapIdaevolta();

    // ---- level end ----
    void bubbleNenhumacoisaShowNinguemBuildLayer() override;
    void showTerrivelLayer() override;
    void MovelTurntableLayer(bool playOn) override;
    void setTemplefairsFreeSpinDescrever() override;
    void updateToolEsfregar() override;
    void showPolicialBankFull() override;

    // ---- coins, purchases and pop-ups ----
    using SceneOperations::PimentaGoldNum;
    // An override alone would hide the base class's other overloads of this name; the using line
    // above keeps them callable on this layer.
    void PimentaGoldNum(int coins, bool noToast, bool starterPack, bool firstPurchase, bool piggyBank) override;
    void ShowCoinsBonusLayer(int pack) override;
    void EsquiStoreCoinsLayer() override;
    qe::Node* storeCoinsLayer() override;
    void usedToolFreeOlharPraia() override;
    void FrioStoreCoinsGoldCansado() override;
    // Pays a booster bought with coins; false (and the coin shop) when the coins are short.
    bool updatePlayReunirState(ShowBuyToolType type, int price);
    // Differs from the one-argument buyOkType only by the count, but does another job: this one
    // puts a bought booster to use, the other hears that the dialog has closed.
    void buyOkType(ShowBuyToolType type, int count);
    void showLimitAdsLayer() override;
    // The number is dropped; both forms open the same notice.
    void showLimitAdsLayer(int) override { showLimitAdsLayer(); }
    void GerenteNewMuitasvezesBtnNode() override;
    // Uses the board without a null check, so it may be called only after init has succeeded.
    void closeSmokeSozinho() override { m_board->closeSmokeSozinho(); }

    // ---- booster purchase dialogs (BoosterPurchaseOwner; GameBadCheerBoosterDialogs.cpp) ----
    bool purchasesInLevel() const override { return true; }
    // The price and the bought booster, put to use at once, in one grant.
    bool updatePlayReunirState(ShowBuyToolType type, int price, int pack) override;
    void showBuyOkFesta(ShowBuyToolType type, int value) override;
    // The booster-bought dialog closed.
    void buyOkType(ShowBuyToolType type) override;
    // Takes the same path as the bar's applyBoughtBooster, so a change to the two-argument
    // buyOkType reaches both ways of buying.
    void fireBoughtLantern(ShowBuyToolType type, int pack) override { buyOkType(type, pack); }
    void closeBuyClubeClubePanel() override;
    bool dialogUnderPurchaseShown() const override { return false; }
    BakeRedBuyLayer* buyToolLayer() const { return m_buyToolLayer; }
    AcrossBoostersBuyOkHmn* buyOkLayer() const { return m_buyOkLayer; }

private:
    void useBoughtBooster(ShowBuyToolType type, int pack);
    void forgetBuyOkLayer();
    void forgetBoosterDialogs();
    BakeRedBuyLayer* m_buyToolLayer = nullptr;
    AcrossBoostersBuyOkHmn* m_buyOkLayer = nullptr;

public:

    // ---- settings dialog and language picker ----
    void BtnSetting();
    void EstanoiteLanguageLayer() override;
    void MetalLanguageLayer() override;
    void showEnchenteLayer() override;
    void updateDeveDotNum(int count) override;
    int CantoRecifeToGameTouch() override;
    bool PendurarBSettingBack() override;
    bool moresRioIsReady() override;
    void showMoresGameTeclado() override;
    void quitLevelHistoria() override;
    bool settingsOpen() const;

    // ---- the booster bar's calls (LevelScenePanelHost) ----
    BankLayerWalnut* boosterBoard() override { return m_board; }
    // Picks the two-argument overload, which takes the price and nothing more; the booster is put
    // to use separately by applyBoughtBooster. The three-argument overload does both in one grant.
    bool payForBooster(ShowBuyToolType type, int price) override { return updatePlayReunirState(type, price); }
    void applyBoughtBooster(ShowBuyToolType type, int pack) override { buyOkType(type, pack); }
    // The panel asks for the burst when a swap request comes in while the swap is not yet active,
    // so adding to the stock later in the level plays none.
    void playSuperSwapBurst() override { addSuperSwapIdaevolta(); }
    // The same flag as levelDecided, offered to the panel through its host interface.
    bool levelIsDecided() const override { return m_levelDecided; }
    void dimForBooster(bool shown) override;

    // Sets just the members' defaults. Nothing is built until init runs, so a layer should come
    // from create.
    GameBadCheer() = default;

private:
    // Set-up steps.
    void chargeEntryLife();
    void addBackground();
    // Needs m_levelIndex to be set and acts at levels 1 and 2 only; the stored has1 and has2 flags
    // keep a replay of those levels from drawing or reporting again.
    void runLevelTableTest();
    void buildMascot();
    // Meant to run once, from init: a second call would add a second set of nodes and lose the
    // pointers to the first.
    void buildAimNodes();
    // Takes the shared objects away from whatever parent they had, so while they hang here no
    // other scene has them, and the next scene to attach them takes them from this one.
    void attachSharedLayers();
    void buildCoinToast();
    int backgroundNumber() const;

    // Tick steps.
    void onceASecond();
    void dispatchWatchedVideo();
    void grantPendingPurchases();
    void grantFreeCoinsVideo();

    // Mascot helpers.
    enum GamePeopleType { PEOPLE_STAND = 0, PEOPLE_PASS = 1, PEOPLE_STAND_CRY = 2, PEOPLE_LOSE_CRY = 3 };
    // The side poses run in the order of m_sideCrying, one place later because of the centre:
    // POSE_LEFT1 is 1 and its entry 0, POSE_RIGHT2 is 4 and its entry 3. Reordering one means
    // reordering the other.
    enum Pose { POSE_CENTRE, POSE_LEFT1, POSE_LEFT2, POSE_RIGHT1, POSE_RIGHT2 };
    void PraticaPeopleState(GamePeopleType state);
    void initPandaVejoPass();
    void blinkAimFeedback(double glowWait, double arrowWait);
    void hidePoses();
    qe::Skeleton* makePose(int skeleton, bool mirrored, const char* animation);
    void mascotEntrance();
    void mascotDecided(bool won);

    // Level end helpers.
    void leaveForHome();
    void forgetDialogs();
    void returnEntryLife();

    // The panel and the board are children of this layer, kept as typed pointers for direct calls.
    // The panel is set first because the board receives it in init.
    DivideLayerPaddle* m_panel = nullptr;
    BankLayerWalnut* m_board = nullptr;
    GamePassLayer* m_passLayer = nullptr;
    BreatheLoseLayer* m_loseLayer = nullptr;
    // Null until the coin shop is made, which is why CursoLanguage checks it before passing the
    // language on.
    StoreCoinsLayer* m_storeLayer = nullptr;
    // This node, m_moreGames and m_bigAd are shared singletons that outlive the level; the layer
    // borrows them and must not delete them.
    qe::Node* m_storeData = nullptr;
    qe::Node* m_moreGames = nullptr;
    qe::Node* m_bigAd = nullptr;
    qe::Node* m_settingAd = nullptr;
    qe::Node* m_turntable = nullptr;
    qe::Sprite* m_toastMask = nullptr;
    qe::Sprite* m_superSightFlash = nullptr;
    qe::ParticleSystem* m_aimGlow = nullptr;
    bool m_aimGlowShown = false;
    qe::Sprite* m_aimArrow = nullptr;
    bool m_arrowPinned = false;
    bool m_idleDone = true;
    float m_idleTime = 0.f;
    float m_secondTime = 0.f;
    int m_versions = 0;
    std::string m_pandaSkelFile;
    std::string m_pandaAtlasFile;
    std::string m_pandaDir;
    qe::Skeleton* m_pandaCentre = nullptr;
    qe::Skeleton* m_pandaPass = nullptr;
    qe::Skeleton* m_pandaCentreCry = nullptr;
    qe::Skeleton* m_pandaLose = nullptr;
    qe::Skeleton* m_pandaLeft1 = nullptr;
    qe::Skeleton* m_pandaLeft2 = nullptr;
    qe::Skeleton* m_pandaRight1 = nullptr;
    qe::Skeleton* m_pandaRight2 = nullptr;
    Pose m_pose = POSE_CENTRE;
    bool m_pandaCrying = false;
    bool m_sideCrying[4] = {false, false, false, false};  // left 1, left 2, right 1, right 2
    qe::Sprite* m_storeBottom = nullptr;
    bool m_levelDecided = false;
    qe::Node* m_delayNode = nullptr;
    qe::Sprite* m_fireOverlay = nullptr;
    qe::Node* m_toast = nullptr;
    bool m_passShown = false;
    // Read from the settings once, in init, where it decides which profile value m_levelIndex
    // comes from. A later change of the setting does not reach a running level.
    bool m_dailyChallenge = false;
    int m_costume = 0;
    bool m_playStarted = false;
    int m_levelIndex = 0;
    // The small promotion block while the scene shows it over a dialog, and where it stood in
    // the panel when it came from there.
    NewSpendGardenNode* m_promoNode = nullptr;
    bool m_promoFromPanel = true;
    qe::Vec2 m_promoPanelPos;
    // SettingLayerHost is only forward-declared here, and unique_ptr can't delete an incomplete
    // type, so the layer's destructor has to stay in the source file, where the full type is
    // included.
    std::unique_ptr<SettingLayerHost> settings_;

    // ---- purchases and pop-ups in a level: coin toast, bought packs, notices, free coins,
    // remove-ads offer, back key ----
public:
    void textCenouraGoldAni(qe::Node* node);
    void showCoinsBonusLayer();
    void onBtnOkTouch(qe::Object* sender, qe::ui::TouchEventType type);
    void closeGritarBonusRespirarAni();
    void closeCoinsBonusPera();
    void showRapidoAds();
    void showLayerLoboPreguicosoCollect();
    void collectGoldTrilho(qe::Vec2 from, qe::Vec2 to, int amount);
    void InsetoAchievementsLayer() {}
    void MacacoEvaluationLayer();
    bool rateOpen() const { return m_rateOpen; }
    ThickEvaluationLayer* rateLayer() const { return m_rateLayer; }
    void showQuitLevelLost() override;
    // This and the next three hand out const references to members: a caller can read a pop-up's
    // state but not alter it, and must not keep the reference beyond the layer's life.
    const LevelBonusDialog& bonusDialog() const { return m_bonus; }
    const LevelNotice& noVideoNotice() const { return m_noVideo; }
    const LevelNotice& removeAdsOffer() const { return m_removeAds; }
    const LevelFreeCoins& freeCoinsPopup() const { return m_freeCoins; }
    // The mascot's poses (centre, pass, centre crying, lose, left 1, left 2, right 1, right 2),
    // the aim arrow and the shot-store counter's decoration.
    std::array<qe::Skeleton*, 8> mascotPoses() const {
        // Copies the pointers as they are at the call, so a pose not yet made is null. The order
        // is not that of Pose: left 1 is entry 4 here, while POSE_LEFT1 is 1.
        return {m_pandaCentre, m_pandaPass,  m_pandaCentreCry, m_pandaLose,
                m_pandaLeft1,  m_pandaLeft2, m_pandaRight1,    m_pandaRight2};
    }
    qe::Sprite* aimArrow() const { return m_aimArrow; }
    qe::Sprite* storeBottom() const { return m_storeBottom; }
    // Goes through coinToast(), which is not const, and so can't be const like the accessors
    // around it.
    qe::Node* coinToastPanel() { return coinToast().panel(); }

private:
    bool backKeyBlocked();
    bool rateTakesBackKey();
    CoinToast& coinToast();
    void showPiggyBankPurchase(const BoughtCoinsGiven& given);
    bool grantBonusPack(int pack);
    void closeNotice(LevelNotice& notice);
    void onFreeCoinsCollect(qe::Object* sender, qe::ui::TouchEventType type);
    void onFreeCoinsClose(qe::Object* sender, qe::ui::TouchEventType type);

    CoinToast m_coinToast;
    // This and m_piggyOwner receive the layer while it is still being constructed, so their
    // constructors may keep the pointer but must not call through it. As members they last as long
    // as the layer they point to.
    LevelRatingOwner m_ratingOwner{this};
    LevelPiggyOwner m_piggyOwner{this};
    bool m_rateOpen = false;
    ThickEvaluationLayer* m_rateLayer = nullptr;
    GamePiggyCarrotPotLayer* m_piggyResultLayer = nullptr;
    LevelBonusDialog m_bonus;
    LevelNotice m_noVideo;
    LevelNotice m_removeAds;
    LevelFreeCoins m_freeCoins;
    // The empty braces make plain members start at zero or null instead of undefined values.
    CoinSprites m_coinSprites{};
};
