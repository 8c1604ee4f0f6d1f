#pragma once
// A process-wide service that can be replaced at run time (the settings store, the host
// channel). Readers get a shared handle, so a replacement never frees what a reader still
// holds; installing nullptr puts a fresh Default in place.

#include <memory>
#include <mutex>
#include <utility>

namespace qe {

template <class T, class Default>
class SharedService {
public:
    std::shared_ptr<T> get() const {
        std::lock_guard lock(mutex_);
        return current_;
    }

    void set(std::shared_ptr<T> next) {
        std::shared_ptr<T> old;  // released after the lock
        std::lock_guard lock(mutex_);
        old = std::exchange(current_, next ? std::move(next) : std::make_shared<Default>());
    }

private:
    mutable std::mutex mutex_;
    std::shared_ptr<T> current_ = std::make_shared<Default>();
};

}  // namespace qe
