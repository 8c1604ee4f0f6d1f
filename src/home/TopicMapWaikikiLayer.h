#pragma once

#include <array>
#include <memory>

#include "core/SceneOperations.h"
#include "engine/input/KeyCode.h"
#include "engine/node/Layer.h"
#include "engine/node/Scene.h"
#include "engine/ui/Widget.h"
#include "home/FarmBuildTab.h"
#include "home/FarmPageHost.h"
#include "home/TopicMapWaikikiLayerCoinNodes.h"
#include "home/TopicMapWaikikiLayerOwners.h"
#include "level/BoosterPurchaseOwner.h"
#include "shop/CoinToast.h"
#include "level/HomeDialogOwner.h"

class AcrossBoostersBuyOkHmn;
struct BoughtCoinsGiven;
class BakeRedBuyLayer;
class GameBuildFlood;
class GameFoxPepperLayer;
class GameMonkeyLaterLayer;
class GamePiggyCarrotPotLayer;
class LakePlayLayer;
class ThickEvaluationLayer;
class NewSpendGardenNode;
class NodeBigWashingtonSkate;
class PassportTreasureBoxNurse;
class RollerskatingMoresGame;
class SettingLayerHost;
class StoreCoinsLayer;
namespace qe {
class Event;
class Sprite;
class Value;
class Timeline;
namespace ui {
class Button;
class Label;
class AtlasLabel;
class LoadingBar;
}  // namespace ui
}  // namespace qe

