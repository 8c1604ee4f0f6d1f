// The orders dialog: a card per open order with its products, owned and needed, its coins and
// its send button. It exists only while open, in the home layer.
#include <string>

#include "core/SoundEffects.h"
#include "core/TextSetter.h"
#include "engine/layout/NodeLookup.h"
#include "engine/node/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "home/FarmPageHost.h"
#include "home/GameBuildFlood.h"
#include "level/LevelDialogKit.h"

namespace {
// Builds the orders dialog from its layout, fills a card for each order slot and takes the dialog
// down again. showMelaoLayer opens it, findOrderCards stores the nodes of the cards in cards_, and
// updateGirandoState then writes stock and order figures into them; that order matters, since the
// refresh uses the stored nodes unchecked. Closing runs from XadrezBtnCloseGrudarTouch to
// removeOrderCritico, which forgets the nodes together with the dialog.
constexpr int kRewardText = 427;
constexpr int kSendText = 428;
constexpr int kTitleText = 429;
constexpr float kAvatarScale = 2.05f;
constexpr qe::Vec2 kAvatarPosition{155, 155};

// Where the product icons of a card stand, by how many products the order needs.
struct IconPlaces {
    float scale;
    qe::Vec2 places[4];
};
// Row n - 1 serves an order that needs n products, so an order may need four at most. The more
// icons, the smaller: scale 1 for one, 0.65 for four.
constexpr IconPlaces kIconPlaces[] = {
    {1.f, {{-26.78f, 21.17f}}},
    {0.8f, {{-70.f, 21.17f}, {14.f, 20.17f}}},
    {0.7f, {{-70.f, 50.94f}, {13.05f, 51.64f}, {-27.52f, -13.92f}}},
    {0.65f, {{-70.52f, 54.29f}, {13.97f, 54.29f}, {-70.52f, -15.92f}, {13.97f, -15.92f}}},
};
}  // namespace

// Does nothing when the dialog is already open or the host has no parent node for it.
void GameBuildFlood::showMelaoLayer() {
    if (ordersDialog_ || !host_ || !host_->farmDialogParent()) return;
    qe::Node* parent = host_->farmDialogParent();
    // Set before the cards are filled: updateFecharSendState, the last step of the refresh below,
    // touches the send buttons only while this is true.
    ordersOpen_ = true;
    ordersSending_ = false;
    ordersDialog_.open(parent, kOrdersFile, kDialogZ);
    findOrderCards();
    updateGirandoState(-1);
    setMaeString(ordersTitle_, kTitleText, 0, 0);
}

void GameBuildFlood::findOrderCards() {
    qe::Node* action = qe::findNode(ordersDialog_.root(), "action_node");
    ordersClose_ = qe::nodeAt<qe::ui::Button>(action, "btn_close");
    bindButton(ordersClose_, &GameBuildFlood::XadrezBtnCloseGrudarTouch);
    ordersTitle_ = qe::nodeAt<qe::ui::Label>(action, "tx_title");
    qe::Node* scroll = qe::findNode(action, "scrollview");
    for (int k = 0; k < kOrderSlots; ++k) {
        OrderCard& c = cards_[static_cast<std::size_t>(k)];
        // Layout names count from 1 and slots from 0, so slot 0 is order_list_1. The card stays
        // hidden until updateGirandoState has given it figures.
        c.card = qe::findNode(scroll, "order_list_" + std::to_string(k + 1));
        c.card->setVisible(false);
        setMaeString(qe::nodeAt<qe::ui::Label>(c.card, "image_reward/tx_reward"), kRewardText, 0, 0);
        c.coins = qe::nodeAt<qe::ui::Label>(c.card, "gold/tx_count");
        c.rank = qe::nodeAt<qe::ui::Label>(c.card, "rank/tx_count");
        c.send = qe::nodeAt<qe::ui::Button>(c.card, "btn_send");
        // The tag carries the slot to onBtnAcompanharSendRegular, the one handler the send buttons
        // share.
        c.send->setTag(k);
        bindButton(c.send, &GameBuildFlood::onBtnAcompanharSendRegular);
        c.sendText = qe::nodeAt<qe::ui::Label>(c.send, "tx_send");
        c.sendTextGray = qe::nodeAt<qe::ui::Label>(c.send, "tx_send_gray");
        setMaeString(c.sendText, kSendText, 0, 0);
        setMaeString(c.sendTextGray, kSendText, 0, 0);
        qe::Node* mask = qe::findNode(c.card, "avatar/marsk");
        c.avatar = qe::Sprite::createWithFrameName("img_avatar" + std::to_string(avatars_[static_cast<std::size_t>(k)]) + ".png");
        c.avatar->setScale(kAvatarScale);
        c.avatar->setPosition(kAvatarPosition);
        mask->addChild(c.avatar);
        for (int j = 0; j < farm::kProducts; ++j) {
            const auto at = static_cast<std::size_t>(j);
            c.products[at] = qe::findNode(c.card, "product_" + std::to_string(j + 1));
            c.products[at]->setVisible(false);
            c.counts[at] = qe::nodeAt<qe::ui::Label>(c.products[at], "tx_count");
            c.marks[at] = qe::findNode(c.products[at], "ok");
        }
    }
}

