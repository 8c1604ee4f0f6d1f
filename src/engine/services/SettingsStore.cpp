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

SettingsTransaction::SettingsTransaction() : SettingsTransaction(currentSettings()) {}

SettingsTransaction::SettingsTransaction(std::shared_ptr<SettingsStore> store) : store_(std::move(store)) {
    store_->begin();
}

SettingsTransaction::~SettingsTransaction() { rollback(); }

bool SettingsTransaction::commit() {
    if (!open_) return false;
    open_ = false;
    return store_->commit();
}

void SettingsTransaction::rollback() {
    if (!open_) return;
    open_ = false;
    store_->rollback();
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
