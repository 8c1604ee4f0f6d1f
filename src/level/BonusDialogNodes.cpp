/*
 * Fills a BonusDialogNodes by looking nodes up by name, then sets the captions and hides the
 * panels. Lookups below a button or panel start from the pointer found just before, so parents
 * have to be bound ahead of their children.
 */
#include "level/BonusDialogNodes.h"

#include <string>

#include "core/TextSetter.h"
#include "engine/layout/NodeLookup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace {
constexpr int kTextOk = 11;
constexpr int kTextPurchase = 212;
}  // namespace

void bindBonusDialogNodes(BonusDialogNodes& d, qe::Node* root) {
    d.root = root;
    qe::Node* bonus = qe::keptNodeAt<qe::Node>(root, root, "coins_bonus");
    d.ok = qe::keptNodeAt<qe::ui::Button>(root, bonus, "btn_ok");
    d.okText = qe::keptNodeAt<qe::ui::Label>(root, d.ok, "tx_okay");
    d.purchase = qe::keptNodeAt<qe::ui::Label>(root, bonus, "tx_purchase");
    d.menu = qe::keptNodeAt<qe::Node>(root, bonus, "menu_panel");
    d.imgGold = qe::keptNodeAt<qe::Node>(root, d.menu, "img_gold");
    d.imgLife = qe::keptNodeAt<qe::Node>(root, d.menu, "img_life");
    // The array's size sets the names: seven labels, num_0 to num_6.
    for (std::size_t i = 0; i < d.nums.size(); ++i)
        d.nums[i] = qe::keptNodeAt<qe::ui::Label>(root, d.menu, "num_" + std::to_string(i));
    d.menu7 = qe::keptNodeAt<qe::Node>(root, bonus, "menu_panel_7");
    setMaeString(d.okText, kTextOk);
    // Multiplies the present scale, so binding the same nodes twice would give 1.44 times the
    // layout's size.
    d.okText->setScale(d.okText->scaleX() * 1.2f);
    setMaeString(d.purchase, kTextPurchase);
    d.menu->setVisible(false);
    d.menu7->setVisible(false);
}
