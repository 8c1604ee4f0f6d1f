#pragma once
// The board benchmarks' common start: the table's fullest level on a fresh board whose intro
// has ended, the same board every time (same profile, clock and random seeds).

#include <memory>

#include "board/BoardPlayHost.h"
#include "board/LevelBoardData.h"
#include "core/UserData.h"
#include "engine/director/Director.h"
#include "engine/node/Scene.h"
#include "engine/services/Clock.h"
#include "engine/services/Files.h"
#include "engine/services/MemorySettingsStore.h"
#include "engine/services/Random.h"
#include "engine/services/SettingsStore.h"

namespace bench {

inline int cellsOfLevel(int level) {
    const LevelBoardData& d = levelBoardTable[level];
    int cells = 0;
    for (int r = 0; r < LevelBoardData::kRows; ++r)
        for (int c = 0; c < LevelBoardData::kCols; ++c) cells += d.layer1(r, c) != 0;
    return cells;
}

// The level with the most cells that hold anything (819, 492 cells).
inline int fullestLevel() {
    static const int level = [] {
        int best = 0;
        for (int level = 1; level < LevelBoardTable::kLevels; ++level)
            if (cellsOfLevel(level) > cellsOfLevel(best)) best = level;
        return best;
    }();
    return level;
}

// A fresh profile set to the level and a director running an empty scene.
inline qe::Scene* freshScene(int level) {
    qe::setCurrentSettings(std::make_shared<qe::MemorySettingsStore>());
    UserData::getInstance()->reload();
    static const bool searchPath = (qe::Files::shared().addSearchPath("res"), true);
    (void)searchPath;
    qe::Clock::setSource(std::make_shared<VirtualTimeClockSource>(1700000000LL * 1000000));
    qe::seedRandom48(7);
    qe::srand31(7);
    auto& director = qe::Director::instance();
    director.reset();
    director.setDesignResolution(720, 1280, qe::FitPolicy::ExactFit);
    qe::Scene* scene = qe::Scene::create();
    director.runScene(scene);
    UserData::getInstance()->setLevelPronunciar(level);
    return scene;
}

// The fullest level on a board whose intro has ended.
inline BoardPlayHost* fullBoard() {
    qe::Scene* scene = freshScene(fullestLevel());
    BoardPlayHost* host = BoardPlayHost::create();
    host->setRecording(false);
    scene->addChild(host);
    auto& director = qe::Director::instance();
    BankLayerWalnut* board = host->board();
    for (int i = 0; i < 60 * 10 && board->shot.introRunning; ++i) director.step(1.0 / 60.0);
    return host;
}

inline void tearDown() {
    qe::Director::instance().reset();
    qe::Clock::setSource(nullptr);
}

}  // namespace bench
