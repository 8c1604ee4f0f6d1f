/*
 * Wraps a settings transaction and counts the open grants per thread, so that the outermost one
 * alone compares the holdings before and after and reports the differences.
 */
#include "core/Grant.h"

#include "core/PendingCredits.h"
#include "core/PlayerReport.h"
#include "core/UserData.h"

namespace {
thread_local int t_openGrants = 0;
}  // namespace

// The count is tested before it is raised, so only a thread's first open grant sees 0. The source
// is kept as a view: its characters must outlive the grant.
Grant::Grant(std::string_view source) : source_(source), outermost_(t_openGrants == 0) {
    ++t_openGrants;
    if (outermost_ && playerReport()) before_ = readHoldings();
}

Grant::~Grant() {
    end();
    if (!transaction_.isOpen())
        return;
    transaction_.rollback();
    reloadIfUndone(true);
}

// Both commit() and the destructor come here; ended_ makes the count drop only once per grant.
void Grant::end() {
    if (ended_)
        return;
    ended_ = true;
    --t_openGrants;
}

bool Grant::isOpen() { return t_openGrants > 0; }

// The holdings are read before the transaction closes and reported only after it has committed.
// They are paired by index, which relies on readHoldings() keeping one order.
bool Grant::commit() {
    std::vector<Holding> after;
    if (outermost_ && playerReport() && !before_.empty()) after = readHoldings();
    end();
    const bool committed = transaction_.commit();
    reloadIfUndone(!committed);
    if (committed && !after.empty())
        if (PlayerReport* report = playerReport())
            for (std::size_t i = 0; i < after.size() && i < before_.size(); ++i)
                if (after[i].amount != before_[i].amount)
                    report->granted(after[i].what, after[i].amount - before_[i].amount, source_);
    return committed;
}

void Grant::reloadIfUndone(bool undone) {
    // Only once the outermost grant is over: until then the writes are still the open ones.
    if (!undone || transaction_.store().inTransaction())
        return;
    UserData::getInstance()->reload();
    initBoughtItemJuntese();
}
