#pragma once

#include <string_view>
#include <vector>

#include "core/MoneyKeys.h"
#include "engine/services/SettingsStore.h"

// One grant of money or goods (a purchase, offerwall coins, a prize, a reward): every settings
// write made while it is open, by any code on this thread (the profile's setters, the helpers,
// the pending credits), reaches the store in one transaction, or none does. So a grant that
// takes a pending credit and adds its coins is either done whole or not at all, also when the
// process is killed in the middle. Grants nest: an inner one joins the outer.
//
// A grant that ends without commit() is rolled back, and the profile's cache and the pending
// credits are read again from the store, so that memory agrees with what was kept.
//
// Its source is a short word for what the grant is (docs/simulator.md lists them: "coin-pack",
// "wheel", "refill", ...). When the outermost grant commits, each holding it changed is told to
// the player report (core/PlayerReport.h) with that word.
class Grant {
public:
    explicit Grant(std::string_view source);
    ~Grant();
    Grant(const Grant&) = delete;
    Grant& operator=(const Grant&) = delete;

    // False when the grant (or an enclosing one) was rolled back.
    bool commit();

    // True while a grant is open on the calling thread.
    static bool isOpen();

private:
    void reloadIfUndone(bool undone);
    void end();

    qe::SettingsTransaction transaction_;
    std::string_view source_;
    bool outermost_ = false;
    bool ended_ = false;
    std::vector<Holding> before_;  // only while a report listens
};
