#pragma once
// An ordered, thread-safe record of calls with one observer that sees each call as it is
// recorded (outside the lock, so it may call back in). The recording stand-ins of the host
// channel and the audio backend keep theirs in one.

#include <cstddef>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace qe {

template <class Call>
class CallLog {
public:
    using Observer = std::function<void(const Call&)>;

    void record(Call call) {
        Observer observer;
        {
            std::lock_guard lock(mutex_);
            calls_.push_back(call);
            observer = observer_;
        }
        if (observer) observer(call);
    }

    std::vector<Call> all() const {
        std::lock_guard lock(mutex_);
        return calls_;
    }

    std::size_t size() const {
        std::lock_guard lock(mutex_);
        return calls_.size();
    }

    void clear() {
        std::lock_guard lock(mutex_);
        calls_.clear();
    }

    void setObserver(Observer observer) {
        std::lock_guard lock(mutex_);
        observer_ = std::move(observer);
    }

private:
    mutable std::mutex mutex_;
    std::vector<Call> calls_;
    Observer observer_;
};

}  // namespace qe
