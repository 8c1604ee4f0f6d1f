#pragma once
// A board on virtual time: a memory profile, the recording host channel, a clock that moves
// with the director, the shipped resources, and a fixture level record to fill cell by cell.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>

#include "board/BankLayerWalnut.h"
#include "board/BoardPlayHost.h"
#include "board/LevelBoardData.h"
#include "board/LevelProperties.h"
#include "core/CoreFixture.h"
#include "core/SceneGlobals.h"
#include "engine/audio/Audio.h"
#include "engine/director/Director.h"
#include "engine/input/InputDispatcher.h"
#include "engine/node/Scene.h"
#include "engine/services/Files.h"
#include "engine/services/Random.h"

namespace board_test {

class BoardTest : public core_test::CoreTest {
protected:
    void SetUp() override {
        core_test::CoreTest::SetUp();
        qe::Clock::setSource(std::make_shared<VirtualTimeClockSource>(1700000000LL * 1000000));
        qe::Files::shared().addSearchPath("res");
        set_18Fogosdeartificio(0);
        director().setDesignResolution(720, 1280, qe::FitPolicy::ExactFit);
        scene = qe::Scene::create();
        director().runScene(scene);
        qe::seedRandom48(7);
        qe::Audio::shared().reset();
        if (auto* r = qe::Audio::shared().recorder()) r->clear();
        record = std::make_unique<LevelBoardData>();
        record->remainCount = 30;
        record->pandaCount = 0;
        record->rowParity = 1;
        props.keysPresent = LevelProperties::kAllKeys;
        props.remainCount = 30;
        props.star[0] = 100;
        props.star[1] = 200;
        props.star[2] = 300;
    }

    void TearDown() override {
        set_18Fogosdeartificio(0);
        core_test::CoreTest::TearDown();
    }

    static qe::Director& director() { return qe::Director::instance(); }
    static qe::InputDispatcher& input() { return qe::Director::instance().input(); }

    // A fixture cell: layer 1, layer 2, layer 3.
    void put(int row, int col, int l1, int l2 = 0, int l3 = 0) {
        record->bubbleType[row][col] = static_cast<float>(l1);
        record->coverType[row][col] = static_cast<float>(l2);
        record->subType[row][col] = static_cast<float>(l3);
        if (l3 == 52) record->pandaCount += 1;
    }
    // Fills rows first..last with one value (all 12 columns of unshifted rows, 11 of shifted).
    void fillRows(int first, int last, int l1) {
        for (int r = first; r <= last; ++r)
            for (int c = 0; c < (record->rowUnshifted(r) ? 12 : 11); ++c) put(r, c, l1);
    }

    // Rows 0..last of `colour` wherever no cell was put yet, and a green panda in the top corner:
    // a group of its own, so that no effect a test runs wins the level by chance.
    void fillAroundPanda(int last, int colour = 1) {
        for (int r = 0; r <= last; ++r)
            for (int c = 0; c < (record->rowUnshifted(r) ? 12 : 11); ++c)
                if (record->bubbleType[r][c] == 0.f) put(r, c, colour);
        put(0, 11, 4, 0, 52);
    }
    // A blank record for the next case of a table.
    void freshRecord() {
        scene->removeAllChildren();
        record = std::make_unique<LevelBoardData>();
        record->remainCount = 30;
        record->rowParity = 1;
    }
    // The fixture level on a host whose intro is over, with its events cleared and no turn started.
    BankLayerWalnut* startBoard(BoardPlayHost** host, int level = 3) {
        props.bubbleOrder[0] = std::vector<int>(30, 2);
        *host = makeHost(level);
        BankLayerWalnut* board = (*host)->board();
        finishIntro(board);
        (*host)->clearEvents();
        g_blastEndDelay = 0.f;
        board->turn.chainStarted = false;
        return board;
    }
    static std::set<std::pair<int, int>> occupiedCells(const BankLayerWalnut* board, int rows = 30) {
        std::set<std::pair<int, int>> cells;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < 12; ++c)
                if (board->bubbleAt(r, c)) cells.insert({r, c});
        return cells;
    }

    // A host with the fixture level (or the built-in level when `builtIn`) as the profile's level.
    BoardPlayHost* makeHost(int level, bool builtIn = false) {
        profile().setLevelPronunciar(level);
        BankLayerWalnut::LevelSource source;
        if (!builtIn) {
            source.record = record.get();
            source.properties = &props;
        }
        BoardPlayHost* host = BoardPlayHost::create(source);
        scene->addChild(host);
        return host;
    }

    static void run(double seconds) {
        const int frames = static_cast<int>(seconds * 60.0 + 0.5);
        for (int i = 0; i < frames; ++i) director().step(1.0 / 60.0);
    }

    // Runs until the intro is over and the board takes touches.
    static void finishIntro(BankLayerWalnut* board) {
        for (int i = 0; i < 60 * 20 && (board->shot.introRunning || !board->isTouchEnabled()); ++i) director().step(1.0 / 60.0);
    }

    // A touch that aims at the point and lets go there.
    static void fireAt(qe::Vec2 p) {
        input().touchBegan(p);
        input().touchEnded(p);
    }

    // Runs until touches come back, the level is decided, or the time is up.
    static bool waitForTurn(BoardPlayHost* host, double maxSeconds = 20.0) {
        BankLayerWalnut* board = host->board();
        run(0.1);
        for (int i = 0; i < static_cast<int>(maxSeconds * 60); ++i) {
            if (board->isTouchEnabled() && !board->shot.shotFlying && !board->turn.turnPending && !board->shot.readyMoving)
                return true;
            if (host->levelComplete() || host->outOfShotsOffers() > 0) return true;
            director().step(1.0 / 60.0);
        }
        return false;
    }

    std::unique_ptr<LevelBoardData> record;
    LevelProperties props;
    qe::Ref<qe::Scene> scene;
};

}  // namespace board_test
