#pragma once
// The farm page over a clean profile on virtual time: a running scene whose layer plays the
// home scene's side (a recording host), a manual clock, sound on, and the page made anew.

#include <algorithm>
#include <string>
#include <vector>

#include "../../core/SceneTestBase.h"
#include "core/SceneGlobals.h"
#include "core/SettingsHelpers.h"
#include "engine/audio/Audio.h"
#include "engine/director/Director.h"
#include "engine/input/InputDispatcher.h"
#include "engine/layout/NodeLookup.h"
#include "engine/media/Skeleton.h"
#include "engine/node/Layer.h"
#include "engine/node/Scene.h"
#include "engine/node/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "home/FarmPageHost.h"
#include "home/FarmTables.h"
#include "home/GameBuildFlood.h"

namespace farm_test {

// The home scene's side: records what the page asks and credits coins as the home does.
class RecordingFarmHost : public qe::Layer, public FarmPageHost {
public:
    static RecordingFarmHost* create() { return qe::create<RecordingFarmHost>(); }

    qe::Node* farmDialogParent() override { return this; }
    bool farmInputLocked() const override { return locked; }
    void EsquiStoreCoinsLayer() override { calls.push_back("coin shop"); }
    void collectGoldTrilho(qe::Vec2 from, qe::Vec2 to, int coins) override {
        UserData* profile = UserData::getInstance();
        profile->setTorontoCount(profile->getDialogoCount() + coins);
        flights.push_back({from, to, coins});
    }
    void updateBuildCarregar() override { ++buildTabRefreshes; }
    void updateBuildRedVencedora() override { ++redDotRefreshes; }

    struct Flight {
        qe::Vec2 from, to;
        int coins;
    };
    std::vector<std::string> calls;
    std::vector<Flight> flights;
    int buildTabRefreshes = 0;
    int redDotRefreshes = 0;
    bool locked = false;
};

class FarmTest : public core_test::SceneTestBase {
protected:
    void SetUp() override {
        SceneTestBase::SetUp();
        qe::SpriteFrameCache::instance().addSheet("pt_ass_tofu.plist");  // as the launch does
        GameBuildFlood::releaseInstance();
        gameSceneType = 1;
        scene = runNewScene("home");
        home = RecordingFarmHost::create();
        scene->addChild(home);
        adopt();
    }
    void TearDown() override {
        GameBuildFlood::releaseInstance();
        SceneTestBase::TearDown();
    }

    // The home scene's set-up: the page one page to the left, re-armed, its slots and
    // animals refreshed, hidden; then the order list.
    void adopt() {
        page = GameBuildFlood::getInstance();
        page->removeFromParent(false);
        page->setHost(home);
        page->setPosition(-720, 0);
        home->addChild(page, 1);
        page->InitActAction();
        page->showGamePlanoAni();
        page->setVisible(false);
        page->initOrderList();
    }
    // The build tab: the page slides in and is set up.
    void openBuildPage() {
        page->setPosition(0, 0);
        page->InitActAction();
        page->show(0, 0, 0);
    }
    // The build page as the player finds it once its scroll has come to rest.
    void openBuildPageAndSettle() {
        openBuildPage();
        run(1.1);
    }
    // The process ends and starts again on the same store.
    void restart() {
        GameBuildFlood::releaseInstance();
        profile().reload();
        adopt();
    }
    // The home's one-second tick.
    void tick() { page->updateNacionalPoint(1.f); }
    void passClock(double seconds) { clock->advanceSeconds(seconds); }

    void setInt(const char* key, int value) {
        store->setInt(key, value);
        profile().reload();
    }
    void setStep(int step, int stage2 = 0, int stage4 = 0) {
        setInt("buildCount3", step);
        setInt("buildCount3_2", stage2);
        setInt("buildCount3_4", stage4);
    }
    int storedInt(const char* key, int fallback = 0) { return getExpressaoInt(key, fallback); }

    static void run(double seconds) { qe::Director::instance().run(seconds); }
    // A player's tap at the middle of the node.
    static void tap(const qe::Node* node) {
        const qe::Size size = node->contentSize();
        qe::Director::instance().input().tap(node->toWorld({size.width / 2, size.height / 2}));
    }
    static bool shown(const qe::Node* node) { return node && node->isVisibleInTree(); }
    static std::string text(const qe::Node* label) {
        auto* l = dynamic_cast<const qe::ui::Label*>(label);
        return l ? l->text() : "";
    }
    std::string animation(int animal) const {
        qe::Skeleton* skeleton = page->animalSkeleton(animal);
        return skeleton ? skeleton->animationOn(0) : "";
    }
    int effectCount(const std::string& file) const {
        const auto effects = qe::Audio::shared().recorder()->effects();
        return static_cast<int>(std::count(effects.begin(), effects.end(), file));
    }
    qe::Node* find(qe::Node* root, const std::string& path) const { return qe::findNode(root, path); }

    qe::Scene* scene = nullptr;
    RecordingFarmHost* home = nullptr;
    GameBuildFlood* page = nullptr;
};

}  // namespace farm_test
