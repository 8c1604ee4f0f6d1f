#pragma once

#include <atomic>
#include <mutex>
#include <new>
#include <string>
#include <string_view>

// A fixed block of N owned texts, destroyed at exit in reverse slot order. Constant-initialized
// (no constructor runs), so a global block is usable from any static initializer, whatever the
// order of translation units.
//
// prepare() makes the block readable at once at almost no cost: the texts come from constant
// data, and each group of slots (slot i is in group i % Groups, one language of a table) is
// constructed, slots ascending, the first time one of its slots is read. A reader cannot tell
// the difference, and the library's load does not pay for languages nobody shows.
template <int N, int Groups = 1>
class TextSlots {
    static_assert(N % Groups == 0);

public:
    static constexpr int kSize = N;
    using Source = std::string_view (*)(const void* owner, int slot);

    // Slot i will hold source(owner, i).
    void prepare(Source source, const void* owner) {
        source_ = source;
        owner_ = owner;
        state_.store(kPrepared, std::memory_order_release);
    }

    // Destroys the constructed slots, last first; the block reads as unbuilt afterwards.
    void release() {
        std::lock_guard lock(constructionMutex());
        if (state_.load(std::memory_order_relaxed) != kPrepared) return;
        state_.store(kReleased, std::memory_order_release);
        for (int i = N - 1; i >= 0; --i)
            if (ready_[i % Groups].load(std::memory_order_relaxed)) slot(i).~basic_string();
        for (auto& r : ready_) r.store(false, std::memory_order_relaxed);
    }

    bool built() const { return state_.load(std::memory_order_acquire) == kPrepared; }
    // Before prepare() and after release() every slot reads as the empty text.
    const std::string& operator[](int i) const { return inGroup(i, i % Groups); }
    // Slot i, whose group the caller knows (a grid's column).
    const std::string& inGroup(int i, int group) const {
        if (!ready_[group].load(std::memory_order_acquire)) {
            construct(group);
            if (!ready_[group].load(std::memory_order_acquire)) return noText();
        }
        return *std::launder(reinterpret_cast<const std::string*>(raw(i)));
    }
    // Where the slots lie; a slot is constructed once it has been read through operator[].
    const std::string* storage() const { return reinterpret_cast<const std::string*>(raw(0)); }

private:
    static constexpr int kUnbuilt = 0;
    static constexpr int kPrepared = 1;
    static constexpr int kReleased = 2;
    // A function's own static: std::string is not a constant initializer for every compiler.
    static const std::string& noText() {
        static const std::string empty;
        return empty;
    }

    static std::mutex& constructionMutex() {
        static constinit std::mutex m;
        return m;
    }

    // When a construction fails the group's slots already built are destroyed, last first, and
    // the failure goes on; the group is tried again at its next read.
    void construct(int group) const {
        std::lock_guard lock(constructionMutex());
        if (ready_[group].load(std::memory_order_relaxed) || state_.load(std::memory_order_relaxed) != kPrepared) return;
        int i = group;
        try {
            for (; i < N; i += Groups) new (raw(i)) std::string(source_(owner_, i));
        } catch (...) {
            while (i > group) {
                i -= Groups;
                slot(i).~basic_string();
            }
            throw;
        }
        ready_[group].store(true, std::memory_order_release);
    }

    std::string& slot(int i) const { return *std::launder(reinterpret_cast<std::string*>(raw(i))); }
    void* raw(int i) const { return storage_ + static_cast<std::size_t>(i) * sizeof(std::string); }

    // Zero-initialized, so the block lies in zero pages until a language is read.
    alignas(std::string) mutable unsigned char storage_[N * sizeof(std::string)] = {};
    mutable std::atomic<bool> ready_[Groups] = {};
    std::atomic<int> state_ = kUnbuilt;
    Source source_ = nullptr;
    const void* owner_ = nullptr;
};