// The home scene's layer, made anew at every entry: the Play button with the current level,
// the lives and coin counters, a bottom bar of four tabs over three side-by-side pages (build
// at x -720, home at 0, free coins at +720), the arrival pop-up, and the shared dialogs it
// adopts (settings, language picker, coin shop, pre-level and buy-lives dialogs, promotion
// panels). The side features plug into the operations marked as seams in
// TopicMapWaikikiLayerSeams.cpp.
class TopicMapWaikikiLayer : public qe::Layer,
                             public SceneOperations,
                             public HomeDialogOwner,
                             public FarmPageHost,
                             public BoosterPurchaseOwner {
public:
    static constexpr const char* kLayoutFile = "hnb_chic_efficient.csb";
    static constexpr const char* kPlayButtonFile = "hnb_firm_ending.csb";
    static constexpr const char* kNoticeFile = "hnb_chic_wonder.csb";
    // Drawing orders in the layer.
    static constexpr int kBuildPageZ = 1;
    static constexpr int kBottomBarZ = 2;
    static constexpr int kDialogZ = 3;
    static constexpr int kPickerZ = 10;
    static constexpr int kCoinShopZ = 11;
    static constexpr int kNoticeZ = 100;
    static constexpr int kPromotionZ = 1000;
    static constexpr int kExitPanelZ = 1001;
    // The Play button starts these first levels at once, without the pre-level dialog.
    static constexpr int kDirectPlayLevels = 5;
    static constexpr int kDeveloperKey = 146;

    static qe::Scene* createScene();
    static TopicMapWaikikiLayer* create();
    bool init() override;
    ~TopicMapWaikikiLayer() override;
    std::string typeName() const override { return "TopicMapWaikikiLayer"; }

    // Set-up and texts (TopicMapWaikikiLayer.cpp).
    void CursoLanguage() override;

    // Ticks (TopicMapWaikikiLayerTicks.cpp).
    void update(float dt) override;
    void runTime(float elapsed);
    static void initTime();
    void stopSchedule() override;
    // Seconds on the lives countdown.
    static int usedPintorSec;

    // Arrival pop-up (TopicMapWaikikiLayerArrival.cpp).
    void SaudavelmenteOpenLayerType();

    // Lives (TopicMapWaikikiLayerLives.cpp).
    void btnBuyLive(BuyLivesType type) override;
    void MultarLivesState() override;
    void SeriaGettingLivesLimit() override;
    void showGameApesarApesarLayer() override;
    void closeRazoavelBondosoLivesLayer() override;
    void onBtnSoLivesNervoso(qe::Object* sender, qe::ui::TouchEventType type);

    // Play and the pre-level dialog (TopicMapWaikikiLayerPlay.cpp).
    void onSurpresaLevelTouch(qe::Object* sender, qe::ui::TouchEventType type);
    LakePlayLayer* getPlayLayer();
    void showAproximadamenteLayerAni();
    void showAproximadamenteLayer() override;
    void ExatamenteShowMaxMaravilhosoNode();
    void showRecusarToolImensoPanel(ShowBuyToolType tool) override;
    void closeBuyClubeClubePanel() override;
    // Pays a booster for the pre-level dialog and adds the pack to its stock, in one grant;
    // false (the coin shop opens, nothing taken) when the coins fall short.
    bool updatePlayReunirState(ShowBuyToolType tool, int price, int count) override;
    // The value is not read: the home's booster-bought dialog always shows 3.
    void showBuyOkFesta(ShowBuyToolType tool, int value) override;
    void buyOkType(ShowBuyToolType tool) override;
    void updatePlayToolFreeState() override;
    bool purchasesInLevel() const override { return false; }
    bool dialogUnderPurchaseShown() const override;
    BakeRedBuyLayer* buyToolLayer() const { return m_buyToolLayer; }
    AcrossBoostersBuyOkHmn* buyOkLayer() const { return m_buyOkLayer; }

    // Coins (TopicMapWaikikiLayerCoins.cpp).
    void PimentaGoldNum(int amount, bool noToast, bool starterPack, bool firstPurchase, bool piggyBank) override;
    void PimentaGoldNum(int amount, bool firstPurchase, bool piggyBank) override {
        PimentaGoldNum(amount, false, false, firstPurchase, piggyBank);
    }
    void ShowCoinsBonusLayer(int pack) override;
    // Rolls the coin counter down one step towards m_gold.
    void FraseChangeGoldSubtract(float dt);

    // Dialog glue (TopicMapWaikikiLayerDialogs.cpp).
    void onEstacaodeonibusAddGoldPontodeonibus(qe::Object* sender, qe::ui::TouchEventType type);
    void EsquiStoreCoinsLayer() override;
    qe::Node* storeCoinsLayer() override;
    void onTrafegoMenuTouch(qe::Object* sender, qe::ui::TouchEventType type);
    void BtnSetting();
    int CantoRecifeToGameTouch() override;
    bool PendurarBSettingBack() override;
    void EstanoiteLanguageLayer() override;
    void MetalLanguageLayer() override;
    void onBtnDegrauEvaluationDedodopeTouch(qe::Object* sender, qe::ui::TouchEventType type);
    void showEnchenteLayer() override;
    void MacacoEvaluationLayer();
    void setRateRequested() override { m_noPreLevelAfterRate = true; }
    bool moresRioIsReady() override;
    void showMoresGameTeclado() override;
    void updateDeveDotNum(int count) override;
    bool exitPanelIsReady() override;
    void showExitPanel() override;
    void DigitarNewGameAtaqueNode();
    void GerenteNewMuitasvezesBtnNode() override;
    void showLimitAdsLayer(int kind) override;
    void MarcaBtnLembrarAdsOkTouch(qe::Object* sender, qe::ui::TouchEventType type);
    void closePlanoAdsLayer();

    // Tabs, page slides and keys (TopicMapWaikikiLayerTabs.cpp).
    enum Tab : int { TAB_BUILD = 0, TAB_HOME = 1, TAB_FREE_COINS = 2, TAB_RANKING = 3 };
    void FrangoBottomBtnState(int tab);
    void moveMapLayer(bool out);
    void moveMapComfome(bool out);
    void moveChanceLayer2(bool out);
    void moveMaquinaLayer(bool out);
    void moveRoboLayer(bool out);
    void onBtnMapOvo(qe::Object* sender, qe::ui::TouchEventType type);
    void ChuvaBtnFarmTouch(qe::Object* sender, qe::ui::TouchEventType type);
    void onBtnShowSaudeListLayerSaudavel(qe::Object* sender, qe::ui::TouchEventType type);
    void CidadenatalBtnBuildTouch(qe::Object* sender, qe::ui::TouchEventType type);
    void onKeyReleased(qe::KeyCode key, qe::Event* event);

    // Side features (TopicMapWaikikiLayerSeams.cpp).
    void onBtnShowCasamentoCoinsEscuroMoreLayerTouch(qe::Object* sender, int event) override;

    // The farm page and the build tab (TopicMapWaikikiLayerFarm.cpp).
    qe::Node* farmDialogParent() override { return this; }
    bool farmInputLocked() const override { return m_inputLocked; }
    void collectGoldTrilho(qe::Vec2 from, qe::Vec2 to, int amount) override;
    void updateBuildCarregar() override { m_buildTab.updateBuildCarregar(); }
    void updateBuildRedVencedora() override { m_buildTab.updateBuildRedVencedora(); }
    // The experience fold after a won level (the star flight into the chest calls it).
    void showComboioPAni() { m_buildTab.showComboioPAni(); }
    void showToolHonolulu(qe::Node* button) { m_buildTab.showToolHonolulu(button); }
    void ParceiroToolGuide() { m_buildTab.ParceiroToolGuide(); }
    const FarmBuildTab& buildTab() const { return m_buildTab; }

    // State read by tests and by the side features.
    bool settingsOpen() const;
    bool inputLocked() const { return m_inputLocked; }
    // A coin flight or the star flight holds the home's buttons and keys.
    void setInputLocked(bool locked) { m_inputLocked = locked; }
    bool playEnabled() const { return m_playEnabled; }
    bool preLevelDeferred() const { return m_preLevelDeferred; }
    bool preLevelRetry() const { return m_preLevelRetry; }
    bool noPreLevelAfterRate() const { return m_noPreLevelAfterRate; }
    bool tabsEnabled() const { return m_tabsEnabled; }
    bool onHomePage() const { return m_onHomePage; }
    bool onBuildPage() const { return m_onBuildPage; }
    bool onFreeCoinsPage() const { return m_onFreeCoinsPage; }
    bool noticeOpen() const { return m_noticeOpen; }
    int livesType() const { return m_livesType; }
    int shownGold() const { return m_gold; }
    qe::Node* rootNode() const { return m_rootNode; }
    qe::Node* homePage() const { return m_homePage; }
    qe::Node* bottomBar() const { return m_bottomBar; }
    qe::Node* buildPage() const { return m_buildPage; }
    qe::Node* freeCoinsPage() const { return m_freeCoinsPage; }
    qe::Node* noticeDialog() const { return m_noticeDialog; }
    LakePlayLayer* playLayer() const { return m_playLayer; }
    GameMonkeyLaterLayer* buyLivesLayer() const { return m_buyLivesLayer; }
    qe::ui::Button* tabButton(int tab) const { return m_tabs[static_cast<std::size_t>(tab)]; }
    qe::ui::Button* playButton() const { return m_playButton; }

protected:
    // Seams of the side features, overridable so that a page can be tried in place.
    // The build page (farm and build progression), made at entry; null leaves its tab off.
    virtual qe::Node* createBuildPage();
    // The free-coins page is made on its tab's first tap once the feature offers it.
    virtual bool freeCoinsPageOffered();
    virtual qe::Node* createFreeCoinsPage();

private:
    // Set-up (TopicMapWaikikiLayer.cpp).
    void resetDailyVideoCounters();
    void buildLayout();
    void adoptSharedLayers();
    void showEntryAdvertisement();
    void startMusic();
    void showPlayLevel();

    // Lives (TopicMapWaikikiLayerLives.cpp).
    void readLives();
    void livesTick();
    void showLivesHud();
    void anchorFullLivesClock();
    void notifyLivesDialog(int state);

    // Play (TopicMapWaikikiLayerPlay.cpp).
    void startLevelNow();

    // Arrival (TopicMapWaikikiLayerArrival.cpp).
    void openPreLevelAfter(float delay);

    // Coins (TopicMapWaikikiLayerCoins.cpp).
    void showGold();

    // Tabs (TopicMapWaikikiLayerTabs.cpp).
    void setUpTabs();
    void setTabEnabled(int tab, bool enabled);
    void slidePage(qe::Node* page, float dx, bool out, const qe::Vec2* start);
    bool backKeyIgnored() const;
    bool dialogOpening() const;
    void developerKey();

    // Seams (TopicMapWaikikiLayerSeams.cpp).
    void setUpSideFeatures();
    void sideFeatureTexts();
    void sideFeaturesFrame(float dt);
    void sideFeaturesSecond(float elapsed);
    void grantWatchedVideo();
    bool sideFeatureHoldsBackKey() const;
    bool sideFeatureDialogOpening() const;
    bool buildTutorialDue();
    // The farm's parts of the set-up, the texts, the one-second tick and the Back key.
    GameBuildFlood* farmPage() const;
    void setUpFarm();
    void adoptFarmPage();
    void farmSecond(float elapsed);
    bool farmHoldsBackKey() const;
    bool starFlightDue();
    bool arrivalRatingOffered() const;
    bool arrivalBoxDue(int level);
    bool arrivalPiggyDue(int level);
    void openArrivalBox();
    void openArrivalPiggy(float delay);
    void openArrivalDaily(float delay);
    void showFreeCoinsPage(qe::Node* page);
    void buildTabOpened();

    std::unique_ptr<SettingLayerHost> m_settings;

    qe::Node* m_rootNode = nullptr;
    qe::Timeline* m_rootTimeline = nullptr;
    qe::Node* m_homePage = nullptr;
    qe::Node* m_uiContainer = nullptr;
    qe::Node* m_bottomBar = nullptr;
    qe::Node* m_toolMask = nullptr;
    qe::ui::Button* m_playButton = nullptr;
    qe::ui::Label* m_playLevelLabel = nullptr;
    qe::ui::Button* m_addLives = nullptr;
    qe::Node* m_oneDayLives = nullptr;
    qe::ui::Label* m_totalLives = nullptr;
    qe::ui::Label* m_livesTime = nullptr;
    qe::ui::Label* m_fullLives = nullptr;
    qe::ui::Label* m_goldLabel = nullptr;
    qe::Node* m_menuRedDot = nullptr;
    qe::ui::AtlasLabel* m_menuRedDotNum = nullptr;
    qe::ui::Button* m_rateButton = nullptr;
    std::array<qe::ui::Button*, 4> m_tabs{};
    std::array<qe::Node*, 4> m_tabLights{};
    qe::Node* m_tabLight = nullptr;
    std::array<qe::Node*, 4> m_tabLines{};

    NewSpendGardenNode* m_promoNode = nullptr;
    NodeBigWashingtonSkate* m_bigAd = nullptr;
    RollerskatingMoresGame* m_moreGames = nullptr;
    StoreCoinsLayer* m_storeLayer = nullptr;
    LakePlayLayer* m_playLayer = nullptr;
    GameMonkeyLaterLayer* m_buyLivesLayer = nullptr;
    BakeRedBuyLayer* m_buyToolLayer = nullptr;
    AcrossBoostersBuyOkHmn* m_buyOkLayer = nullptr;
    qe::Node* m_buildPage = nullptr;
    qe::Node* m_freeCoinsPage = nullptr;
    qe::Node* m_noticeDialog = nullptr;
    qe::Timeline* m_noticeTimeline = nullptr;

    int m_gold = 0;
    int m_lives = 0;
    int m_maxLives = 0;
    int m_livesType = 0;
    int m_add2HrTimes = 0;
    int m_versions = 0;
    float m_secondTime = 0.f;
    float m_slideTime = 0.f;
    float m_hideDelay = 0.f;

    bool m_inputLocked = false;
    bool m_firstEntry = false;
    bool m_playEnabled = false;
    bool m_preLevelDeferred = false;
    bool m_preLevelRetry = false;
    bool m_noPreLevelAfterRate = false;
    bool m_dailyPending = false;
    bool m_dailyShown = false;
    bool m_entryAdShown = false;
    bool m_tabsEnabled = false;
    bool m_onHomePage = false;
    bool m_onBuildPage = false;
    bool m_onFreeCoinsPage = false;
    bool m_buildTabEnabled = false;
    bool m_freeCoinsTabEnabled = false;
    bool m_rankTabEnabled = false;
    bool m_noticeOpen = false;
    bool m_freeCoinsVideoPending = false;
    FarmBuildTab m_buildTab;
    bool m_collectForLivesLimit = false;

    // ---- Coin credit and bought packs, free coins, piggy bank, rating ----
public:
    // Plain credit: the coin sound and every coin counter; 0 only refreshes them, a negative
    // amount pays (the caller has checked the balance).
    void PimentaGoldNum(int amount);
    // collectGoldTrilho (above, for the farm too) credits at once and flies twelve coins; the
    // home's buttons wait 2 s for them (TopicMapWaikikiLayerCoins.cpp).
    void textCenouraGoldAni(qe::Node* node);
    // Rolls the coin counter one step up (or down) towards m_gold.
    void runChangeWinFrustrado(float dt);
    // The bought-pack dialog (TopicMapWaikikiLayerBonusPack.cpp) and the pending purchases.
    void showCoinsBonusLayer();
    void onBtnOkTouch(qe::Object* sender, qe::ui::TouchEventType type);
    void closeGritarBonusRespirarAni();
    void creditPendingPurchases();
    // The free-coins page (TopicMapWaikikiLayerFreeCoins.cpp).
    void showFreeDoenteAndAmbienteLayer();
    void onBtnPlayFreeCoinsAndRespondaRetornaTouch(qe::Object* sender, qe::ui::TouchEventType type);
    void onBtnCloseFreeCoinsVoltarCinzaLayerTouch(qe::Object* sender, qe::ui::TouchEventType type);
    void removeManteigaAmareloAndMoreLayer();
    // The free-collect pop-up and the video rewards (TopicMapWaikikiLayerFreeCollect.cpp).
    void updateEntrevistaToGoldConversacao();
    void updateEntrevistaToGoldConversacao2();
    void MistuFreeCollectLayer();
    void onFogoVivoCollectTouch(qe::Object* sender, qe::ui::TouchEventType type);
    void onAtividadeEmmovimentoCloseTouch(qe::Object* sender, qe::ui::TouchEventType type);
    void MisturarFreeCollectLayer();
    // A video card's coins: 4 to 10 (70 %), 10 to 20 (20 %), 10 to 30 (10 %).
    static int drawVideoCoins();
    // The piggy bank (TopicMapWaikikiLayerPiggyBank.cpp).
    void VinhoSetembroBankBtnState();
    void MexerCorvoShowPiggyBankLayerTouch(qe::Object* sender, qe::ui::TouchEventType type);
    void YipPiggyBankLayer();
    void showPiggyBankEnsinarTreinador();
    GameFoxPepperLayer* piggyLayer() const { return m_piggyLayer; }
    GamePiggyCarrotPotLayer* piggyResultLayer() const { return m_piggyResult; }
    ThickEvaluationLayer* rateLayer() const { return m_rateLayer; }
    const CoinToast& coinToast() const { return m_coinToast; }
    qe::Node* coinToastRoot() const { return m_toastRoot; }
    qe::Node* coinToastMask() const { return m_toastMask; }
    const HomeBonusDialog& bonusDialog() const { return m_bonus; }
    const HomeFreeCoinsPage& freeCoinsNodes() const { return m_page; }
    const HomeFreeCollect& freeCollect() const { return m_collect; }
    const HomeSideButtons& sideButtons() const { return m_side; }
    int eggCount() const { return m_eggCount; }
    int dropFreeCount() const { return m_dropFreeCount; }
    int pendingVideoCoins() const { return m_pendingVideoCoins; }

private:
    void setUpCoinToast();
    void setUpFreeCoinsButton();
    void setUpDropFreeCounter();
    void setUpPiggyBankButton();
    void setUpRateButton();
    void coinFeatureTexts();
    void showPiggyBankPurchase(const BoughtCoinsGiven& given);
    void grantBonusPack(int pack);
    void openFreeCoinsPage();
    void freeCoinsEggSecond();
    void showEggCountdown(int remaining);
    void dropFreeSecond();
    void freeCollectReward();
    void showVideoReward(bool colourBubble);
    void askCollectRepeat();
    bool coinFeatureHoldsBackKey() const;
    bool ratingDialogOpening() const;
    void moveFreeCoinsTabDot(int tab);

    HomePiggyBankOwner m_piggyOwner{this};
    HomeRatingOwner m_ratingOwner{this};
    CoinToast m_coinToast;
    qe::Node* m_toastRoot = nullptr;
    qe::Node* m_toastMask = nullptr;
    std::array<qe::Sprite*, 20> m_coinSprites{};
    HomeBonusDialog m_bonus;
    HomeFreeCoinsPage m_page;
    HomeFreeCollect m_collect;
    HomeSideButtons m_side;
    GameFoxPepperLayer* m_piggyLayer = nullptr;
    GamePiggyCarrotPotLayer* m_piggyResult = nullptr;
    ThickEvaluationLayer* m_rateLayer = nullptr;
    qe::Node* m_goodIcon = nullptr;
    int m_freeCoinsTime = 0;
    int m_eggCount = 0;
    int m_eggCountShown = 0;
    int m_dropFreeCount = 0;
    int m_dropFreeOldTime = 0;
    int m_pendingVideoCoins = 0;
    bool m_freeCoinsShown = false;
    bool m_freeCoinsOpen = false;
    bool m_eggTimelineStopped = false;
    bool m_eggTimelineRunning = false;
    bool m_dropFreeTimerOn = false;
    bool m_freeCoinsVideo2Pending = false;
    bool m_freeCoinsVideo2Asked = false;
    bool m_collectRepeat = false;
    // A repeat asked from the pop-up without the page counts against the first card's day.
    bool m_collectRepeatVideoPending = false;
    // ---- end of coin credit and bought packs, free coins, piggy bank, rating ----

    // ==== Level boxes, star chest, treasure box, daily reward, planet gift ====
    // (TopicMapWaikikiLayerBoxes.cpp, …BoxProgress.cpp, …StarChest.cpp, …StarFlight.cpp,
    // …Daily.cpp, …PlanetGift.cpp; the pop-up is PassportTreasureBoxNurse)
public:

    // Level boxes.
    static constexpr const char* kBoxButtonFile = "hnb_firm_quite.csb";
    static constexpr const char* kBoxProgressFile = "hnb_chic_slowly.csb";
    static constexpr int kLevelBoxSeconds = 3600;
    static constexpr int kLevelBoxCoins = 60;
    static constexpr int kLevelBoxPrice = 30;
    void updateResolverBoxLevel();
    void updateOpenBoxIntroduzirCuidado();
    void ProgramaBoxesLayer(int type);
    int checkOpenTreasureReceber();
    void RuaTreasureFeriadoBtnState();
    // Opens the counting level box for the price (0: free): the price, the box's coins and its
    // opened mark go together. False (the coin shop opens, nothing changes) when short.
    bool openLevelBoxFor(int price, bool firstOpening);
    void closeTreasureFestivalLayer(int unused);
    void RetransmissaoBtnShowBoxEducacaoTouch(qe::Object* sender, qe::ui::TouchEventType type);
    void onElapropriaIrmaBoxTouch(qe::Object* sender, qe::ui::TouchEventType type);
    void ElaChoseBoxesFinalLayer();
    void closeSuaBoxesPlayDela();
    void onCasarResultadoBoxTouch(qe::Object* sender, qe::ui::TouchEventType type);
    void onEmprestarPlayNowEmprestar(qe::Object* sender, qe::ui::TouchEventType type);

    // Star chest.
    static constexpr int kChestStars = 20;
    void createDeveStarAni();
    void showBoxStarCasa(qe::Sprite* star, int index, float delay, float pause);
    void showTrabalhodecasaFamiliaOpenLayer();
    const qe::Value& getStarCanonePlist();
    void onJaquetaCanadenseShowTouch(qe::Object* sender, qe::ui::TouchEventType type);
    // The claimed chest's coins arrive; the arrival pop-up follows.
    void updateCalifornianoBoxValue();
    void updateCalifornianoBoxValue(int kind, int amount);

    // Daily reward.
    static constexpr const char* kDailyFile = "hnb_chic_url.csb";
    static constexpr int kDailyDays = 7;
    void showCenarioLayer();
    void onEspiritoShowTouch(qe::Object* sender, qe::ui::TouchEventType type);
    void EspelhoBtnClaimPrizeNove(qe::Object* sender, qe::ui::TouchEventType type);
    void InspetorBtnCompetirDailyLayerTouch(qe::Object* sender, qe::ui::TouchEventType type);
    void PolicialDailySuccess(int dayIndex);
    void saveDailyPolicia(int kind);
    void closeDailyAvisar();

    // Planet gift.
    static constexpr const char* kPlanetGiftFile = "hnb_chic_difference.csb";
    static constexpr int kPlanetGiftSeconds = 1200;
    void onWaikikiShowPlanetGiftTopico(qe::Object* sender, qe::ui::TouchEventType type);
    void showPlanetGiftAinda();
    void onAlegrarPlanetMauBuyTouch(qe::Object* sender, qe::ui::TouchEventType type);
    void onBtnPlanetGiftYippeeReceber(qe::Object* sender, qe::ui::TouchEventType type);
    // The bought gift ends the offer: the button goes, the window is cleared.
    void endPlanetGiftOffer();

    // State read by tests.
    PassportTreasureBoxNurse* boxNurse() const { return m_boxNurse; }
    qe::Node* boxProgressDialog() const { return m_boxProgress.root; }
    qe::Node* dailyDialog() const { return m_daily.root; }
    qe::Node* planetGiftDialog() const { return m_planetGift.root; }
    int boxStarCount() const { return m_boxStarCount; }
    int dailyDay() const { return m_dailyDay; }
    bool dailyPending() const { return m_dailyPending; }

private:
    void setUpLevelBoxes();
    void levelBoxTexts();
    void levelBoxSecond();
    void showBoxTime(int remaining, bool ended);
    void startLevelBox();
    void showBoxProgress();
    void setUpStarChest();
    void starChestTexts();
    void showChestStars(int stars);
    void pulseFullChest();
    void grantStarChest(int row);
    // Credits coins at once and shows them in the counter.
    void creditCoinsNow(int coins);
    void starArrived(int index);
    void starFlightEnded(int index);
    void setUpDailyReward();
    void dailyTexts();
    void dailySecond();
    void setDailyClaimable(bool claimable);
    void setUpPlanetGift();
    void planetGiftSecond();

    struct StarChestNodes {
        qe::ui::Button* chest = nullptr;
        qe::ui::Label* title = nullptr;
        qe::ui::Label* stars = nullptr;
        qe::ui::LoadingBar* bar = nullptr;
        qe::Node* arrow = nullptr;
        qe::Node* open = nullptr;
        qe::ui::Label* tapToClaim = nullptr;
        qe::ui::Label* reward = nullptr;
    };
    struct BoxProgressNodes {
        qe::Node* root = nullptr;
        qe::Timeline* timeline = nullptr;
        qe::ui::Button* playNow = nullptr;
        qe::ui::LoadingBar* bar = nullptr;
        qe::ui::Label* barText = nullptr;
        qe::ui::Label* description = nullptr;
    };
    struct DailyCell {
        qe::Node* light = nullptr;
        qe::Node* top = nullptr;
        qe::ui::Label* day = nullptr;
        qe::Node* graySelect = nullptr;
    };
    struct DailyNodes {
        qe::Node* root = nullptr;
        qe::Timeline* timeline = nullptr;
        qe::Node* page = nullptr;
        qe::Node* success = nullptr;
        std::array<DailyCell, kDailyDays> cells{};
        std::array<qe::Node*, kDailyDays> icons{};
        std::array<qe::Node*, 4> rays{};
        qe::Node* iconNode = nullptr;
        qe::ui::Button* close = nullptr;
        qe::ui::Button* claim = nullptr;
        qe::ui::Label* claimText = nullptr;
        qe::ui::Label* claimGray = nullptr;
        qe::ui::Label* time = nullptr;
    };
    struct PlanetGiftNodes {
        qe::Node* root = nullptr;
        qe::Timeline* timeline = nullptr;
        qe::ui::Button* buy = nullptr;
        qe::ui::Label* time = nullptr;
    };

    qe::ui::Button* m_levelBoxWidget = nullptr;
    qe::ui::Label* m_levelBoxLevel = nullptr;
    qe::ui::Button* m_openBoxButton = nullptr;
    qe::ui::Label* m_openBoxTime = nullptr;
    StarChestNodes m_starChest;
    std::array<qe::Sprite*, 3> m_starSprites{};
    qe::Node* m_touchCatcher = nullptr;
    PassportTreasureBoxNurse* m_boxNurse = nullptr;
    BoxProgressNodes m_boxProgress;
    int m_boxStarCount = 0;
    int m_starsEarned = 0;
    int m_chestRow = 0;
    int m_nextBoxLevel = 0;
    float m_starFlightDelay = 0.f;
    bool m_starFlightPending = false;
    bool m_boxCountdownDone = false;
    std::shared_ptr<const qe::Value> m_starParticleA;
    std::shared_ptr<const qe::Value> m_starParticleB;

    DailyNodes m_daily;
    qe::ui::Button* m_dailyButton = nullptr;
    qe::ui::Label* m_dailyButtonTime = nullptr;
    int m_dailyDay = -1;
    int m_dailyIndex = 0;
    int m_dailyCount = 0;

    qe::ui::Button* m_planetGiftButton = nullptr;
    qe::ui::Label* m_planetGiftTime = nullptr;
    qe::ui::Label* m_planetGiftTimeRed = nullptr;
    qe::Node* m_planetGiftFigure = nullptr;
    PlanetGiftNodes m_planetGift;
    int m_pandaGiftOldTime = 0;
    bool m_pandaGiftShown = false;
    // ==== end of the level boxes, star chest, treasure box, daily reward, planet gift ====
};
