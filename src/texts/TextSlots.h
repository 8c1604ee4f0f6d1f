#pragma once

#include <new>
#include <string>
#include <string_view>

// A fixed block of N owned texts constructed in place at start-up and destroyed at exit in
// reverse slot order. Constant-initialized (no constructor runs), so a global block is
// usable from any static initializer, whatever the order of translation units.
template <int N>
class TextSlots {
public:
    static constexpr int kSize = N;

    // Constructs slot i from source(i), i ascending. When a construction fails the slots
    // already built are destroyed, last first, and the failure goes on.
    template <class Source>
    void build(Source&& source) {
        int i = 0;
        try {
            for (; i < N; ++i) new (raw(i)) std::string(source(i));
        } catch (...) {
            while (i > 0) slot(--i).~basic_string();
            throw;
        }
        built_ = true;
    }

    void release() {
        if (!built_) return;
        built_ = false;
        for (int i = N - 1; i >= 0; --i) slot(i).~basic_string();
    }

    bool built() const { return built_; }
    const std::string& operator[](int i) const { return *std::launder(reinterpret_cast<const std::string*>(raw(i))); }
    const std::string* data() const { return std::launder(reinterpret_cast<const std::string*>(raw(0))); }

private:
    std::string& slot(int i) { return *std::launder(reinterpret_cast<std::string*>(raw(i))); }
    void* raw(int i) { return storage_ + static_cast<std::size_t>(i) * sizeof(std::string); }
    const void* raw(int i) const { return storage_ + static_cast<std::size_t>(i) * sizeof(std::string); }

    alignas(std::string) unsigned char storage_[N * sizeof(std::string)];
    bool built_;
};
