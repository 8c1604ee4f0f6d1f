/*
 * Holds the process-wide settings store and write observer in function-local statics, built on
 * first use, and gives transactions their scope. A SettingsTransaction begins on its store when
 * constructed and ends once, through commit(), rollback() or the destructor, whichever finds open_
 * still set.
 */
#include "engine/services/SettingsStore.h"

#include "engine/base/SharedService.h"
#include <utility>

#include "engine/services/MemorySettingsStore.h"

namespace qe {
namespace {

SharedService<SettingsStore, MemorySettingsStore>& current() {
    static SharedService<SettingsStore, MemorySettingsStore> c;
    return c;
}

SettingsWriteObserver& writeObserver() {
    static SettingsWriteObserver o;
    return o;
}

} // namespace

void setSettingsWriteObserver(SettingsWriteObserver observer) { writeObserver() = std::move(observer); }

void notifySettingsWrite(std::string_view key, Durability durability) {
    if (writeObserver()) writeObserver()(key, durability);
}

std::shared_ptr<SettingsStore> currentSettings() { return current().get(); }

// The reference owns nothing: it is good only while the store stays installed or another
// shared_ptr holds it.
SettingsStore& settings() { return *currentSettings(); }

void setCurrentSettings(std::shared_ptr<SettingsStore> store) { current().set(std::move(store)); }

SettingsTransaction::SettingsTransaction() : SettingsTransaction(currentSettings()) {}

SettingsTransaction::SettingsTransaction(std::shared_ptr<SettingsStore> store) : store_(std::move(store)) {
    store_->begin();
}

SettingsTransaction::~SettingsTransaction() { rollback(); }

bool SettingsTransaction::commit() {
    if (!open_) return false;
    // Cleared even if the commit fails, so the destructor sends no second end, which could hit an
    // enclosing transaction.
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
