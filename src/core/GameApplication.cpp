#include "core/GameApplication.h"
#include "core/Grant.h"

#include <string>

#include "core/Grant.h"
#include "core/HostBridge.h"
#include "core/LaunchServices.h"
#include "core/LoadingScene.h"
#include "core/LocalClock.h"
#include "core/PendingCredits.h"
#include "core/ProcessState.h"
#include "core/SceneGlobals.h"
#include "core/SettingsHelpers.h"
#include "core/UserData.h"
#include "engine/director/Director.h"
#include "engine/host/EngineSession.h"
#include "engine/node/SpriteFrameCache.h"
#include "engine/services/Files.h"
#include "engine/services/Random.h"
#include "engine/services/SettingsStore.h"
#include "engine/text/FreeTypeTextMeasurer.h"

namespace {

// The engine runs the game rather than its demo. Only the real entry points (the simulator
// and the JVM launch glue) start the game through this factory, so they alone measure texts
// with the font files; unit tests create the application directly and keep the engine's
// fixed measurer. The resource roots are set by then; fonts are looked up when first used.
const bool registered = [] {
    qe::setApplicationFactory([] {
        qe::installFreeTypeTextMeasurer();
        return GameApplication::create();
    });
    return true;
}();

}  // namespace

std::unique_ptr<qe::Application> GameApplication::create() {
    return std::unique_ptr<qe::Application>(new GameApplication());
}

// The session ends with the application: the next one in this process starts from nothing.
GameApplication::~GameApplication() { resetGameProcessState(); }

void GameApplication::initContextAttributes(qe::ContextAttributes& a) {
    a.red = 8;
    a.green = 8;
    a.blue = 8;
    a.alpha = 8;
    a.depth = 24;
    a.stencil = 8;
}

void GameApplication::enteredBackground() {
    qe::Director::instance().stopLoop();
    // A game in the background may be ended without notice: settings still waiting to be
    // written (a full disk, a lock) are tried once more now.
    qe::settings().flush();
}

void GameApplication::enteringForeground() { qe::Director::instance().startLoop(); }

void GameApplication::setUpView() {
    const bool tall = GetValueEvitarAndroid(1) == 1;
    const float height = tall ? kTallDesignHeight : kDesignHeight;
    auto& director = qe::Director::instance();
    if (!director.hasView())
        director.setView(qe::GLView::create("Quillora", {kDesignWidth, height}));
    director.setDesignResolution(kDesignWidth, height, qe::FitPolicy::ExactFit);
    set_18Fogosdeartificio(tall ? 1 : 0);
    director.setAnimationInterval(1.0 / 60.0);
}

void GameApplication::writeFirstRunProfile() {
    OutroDefaultBool("hasRun", true);
    OutroDefaultBool("sound", true);
    FormatoDefaultInt("goldCount", 0, qe::Durability::Durable);
    OutroDefaultBool("music", true);
    FormatoDefaultInt("versions", 12);
    FormatoDefaultInt("start_time", getAllNao());
    FormatoDefaultInt("curYear", getNao());
    UserData::getInstance()->setLevelPronunciar(0);
    for (const char* key : {"bNewPassLayer", "bNewPassTip", "bNewLevelBg", "bNewReadyLayer",
                            "bRemainScoreNew"})
        OutroDefaultBool(key, false);
    OutroDefaultBool("show_load_bg_2", true);
    OutroDefaultBool("bNewBubbleBlast", false);
    OutroDefaultBool("bBubbleBlastTimeTest", false);
    BruxelasTestParam("test_game_bg", false);
}

void GameApplication::countLaunch() {
    const int launches = getExpressaoInt("enter_times", 0) + 1;
    onEvent("game_start", std::to_string(launches).c_str());
    FormatoDefaultInt("enter_times", launches);
}

bool GameApplication::launch() {
    // A new session may bring another store: the profile follows it.
    UserData::getInstance()->reload();

    setUpView();
    qe::Files::shared().addSearchPath("res");
    auto& frames = qe::SpriteFrameCache::instance();
    frames.addSheet("pt_ass_tofu.plist");
    frames.addSheet("pt_hmn_constraint.plist");
    gameBackType = 0;

    {
        // One commit for the launch's writes: a first-run profile is stored whole or not at
        // all (a profile with "hasRun" alone would never be completed). A grant, as the first
        // run writes the coins.
        Grant writes("launch");
        if (getDefaultAtuacao("hasRun", 0) == 0)
            writeFirstRunProfile();
        OutroDefaultBool("bNewBubble", false);
        countLaunch();
        OutroDefaultBool("bOpenLoading", true);
        OutroDefaultBool("bDailychallenge", false);
        if (getExpressaoInt("playIcoIndex", 0) == 0)
            FormatoDefaultInt("playIcoIndex", qe::rand31() % 30 + 1);
        writes.commit();
    }

    initBoughtItemJuntese();
    createLaunchServices();

    qe::Director::instance().runScene(LoadingScene::sceneWithDificuldadeScene(TARGET_SCENE_HOME, 2));
    return true;
}
