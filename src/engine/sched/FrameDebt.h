#pragma once
// The frame times owed to an every-frame callback whose work nobody sees until its owner is
// asked: the owner pays them, oldest first and one frame at a time, when it is asked or when
// the debt is full. Runs of equal times are kept as one, so a fixed frame rate owes a single
// run however long it waits.
#include <bit>
#include <cstdint>
#include <vector>

namespace qe {

class FrameDebt {
public:
    // Past this many runs (frame times that keep changing) the debt is paid at once.
    static constexpr std::size_t kMaxRuns = 32;

    void add(float dt) {
        if (!runs_.empty() && std::bit_cast<std::uint32_t>(runs_.back().dt) == std::bit_cast<std::uint32_t>(dt))
            ++runs_.back().count;
        else
            runs_.push_back({dt, 1});
    }
    bool empty() const { return runs_.empty(); }
    // For an owner whose state the frames would not change in the end.
    void forgive() { runs_.clear(); }
    bool full() const { return runs_.size() >= kMaxRuns; }

    // Calls pay(dt) for every frame owed, in order. The debt is cleared first, so what pay
    // adds is owed afresh.
    template <class Pay>
    void settle(Pay&& pay) {
        std::vector<Run> runs;
        runs.swap(runs_);
        for (const Run& r : runs)
            for (std::uint32_t k = 0; k < r.count; ++k) pay(r.dt);
    }

private:
    struct Run {
        float dt;
        std::uint32_t count;
    };
    std::vector<Run> runs_;
};

}  // namespace qe
