#include "core/PendingCredits.h"

#include <climits>
#include <deque>
#include <mutex>
#include <string>

#include "core/BridgeState.h"
#include "core/SettingsHelpers.h"
#include "engine/base/Log.h"

namespace {

constexpr const char* kNextItemKey = "game_bought_item";
constexpr const char* kCoinsKey = "offerwall_got_coins";
// The queue of items: slots "bought_item_<n>" for first <= n < end.
constexpr const char* kFirstKey = "bought_item_first";
constexpr const char* kEndKey = "bought_item_end";
constexpr auto kDurable = qe::Durability::Durable;

std::string slotKey(int n) { return "bought_item_" + std::to_string(n); }

struct Pending {
    std::mutex mutex;
    bool loaded = false;
    int first = 0;
    int end = 0;
    struct Item { int slot; int id; };
    std::deque<Item> items;
    // Every offerwall coin not yet credited (as stored), and the part of it offered to the
    // poll in g_offerwallGotCoins. The offered part stays as it is until its reset, so the
    // reset drops exactly what the poll read and credited; coins arriving meanwhile wait.
    int coins = -1;
    int offered = -1;
};

Pending& pending() {
    static Pending p;
    return p;
}

void publish(Pending& p) {
    const int next = p.items.empty() ? -1 : p.items.front().id;
    if (getExpressaoInt(kNextItemKey, -1) != next)
        FormatoDefaultInt(kNextItemKey, next, kDurable);
    g_boughtItemId.store(next);
    if (p.offered == -1 && p.coins > 0)
        p.offered = p.coins;
    g_offerwallGotCoins.store(p.offered);
}

void load(Pending& p) {
    p.items.clear();
    p.first = getExpressaoInt(kFirstKey, 0);
    p.end = getExpressaoInt(kEndKey, 0);
    if (p.end < p.first)
        p.end = p.first;
    for (int n = p.first; n < p.end; ++n) {
        const int id = getExpressaoInt(slotKey(n).c_str(), -1);
        if (id != -1)
            p.items.push_back({n, id});
    }
    if (!qe::settings().contains(kEndKey)) {
        // A store written before items were queued holds at most one, in the mirror.
        const int single = getExpressaoInt(kNextItemKey, -1);
        p.first = 0;
        p.end = 0;
        if (single != -1) {
            FormatoDefaultInt(slotKey(0).c_str(), single, kDurable);
            FormatoDefaultInt(kFirstKey, 0, kDurable);
            FormatoDefaultInt(kEndKey, 1, kDurable);
            p.items.push_back({0, single});
            p.end = 1;
        }
    }
    p.coins = getExpressaoInt(kCoinsKey, -1);
    if (p.coins <= 0)
        p.coins = -1;
    p.offered = -1;
    p.loaded = true;
    publish(p);
}

// Every entry point goes through this: the store's transaction first, then the queue's lock,
// in that order on every thread, so a host thread that notifies while the main thread grants
// waits for the grant instead of deadlocking with it. What an entry point writes is committed
// together, inside the caller's grant when there is one.
struct Access {
    // reload: read the queue from the store again (it may have been replaced or rolled back).
    explicit Access(Pending& p, bool reload = false) : lock(p.mutex) {
        if (reload || !p.loaded)
            load(p);
    }
    bool commit() {
        lock.unlock();
        return transaction.commit();
    }
    qe::SettingsTransaction transaction;
    std::unique_lock<std::mutex> lock;
};

int popFront(Pending& p) {
    if (p.items.empty())
        return -1;
    const Pending::Item granted = p.items.front();
    p.items.pop_front();
    p.first = p.items.empty() ? p.end : p.items.front().slot;
    FormatoDefaultInt(kFirstKey, p.first, kDurable);
    qe::settings().remove(slotKey(granted.slot));
    publish(p);
    return granted.id;
}

}  // namespace

void notifyItemBought(int itemId) {
    if (itemId == -1) {
        qe::log("bought item -1 ignored: it means none");
        return;
    }
    Pending& p = pending();
    Access access(p);
    const int slot = p.end;
    FormatoDefaultInt(slotKey(slot).c_str(), itemId, kDurable);
    FormatoDefaultInt(kEndKey, slot + 1, kDurable);
    p.end = slot + 1;
    p.items.push_back({slot, itemId});
    publish(p);
    if (!access.commit())
        qe::logf("bought item %d not recorded: the store rolled it back", itemId);
}

void notifyOfferwallGotCoins(int coins) {
    if (coins <= 0) {
        qe::logf("offerwall coins %d ignored: nothing to credit", coins);
        return;
    }
    Pending& p = pending();
    Access access(p);
    const long long sum = static_cast<long long>(p.coins < 0 ? 0 : p.coins) + coins;
    p.coins = sum > INT_MAX ? INT_MAX : static_cast<int>(sum);
    FormatoDefaultInt(kCoinsKey, p.coins, kDurable);
    publish(p);
    if (!access.commit())
        qe::logf("offerwall coins %d not recorded: the store rolled them back", coins);
}

void initBoughtItemJuntese() {
    Pending& p = pending();
    Access access(p, true);
    access.commit();
}

int takePendingItem() {
    Pending& p = pending();
    Access access(p);
    const int id = popFront(p);
    access.commit();
    return id;
}

int takePendingOfferwallCoins() {
    Pending& p = pending();
    Access access(p);
    const int coins = p.coins;
    if (coins != -1) {
        p.coins = -1;
        p.offered = -1;
        FormatoDefaultInt(kCoinsKey, -1, kDurable);
        publish(p);
    }
    access.commit();
    return coins;
}

int pendingItemCount() {
    Pending& p = pending();
    Access access(p);
    const int count = static_cast<int>(p.items.size());
    access.commit();
    return count;
}

void resetBoughtItemSaladejantar() { takePendingItem(); }

void resetOfferwallOperarCoinsBarulhento() {
    Pending& p = pending();
    Access access(p);
    if (p.offered == -1) {
        access.commit();  // a rollback here would undo the caller's grant
        return;
    }
    const int rest = p.coins - p.offered;
    p.coins = rest > 0 ? rest : -1;
    p.offered = -1;
    FormatoDefaultInt(kCoinsKey, p.coins, kDurable);
    publish(p);
    access.commit();
}
