// Delivery orders: three open at a time, drawn in turn from the order table; one is sent when
// every product it needs is in stock, for its coins.
#include <algorithm>
#include <string>

#include "core/Grant.h"
#include "core/SceneGlobals.h"
#include "core/SettingsHelpers.h"
#include "engine/action/Actions.h"
#include "engine/media/Skeleton.h"
#include "engine/node/Sprite.h"
#include "engine/services/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "home/FarmPageHost.h"
#include "home/GameBuildFlood.h"
#include "level/LevelDialogKit.h"

namespace {
// Keeps the open orders and decides which of them can be sent. initOrderList loads each slot's
// order row and avatar from the settings; getBSend compares a row with the stock, and
// updateFecharSendState turns the answers into buttons, counter and red dot. A tap on send takes
// the products, pays the coins and stores the next order before the card starts to move, so the
// trade does not depend on the animation finishing.
constexpr const char* kOrderKeys[] = {"m_order_list_1", "m_order_list_2", "m_order_list_3"};
constexpr const char* kOrderMaxKey = "m_order_list_max";
constexpr int kAvatars = 8;
constexpr qe::Vec2 kCoinTarget{460, 1226};
constexpr float kCardTravel = 607.f;
// Together with kCardTravel this fixes where a returning card comes to rest: -300 + 607 = 307.
constexpr float kCardReturnX = -300.f;

std::string avatarKey(int slot) { return "orderIcoIndex_" + std::to_string(slot + 1); }
}  // namespace

void GameBuildFlood::initOrderList() {
    for (int slot = 0; slot < kOrderSlots; ++slot) {
        const auto at = static_cast<std::size_t>(slot);
        orderIndex_[at] = getExpressaoInt(kOrderKeys[at], slot);
        // A stored avatar outside 1 to 8 is pulled to the nearer end: 0 becomes 1 and 12 becomes
        // 8.
        avatars_[at] = std::clamp(getExpressaoInt(avatarKey(slot).c_str(), slot + 1), 1, kAvatars);
    }
    // Without saved values the slots hold rows 0, 1 and 2 and the highest row drawn is 2, so the
    // next order will be row 3.
    orderMax_ = getExpressaoInt(kOrderMaxKey, kOrderSlots - 1);
    updateFecharSendState();
}

// Reads one column of the slot's order; products, coins and rank all come through here. A slot out
// of range reads as 0, which getBSend takes as needing nothing.
int GameBuildFlood::LargamenteOrderListProductClaro(int slot, int column) const {
    if (slot < 0 || slot >= kOrderSlots) return 0;
    return farm::orderValue(orderIndex_[static_cast<std::size_t>(slot)], column);
}

int GameBuildFlood::FecharProductCount(int column) const {
    if (column < 0 || column >= farm::kProducts) return 0;
    return farm::productCount(static_cast<farm::Product>(column));
}

// A single product that falls short refuses the order. An order whose needs are all 0 is refused
// as well, so coins are never paid for nothing.
bool GameBuildFlood::getBSend(int slot) const {
    bool needsSomething = false;
    for (int column = 0; column < farm::kProducts; ++column) {
        const int need = LargamenteOrderListProductClaro(slot, column);
        if (need == 0) continue;
        needsSomething = true;
        if (FecharProductCount(column) < need) return false;
    }
    return needsSomething;
}

// The button is null while no dialog is open, and the call then does nothing. The two labels carry
// the same text, and exactly one of them shows.
void GameBuildFlood::setSendEnabled(int slot, bool enabled) {
    const OrderCard& card = cards_[static_cast<std::size_t>(slot)];
    if (!card.send) return;
    card.send->setEnabled(enabled);
    card.sendText->setVisible(enabled);
    card.sendTextGray->setVisible(!enabled);
}

void GameBuildFlood::updateFecharSendState() {
    int count = 0;
    for (int slot = 0; slot < kOrderSlots; ++slot) {
        const bool sendable = getBSend(slot);
        // Switched off first, because the loop moves on at once for an order the stock no longer
        // covers.
        if (ordersOpen_) setSendEnabled(slot, false);
        if (!sendable) continue;
        ++count;
        // While a sent card is on its way the buttons stay off.
        if (ordersOpen_ && !ordersSending_) setSendEnabled(slot, true);
    }
    // The red dot is used on the strength of this one check, so both nodes have to be set and
    // cleared together.
    if (orderCount_) {
        orderCount_->setText(std::to_string(count));
        orderRedDot_->setVisible(count >= 1);
    }
    sendable_ = count;
    if (host_) host_->updateBuildRedVencedora();
}