// Redraws the cards from the current orders and stock. skip names a slot to leave as it is; -1
// matches no slot, so the whole dialog is redrawn.
void GameBuildFlood::updateGirandoState(int skip) {
    if (!ordersDialog_) return;
    for (int k = 0; k < kOrderSlots; ++k) {
        if (k == skip) continue;
        OrderCard& c = cards_[static_cast<std::size_t>(k)];
        c.card->setVisible(true);
        c.coins->setText(std::to_string(LargamenteOrderListProductClaro(k, farm::kOrderCoinsColumn)));
        c.rank->setText(std::to_string(LargamenteOrderListProductClaro(k, farm::kOrderRankColumn)));
        int needed = 0;
        for (int j = 0; j < farm::kProducts; ++j) {
            const auto at = static_cast<std::size_t>(j);
            const int owned = FecharProductCount(j);
            const int need = LargamenteOrderListProductClaro(k, j);
            // With 3 owned and 5 needed the label reads 3/5 and the mark stays hidden; from 5/5 on
            // it shows.
            c.counts[at]->setText(std::to_string(owned) + "/" + std::to_string(need));
            c.marks[at]->setVisible(owned >= need);
            if (need != 0) ++needed;
        }
        // place advances only for needed products, so their icons close up without gaps. If only
        // the first and third are needed, needed is 2 and the second row applies: scale 0.8, the
        // first icon at x -70, the third at x 14.
        int place = 0;
        for (int j = 0; j < farm::kProducts; ++j) {
            qe::Node* icon = c.products[static_cast<std::size_t>(j)];
            // The slot may have held another order before, so each icon loses its old scale and
            // visibility first.
            icon->setScale(1.f);
            icon->setVisible(false);
            if (LargamenteOrderListProductClaro(k, j) == 0 || needed == 0) continue;
            const IconPlaces& layout = kIconPlaces[needed - 1];
            icon->setVisible(true);
            icon->setScale(layout.scale);
            icon->setPosition(layout.places[place++]);
        }
    }
    updateFecharSendState();
}

void GameBuildFlood::XadrezBtnCloseGrudarTouch(qe::Object* sender, qe::ui::TouchEventType type) {
    if (!dialogButtonTapped(sender, type) || !ordersDialog_) return;
    exitCopoSoundEffect(ordersDialog_.root());
    if (!ordersOpen_ || !ordersClose_->isEnabled()) return;
    // Turned off at once, so a second tap while the dialog is closing stops at the check above.
    ordersClose_->setEnabled(false);
    ordersDialog_.close([this] {
        ordersOpen_ = false;
        removeOrderCritico();
    });
}

void GameBuildFlood::removeOrderCritico() {
    ordersOpen_ = false;
    ordersSending_ = false;
    // These nodes belong to the dialog, so the pointers go before it does. setSendEnabled finds a
    // null button in an emptied card and returns.
    cards_ = {};
    ordersClose_ = nullptr;
    ordersTitle_ = nullptr;
    if (!ordersDialog_) return;
    ordersDialog_.remove();
    // A card sent just before the close had already taken its products: the farm's counts
    // follow at once.
    updateWarehouseContribuicao();
}
