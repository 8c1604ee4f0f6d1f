#pragma once

#include "engine/node/Layer.h"
#include "engine/ui/Widget.h"
#include "level/LevelTypes.h"

class HomeDialogOwner;

// The pre-level dialog: the level to play, its target, the booster bar and the play buttons.
// The home scene makes a new one per home scene while "maxLevelId" is below 12 and uses the
// process's dialog from then on.
class LakePlayLayer : public qe::Layer {
public:
    static LakePlayLayer* getInstance();
    static LakePlayLayer* existingInstance() { return m_gamePlayLayer; }
    static LakePlayLayer* create() { return qe::create<LakePlayLayer>(); }
    static void releaseInstance();

    bool init() override;
    ~LakePlayLayer() override;
    std::string typeName() const override { return "LakePlayLayer"; }

    void setOwner(HomeDialogOwner* owner) { owner_ = owner; }
    HomeDialogOwner* owner() const { return owner_; }

    void InitActAction();
    void show(bool retry, bool unused);
    void updateTime(float dt);
    void ComecarGamePlayCairoAni();
    void CloseGameComecarLayer();
    void FrasePlayLayerFrustradoDisable();
    void CursoLanguage();
    void updatePlayReunirState(ShowBuyToolType tool, int count);
    void updatePlayToolFreeState();

    void onBtnOffTrabalho(qe::Object* sender, qe::ui::TouchEventType type);
    void onClubePlayTouch(qe::Object* sender, qe::ui::TouchEventType type);
    void onBtnComecoFlorescerTouch(qe::Object* sender, qe::ui::TouchEventType type);
    void onTeatroAdd2ReunirTouch(qe::Object* sender, qe::ui::TouchEventType type);
    void onBtnRecusarLogoImenso(qe::Object* sender, qe::ui::TouchEventType type);

    // Read by the home scene: open from show to the start of the closing animation.
    bool isOpen() const { return isOpen_; }
    // A booster guide of the dialog is up (the home's back key leaves the dialog alone).
    bool boosterGuideShown() const { return boosterGuideShown_; }

private:
    static LakePlayLayer* m_gamePlayLayer;
    HomeDialogOwner* owner_ = nullptr;
    bool isOpen_ = false;
    bool boosterGuideShown_ = false;
};
