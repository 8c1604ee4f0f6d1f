#pragma once
// The home scene as the owner of the piggy-bank and rating dialogs of src/level.

#include "level/PiggyBankOwner.h"
#include "level/RatingDialogOwner.h"

class TopicMapWaikikiLayer;

class HomePiggyBankOwner final : public PiggyBankOwner {
public:
    explicit HomePiggyBankOwner(TopicMapWaikikiLayer* home) : home_(home) {}
    // The process's piggy-bank dialogs forget a home that goes.
    ~HomePiggyBankOwner() override;
    HomePiggyBankOwner(const HomePiggyBankOwner&) = delete;
    HomePiggyBankOwner& operator=(const HomePiggyBankOwner&) = delete;

    void onPiggyBankClosed() override;
    void refreshPiggyCoins() override;

private:
    TopicMapWaikikiLayer* home_;
};

class HomeRatingOwner final : public RatingDialogOwner {
public:
    explicit HomeRatingOwner(TopicMapWaikikiLayer* home) : home_(home) {}
    void MacacoEvaluationLayer() override;

private:
    TopicMapWaikikiLayer* home_;
};
