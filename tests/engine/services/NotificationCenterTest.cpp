/*
 * Checks that posting a name calls its observers in the order they were added, and that the list
 * may change while a post is running. Each registration belongs to an owner pointer, which serves
 * as a key for removal, and has an id for removing it alone. Posting is synchronous, so the logs
 * and counters can be read right after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/NotificationCenter.h"

namespace {

using qe::NotificationCenter;

TEST(NotificationCenter, PostCallsObserversOfTheNameInOrderWithTheObject) {
    NotificationCenter centre;
    int a = 0, b = 0;
    std::vector<std::string> log;
    int payload = 5;
    centre.addObserver(&a, "gamesInfoRefresh", [&](void* o) { log.push_back("a" + std::to_string(*static_cast<int*>(o))); });
    centre.addObserver(&b, "gamesInfoRefresh", [&](void* o) { log.push_back("b" + std::to_string(*static_cast<int*>(o))); });
    centre.addObserver(&b, "other", [&](void*) { log.push_back("other"); });
    centre.post("gamesInfoRefresh", &payload);
    EXPECT_EQ(log, (std::vector<std::string>{"a5", "b5"}));

    // Drops both of b's registrations, under either name, which leaves one in the centre.
    centre.removeAllObservers(&b);
    log.clear();
    centre.post("gamesInfoRefresh", &payload);
    centre.post("other");
    EXPECT_EQ(log, (std::vector<std::string>{"a5"}));
    EXPECT_EQ(centre.observerCount(), 1u);
}

TEST(NotificationCenter, RemovalDuringAPostIsSafe) {
    NotificationCenter centre;
    int self = 0, victim = 0, last = 0;
    std::vector<std::string> log;
    centre.addObserver(&self, "n", [&](void*) {
        log.push_back("self");
        // The lambda goes on using its captures after this line, so the centre must keep the
        // running callback alive although it is no longer registered.
        centre.removeObserver(&self, "n");  // removes the running observer itself
        centre.removeAllObservers(&victim);
        centre.addObserver(&last, "n", [&](void*) { log.push_back("late"); });
    });
    centre.addObserver(&victim, "n", [&](void*) { log.push_back("victim"); });
    centre.addObserver(&last, "n", [&](void*) { log.push_back("last"); });
    centre.post("n");
    // The victim is skipped although it was registered when the post began, and "late", added
    // during the post, waits for the next one.
    EXPECT_EQ(log, (std::vector<std::string>{"self", "last"}));
    log.clear();
    centre.post("n");
    EXPECT_EQ(log, (std::vector<std::string>{"last", "late"}));
}

TEST(NotificationCenter, ObserverServedOnceRemovesItselfById) {
    NotificationCenter centre;
    int calls = 0;
    // Declared before the call because the lambda captures it by reference; it holds the real id
    // by the time of the first post.
    NotificationCenter::ObserverId id = 0;
    id = centre.addObserver(&centre, "0", [&](void*) {
        ++calls;
        centre.removeObserver(id);
    });
    centre.post("0");
    centre.post("0");
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(centre.hasObserver(&centre, "0"));
}

TEST(NotificationCenter, PrivateCentreIsSeparateFromTheShared) {
    NotificationCenter images;
    int shared = 0, own = 0;
    NotificationCenter::shared().addObserver(&shared, "0", [&](void*) { ++shared; });
    images.addObserver(&own, "0", [&](void*) { ++own; });
    images.post("0");
    EXPECT_EQ(own, 1);
    EXPECT_EQ(shared, 0);
    // The shared centre outlives this test, and its callback refers to a local variable, so the
    // registration must be removed before returning.
    NotificationCenter::shared().removeAllObservers(&shared);
}

} // namespace
