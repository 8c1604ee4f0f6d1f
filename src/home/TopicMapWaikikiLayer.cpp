/*
 * Builds the home scene's layer on every entry and detaches it again on leaving. init() reads the
 * saved state, loads the layout, moves the shared panels under this layer, then decides between an
 * entry advertisement and the arrival pop-up, and last fills in the texts and starts the ticks.
 * That order matters, because later steps use nodes and flags set by earlier ones. The shared
 * panels are single instances that outlive a scene, so they are taken over here and the destructor
 * clears their links back to this home.
 */
#include "home/TopicMapWaikikiLayer.h"

#include <algorithm>
#include <string>

#include "core/HostBridge.h"
#include "core/KeptInstance.h"
#include "core/LoadingScene.h"
#include "core/LocalClock.h"
#include "core/SceneGlobals.h"
#include "core/SceneTargets.h"
#include "core/SettingsHelpers.h"
#include "core/TextSetter.h"
#include "core/UserData.h"
#include "engine/audio/Audio.h"
#include "engine/input/KeyListener.h"
#include "engine/layout/Layout.h"
#include "engine/layout/NodeLookup.h"
#include "engine/layout/Timeline.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "home/GameBuildFlood.h"
#include "level/AcrossBoostersBuyOkHmn.h"
#include "level/BakeRedBuyLayer.h"
#include "shop/NewSpendGardenNode.h"
#include "shop/NodeBigWashingtonSkate.h"
#include "shop/RollerskatingMoresGame.h"
#include "shop/ScenePurchases.h"
#include "dialogs/SettingLayerHost.h"

namespace {
// Runs during static initialisation, so the home scene can be made by its target id without a
// caller naming this class. The comma expression only exists to give the constant a value.
const bool registered = (registerTargetScene(TARGET_SCENE_HOME, &TopicMapWaikikiLayer::createScene), true);

constexpr int kRootLoopEnd = 90;
constexpr int kPlayLoopEnd = 240;
constexpr int kEntryAdMessage = 35;
constexpr int kEntryAdFromLaunch = 3;
constexpr float kPromotionY = -480.f;

constexpr int kTextFullLives = 2;
constexpr int kTextLevel = 8;
constexpr int kTextRate = 382;
constexpr int kTextBuild = 470;
constexpr int kTextHome = 471;
constexpr int kTextFreeCoinsTab = 389;

// Scales the text to fit the box while keeping its proportions. A 200 by 38 text in a 100 by 38
// box gets min(0.5, 1) = 0.5, and a text smaller than the box is enlarged. An empty label has no
// size, so it is left alone rather than divided by zero. Call it after the text is set.
void fitLabel(qe::ui::Label* label, float width, float height) {
    const qe::Size size = label->contentSize();
    if (size.width <= 0 || size.height <= 0)
        return;
    label->setScale(std::min(width / size.width, height / size.height));
}
}  // namespace

qe::Scene* TopicMapWaikikiLayer::createScene() {
    auto* scene = qe::Scene::create();
    scene->setName("TopicMapWaikikiLayer");
    scene->addChild(create());
    return scene;
}

TopicMapWaikikiLayer* TopicMapWaikikiLayer::create() { return qe::create<TopicMapWaikikiLayer>(); }

TopicMapWaikikiLayer::~TopicMapWaikikiLayer() {
    unregisterSceneOperations(this);
    // The farm page outlives the scene: it forgets this home.
    if (GameBuildFlood* page = GameBuildFlood::existingInstance(); page && page->host() == this)
        page->setHost(nullptr);
    // existingInstance() is used so that tearing down a home never creates a dialog. The owner is
    // compared first because a newer home may already have taken the dialog over, and its link
    // must stay.
    if (BakeRedBuyLayer* buy = BakeRedBuyLayer::existingInstance(); buy && buy->owner() == this)
        buy->setOwner(nullptr);
    if (AcrossBoostersBuyOkHmn* ok = AcrossBoostersBuyOkHmn::existingInstance(); ok && ok->owner() == this)
        ok->setOwner(nullptr);
}

