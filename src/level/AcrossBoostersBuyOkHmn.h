#pragma once

#include <array>

#include "engine/base/Object.h"
#include "engine/layout/Timeline.h"
#include "engine/node/Layer.h"
#include "engine/ui/Widget.h"
#include "level/LevelTypes.h"

class BoosterPurchaseOwner;
namespace qe::ui {
class Label;
}  // namespace qe::ui

// The booster-bought dialog: the booster just bought and an OK button. The purchase is already
// paid and given when it opens; closing tells the scene, which forgets the dialog. One dialog
// serves the process.
class AcrossBoostersBuyOkHmn : public qe::Layer {
public:
    static constexpr const char* kLayoutFile = "hnb_chic_step.csb";
    static constexpr int kBoosterNodes = 15;

    static AcrossBoostersBuyOkHmn* getInstance();
    static AcrossBoostersBuyOkHmn* existingInstance() { return m_instance; }
    static void releaseInstance();

    bool init() override;
    ~AcrossBoostersBuyOkHmn() override;
    std::string typeName() const override { return "AcrossBoostersBuyOkHmn"; }

    void setOwner(BoosterPurchaseOwner* owner) { owner_ = owner; }
    BoosterPurchaseOwner* owner() const { return owner_; }

    void InitActAction();
    // value: the purchase button's tag in a level, 3 on the home screen.
    void show(ShowBuyToolType type, int value);
    void CursoLanguage();
    void onBtnOkTouch(qe::Object* sender, qe::ui::TouchEventType type);

    bool isOpen() const { return open_; }
    ShowBuyToolType shownType() const { return type_; }
    int value() const { return value_; }
    qe::Timeline* timeline() const { return timeline_.get(); }
    qe::Node* root() const { return root_; }

private:
    void closeDialog();
    void finishClosing();

    static AcrossBoostersBuyOkHmn* m_instance;
    BoosterPurchaseOwner* owner_ = nullptr;
    ShowBuyToolType type_ = BUY_TOOL_COLOR_BUBBLE;
    int value_ = 0;
    bool open_ = false;
    bool closing_ = false;

    qe::Ref<qe::Timeline> timeline_;
    qe::Node* root_ = nullptr;
    qe::Node* btnOk_ = nullptr;
    qe::ui::Label* txOkay_ = nullptr;
    qe::ui::Label* txTitle_ = nullptr;
    qe::ui::Label* txComplete_ = nullptr;
    std::array<qe::Node*, kBoosterNodes> boosters_{};
    std::array<qe::ui::Label*, kBoosterNodes> titles_{};
};
