#pragma once
// Nodes that show a percentage (progress timers, loading bars) implement this so that the
// progress actions can drive them.

namespace qe {

class PercentTarget {
public:
    virtual ~PercentTarget() = default;
    virtual float percent() const = 0;
    virtual void setPercent(float p) = 0;
};

}  // namespace qe
