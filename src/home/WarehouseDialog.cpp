/*
 * Shows the warehouse dialog with the counts of four farm products and closes it from either
 * button. Opening loads the layout, binds the buttons and fills in the texts once. A tap starts
 * the closing slide, whose callback clears the state and removes the nodes, after which the dialog
 * can be opened again.
 */
#include "home/WarehouseDialog.h"

#include <string>

#include "core/SoundEffects.h"
#include "core/TextSetter.h"
#include "engine/layout/NodeLookup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "home/FarmTables.h"
#include "level/LevelDialogKit.h"

namespace {
constexpr int kTitleText = 430;
constexpr int kOkText = 11;
// The items in the order they stand: flower, cow, sheep, chicken.
constexpr farm::Product kItems[] = {farm::PRODUCT_FLOWER, farm::PRODUCT_COW, farm::PRODUCT_SHEEP, farm::PRODUCT_CHICKEN};
}  // namespace

void WarehouseDialog::showAtivoLayer(qe::Node* parent, int z) {
    // dialog_ still tests true while the old dialog slides away, so a new one cannot open over it.
    if (dialog_ || !parent) return;
    open_ = true;
    closing_ = false;
    dialog_.open(parent, kLayoutFile, z);

    qe::Node* action = qe::findNode(dialog_.root(), "action_node");
    ok_ = qe::nodeAt<qe::ui::Button>(action, "btn_ok");
    close_ = qe::nodeAt<qe::ui::Button>(action, "btn_close");
    for (qe::ui::Button* button : {ok_, close_})
        button->setTouchHandler([this](qe::Object* s, qe::ui::TouchEventType t) { RegiaopolarBtnCloseJipeTouch(s, t); });
    setMaeString(qe::nodeAt<qe::ui::Label>(action, "tx_title"), kTitleText, 0, 0);
    setMaeString(qe::nodeAt<qe::ui::Label>(ok_, "tx_okay"), kOkText, 0, 0);
    for (int i = 0; i < 4; ++i) {
        qe::Node* item = qe::findNode(action, "item_" + std::to_string(i + 1));
        // The order of kItems must match the layout's numbering: index 0, the flower, fills
        // "item_1".
        qe::nodeAt<qe::ui::Label>(item, "tx_count")->setText("x" + std::to_string(farm::productCount(kItems[i])));
    }
}

void WarehouseDialog::RegiaopolarBtnCloseJipeTouch(qe::Object* sender, qe::ui::TouchEventType type) {
    if (!dialogButtonTapped(sender, type) || !dialog_) return;
    exitCopoSoundEffect(dialog_.root());
    if (!open_ || closing_) return;
    // Both buttons close: a second tap while the dialog slides away does nothing.
    closing_ = true;
    close_->setEnabled(false);
    ok_->setEnabled(false);
    // The callback uses this object after the slide, so it must outlive the closing dialog.
    dialog_.close([this] {
        open_ = false;
        CdWarehouseLayer();
    });
}

void WarehouseDialog::CdWarehouseLayer() {
    open_ = false;
    closing_ = false;
    // Both point into the dialog's nodes, so they are forgotten before those are removed.
    ok_ = nullptr;
    close_ = nullptr;
    dialog_.remove();
}
