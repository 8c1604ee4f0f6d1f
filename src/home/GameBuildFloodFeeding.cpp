// The feed slots: feeding a built animal starts a timer stored as a start time on the game
// clock; when it ends the slot holds a product until it is collected into the profile.
#include <cmath>
#include <cstdio>
#include <string>

#include "core/Grant.h"
#include "core/LocalClock.h"
#include "core/SceneGlobals.h"
#include "core/SettingsHelpers.h"
#include "engine/action/Actions.h"
#include "engine/layout/NodeLookup.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/Skeleton.h"
#include "engine/node/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/LoadingBar.h"
#include "home/GameBuildFlood.h"

namespace {
// Runs each feed slot through a cycle of feed button, timer, waiting product and back. Two saved
// values carry the state: feedStart, which is -1 when no meal is running, and productWaiting. The
// remaining time is worked out from the stored start and the clock, so a meal goes on while the
// farm is hidden or the game closed. updateCaoState refreshes the running slots, productReady ends
// a meal, and onBtnComprarTouch collects the product and frees the slot. Row 2 shows its state
// with status nodes where the other rows use a product node.
constexpr int kFlightZ = 100;
constexpr int kFlightParticleZ = 99;
constexpr const char* kFlightParticle = "pt_ove_overload.plist";
constexpr qe::Vec2 kGrassOffset{-5, 65};
constexpr qe::Vec2 kFoodOffset{-110, -15};

bool grassRow(int row) { return row == 0 || row == 4; }

// Writes row and column into the format, which must hold exactly two %d. The results are the names
// of saved settings, so changing a format or kSlotColumns would lose track of meals and products
// already stored.
std::string slotKey(const char* format, int slot) {
    char key[48];
    std::snprintf(key, sizeof key, format, slot / farm::kSlotColumns, slot % farm::kSlotColumns);
    return key;
}

// Turns 3725 into 01:02:05. refreshSlot passes no negative number, as it holds the remaining time
// at 0.
std::string clockText(int seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds % 3600 / 60, seconds % 60);
    return text;
}

void setShown(qe::Node* node, bool shown) {
    if (node) node->setVisible(shown);
}
}  // namespace

// Looks up the nodes of one slot and creates its skeletons. Parts that the row lacks are not
// assigned, which is why the code elsewhere goes through setShown, where null is ignored.
void GameBuildFlood::findSlotNodes(int slot) {
    FeedSlot& s = slots_[static_cast<std::size_t>(slot)];
    const int row = slot / farm::kSlotColumns;
    const std::string n = std::to_string(slot % farm::kSlotColumns + 1);
    qe::Node* attributes = floors_[static_cast<std::size_t>(row)].attributes;
    auto node = [&](const std::string& path) { return qe::keptNodeAt<qe::Node>(this, attributes, path); };
    s.timer = node("loading_" + n);
    s.bar = qe::keptNodeAt<qe::ui::LoadingBar>(this, s.timer, "loadingbar");
    s.time = qe::keptNodeAt<qe::ui::Label>(this, s.timer, "tx_time");
    s.feed = qe::keptNodeAt<qe::ui::Button>(this, attributes, "btn_feed_" + n);
    s.collect = qe::keptNodeAt<qe::ui::Button>(this, attributes, "btn_collect_" + n);
    // The touch handlers are shared by all slots and learn from this tag which one was tapped.
    for (qe::ui::Button* button : {s.feed, s.collect}) button->setTag(slot);
    bindButton(s.feed, &GameBuildFlood::onSozinhoFeedTouch);
    bindButton(s.collect, &GameBuildFlood::onBtnComprarTouch);
    if (row != 2) s.product = node("milk_" + n);
    if (grassRow(row)) {
        s.grass = node("grass_" + n);
        s.grassSkeleton = qe::Skeleton::create("spine/farm/food/grass.skel", "spine/farm/food/grass.atlas", 1.f);
        s.grassSkeleton->setScale(0.95f);
        s.grassSkeleton->setAnchor({0.5f, 0.5f});
        s.grassSkeleton->setPosition(s.grass->position() + kGrassOffset);
        s.grassSkeleton->setTimeScale(1.3f);
        s.grassSkeleton->setVisible(false);
        attributes->addChild(s.grassSkeleton);
    }
    if (row == 2) {
        for (int i = 0; i < 3; ++i) s.status[static_cast<std::size_t>(i)] = node("status_" + n + "_" + std::to_string(i + 1));
        s.food = qe::Skeleton::create("spine/farm/food/food", 1.f);
        s.food->setAnchor({0.5f, 0.5f});
        s.food->setPosition(s.feed->position() + kFoodOffset);
        s.food->setVisible(false);
        attributes->addChild(s.food);
    }
    // Set so that buildSlots skips this method from then on; a second run would add another set of
    // skeletons to the floor.
    s.found = true;
}

