/*
 * Every observed settings write is checked for a money key, then for an open grant, then for
 * durability; a write that fails both of the last two is reported once, as outside a grant.
 */
#include "MoneyWatch.h"

#include <string>

#include "core/Grant.h"
#include "core/MoneyKeys.h"
#include "engine/base/Faults.h"
#include "engine/services/SettingsStore.h"

namespace sim {

MoneyWatch::MoneyWatch() {
    qe::setSettingsWriteObserver([](std::string_view key, qe::Durability durability) {
        if (!isMoneyKey(key)) return;
        const std::string name(key);
        if (!Grant::isOpen())
            qe::reportFaultf("money key %s written outside a grant", name.c_str());
        else if (durability != qe::Durability::Durable)
            qe::reportFaultf("money key %s written without durability", name.c_str());
    });
}

MoneyWatch::~MoneyWatch() { qe::setSettingsWriteObserver({}); }

}  // namespace sim