bool TopicMapWaikikiLayer::init() {
    if (!qe::Layer::init())
        return false;
    getAtestadomedicoSecond();

    UserData* profile = UserData::getInstance();
    // The lives and coins are loaded before buildLayout(), which already writes the coin counter
    // through showGold().
    readLives();
    m_gold = profile->getDialogoCount();
    gameType = 1;
    m_versions = getExpressaoInt("versions", 1);
    m_add2HrTimes = getExpressaoInt("add2HRTimes", 0);
    OutroDefaultBool("watch_double_seeds", false);
    m_onHomePage = true;
    m_tabsEnabled = true;
    m_slideTime = 0.4f;
    m_hideDelay = 0.1f;

    // The start time is stamped once; the flag keeps later entries from overwriting it.
    if (getDefaultAtuacao("b_start_time", 0) == 0) {
        FormatoDefaultInt("start_time", getAllNao());
        OutroDefaultBool("b_start_time", true);
    }
    resetDailyVideoCounters();

    // Must be read before gameSceneType becomes 1 below: 0 marks the first home of this run, and
    // later entries leave m_firstEntry false. The stored level counts from 0 and the current level
    // from 1, so a stored 4 becomes level 5.
    if (gameSceneType == 0) {
        setCurrentLevel(profile->getBrotoId() + 1);
        m_firstEntry = true;
    }
    gameSceneType = 1;
    registerSceneOperations(kSceneOperationsHome, this);
    m_playEnabled = true;

    // The layout comes first, since the shared layers and side features attach to it; the shared
    // layers must in turn exist before showEntryAdvertisement() uses m_bigAd.
    buildLayout();
    adoptSharedLayers();
    setUpSideFeatures();

    m_livesType = getExpressaoInt("lives_type", 0);
    OutroDefaultBool("bWatchGetGift", false);
    livesTick();

    showEntryAdvertisement();
    // The arrival pop-up gives way to the full-screen promotion and to a star flight that is due,
    // so that they do not cover each other.
    if (!m_entryAdShown && !starFlightDue())
        SaudavelmenteOpenLayerType();
    if (m_firstEntry && m_dailyPending)
        openArrivalDaily(0.f);

    startMusic();
    setUpTabs();

    // The texts follow setUpTabs() because they look up labels inside m_tabs, which buildLayout()
    // does not fill.
    CursoLanguage();
    // Both ticks run once by hand with zero elapsed time, so the counters are right on the first
    // frame instead of after the first interval.
    update(0.f);
    scheduleUpdate();
    runTime(0.f);

    auto* keys = qe::KeyListener::create();
    keys->onReleased = [this](qe::KeyCode key, qe::Event* event) { onKeyReleased(key, event); };
    addKeyListener(keys);
    return true;
}

// The day's rewarded-video counters start again on a new day of the year.
void TopicMapWaikikiLayer::resetDailyVideoCounters() {
    const int today = getNaoDay();
    const int stored = getExpressaoInt("yearDay", 0);
    // Nothing stored yet means there is no earlier day to compare with: the day is recorded and
    // the counters stay as they are.
    if (stored == 0) {
        FormatoDefaultInt("yearDay", today);
        return;
    }
    // Any other day resets all eight counters, whether it lies before or after the stored one.
    // With 44 stored and 45 today they go to 0 and 45 is stored.
    if (stored == today)
        return;
    for (const char* key : {"watchVideoTime", "watchShoppingVideoTime", "watchFreeCoinsVideoTime",
                            "watchFreeCoinsVideoTime_2"})
        FormatoDefaultInt(key, 0);
    FormatoDefaultInt("yearDay", today);
    for (const char* key : {"play_show_free_booster_times", "showWatchAllBallTimes", "showWatchAddRefreshesTimes",
                            "upToTimes"})
        FormatoDefaultInt(key, 0);
}