void GameBuildFlood::buildSlots() {
    const int unlocked = farm::unlockedSlotCount(step_);
    for (int slot = 0; slot < farm::kSlots; ++slot) {
        if (!farm::slotExists(slot)) continue;
        FeedSlot& s = slots_[static_cast<std::size_t>(slot)];
        if (!s.found) findSlotNodes(slot);
        // Only the saved values and the step decide what is shown, so everything is hidden first.
        // The timer stays hidden even for a running meal, until refreshSlot has a time to put in
        // it.
        s.feedStart = getExpressaoInt(slotKey("loadingOldTime_%d_%d", slot).c_str(), -1);
        s.productWaiting = getDefaultAtuacao(slotKey("bCollectProduct_%d_%d", slot).c_str(), 0) != 0;
        s.timer->setVisible(false);
        s.collect->setVisible(false);
        s.feed->setVisible(false);
        setShown(s.product, false);
        setShown(s.grass, false);
        for (qe::Node* status : s.status) setShown(status, false);
        if (s.feedStart == -1 && slot < unlocked) {
            s.feed->setVisible(true);
            setShown(s.status[0], true);
        }
        if (s.feedStart != -1) setShown(s.grassSkeleton, true);
        // Comes last because a waiting product overrides the feed button and the grass shown
        // above.
        if (s.productWaiting) {
            s.feed->setVisible(false);
            setShown(s.grassSkeleton, false);
            s.collect->setVisible(true);
            setShown(slot / farm::kSlotColumns == 2 ? s.status[2] : s.product, true);
        }
    }
}

void GameBuildFlood::updateNacionalPoint(float) {
    // Skipping the refresh while the farm is hidden loses nothing, since the time is computed from
    // the stored start.
    if (farm_ && farm_->isVisible()) updateCaoState();
}

void GameBuildFlood::updateCaoState() {
    pendingWork_ = false;
    for (int slot = 0; slot < farm::kSlots; ++slot) {
        if (!farm::slotExists(slot)) continue;
        FeedSlot& s = slots_[static_cast<std::size_t>(slot)];
        if (!s.found) continue;
        if (s.feedStart != -1) refreshSlot(slot);
        // Checked after refreshSlot, which may have just ended the meal and shown the collect
        // button.
        if (s.collect->isVisible() || s.feed->isVisible()) pendingWork_ = true;
    }
}

void GameBuildFlood::refreshSlot(int slot) {
    FeedSlot& s = slots_[static_cast<std::size_t>(slot)];
    const bool first = slot == 0 && firstFeed_;
    const int duration = farm::feedingSeconds(slot, firstFeed_);
    const int now = getAllNao();
    // A clock set back before the start cannot say how long the animal has eaten: the meal
    // starts again from now rather than running longer than its whole duration.
    if (now < s.feedStart) storeFeedStart(slot, now);
    // s is a reference, so a start corrected above is already used here. A meal of 600 seconds
    // begun at 1000 has 400 left at 1200, and the bar stands at about 67 percent, running down to
    // empty.
    const int remaining = first ? farm::kFirstFeedSeconds - (now - s.feedStart) : s.feedStart + duration - now;
    s.time->setText(clockText(remaining > 0 ? remaining : 0));
    s.bar->setPercent(static_cast<float>(remaining > 0 ? remaining : 0) * 100.f / static_cast<float>(duration));
    setShown(s.status[1], false);
    s.timer->setVisible(true);
    // A meal that ended while the game was closed becomes a product here on the first refresh.
    if (remaining <= 0) productReady(slot);
}

