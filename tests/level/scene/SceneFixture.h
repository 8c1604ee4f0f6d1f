#pragma once
// A level scene on virtual time: a memory profile with sound on, the recording host channel, a
// clock that moves with the director, the shipped resources and fresh shared dialogs. The scene
// is entered as the router enters it (the kept dialogs are released after every test), and shots are played as real touches on the board.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/BoardMoveScout.h"
#include "board/BoardPlayHost.h"
#include "board/LevelBoardData.h"
#include "board/LevelProperties.h"
#include "core/SceneTestBase.h"
#include "core/ProcessState.h"
#include "core/SceneGlobals.h"
#include "core/SettingsHelpers.h"
#include "engine/audio/Audio.h"
#include "engine/director/Director.h"
#include "engine/input/InputDispatcher.h"
#include "engine/layout/NodeLookup.h"
#include "engine/node/Scene.h"
#include "engine/services/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "level/BreatheLoseLayer.h"
#include "level/GameBadCheer.h"
#include "level/GamePassLayer.h"
#include "shop/StoreCoinsLayer.h"
#include "dialogs/GameShoutLayer.h"
#include "dialogs/SettingLayer.h"

namespace scene_test {

class SceneTest : public core_test::SceneTestBase {
protected:
    void SetUp() override {
        SceneTestBase::SetUp();
        qe::Clock::setSource(std::make_shared<VirtualTimeClockSource>(1700000000LL * 1000000));
        qe::seedRandom48(7);
        // The first levels' one-time guides count as seen, so a fixture level plays at once
        // (the first level's play guide still shows every time).
        FormatoDefaultInt("showTipsGuideIndex_", 839);
        FormatoDefaultInt("showPlayGuideIndex_", 839);
    }

    static qe::Director& director() { return qe::Director::instance(); }
    // Another level attempt within one test: the scene goes, and the kept dialogs with it, as
    // after a test.
    static void nextAttempt() {
        director().reset();
        resetGameProcessState();
    }
    static qe::InputDispatcher& input() { return qe::Director::instance().input(); }

    // The level scene of the profile's level, entered as the scene router does.
    GameBadCheer* enter(int level) {
        profile().setLevelPronunciar(level);
        qe::Scene* scene = GameBadCheer::createScene();
        director().runScene(scene);
        return dynamic_cast<GameBadCheer*>(scene->children().front());
    }

    // A level scene of a fixture level (record and property list given), in a running scene.
    GameBadCheer* enterFixture(int level) {
        profile().setLevelPronunciar(level);
        BankLayerWalnut::LevelSource source{record.get(), &props};
        auto* scene = qe::Scene::create();
        GameBadCheer* layer = GameBadCheer::create(source);
        scene->addChild(layer);
        director().runScene(scene);
        return layer;
    }

    // Two rows of blue hanging from the top with pandas in the second; the launcher's colours
    // are all of one kind (blue bursts, red never does).
    void simpleLevel(int pandas, int shots, int launcherColour) {
        for (int r = 0; r <= 1; ++r)
            for (int c = 0; c < (record->rowUnshifted(r) ? 12 : 11); ++c) put(r, c, 1);
        for (int i = 0; i < pandas; ++i) put(1, 2 + 3 * i, 1, 0, 52);
        props.remainCount = shots;
        for (auto& order : props.bubbleOrder) order = std::vector<int>(100, launcherColour);
    }
    void put(int row, int col, int l1, int l2 = 0, int l3 = 0) {
        record->bubbleType[row][col] = static_cast<float>(l1);
        record->coverType[row][col] = static_cast<float>(l2);
        record->subType[row][col] = static_cast<float>(l3);
        if (l3 == 52) record->pandaCount += 1;
    }
    // A fixture level entered and played up to the moment the board first takes a touch (in
    // the colour lesson, whose tip waits for the colour button, up to that tip).
    GameBadCheer* startFixture(int level) {
        GameBadCheer* scene = enterFixture(level);
        EXPECT_TRUE(runUntil([&] { return scene->boardTakesTouch() || scene->panel()->tipSeventeenWaiting(); }, 20));
        return scene;
    }

