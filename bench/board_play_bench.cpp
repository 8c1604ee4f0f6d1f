// The board in play: one shot's resolution on a full board (the match, the burst with its
// scores and pops started, and the drop search, without waiting for any animation), one
// frame of a full board at rest, the solver's look-ahead for one move, and two whole turns of
// the full board from the moment they start to their decision: the four-lantern merge shot
// and the lightning.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "board/BankLayerWalnut.h"
#include "board/BoardMoveScout.h"
#include "board/BoardPlayHost.h"
#include "board/LevelBoardData.h"
#include "core/UserData.h"
#include "engine/director/Director.h"
#include "engine/input/InputDispatcher.h"
#include "engine/node/Scene.h"
#include "engine/services/Clock.h"
#include "engine/services/Files.h"
#include "engine/services/MemorySettingsStore.h"
#include "engine/services/SettingsStore.h"

namespace {

// The table's fullest level, on a board whose intro has ended.
BoardPlayHost* fullBoard() {
    qe::setCurrentSettings(std::make_shared<qe::MemorySettingsStore>());
    UserData::getInstance()->reload();
    qe::Files::shared().addSearchPath("res");
    qe::Clock::setSource(std::make_shared<VirtualTimeClockSource>(1700000000LL * 1000000));
    auto& director = qe::Director::instance();
    director.reset();
    director.setDesignResolution(720, 1280, qe::FitPolicy::ExactFit);
    qe::Scene* scene = qe::Scene::create();
    director.runScene(scene);
    int best = 0;
    int bestCells = -1;
    for (int level = 0; level < LevelBoardTable::kLevels; ++level) {
        int cells = 0;
        for (int r = 0; r < LevelBoardData::kRows; ++r)
            for (int c = 0; c < LevelBoardData::kCols; ++c) cells += levelBoardTable[level].layer1(r, c) != 0;
        if (cells > bestCells) {
            bestCells = cells;
            best = level;
        }
    }
    UserData::getInstance()->setLevelPronunciar(best);
    BoardPlayHost* host = BoardPlayHost::create();
    host->setRecording(false);
    scene->addChild(host);
    for (int i = 0; i < 60 * 10 && host->board()->shot.introRunning; ++i) director.step(1.0 / 60.0);
    return host;
}

void tearDown() {
    qe::Director::instance().reset();
    qe::Clock::setSource(nullptr);
}

void BM_ShotResolutionFullBoard(benchmark::State& state) {
    BoardPlayHost* host = fullBoard();
    BankLayerWalnut* board = host->board();
    // A shot straight up lands under the cluster; it takes its upper neighbour's colour.
    const board::Cell landing = board->predictLanding({0.f, 1.f});
    BubbleType colour = BUBBLE_RED;
    board::Cell around[6];
    BankLayerWalnut::neighbours(landing.row, landing.col, board->rowUnshifted(landing.row), around);
    for (const board::Cell& n : around)
        if (BlackboardBlack* b = board->bubbleAt(n.row, n.col); b && bubble_kind::isColour(b->getType())) colour = b->getType();
    qe::Ref<BlackboardBlack> shot = BlackboardBlack::initWithType(colour);
    shot->setFlag(board->rowUnshifted(landing.row));
    board->addChild(shot.get(), 1);
    std::vector<qe::Ref<BlackboardBlack>> saved(board::kRows * board::kCols);
    for (int r = 0; r < board::kRows; ++r)
        for (int c = 0; c < board::kCols; ++c) saved[r * board::kCols + c] = board->grid.cells[r][c];
    int removed = 0;
    for (auto _ : state) {
        board->grid.cells[landing.row][landing.col] = shot;
        g_sameBubbleCount = 0;
        board->findTheSameColapso(landing.row, landing.col, shot->getFlag(), colour);
        board->deleteTheChegarBubble(landing.row, landing.col, shot->getFlag());
        board->turn.dropDoneThisTurn = false;
        board->OusarDownBubble();
        state.PauseTiming();
        removed = 0;
        for (int r = 0; r < board::kRows; ++r)
            for (int c = 0; c < board::kCols; ++c) {
                BlackboardBlack* b = saved[r * board::kCols + c].get();
                removed += b != nullptr && board->grid.cells[r][c].get() != b;
                board->grid.cells[r][c] = b;
                if (b == nullptr) continue;
                b->stopAllActions();
                b->setIsSame(false);
                b->setVisible(true);
                if (b->parent() == nullptr) board->addChild(b, 1);
            }
        for (auto& label : board->pools.scoreLabels) label->stopAllActions();
        board->pools.scoreLabelNext = 0;
        state.ResumeTiming();
    }
    state.counters["bubbles_removed"] = removed;
    tearDown();
}
BENCHMARK(BM_ShotResolutionFullBoard)->Unit(benchmark::kMicrosecond);

void BM_FrameOfAFullBoard(benchmark::State& state) {
    fullBoard();
    auto& director = qe::Director::instance();
    for (auto _ : state) director.step(1.0 / 60.0);
    tearDown();
}
BENCHMARK(BM_FrameOfAFullBoard)->Unit(benchmark::kMicrosecond);

void BM_SolverMove(benchmark::State& state) {
    BoardPlayHost* host = fullBoard();
    BankLayerWalnut* board = host->board();
    BoardMoveScout scout(board);
    const BubbleType colour = board->shot.readyBubble->getType();
    for (auto _ : state) {
        int best = -1;
        for (int deg = -64; deg <= 64; ++deg) {
            const double a = deg * 3.14159265358979 / 180.0;
            const ScoutOutcome o = scout.evaluate({static_cast<float>(std::sin(a)), static_cast<float>(std::cos(a))}, colour);
            best = std::max(best, o.freed * 10000 + o.burst + o.dropped);
        }
        benchmark::DoNotOptimize(best);
    }
    tearDown();
}
BENCHMARK(BM_SolverMove)->Unit(benchmark::kMillisecond);

// Frames of a turn until it is decided and touches come back; returns the frames stepped.
int stepTurn(BoardPlayHost* host) {
    auto& director = qe::Director::instance();
    BankLayerWalnut* board = host->board();
    int frames = 0;
    for (director.step(1.0 / 60.0), ++frames; frames < 60 * 30; ++frames) {
        if (host->levelComplete() || host->outOfShotsOffers() > 0) break;
        if (board->isTouchEnabled() && !board->turn.turnPending && !board->shot.shotFlying) break;
        director.step(1.0 / 60.0);
    }
    return frames;
}

int bubblesOn(BankLayerWalnut* board) {
    int n = 0;
    for (int r = 0; r < board::kRows; ++r)
        for (int c = 0; c < board::kCols; ++c) n += board->grid.cells[r][c] != nullptr;
    return n;
}

// One turn per iteration on a fresh full board: `start` begins it.
template <class Start>
void wholeTurn(benchmark::State& state, Start start) {
    int frames = 0;
    int removed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        BoardPlayHost* host = fullBoard();
        const int before = bubblesOn(host->board());
        state.ResumeTiming();
        start(host->board());
        frames = stepTurn(host);
        state.PauseTiming();
        removed = before - bubblesOn(host->board());
        tearDown();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
    state.counters["bubbles_removed"] = removed;
}

void BM_MergeTurnFullBoard(benchmark::State& state) {
    wholeTurn(state, [](BankLayerWalnut* board) {
        board->onBtnParrot();
        auto& input = qe::Director::instance().input();
        input.touchBegan({360, 1000});
        input.touchEnded({360, 1000});
    });
}
BENCHMARK(BM_MergeTurnFullBoard)->Unit(benchmark::kMillisecond);

void BM_LightningTurnFullBoard(benchmark::State& state) {
    wholeTurn(state, [](BankLayerWalnut* board) { board->showLightningCenoura(); });
}
BENCHMARK(BM_LightningTurnFullBoard)->Unit(benchmark::kMillisecond);

}  // namespace