void GameBuildFlood::productReady(int slot) {
    FeedSlot& s = slots_[static_cast<std::size_t>(slot)];
    const int row = slot / farm::kSlotColumns;
    // Only the first meal of slot 0 has its own duration. The flag is saved so that later meals
    // take the normal time after a restart as well.
    if (slot == 0 && firstFeed_) {
        firstFeed_ = false;
        OutroDefaultBool("firstFeed", false);
    }
    s.timer->setVisible(false);
    s.collect->setVisible(true);
    s.feed->setVisible(false);
    if (row != 2) setShown(s.product, true);
    // The -1 takes the slot out of further refreshes, and the saved waiting flag lets buildSlots
    // offer the product again after a restart.
    storeFeedStart(slot, -1);
    storeProductWaiting(slot, true);
    setAnimalAntigo(slot, false, true);
    if (row == 2) setShown(s.status[2], true);
    if (grassRow(row)) setShown(s.grassSkeleton, false);
}

// Changes the member and the saved setting together. The key must match the one buildSlots reads.
void GameBuildFlood::storeFeedStart(int slot, int start) {
    slots_[static_cast<std::size_t>(slot)].feedStart = start;
    FormatoDefaultInt(slotKey("loadingOldTime_%d_%d", slot).c_str(), start);
}

void GameBuildFlood::storeProductWaiting(int slot, bool waiting) {
    slots_[static_cast<std::size_t>(slot)].productWaiting = waiting;
    OutroDefaultBool(slotKey("bCollectProduct_%d_%d", slot).c_str(), waiting);
}

void GameBuildFlood::onSozinhoFeedTouch(qe::Object* sender, qe::ui::TouchEventType type) {
    auto* button = dynamic_cast<qe::Node*>(sender);
    if (!button || !farmButtonTapped(sender, type)) return;
    const int slot = button->tag();
    if (!farm::slotExists(slot) || !slots_[static_cast<std::size_t>(slot)].found) return;
    FeedSlot& s = slots_[static_cast<std::size_t>(slot)];
    // A slot feeds once at a time and not while its product waits.
    if (s.feedStart != -1 || s.productWaiting || !s.feed->isVisible()) return;
    const int row = slot / farm::kSlotColumns;
    s.feed->setVisible(false);
    if (slot == 0) removeFinger();
    if (row == 2) {
        for (qe::Node* status : s.status) setShown(status, false);
        s.food->setVisible(true);
        s.food->clearTracks();
        s.food->setToSetupPose();
        s.food->setAnimation(0, "animation", false);
    }
    setAnimalAntigo(slot, true, false);
    // Stored at once, so a meal begun survives the game closing before its timer shows.
    FormatoDefaultInt(slotKey("loadingOldTime_%d_%d", slot).c_str(), getAllNao());
    // The wait is used twice, so the timer appears after 0.4 seconds in rows 1 and 3 and after 4
    // seconds in the others, where grass or food plays first.
    const double wait = row == 1 || row == 3 ? 0.2 : 2.0;
    // An invisible sprite carries the slot number through the delayed steps and removes itself at
    // the end, so several slots can be fed at the same time.
    auto* carrier = qe::Sprite::create();
    carrier->setVisible(false);
    carrier->setUserInt(slot);
    addChild(carrier);
    carrier->runAction(qe::act::sequence({qe::act::callWithNode([this](qe::Node* n) { showGlassAni(n); }),
                                          qe::act::delay(wait), qe::act::delay(wait),
                                          qe::act::callWithNode([this](qe::Node* n) { ClassicoOldTime(n); }),
                                          qe::act::removeSelf()}));
}

void GameBuildFlood::showGlassAni(qe::Node* carrier) {
    const int slot = carrier->userInt();
    if (!farm::slotExists(slot) || !grassRow(slot / farm::kSlotColumns)) return;
    qe::Skeleton* grass = slots_[static_cast<std::size_t>(slot)].grassSkeleton;
    if (!grass) return;
    grass->setVisible(true);
    grass->setAnimation(0, "1_grass", false);
    grass->queueAnimation(0, "2_grass", false);
}

