#include "engine/services/SettingsStore.h"

#include <mutex>

#include "engine/services/MemorySettingsStore.h"

namespace qe {
namespace {

struct Current {
    std::mutex mutex;
    std::shared_ptr<SettingsStore> store = std::make_shared<MemorySettingsStore>();
};

Current& current() {
    static Current c;
    return c;
}

} // namespace

std::shared_ptr<SettingsStore> currentSettings() {
    auto& c = current();
    std::lock_guard lock(c.mutex);
    return c.store;
}

SettingsStore& settings() { return *currentSettings(); }

void setCurrentSettings(std::shared_ptr<SettingsStore> store) {
    auto& c = current();
    std::shared_ptr<SettingsStore> old;
    {
        std::lock_guard lock(c.mutex);
        old = std::move(c.store);
        c.store = store ? std::move(store) : std::make_shared<MemorySettingsStore>();
    }
}

std::string describeSettings(SettingsStore& store) {
    std::string out;
    for (const auto& e : store.entries()) {
        out += e.key;
        out += '=';
        out += std::to_string(e.value);
        out += '\n';
    }
    return out;
}

} // namespace qe