void TopicMapWaikikiLayer::buildLayout() {
    m_rootNode = qe::Layout::loadForScreen(kLayoutFile);
    addChild(m_rootNode, 0);
    m_rootTimeline = qe::Timeline::load(kLayoutFile);
    m_rootNode->runAction(m_rootTimeline);
    m_rootTimeline->play(0, kRootLoopEnd, true);

    m_homePage = qe::keptNodeAt<qe::Node>(this, m_rootNode, "node_move_panel");
    m_bottomBar = qe::keptNodeAt<qe::Node>(this, m_rootNode, "bottom_btn_panel");
    // Taken out of the loaded layout and placed directly in this layer, so the bar stays put while
    // the pages slide and is drawn above the build page (2 over 1) but below the dialogs (3). Its
    // children must be looked up from m_bottomBar from now on.
    moveInto(m_bottomBar, this, kBottomBarZ);
    m_bottomBar->setVisible(true);
    m_toolMask = qe::keptNodeAt<qe::Node>(this, m_bottomBar, "tool_mask");
    m_toolMask->setVisible(false);

    const bool tall = is_18Aro() != 0;
    qe::Node* bg = qe::keptNodeAt<qe::Node>(this, m_homePage, "bg");
    qe::Node* bgTall = qe::keptNodeAt<qe::Node>(this, m_homePage, "bg_2");
    qe::Node* bgNew = qe::keptNodeAt<qe::Node>(this, m_homePage, "bg_new");
    const bool newBg = getDefaultAtuacao("bNewLevelBg", 0) != 0;
    // Exactly one of the three backgrounds shows. A tall screen always gets "bg_2", whatever
    // "bNewLevelBg" says; that setting only chooses between the other two.
    bg->setVisible(!newBg && !tall);
    bgNew->setVisible(newBg && !tall);
    bgTall->setVisible(tall);
    qe::Node* normalUi = qe::keptNodeAt<qe::Node>(this, m_homePage, "node_1");
    qe::Node* tallUi = qe::keptNodeAt<qe::Node>(this, m_homePage, "node_2");
    normalUi->setVisible(!tall);
    tallUi->setVisible(tall);
    // The two variants contain nodes of the same names, so the lookups below start from this
    // container; searching from the root could find the hidden twin.
    m_uiContainer = tall ? tallUi : normalUi;

    qe::Node* topLeft = qe::keptNodeAt<qe::Node>(this, m_uiContainer, "top_left_ui");
    m_addLives = qe::keptNodeAt<qe::ui::Button>(this, topLeft, "btn_add_lives");
    m_addLives->setTouchHandler([this](qe::Object* s, qe::ui::TouchEventType t) { onBtnSoLivesNervoso(s, t); });
    m_oneDayLives = qe::keptNodeAt<qe::Node>(this, topLeft, "img_one_day_lives");
    m_oneDayLives->setVisible(false);
    m_totalLives = qe::keptNodeAt<qe::ui::Label>(this, topLeft, "total_lives_num");
    m_livesTime = qe::keptNodeAt<qe::ui::Label>(this, topLeft, "get_lives_time");
    m_fullLives = qe::keptNodeAt<qe::ui::Label>(this, topLeft, "tx_full_lives");

    qe::Node* topRight = qe::keptNodeAt<qe::Node>(this, m_uiContainer, "top_right_ui");
    qe::keptNodeAt<qe::ui::Button>(this, topRight, "btn_add_gold")
        ->setTouchHandler([this](qe::Object* s, qe::ui::TouchEventType t) { onEstacaodeonibusAddGoldPontodeonibus(s, t); });
    m_goldLabel = qe::keptNodeAt<qe::ui::Label>(this, topRight, "gold_num");
    showGold();

    qe::keptNodeAt<qe::ui::Button>(this, m_bottomBar, "btn_menu")
        ->setTouchHandler([this](qe::Object* s, qe::ui::TouchEventType t) { onTrafegoMenuTouch(s, t); });
    m_menuRedDot = qe::keptNodeAt<qe::Node>(this, m_bottomBar, "btn_menu/red_dot");
    m_menuRedDot->setVisible(false);
    m_menuRedDotNum = qe::keptNodeAt<qe::ui::AtlasLabel>(this, m_menuRedDot, "red_dotNum");

    // The outer "btn_play" is a nested layout with a timeline of its own, and the button that
    // takes the touch is the node of the same name inside it.
    qe::Node* play = qe::keptNodeAt<qe::Node>(this, m_uiContainer, "btn_play");
    qe::Timeline* playTimeline = qe::Timeline::load(kPlayButtonFile);
    play->runAction(playTimeline);
    playTimeline->play(0, kPlayLoopEnd, true);
    m_playButton = qe::keptNodeAt<qe::ui::Button>(this, play, "btn_play");
    m_playButton->setTouchHandler([this](qe::Object* s, qe::ui::TouchEventType t) { onSurpresaLevelTouch(s, t); });
    m_playLevelLabel = qe::keptNodeAt<qe::ui::Label>(this, m_playButton, "tx_level");

    // The rate button waits for the rating dialog (its seam decides when it shows).
    m_rateButton = qe::keptNodeAt<qe::ui::Button>(this, m_uiContainer, "btn_good");
    m_rateButton->setVisible(false);
    m_rateButton->setTouchHandler(
        [this](qe::Object* s, qe::ui::TouchEventType t) { onBtnDegrauEvaluationDedodopeTouch(s, t); });
    m_noPreLevelAfterRate = false;

    qe::keptNodeAt<qe::Node>(this, m_rootNode, "btn_touch_catch")->setVisible(false);
}