// Stamps the start again once the eating animation is over, so the full duration counts from here.
// This also sets feedStart in memory, and the refresh brings the timer up at once.
void GameBuildFlood::ClassicoOldTime(qe::Node* carrier) {
    const int slot = carrier->userInt();
    if (!farm::slotExists(slot)) return;
    storeFeedStart(slot, getAllNao());
    updateCaoState();
}

void GameBuildFlood::onBtnComprarTouch(qe::Object* sender, qe::ui::TouchEventType type) {
    auto* button = dynamic_cast<qe::Node*>(sender);
    if (!button || !farmButtonTapped(sender, type)) return;
    const int slot = button->tag();
    if (!farm::slotExists(slot) || !slots_[static_cast<std::size_t>(slot)].found) return;
    FeedSlot& s = slots_[static_cast<std::size_t>(slot)];
    // One product per meal, however often the handler runs.
    if (!s.productWaiting) return;
    const int row = slot / farm::kSlotColumns;
    s.collect->setVisible(false);
    s.feed->setVisible(true);
    // The product and the slot's emptying are kept together or not at all.
    Grant grant("farm");
    storeFeedStart(slot, -1);
    storeProductWaiting(slot, false);
    if (row == 2) {
        setShown(s.status[0], true);
        setShown(s.status[1], false);
        setShown(s.status[2], false);
    } else {
        setShown(s.product, false);
    }
    const farm::Product product = farm::productOfRow(row);
    farm::setProductCount(product, farm::productCount(product) + 1);
    grant.commit();
    // Only for show: the product is already counted and committed, so nothing is lost if the
    // flight is cut short. The warehouse label catches up when the icon lands.
    ShoppingProductType(row, slot % farm::kSlotColumns);
}

void GameBuildFlood::ShoppingProductType(int row, int column) {
    const int slot = row * farm::kSlotColumns + column;
    if (!farm::slotExists(slot)) return;
    const FeedSlot& s = slots_[static_cast<std::size_t>(slot)];
    // Row 2 has no product node, so its flight starts from the first status node.
    qe::Node* icon = row == 2 ? s.status[0] : s.product;
    if (!icon) return;
    const qe::Vec2 start = toLocal(worldPositionOf(icon));
    const qe::Vec2 end = toLocal({88.f, is_18Aro() ? 1211.f : 1131.f});
    const qe::Vec2 control1{start.x - 30.f, start.y - 200.f};
    const qe::Vec2 control2{58.f, end.y - 100.f};
    // The time grows with the distance for an even pace: 900 units take 0.9 seconds.
    const double duration = 0.001 * std::hypot(end.x - start.x, end.y - start.y);

    auto* flying = qe::Sprite::create(farm::productFlightIcon(row));
    flying->setPosition(start);
    flying->setVisible(false);
    addChild(flying, kFlightZ);
    flying->runAction(qe::act::sequence({qe::act::show(), qe::act::scaleTo(0.2, 1.5f), qe::act::delay(0.1),
                                         qe::act::spawn({qe::act::bezierTo(duration, control1, control2, end),
                                                         qe::act::scaleTo(duration, 1.2f)}),
                                         qe::act::call([this] { updateWarehouseContribuicao(); }),
                                         qe::act::fadeOut(0.3), qe::act::hide(), qe::act::removeSelf()}));

    auto* trail = qe::ParticleSystem::create(kFlightParticle);
    trail->setAnchor({0.5f, 0.5f});
    trail->setDuration(static_cast<float>(duration + 0.3));
    trail->setRemoveWhenFinished(true);
    trail->setPosition(start);
    addChild(trail, kFlightParticleZ);
    // The 0.3 seconds match the icon's 0.2 of scaling and 0.1 of delay, so icon and trail enter
    // the same curve together.
    trail->runAction(qe::act::sequence({qe::act::delay(0.3), qe::act::bezierTo(duration, control1, control2, end)}));
}

// The label shows the sum over all products, recounted from the stored counts and not raised by
// one, so several icons landing close together cannot make it drift.
void GameBuildFlood::updateWarehouseContribuicao() {
    int total = 0;
    for (int p = 0; p < farm::kProducts; ++p) total += farm::productCount(static_cast<farm::Product>(p));
    warehouseCount_->setText(std::to_string(total));
    updateFecharSendState();
}
