#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "core/ProcessState.h"

namespace board_test {
namespace {

// The board reseeds its draws from the time of day. The virtual clock of the other board
// tests reads the time of the frame, which lies up to a frame after the moment the board
// asks; this one ticks once per reading, so the draws follow the order of the board's own
// calls, the same at any frame rate.
class TickingClockSource final : public qe::ClockSource {
public:
    std::int64_t nowMicros() const override { return start_ + 1000 * readings_++; }

private:
    std::int64_t start_ = 1700000000LL * 1000000;
    mutable std::int64_t readings_ = 0;
};

// Where the player lets go, shot after shot.
const std::vector<qe::Vec2> kTouches = {{360, 900}, {210, 820}, {540, 760}, {120, 620}, {610, 680}, {300, 1000}};

class Determinism : public BoardTest {
protected:
    // Bands of four colours with two pandas, fewer shots than touches, the launcher queue
    // drawn at random: the play ends with a decision either way.
    void seededLevel() {
        static constexpr int kColours[] = {1, 2, 3, 4};
        for (int r = 0; r <= 6; ++r)
            for (int c = 0; c < (record->rowUnshifted(r) ? 12 : 11); ++c) put(r, c, kColours[(r / 2 + c / 4) % 4]);
        put(5, 2, 2, 0, 52);
        put(6, 9, 4, 0, 52);
        props.remainCount = 5;
        record->remainCount = 5;
    }

    // Everything as a new process would have it: profile, random numbers, clock and scene.
    void freshStart() {
        director().reset();
        resetGameProcessState();
        store = std::make_shared<qe::MemorySettingsStore>();
        core_test::useStore(store);
        host->clear();
        qe::Clock::setSource(std::make_shared<TickingClockSource>());
        scene = qe::Scene::create();
        director().runScene(scene);
        qe::seedRandom48(7);
    }

    // The outcome of one play at the frame rate: each shot's landing cell, then every
    // listener slot the board reported (scores and the decision among them).
    std::vector<std::string> play(int fps) {
        freshStart();
        const double dt = 1.0 / fps;
        BoardPlayHost* playHost = makeHost(12);
        BankLayerWalnut* board = playHost->board();
        std::vector<std::string> outcome;
        auto step = [&] { director().step(dt); };
        auto ready = [&] {
            return board->isTouchEnabled() && !board->shot.introRunning && !board->shot.shotFlying &&
                   !board->turn.turnPending && !board->shot.readyMoving;
        };
        for (qe::Vec2 touch : kTouches) {
            for (int i = 0; i < 30 * fps && !ready() && !playHost->levelDecided(); ++i) step();
            if (playHost->levelDecided()) break;
            fireAt(touch);
            for (int i = 0; i < 30 * fps && board->shot.shotFlying; ++i) step();
            outcome.push_back("landed " + std::to_string(board->shot.lastLandingRow) + "," +
                              std::to_string(board->shot.lastLandingCol));
        }
        for (int i = 0; i < 30 * fps && !playHost->levelDecided(); ++i) step();
        for (int i = 0; i < 15 * fps; ++i) step();  // the end of the level plays out
        for (const std::string& e : playHost->events())
            if (e.rfind("slot ", 0) == 0) outcome.push_back(e);
        outcome.push_back(playHost->levelDecided() ? (playHost->won() ? "won" : "lost") : "undecided");
        outcome.push_back("score " + std::to_string(playHost->score()));
        return outcome;
    }
};

std::uint64_t hashOf(const std::vector<std::string>& lines) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (const std::string& line : lines)
        for (const char c : line + "\n") h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
    return h;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    return all;
}

TEST_F(Determinism, ASeededLevelPlaysTheSameTwiceAndAtHalfTheFrameRate) {
    seededLevel();
    const std::vector<std::string> first = play(60);
    ASSERT_NE(first.back(), "score 0");
    ASSERT_NE(first.end()[-2], "undecided");
    // The play's outcome, pinned. Any change to how the board plays (a rule, a timing, the
    // order of its random draws) changes this hash: a reviewer must see the new outcome
    // printed below and accept it before the new hash replaces this one.
    constexpr std::uint64_t kExpected = 0x997d562c20c6c97full;
    EXPECT_EQ(hashOf(first), kExpected) << std::hex << "0x" << hashOf(first) << " for:\n" << joined(first);
    EXPECT_EQ(play(60), first);
    EXPECT_EQ(play(30), first);
}

}  // namespace
}  // namespace board_test
