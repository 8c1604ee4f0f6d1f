/*
 * Keeps observers in one list, in order of addition, and calls those of a posted name. post()
 * copies the matching ids and shared callbacks under the mutex, releases it, and asks
 * isRegistered() before each call. Since no lock is held during a callback, it may add or remove
 * observers or post again without deadlock.
 */
#include "engine/services/NotificationCenter.h"

#include <algorithm>

namespace qe {

NotificationCenter& NotificationCenter::shared() {
    static NotificationCenter centre;
    return centre;
}

// Ids count up and are not reused, so isRegistered() cannot take a newer observer for a removed
// one. Adding the same target and name twice makes two observers, and both are called.
NotificationCenter::ObserverId NotificationCenter::addObserver(const void* target, std::string name,
                                                               Callback callback) {
    std::lock_guard lock(mutex_);
    ObserverId id = nextId_++;
    observers_.push_back({id, target, std::move(name), std::make_shared<Callback>(std::move(callback))});
    return id;
}

void NotificationCenter::post(std::string_view name, void* object) {
    std::vector<std::pair<ObserverId, std::shared_ptr<Callback>>> matching;
    {
        std::lock_guard lock(mutex_);
        for (const auto& o : observers_)
            if (o.name == name) matching.emplace_back(o.id, o.callback);
    }
    for (auto& [id, callback] : matching) {
        // If observer 1 removes observer 2 during the post, 2 is in the copy but is skipped here.
        if (!isRegistered(id)) continue;
        // The shared copy keeps the callback alive even if it removes its own observer.
        if (*callback) (*callback)(object);
    }
}

bool NotificationCenter::isRegistered(ObserverId id) const {
    std::lock_guard lock(mutex_);
    return std::any_of(observers_.begin(), observers_.end(), [id](const Observer& o) { return o.id == id; });
}

void NotificationCenter::removeObserver(ObserverId id) {
    std::lock_guard lock(mutex_);
    std::erase_if(observers_, [id](const Observer& o) { return o.id == id; });
}

// Removes every observer with this pair; no match is not an error.
void NotificationCenter::removeObserver(const void* target, std::string_view name) {
    std::lock_guard lock(mutex_);
    std::erase_if(observers_, [&](const Observer& o) { return o.target == target && o.name == name; });
}

void NotificationCenter::removeAllObservers(const void* target) {
    std::lock_guard lock(mutex_);
    std::erase_if(observers_, [target](const Observer& o) { return o.target == target; });
}

bool NotificationCenter::hasObserver(const void* target, std::string_view name) const {
    std::lock_guard lock(mutex_);
    return std::any_of(observers_.begin(), observers_.end(),
                       [&](const Observer& o) { return o.target == target && o.name == name; });
}

std::size_t NotificationCenter::observerCount() const {
    std::lock_guard lock(mutex_);
    return observers_.size();
}

} // namespace qe
