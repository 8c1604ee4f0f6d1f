#include "core/Grant.h"

#include "core/PendingCredits.h"
#include "core/UserData.h"

Grant::Grant() = default;

Grant::~Grant() {
    if (!transaction_.isOpen())
        return;
    transaction_.rollback();
    reloadIfUndone(true);
}

bool Grant::commit() {
    const bool committed = transaction_.commit();
    reloadIfUndone(!committed);
    return committed;
}

void Grant::reloadIfUndone(bool undone) {
    // Only once the outermost grant is over: until then the writes are still the open ones.
    if (!undone || transaction_.store().inTransaction())
        return;
    UserData::getInstance()->reload();
    initBoughtItemJuntese();
}
