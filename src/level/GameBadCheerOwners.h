#pragma once
// What the rating dialog and the piggy-bank result dialog ask of the level scene that opened
// them, each a small object of the scene.

#include "level/PiggyBankOwner.h"
#include "level/RatingDialogOwner.h"

class GameBadCheer;

class LevelRatingOwner : public RatingDialogOwner {
public:
    explicit LevelRatingOwner(GameBadCheer* level) : level_(level) {}
    void MacacoEvaluationLayer() override;

private:
    GameBadCheer* level_;
};

class LevelPiggyOwner : public PiggyBankOwner {
public:
    explicit LevelPiggyOwner(GameBadCheer* level) : level_(level) {}
    ~LevelPiggyOwner() override;
    void refreshPiggyCoins() override;

private:
    GameBadCheer* level_;
};
