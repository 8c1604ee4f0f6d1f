#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "board/BankLayerWalnut.h"
#include "board/BoardRandom.h"
#include "core/FrameHelpers.h"
#include "engine/node/Sprite.h"

// What an opened gift bag turns into, by level index and bag kind (66..69). Options are
// separated by '/' and equally likely unless one carries a weight ("c*4": four shares).
// 6..9 lanterns; c a lantern charge of a charged colour (cr, cb, cy of red, blue, yellow);
// m extra moves of a board colour; empty: the bag gives nothing.

namespace {

struct GiftRow {
    int level;
    const char* bags[4];
};

constexpr GiftRow kGiftBagRewards[] = {
    {230, {"6", "", "", ""}},
    {231, {"", "", "c", ""}},
    {232, {"7/8", "m", "m", "m"}},
    {233, {"6/7/8/9", "c", "c", "c"}},
    {234, {"9", "6", "6", "6"}},
    {235, {"c*4/6/7/8/9", "", "", ""}},
    {236, {"c", "", "", ""}},
    {237, {"c", "", "", ""}},
    {238, {"c", "m", "c", "c"}},
    {239, {"6/7/8/9", "", "", ""}},
    {252, {"6/7", "", "", ""}},
    {255, {"", "7/m", "", ""}},
    {283, {"c", "", "", ""}},
    {298, {"cr/6", "m", "cy/m", "m"}},
    {299, {"c*4/6/7/8/9", "c*4/6/7/8/9", "cb", "c*4/6/7/8/9"}},
    {308, {"6", "c", "c", "c"}},
    {310, {"c/m", "6/7", "6/7", "6/7"}},
    {321, {"c/9", "c/9", "c/9", ""}},
    {342, {"6/7/8/9", "8/9", "6/7/9", ""}},
    {359, {"", "6/9", "6/9", ""}},
    {369, {"7", "6/9", "", "6/7"}},
    {380, {"c*2/8/9", "8/9", "8", "c/9"}},
    {386, {"c/9", "8/9", "c/9", ""}},
    {394, {"6/8/9", "6/8/9", "6/9", ""}},
    {419, {"6/9", "c", "6/7/9", ""}},
    {425, {"", "6/8/9", "6/7", "6/8"}},
    {430, {"c/6/m", "9/m", "7/m", "c/6/m"}},
    {447, {"6/7/8", "6/7/8", "6/7/8", ""}},
    {451, {"6/7/8", "6/8", "", ""}},
    {477, {"6/7", "6/8", "9", ""}},
    {498, {"6/7", "c/6", "c/6", "6/7"}},
    {501, {"6/9", "", "", ""}},
    {510, {"6/8", "6/8", "6/9", "6/9"}},
    {520, {"6/8", "6/8", "", ""}},
    {546, {"6/8", "6/7/8", "6/9", ""}},
    {550, {"6/8", "", "", ""}},
    {554, {"6/9", "6", "6/8", ""}},
    {559, {"7", "6", "6/7", ""}},
    {565, {"6/7/8", "6/7/9", "6/7/9", ""}},
    {575, {"6/7/9", "6/9", "6/8/9", ""}},
    {581, {"6/9", "c", "9", ""}},
    {592, {"6/7/8/9", "6/7/9", "6/7", ""}},
    {597, {"6/8", "7/8", "6/7", ""}},
    {598, {"6/7/8", "6/7/8", "6/8", ""}},
    {602, {"6/9", "6/7", "", ""}},
    {610, {"6/9", "c*2/6/9", "6/9", "c*2/6/9"}},
    {639, {"7/8/9", "6/8", "6/8/9", "7/9"}},
    {645, {"6/7/8", "", "", "6/9"}},
    {647, {"6/7", "6/9", "6/8", ""}},
    {659, {"6/8/9", "6/8", "6/7", "6/9"}},
    {668, {"6/9", "7", "6/8", "6/8/9"}},
    {675, {"6/7/8/9", "6/7/9", "6/7", "6/8"}},
    {678, {"6/7/8", "6/7/8", "", ""}},
    {682, {"7", "6/8", "6/9", "8/9"}},
    {683, {"6/8", "6/9", "9", "6/7"}},
    {706, {"c", "c/6", "c/6", "c"}},
    {726, {"7/8", "7", "6", "7/9"}},
    {736, {"6/7", "8/9", "6/9", "6/8"}},
    {773, {"6/9", "7/8/9", "6/7", "7/9"}},
    {788, {"8", "7", "6/9", "9"}},
    {803, {"6/8", "6/8", "", ""}},
    {808, {"c/9/m", "c/9/m", "c/9/m", "c/9/m"}},
    {812, {"6/7/9", "6/9", "9", ""}},
    {818, {"6/8/9", "6/7/8", "6/9", "8/9"}},
};

struct Option {
    std::string_view token;
    int weight;
};

std::vector<Option> options(std::string_view cell) {
    std::vector<Option> out;
    while (!cell.empty()) {
        const size_t cut = cell.find('/');
        std::string_view part = cell.substr(0, cut);
        int weight = 1;
        if (const size_t star = part.find('*'); star != std::string_view::npos) {
            weight = std::atoi(std::string(part.substr(star + 1)).c_str());
            part = part.substr(0, star);
        }
        out.push_back({part, weight});
        if (cut == std::string_view::npos) break;
        cell.remove_prefix(cut + 1);
    }
    return out;
}

}  // namespace

