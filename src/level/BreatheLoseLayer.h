#pragma once

#include <array>

#include "engine/base/Object.h"
#include "engine/layout/Timeline.h"
#include "engine/node/Layer.h"
#include "engine/ui/Widget.h"

class LevelDialogOwner;
namespace qe {
class Skeleton;
namespace ui {
class Label;
}  // namespace ui
}  // namespace qe

// The level-failed dialog: the lives left with the one just lost, Close and Replay. One dialog
// serves the process; each level scene attaches it when the player gives up.
class BreatheLoseLayer : public qe::Layer {
public:
    static constexpr const char* kLayoutFile = "hnb_chic_although.csb";
    static constexpr int kLifeIcons = 5;

    static BreatheLoseLayer* getInstance();
    static BreatheLoseLayer* existingInstance() { return m_losePasseiosdebarco; }
    static BreatheLoseLayer* create() { return qe::create<BreatheLoseLayer>(); }
    static void releaseInstance();

    bool init() override;
    ~BreatheLoseLayer() override;
    std::string typeName() const override { return "BreatheLoseLayer"; }

    // The level scene that attached the dialog; forgotten when the dialog leaves the level.
    void setOwner(LevelDialogOwner* owner) { owner_ = owner; }
    LevelDialogOwner* owner() const { return owner_; }

    void InitActAction();
    void show(int unused);
    void CursoLanguage();
    void closeLosePintor();

    void onBtnRemoDividirLayerTouch(qe::Object* sender, qe::ui::TouchEventType type);
    void onBtnDesenharTouch(qe::Object* sender, qe::ui::TouchEventType type);

    qe::Node* panel() const { return panel_; }
    qe::Timeline* timeline() const { return timeline_.get(); }
    qe::Node* fullLife(int i) const { return fullLives_[static_cast<std::size_t>(i)]; }
    qe::Node* lostLife(int i) const { return lostLives_[static_cast<std::size_t>(i)]; }
    qe::Skeleton* failureAnimation() const { return failure_; }

private:
    static BreatheLoseLayer* m_losePasseiosdebarco;
    LevelDialogOwner* owner_ = nullptr;

    qe::Ref<qe::Timeline> timeline_;
    qe::Node* root_ = nullptr;
    qe::Node* panel_ = nullptr;
    qe::Node* btnClose_ = nullptr;
    qe::Node* btnReplay_ = nullptr;
    qe::ui::Label* txTitle_ = nullptr;
    qe::ui::Label* txFailed_ = nullptr;
    qe::ui::Label* txReplay_ = nullptr;
    std::array<qe::Node*, kLifeIcons> fullLives_{};
    std::array<qe::Node*, kLifeIcons> lostLives_{};
    qe::Skeleton* failure_ = nullptr;
};