void TopicMapWaikikiLayer::adoptSharedLayers() {
    adoptPurchasePoller(this);
    m_settings = std::make_unique<SettingLayerHost>(this, kDialogZ, kPickerZ);
    m_settings->attachSettings();

    m_promoNode = NewSpendGardenNode::getInstance();
    NewSpendGardenNode::bShowPincelparaescrita = -1;
    moveInto(m_promoNode, this, kPromotionZ);
    // The panel is shared between homes and may still be refreshing from an earlier one, so it is
    // stopped before it is started again. The same goes for m_moreGames below.
    m_promoNode->stopRefresh();
    m_promoNode->startRefresh();
    m_promoNode->setVisible(false);
    m_promoNode->setPosition(0, kPromotionY);
    m_promoNode->setScale(1.f);

    m_bigAd = NodeBigWashingtonSkate::getInstance();
    // One above the promotion panels (1001 over 1000), so this panel covers them when both show.
    moveInto(m_bigAd, this, kExitPanelZ);
    m_bigAd->setVisible(false);
    m_bigAd->intActAction();
    m_bigAd->hideBottomButtom();

    m_moreGames = RollerskatingMoresGame::getInstance();
    moveInto(m_moreGames, this, kPromotionZ);
    m_moreGames->intActAction();
    m_moreGames->stopRefresh();
    m_moreGames->startRefresh();

    m_buildPage = createBuildPage();
    // Without a build page its tab simply stays off. Otherwise the page waits hidden one screen
    // width to the left, raised by 50 on a tall screen, until its tab slides it in.
    if (m_buildPage) {
        moveInto(m_buildPage, this, kBuildPageZ, Cleanup::StopActions);
        m_buildPage->setPosition(-720.f, is_18Aro() != 0 ? 50.f : 0.f);
        adoptFarmPage();
        m_buildPage->setVisible(false);
    }
}

// From the third launch on, the first home screen may open with an advertisement: the host's
// own when it says so, else the full-screen promotion once it is ready.
void TopicMapWaikikiLayer::showEntryAdvertisement() {
    if (m_firstEntry && getExpressaoInt("enter_times", 0) >= kEntryAdFromLaunch && LoadingScene::bMakahaEnterAd &&
        GetValueEvitarAndroid(2) == 0) {
        // When the host shows its own advertisement, m_entryAdShown stays false and init() still
        // opens the arrival pop-up. Only the promotion panel, which lives in this layer, holds it
        // back.
        if (GetValueEvitarAndroid(0) == 1) {
            LareiraMesseageToAndroid(kEntryAdMessage);
        } else if (m_bigAd->startIsReady()) {
            m_bigAd->show(2);
            m_entryAdShown = true;
        }
    }
    // Cleared even when nothing was shown, so that the chance is gone for later homes of the same
    // run.
    LoadingScene::bMakahaEnterAd = false;
}

void TopicMapWaikikiLayer::startMusic() {
    qe::Audio& audio = qe::Audio::shared();
    // Music that is already playing is left alone, so coming back to the home does not restart the
    // track. An unset "music" counts as on.
    if (getDefaultAtuacao("music", 1) == 0 || audio.isMusicPlaying())
        return;
    audio.playMusic(getDefaultAtuacao("bg1_mp3", 1) != 0 ? "bg1.mp3" : "eff_user.mp3", true);
}

// The Play button's caption: the localized word and the level counted from 1.
void TopicMapWaikikiLayer::showPlayLevel() {
    // The word is written anew each time before the number is appended; otherwise a repeated call
    // would add a second number. A stored level of 4 gives the word, three spaces and 5.
    setMaeString(m_playLevelLabel, kTextLevel, 0, 0);
    m_playLevelLabel->setText(m_playLevelLabel->text() + "   " + std::to_string(UserData::getInstance()->getBrotoId() + 1));
}

void TopicMapWaikikiLayer::CursoLanguage() {
    setMaeString(m_fullLives, kTextFullLives, 0, 0);
    // Fitted after each text change, because the length differs between languages.
    fitLabel(m_fullLives, 100, 38);
    auto* rate = qe::nodeAt<qe::ui::Label>(m_rateButton, "tx_good");
    setMaeString(rate, kTextRate, 0, 0);
    fitLabel(rate, 80, 25);
    showPlayLevel();
    setMaeString(qe::nodeAt<qe::ui::Label>(m_tabs[TAB_BUILD], "tx_build"), kTextBuild, 0, 0);
    setMaeString(qe::nodeAt<qe::ui::Label>(m_tabs[TAB_HOME], "tx_home"), kTextHome, 0, 0);
    setMaeString(qe::nodeAt<qe::ui::Label>(m_tabs[TAB_FREE_COINS], "tx_farm"), kTextFreeCoinsTab, 0, 0);
    sideFeatureTexts();
}

// False as well before adoptSharedLayers() has made the settings host.
bool TopicMapWaikikiLayer::settingsOpen() const { return m_settings && m_settings->settingsOpen(); }