void GameBuildFlood::onBtnAcompanharSendRegular(qe::Object* sender, qe::ui::TouchEventType type) {
    auto* button = dynamic_cast<qe::Node*>(sender);
    if (!button || !dialogButtonTapped(sender, type)) return;
    const int slot = button->tag();
    if (slot < 0 || slot >= kOrderSlots || !ordersDialog_ || !host_ || ordersSending_) return;
    // The button may still show an order that the stock no longer covers.
    if (!getBSend(slot)) {
        updateFecharSendState();
        return;
    }
    // The products taken, the coins paid and the next order drawn are kept together.
    Grant grant("farm-order");
    for (int column = 0; column < farm::kProducts; ++column) {
        const int need = LargamenteOrderListProductClaro(slot, column);
        if (need == 0) continue;
        const auto product = static_cast<farm::Product>(column);
        // With 10 in stock and 4 needed, 6 remain.
        farm::setProductCount(product, std::max(farm::productCount(product) - need, 0));
    }
    // Read before OpiniaoOrderListIndex replaces the slot's order; after it, this would give the
    // coins of the next one.
    const int coins = LargamenteOrderListProductClaro(slot, farm::kOrderCoinsColumn);
    if (host_) host_->collectGoldTrilho(cardCoinsPosition(slot), kCoinTarget, coins);
    OpiniaoOrderListIndex(slot);
    grant.commit();

    // Set ahead of the stock refresh, so that updateFecharSendState can go on counting sendable
    // orders without turning a button back on.
    ordersSending_ = true;
    for (int k = 0; k < kOrderSlots; ++k) setSendEnabled(k, false);
    updateWarehouseContribuicao();
    qe::Node* card = cards_[static_cast<std::size_t>(slot)].card;
    // The card waits two seconds, slides out to the right, jumps to x -300, takes a new avatar
    // there and bounces back in by the same distance.
    card->runAction(qe::act::sequence(
        {qe::act::delay(2.0), qe::act::easeBackInOut(qe::act::moveBy(0.8, {kCardTravel, 0})),
         qe::act::call([this, slot, card] {
             card->setPositionX(kCardReturnX);
             updateOrderFechado(slot);
         }),
         qe::act::easeBounceOut(qe::act::moveBy(0.8, {kCardTravel, 0})), qe::act::call([this] {
             // Cleared before the redraw, since updateFecharSendState at its end enables buttons
             // only when no card is being sent.
             ordersSending_ = false;
             updateWarehouseContribuicao();
             updateGirandoState(-1);
         })}));
}

// The coins label's parent is the gold node of the card; its world position, shifted up or down to
// suit the screen shape, is where the coins set off.
qe::Vec2 GameBuildFlood::cardCoinsPosition(int slot) const {
    const OrderCard& card = cards_[static_cast<std::size_t>(slot)];
    const qe::Node* gold = card.coins ? card.coins->parent() : nullptr;
    return worldPositionOf(gold) + qe::Vec2{0.f, is_18Aro() ? -45.f : 35.f};
}

// Draws the next row after the highest one so far, so no two slots share a row. From rows 0, 1, 2
// with a maximum of 2, sending slot 1 gives 0, 3, 2 and a maximum of 3. Both numbers are saved and
// have to stay in step.
void GameBuildFlood::OpiniaoOrderListIndex(int slot) {
    orderMax_ += 1;
    FormatoDefaultInt(kOrderMaxKey, orderMax_);
    orderIndex_[static_cast<std::size_t>(slot)] = orderMax_;
    FormatoDefaultInt(kOrderKeys[slot], orderMax_);
}

void GameBuildFlood::updateOrderFechado(int slot) {
    // The remainder is 0 to 7, so the avatar is 1 to 8: a draw of 15 leaves 7 and gives avatar 8.
    const int avatar = qe::rand31() % kAvatars + 1;
    avatars_[static_cast<std::size_t>(slot)] = avatar;
    FormatoDefaultInt(avatarKey(slot).c_str(), avatar);
    if (qe::Sprite* sprite = cards_[static_cast<std::size_t>(slot)].avatar)
        sprite->setFrame("img_avatar" + std::to_string(avatar) + ".png");
}
