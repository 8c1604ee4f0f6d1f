#pragma once

#include <cstdint>
#include <vector>

// Values by a 64-bit key in an open-addressed table: the look-ahead asks a few hundred keys of
// each scout and makes a scout a shot, so no node is allocated per key.
template <class Value>
class ScoutTable {
public:
    const Value* find(std::uint64_t key) const {
        if (slots_.empty()) return nullptr;
        for (std::size_t i = slot(key);; i = (i + 1) & (slots_.size() - 1)) {
            if (!slots_[i].used) return nullptr;
            if (slots_[i].key == key) return &slots_[i].value;
        }
    }
    void insert(std::uint64_t key, const Value& value) {
        if (2 * (size_ + 1) > slots_.size()) grow();
        std::size_t i = slot(key);
        while (slots_[i].used) i = (i + 1) & (slots_.size() - 1);
        slots_[i] = {key, value, true};
        ++size_;
    }
    void clear() {
        slots_.clear();
        size_ = 0;
    }

private:
    struct Slot {
        std::uint64_t key = 0;
        Value value{};
        bool used = false;
    };
    std::size_t slot(std::uint64_t key) const {
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 40) & (slots_.size() - 1);
    }
    void grow() {
        std::vector<Slot> old;
        old.swap(slots_);
        slots_.assign(old.empty() ? 256 : old.size() * 2, Slot{});
        size_ = 0;
        for (const Slot& s : old)
            if (s.used) insert(s.key, s.value);
    }
    std::vector<Slot> slots_;
    std::size_t size_ = 0;
};
