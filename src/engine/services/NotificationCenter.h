#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace qe {

// Named notifications. An observer belongs to a target (any address, used only as a key for
// removal), listens to one name and receives the object of each post. A post calls the
// observers of its name in the order they were added; observers removed during the post (by
// themselves or by another observer) are not called afterwards, and observers added during the
// post wait for the next one. Meant for the main thread; it does not lock across callbacks.
class NotificationCenter {
public:
    using Callback = std::function<void(void* object)>;
    using ObserverId = std::uint64_t;

    // The default centre. Other instances are private centres (e.g. image deliveries).
    static NotificationCenter& shared();

    NotificationCenter() = default;
    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

    ObserverId addObserver(const void* target, std::string name, Callback callback);
    void post(std::string_view name, void* object = nullptr);

    void removeObserver(ObserverId id);
    void removeObserver(const void* target, std::string_view name);
    void removeAllObservers(const void* target);

    bool hasObserver(const void* target, std::string_view name) const;
    std::size_t observerCount() const;

private:
    struct Observer {
        ObserverId id;
        const void* target;
        std::string name;
        std::shared_ptr<Callback> callback;
    };

    bool isRegistered(ObserverId id) const;

    mutable std::mutex mutex_;
    std::vector<Observer> observers_;
    ObserverId nextId_ = 1;
};

} // namespace qe
