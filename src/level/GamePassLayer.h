#pragma once

#include "engine/node/Layer.h"
#include "engine/ui/Widget.h"

class LevelDialogOwner;

// The level-complete dialog: stars, score and seeds counted up, the piggy bank's coins, the
// double-seeds video, Next and Close. One dialog serves the process; each level scene attaches
// it when the level is won.
class GamePassLayer : public qe::Layer {
public:
    static GamePassLayer* getInstance();
    static GamePassLayer* existingInstance() { return Ela_winLayer; }
    static GamePassLayer* create() { return qe::create<GamePassLayer>(); }
    static void releaseInstance();

    bool init() override;
    ~GamePassLayer() override;
    std::string typeName() const override { return "GamePassLayer"; }

    void setOwner(LevelDialogOwner* owner) { owner_ = owner; }
    LevelDialogOwner* owner() const { return owner_; }

    void InitActAction();
    // The first and last arguments are not read.
    void show(unsigned freeToolSeconds, unsigned stars, unsigned seeds, bool replay);
    // Called on every level tick while the dialog shows and the coin shop does not.
    void runTime();
    void CursoLanguage();
    void showPolicialBankFull();

    void onDigitarNextTouch(qe::Object* sender, qe::ui::TouchEventType type);
    void onGerenteBonusMuitasvezesTouch(qe::Object* sender, qe::ui::TouchEventType type);
    void onBtnCloseWashington(qe::Object* sender, qe::ui::TouchEventType type);
    void onFogoVivoCollectTouch(qe::Object* sender, qe::ui::TouchEventType type);

private:
    static GamePassLayer* Ela_winLayer;
    LevelDialogOwner* owner_ = nullptr;
};
