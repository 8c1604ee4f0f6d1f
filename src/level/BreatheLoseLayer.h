#pragma once

#include "engine/node/Layer.h"
#include "engine/ui/Widget.h"

class LevelDialogOwner;

// The level-failed dialog: the lives left with the one just lost, Close and Replay. One dialog
// serves the process; each level scene attaches it when the player gives up.
class BreatheLoseLayer : public qe::Layer {
public:
    static BreatheLoseLayer* getInstance();
    static BreatheLoseLayer* existingInstance() { return m_losePasseiosdebarco; }
    static BreatheLoseLayer* create() { return qe::create<BreatheLoseLayer>(); }
    static void releaseInstance();

    bool init() override;
    ~BreatheLoseLayer() override;
    std::string typeName() const override { return "BreatheLoseLayer"; }

    void setOwner(LevelDialogOwner* owner) { owner_ = owner; }
    LevelDialogOwner* owner() const { return owner_; }

    void InitActAction();
    void show(int unused);
    void CursoLanguage();
    void closeLosePintor();

    void onBtnRemoDividirLayerTouch(qe::Object* sender, qe::ui::TouchEventType type);
    void onBtnDesenharTouch(qe::Object* sender, qe::ui::TouchEventType type);

private:
    static BreatheLoseLayer* m_losePasseiosdebarco;
    LevelDialogOwner* owner_ = nullptr;
};