std::string_view BankLayerWalnut::giftBagReward(int level, BubbleType bag) {
    if (bag < BUBBLE_GIFT_BAG || bag > BUBBLE_GIFT_BAG_LAST) return {};
    for (const GiftRow& row : kGiftBagRewards) {
        if (row.level != level) continue;
        const std::vector<Option> opts = options(row.bags[bag - BUBBLE_GIFT_BAG]);
        int total = 0;
        for (const Option& o : opts) total += o.weight;
        if (total <= 0) return {};
        int draw = board_random::below(total);
        for (const Option& o : opts) {
            if (draw < o.weight) return o.token;
            draw -= o.weight;
        }
    }
    return {};
}

void BankLayerWalnut::giftAfricaBubbleChangeToOtherGordura(BlackboardBlack* bag) {
    if (bag == nullptr) return;
    const std::string_view r = giftBagReward(attempt.level, bag->getType());
    if (r.empty()) return;
    if (r.size() == 1 && r[0] >= '6' && r[0] <= '9') {
        changeBubbleEncenacaoTypeTb(bag, r[0] - '0');
    } else if (r == "m") {
        const int n = std::clamp(attempt.boardTypeCount, 0, 6);
        // Without a board colour there is nothing to carry the moves.
        if (n > 0) changeBubbleToTypeMinutoTumulo(bag, attempt.boardColours[board_random::below(n)]);
    } else {
        const BubbleType colour = r == "cr" ? 2 : r == "cb" ? 1 : r == "cy" ? 3 : getGiftBagCorderosaBubbleVento();
        // A level without a charged colour has no lantern to charge: the bag stays as it is.
        if (colour != 0) changeBubbleClassificarCompartilharFill(bag, colour);
    }
}

BubbleType BankLayerWalnut::getGiftBagCorderosaBubbleVento() {
    static constexpr BubbleType kColours[4] = {2, 1, 4, 3};  // red, blue, green, yellow
    BubbleType charged[4];
    int n = 0;
    for (int i = 0; i < 4; ++i)
        if (attempt.bombFill[i] > 0.f) charged[n++] = kColours[i];
    return n == 0 ? 0 : charged[board_random::below(n)];
}

void BankLayerWalnut::changeBubbleEncenacaoTypeTb(BlackboardBlack* b, BubbleType t) {
    b->setType(t);
    b->setFrame(BlackboardBlack::EmbreveStringByType(t));
    if (qe::Action* a = BlackboardBlack::GetActionByPoucosaudavel(t)) b->runAction(a);
}

namespace {

void addMarker(BlackboardBlack* b, const char* frame, BubbleType sub) {
    if (qe::Node* old = b->childByTag(sub)) old->removeFromParent();
    const qe::Size s = b->contentSize();
    qe::Sprite* marker = JornalChildByReclamarPoint(b, frame, {s.width / 2, s.height / 2});
    marker->setTag(sub);
    marker->setLocalZ(1);
    b->setSubType(sub);
}

}  // namespace

void BankLayerWalnut::changeBubbleClassificarCompartilharFill(BlackboardBlack* b, BubbleType colour) {
    b->setType(colour);
    b->setFrame(BlackboardBlack::EmbreveStringByType(colour));
    addMarker(b, "bubble_sub_tool.png", BUBBLE_SUB_TOOL);
}

void BankLayerWalnut::changeBubbleToTypeMinutoTumulo(BlackboardBlack* b, BubbleType colour) {
    b->setType(colour);
    b->setFrame(BlackboardBlack::EmbreveStringByType(colour));
    addMarker(b, "addRemainingCount.png", BUBBLE_SUB_ADD_MOVES);
}
