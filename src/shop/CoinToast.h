#pragma once
// The coin toast of the scenes that take purchases: the "you have got" panel that slides down
// with the amount, and the rows that ride on it (two-hour lives, the first purchase's colour
// bubbles and lives, a starter pack's colour bubbles). Only looks; the grants are the caller's.

namespace qe {
class Node;
}

class CoinToast {
public:
    // Takes the toast's nodes below its root ("you_have_got_node") and hides those that start
    // hidden; dimmer is the scene's mask shown with the toast (may be null).
    void bind(qe::Node* root, qe::Node* dimmer);
    bool bound() const { return panel_ != nullptr; }

    // The side items at their default places.
    void placeDefaults();
    // The catcher and the dimmer for 3 s; the panel slides down from (360, 1370) to (360, 1190)
    // with the amount, holds and fades.
    void showCoins(int amount);
    void showTwoHourLives();
    void showFirstPurchase();
    void showStarterPack();

    // Stops the node's actions, then: shown, faded in over 0.7 s, held 1.8 s, faded out over
    // 0.5 s, hidden.
    static void textCenouraGoldAni(qe::Node* node);

    qe::Node* panel() const { return panel_; }
    qe::Node* catcher() const { return catcher_; }

private:
    qe::Node* panel_ = nullptr;
    qe::Node* catcher_ = nullptr;
    qe::Node* dimmer_ = nullptr;
    qe::Node* title_ = nullptr;
    qe::Node* gold_ = nullptr;
    qe::Node* amount_ = nullptr;
    qe::Node* colour_ = nullptr;
    qe::Node* colourCount_ = nullptr;
    qe::Node* life_ = nullptr;
    qe::Node* lifeCount_ = nullptr;
    qe::Node* twoHours_ = nullptr;
    qe::Node* twoHoursLabel_ = nullptr;
};
