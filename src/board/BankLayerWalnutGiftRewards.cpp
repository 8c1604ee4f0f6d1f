/*
 * Draws a weighted reward for a gift bag from its level's row and turns the bag into it in place.
 * The cell's text is split into options, one token is drawn, and the token decides whether the bag
 * becomes another type, a board colour carrying extra moves, or a colour with a tool marker. When
 * no reward can be drawn, the bag is left untouched.
 */
#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "board/BankLayerWalnut.h"
#include "board/BoardRandom.h"
#include "board/LevelRules.h"
#include "core/FrameHelpers.h"
#include "engine/node/Sprite.h"

// An opened gift bag turns into the reward its level's row draws (board/LevelRules.h).

namespace {

struct Option {
    std::string_view token;
    int weight;
};

// "6*3/m/cr*2" gives 6 with weight 3, m with weight 1 and cr with weight 2. A weight that is not a
// number reads as 0, so that option is never drawn. The tokens are views into the cell's text,
// which must outlive them.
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
    if (const levels::GiftBagRewards* row = levels::giftBagRewards(level)) {
        const std::vector<Option> opts = options(row->bags[bag - BUBBLE_GIFT_BAG]);
        int total = 0;
        for (const Option& o : opts) total += o.weight;
        if (total <= 0) return {};
        int draw = board_random::below(total);
        // Each weight is taken off the draw until it falls inside one. With weights 3, 1 and 2, a
        // draw of 4 becomes 1, then 0, and picks the third option.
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
    // The digit is itself the bubble type, so "7" turns the bag into type 7.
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

// Packs the colours with some charge to the front, so the draw is even among them whatever their
// fill. Fills of 0, 0.5, 0 and 0.2 leave blue and yellow. With no charge it returns 0, which the
// caller takes as no colour.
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
    // The sub type doubles as the child tag, so a marker of the same kind is replaced instead of
    // stacked.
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