    // Waits for the play guide after the announcement and taps its Play, as a player does.
    static void closePlayGuide(GameBadCheer* level) {
        DivideLayerPaddle* panel = level->panel();
        ASSERT_TRUE(runUntil([&] { return panel->playGuideShowing(); }, 20));
        tap(qe::findNode(panel->playGuideLayer(), "layer_guide/btn_play/btn_play"));
        ASSERT_TRUE(runUntil([&] { return !panel->playGuideShowing(); }, 2));
    }

    static void run(double seconds) {
        const int frames = static_cast<int>(seconds * 60.0 + 0.5);
        for (int i = 0; i < frames; ++i) director().step(1.0 / 60.0);
    }

    // Steps frames until the condition holds; false when the time ran out first.
    static bool runUntil(const std::function<bool()>& done, double maxSeconds) {
        for (int i = 0; i < static_cast<int>(maxSeconds * 60); ++i) {
            if (done()) return true;
            director().step(1.0 / 60.0);
        }
        return done();
    }

    // The aim the look-ahead likes best: for a win the most pandas, then the most removed,
    // the biggest group and the nearest panda; for a loss a shot that removes nothing.
    static qe::Vec2 chooseAim(BankLayerWalnut* board, bool win) {
        BoardMoveScout scout(board);
        qe::Vec2 best{0, 1};
        ScoutOutcome bestOutcome;
        bool first = true;
        for (int deg = -64; deg <= 64; ++deg) {
            const float r = static_cast<float>(deg) * 3.14159265f / 180.f;
            const qe::Vec2 d{std::sin(r), std::cos(r)};
            const ScoutOutcome o = scout.evaluate(d, board->shot.readyBubble->getType());
            bool better;
            if (win) {
                better = o.freed != bestOutcome.freed ? o.freed > bestOutcome.freed
                         : o.burst + o.dropped != bestOutcome.burst + bestOutcome.dropped
                             ? o.burst + o.dropped > bestOutcome.burst + bestOutcome.dropped
                         : o.group != bestOutcome.group ? o.group > bestOutcome.group
                                                        : o.pandaRows < bestOutcome.pandaRows;
            } else {
                better = o.burst + o.dropped < bestOutcome.burst + bestOutcome.dropped ||
                         (o.burst + o.dropped == bestOutcome.burst + bestOutcome.dropped && o.group < bestOutcome.group);
            }
            if (first || better) {
                best = d;
                bestOutcome = o;
                first = false;
            }
        }
        return best;
    }

    // A real touch that aims along the direction and lets go.
    static void fire(qe::Vec2 direction) {
        const qe::Vec2 p = board::kLauncher + direction * 400.f;
        input().touchBegan(p);
        input().touchEnded(p);
    }

    // Plays shots whenever the board takes a touch, until the condition holds.
    static bool playUntil(GameBadCheer* level, bool win, const std::function<bool()>& done, double maxSeconds = 400) {
        return runUntil(
            [&] {
                if (done()) return true;
                if (level->boardTakesTouch()) fire(chooseAim(level->board(), win));
                return false;
            },
            maxSeconds);
    }

    // A real tap on the centre of a widget.
    static void tap(qe::Node* node) {
        const qe::Size s = node->contentSize();
        input().tap(node->toWorld({s.width / 2, s.height / 2}));
    }

    static qe::Node* node(GameBadCheer* level, const char* path) { return qe::findNode(level->panel()->root(), path); }
    static std::string text(GameBadCheer* level, const char* path) {
        return qe::nodeAt<qe::ui::Label>(level->panel()->root(), path)->text();
    }

    std::vector<int> messages() const { return host->messages(); }
    std::vector<std::string> statistics() const {
        std::vector<std::string> out;
        for (const auto& call : host->calls())
            if (call.kind == qe::RecordingHostChannel::Call::Kind::Statistics) out.push_back(call.text);
        return out;
    }
    bool sentStatistic(const std::string& name) const {
        for (const std::string& s : statistics())
            if (s == name) return true;
        return false;
    }

    // A fixture level: rows to fill, shots and thresholds of its property list.
    std::unique_ptr<LevelBoardData> record = [] {
        auto r = std::make_unique<LevelBoardData>();
        r->remainCount = 30;
        r->rowParity = 1;
        return r;
    }();
    LevelProperties props = [] {
        LevelProperties p;
        p.keysPresent = LevelProperties::kAllKeys;
        p.remainCount = 30;
        p.star[0] = 100;
        p.star[1] = 200;
        p.star[2] = 300;
        return p;
    }();
};

}  // namespace scene_test
