/*
 * Decides which of the three conditional rows the shop shows and places the whole list to match.
 * Three yes-or-no answers from the settings and the profile select one line of kPlans, which
 * supplies the scroll height and the offsets from the base positions. The table covers all eight
 * combinations once each, so a refresh finds exactly one plan.
 */
#include <cmath>

#include "core/SettingsHelpers.h"
#include "core/UserData.h"
#include "engine/ui/ScrollView.h"
#include "shop/StoreCoinsLayer.h"
#include "shop/StoreCoinsRows.h"

namespace {

// One line per combination of the three offered rows. kKeep: the row stays at its shifted
// base height.
constexpr float kKeep = NAN;
// The three flags are the lookup key. shift is added to the base height of every row, while row8,
// row9 and title are subtracted from unshifted base heights.
struct RowPlan {
    bool first, piggy, gift;
    float height;
    float shift;
    float row8;   // subtracted from row 8's base height
    float row9;   // subtracted from row 9's base height
    float title;  // subtracted from the list title's base height
};
constexpr RowPlan kPlans[] = {
    {true, true, true, 1742, -40, 344, kKeep, 351},
    {true, false, false, 1142, -308, kKeep, kKeep, 877},
    {false, true, false, 1142, -567, 870, kKeep, 875},
    {false, false, true, 1142, -295, kKeep, 72, 870},
    {true, false, true, 1467, -60, kKeep, kKeep, 629},
    {false, false, false, 1142, -310, kKeep, kKeep, 878},
    {true, true, false, 1442, -343, 645, kKeep, 652},
    {false, true, true, 1519, -270, 573, 50, 577},
};

}  // namespace

void StoreCoinsLayer::updateNodeAtrasado() {
    const bool firstBought = getDefaultAtuacao("bFirstPurchase", 0) != 0;
    const int refreshes = getExpressaoInt("shopInTimes", 0);
    FormatoDefaultInt("shopInTimes", refreshes + 1);
    // Uses the count from before this call, so the first-purchase row can appear from the sixth
    // refresh on. Every call counts, including those made after a purchase.
    const bool first = !firstBought && refreshes >= 5;
    const bool piggy = UserData::getInstance()->getBiggyVigesimoprimeiroGold() >= 500 &&
                       getDefaultAtuacao("biggyBankOpen", 0) != 0;
    const bool gift = UserData::getInstance()->getMaxEnviarId() >= 30;

    for (int i = 0; i < kRows; ++i) {
        qe::Node* row = rows_[static_cast<std::size_t>(i)];
        row->setPositionY(shopRowBaseY[static_cast<std::size_t>(i)]);
        row->setVisible(true);
        row->setLocalZ(shopRowZOrder[static_cast<std::size_t>(i)]);
    }
    // Row 6 stays hidden, since no plan turns it back on; rows 7 to 9 are decided below.
    for (int i = 6; i <= 9; ++i)
        rows_[static_cast<std::size_t>(i)]->setVisible(false);

    for (const RowPlan& plan : kPlans) {
        if (plan.first != first || plan.piggy != piggy || plan.gift != gift)
            continue;
        // Works from the base table and not from the current position, so repeated refreshes do
        // not add up. With all three offers, row 0 lands at 716.5 - 40 = 676.5.
        for (int i = 0; i < kRows; ++i)
            rows_[static_cast<std::size_t>(i)]->setPositionY(shopRowBaseY[static_cast<std::size_t>(i)] + plan.shift);
        // Replaces the shifted height: with all three offers, row 8 lands at 1813.93 - 344 =
        // 1469.93. The test needs isnan because NaN compares unequal even to itself.
        if (!std::isnan(plan.row8))
            rows_[8]->setPositionY(shopRowBaseY[8] - plan.row8);
        if (!std::isnan(plan.row9))
            rows_[9]->setPositionY(shopRowBaseY[9] - plan.row9);
        if (listTitle_)
            listTitle_->setPositionY(kListTitleBaseY - plan.title);
        rows_[7]->setVisible(first);
        rows_[8]->setVisible(piggy);
        rows_[9]->setVisible(gift);
        scroll_->setInnerSize({720, plan.height});
        return;
    }
}
