#include "engine/services/SettingsStore.h"

#include "engine/base/SharedService.h"
#include "engine/services/MemorySettingsStore.h"

namespace qe {
namespace {

SharedService<SettingsStore, MemorySettingsStore>& current() {
    static SharedService<SettingsStore, MemorySettingsStore> c;
    return c;
}

} // namespace

std::shared_ptr<SettingsStore> currentSettings() { return current().get(); }

SettingsStore& settings() { return *currentSettings(); }

void setCurrentSettings(std::shared_ptr<SettingsStore> store) { current().set(std::move(store)); }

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
