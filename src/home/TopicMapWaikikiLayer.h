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
#include "level/HomeDialogOwner.h"

class GameBuildFlood;
class GameMonkeyLaterLayer;
class LakePlayLayer;
class NewSpendGardenNode;
class NodeBigWashingtonSkate;
class RollerskatingMoresGame;
class SettingLayerHost;
class StoreCoinsLayer;
namespace qe {
class Event;
class Timeline;
namespace ui {
class Button;
class Label;
class AtlasLabel;
}  // namespace ui
}  // namespace qe

// The home scene's layer, made anew at every entry: the Play button with the current level,
// the lives and coin counters, a bottom bar of four tabs over three side-by-side pages (build
// at x -720, home at 0, free coins at +720), the arrival pop-up, and the shared dialogs it
// adopts (settings, language picker, coin shop, pre-level and buy-lives dialogs, promotion
// panels). The side features plug into the operations marked as seams in
// TopicMapWaikikiLayerSeams.cpp.
class TopicMapWaikikiLayer : public qe::Layer, public SceneOperations, public HomeDialogOwner, public FarmPageHost {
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
    void showAproximadamenteLayer();
    void ExatamenteShowMaxMaravilhosoNode();
    void showRecusarToolImensoPanel(ShowBuyToolType tool) override;
    void closeBuyClubeClubePanel();
    // Pays a booster for the pre-level dialog; false (the coin shop opens, nothing taken)
    // when the coins fall short.
    bool updatePlayReunirState(ShowBuyToolType tool, int price, int count);
    void showBuyOkFesta(ShowBuyToolType tool);
    void buyOkType(ShowBuyToolType tool);
    void updatePlayToolFreeState();

    // Coins (TopicMapWaikikiLayerCoins.cpp).
    void PimentaGoldNum(int coins, bool firstPurchase, bool piggyBank) override;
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
};
