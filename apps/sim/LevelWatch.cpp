/*
 * Turns what happens in the running level into transcript events. Shots arrive through an
 * observer, while results are found by polling after each frame: a result is reported when the
 * pass layer or the out-of-moves offer goes from hidden to shown. The last shot is kept so that
 * the result can state the shots used.
 */
#include "LevelWatch.h"

#include "ShotLine.h"
#include "Transcript.h"
#include "core/UserData.h"
#include "engine/director/Director.h"
#include "engine/node/Scene.h"
#include "level/GameBadCheer.h"
#include "level/GamePassLayer.h"

namespace sim {
namespace {

GameBadCheer* runningLevel() {
    qe::Scene* scene = qe::Director::instance().runningScene();
    if (!scene) return nullptr;
    for (qe::Node* child : scene->children())
        if (auto* level = dynamic_cast<GameBadCheer*>(child)) return level;
    return nullptr;
}

}  // namespace

LevelWatch::LevelWatch(Transcript& transcript) : transcript_(transcript) {
    // The observer captures this, so the destructor has to remove it.
    setShotObserver([this](const ShotReport& r) {
        lastShot_ = r;
        transcript_.event(shotLine(r));
    });
}

LevelWatch::~LevelWatch() { setShotObserver({}); }

void LevelWatch::afterFrame() {
    GameBadCheer* level = runningLevel();
    // A new level, or none, clears the flags and the last shot, so nothing carries over into the
    // next result.
    if (level != level_.get()) {
        level_ = level;
        passShown_ = offerShown_ = false;
        lastShot_.reset();
        // The board moves "levelId" on when it wins: the level played is the one it opened with.
        levelIndex_ = level && level->board() ? level->board()->attempt.levelAtAttempt : 0;
    }
    if (!level || !level->panel()) return;
    GamePassLayer* pass = GamePassLayer::existingInstance();
    const bool passShown = pass && pass->parent() == level && pass->isVisible();
    // Only the change to shown reports, otherwise each frame with the layer open would repeat the
    // result. An offer closed and opened again reports again.
    if (passShown && !passShown_) {
        LevelResult r;
        r.level = levelIndex_;
        r.won = true;
        r.how = "won";
        r.stars = pass->stars();
        r.score = UserData::getInstance()->getScore();
        report(r);
    }
    passShown_ = passShown;
    const bool offer = level->panel()->outOfMovesOpen();
    if (offer && !offerShown_) {
        LevelResult r;
        r.level = levelIndex_;
        r.how = level->panel()->gameOverType() == GAME_OVER_DEATH_BUBBLE ? "death-bubble" : "out-of-shots";
        r.score = UserData::getInstance()->getScore();
        report(r);
    }
    offerShown_ = offer;
}

void LevelWatch::report(LevelResult r) {
    // Without a shot in this level the counts keep their defaults.
    if (lastShot_) {
        r.shotsUsed = lastShot_->shotsUsed;
        r.shotsTotal = lastShot_->shotsTotal;
    }
    std::string line = "result level=" + std::to_string(r.level) + " " + r.how;
    if (r.won)
        line += " stars=" + std::to_string(r.stars) + " score=" + std::to_string(r.score) +
                " shots=" + std::to_string(r.shotsUsed) + "/" + std::to_string(r.shotsTotal);
    transcript_.event(line);
    last_ = std::move(r);
}

}  // namespace sim
