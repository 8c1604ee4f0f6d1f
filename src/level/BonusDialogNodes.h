#pragma once
// The nodes of the bought-pack dialog ("hnb_chic_mutex.csb") that the home and level scenes
// both show: the OK button, the title, the panel of a pack's counts and the delete-five gift.

#include <array>

namespace qe {
class Node;
namespace ui {
class Button;
class Label;
}  // namespace ui
}  // namespace qe

struct BonusDialogNodes {
    qe::Node* root = nullptr;
    qe::ui::Button* ok = nullptr;
    qe::ui::Label* okText = nullptr;
    qe::ui::Label* purchase = nullptr;
    qe::Node* menu = nullptr;
    qe::Node* imgGold = nullptr;
    qe::Node* imgLife = nullptr;
    qe::Node* menu7 = nullptr;
    std::array<qe::ui::Label*, 7> nums{};
};

// Takes the nodes below root (kept alive by it when they are missing), puts the OK caption
// (text 11, 1.2 times its scale) and the title (text 212), and hides both panels.
void bindBonusDialogNodes(BonusDialogNodes& d, qe::Node* root);
