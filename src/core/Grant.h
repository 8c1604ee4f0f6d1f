#pragma once

#include "engine/services/SettingsStore.h"

// One grant of money or goods (a purchase, offerwall coins, a prize, a reward): every settings
// write made while it is open, by any code on this thread (the profile's setters, the helpers,
// the pending credits), reaches the store in one transaction, or none does. So a grant that
// takes a pending credit and adds its coins is either done whole or not at all, also when the
// process is killed in the middle. Grants nest: an inner one joins the outer.
//
// A grant that ends without commit() is rolled back, and the profile's cache and the pending
// credits are read again from the store, so that memory agrees with what was kept.
class Grant {
public:
    Grant();
    ~Grant();
    Grant(const Grant&) = delete;
    Grant& operator=(const Grant&) = delete;

    // False when the grant (or an enclosing one) was rolled back.
    bool commit();

private:
    void reloadIfUndone(bool undone);

    qe::SettingsTransaction transaction_;
};
