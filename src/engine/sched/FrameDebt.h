#pragma once
// The frames owed to an owner whose per-frame work nobody sees until the owner is asked:
// instead of being called every frame, the owner plays the frames it was owed, oldest first
// and one at a time, whenever its state is read or changed, so that it answers what playing
// every frame would have given. A scheduler entry given the debt (Scheduler::Options::debt)
// keeps the account of the frames it would have been called in.
#include <cstdint>
#include <functional>
#include <vector>

namespace qe {

class Scheduler;

class FrameDebt {
public:
    using Play = std::function<void(float dt)>;

    explicit FrameDebt(Play play) : play_(std::move(play)) {}
    FrameDebt(const FrameDebt&) = delete;
    FrameDebt& operator=(const FrameDebt&) = delete;
    // Its scheduler entry ends with it.
    ~FrameDebt();

    // Whether any frame is owed.
    bool owed() const;
    // Plays every frame owed so far.
    void settle();
    // Drops what is owed, for an owner whose state those frames would not change in the end.
    void forgive();

private:
    friend class Scheduler;
    // Frames kept here beyond this many runs of equal frame times are played at once.
    static constexpr std::size_t kMaxRuns = 32;
    struct Run {
        float dt;
        std::uint64_t count;
    };
    void add(float dt, std::uint64_t count);

    Play play_;
    std::vector<Run> runs_;
    Scheduler* keeper_ = nullptr;  // whose entry owes it the frames since its last account
    int priority_ = 0;             // that entry's place in the keeper's run order
    std::uint64_t order_ = 0;
};

}  // namespace qe
