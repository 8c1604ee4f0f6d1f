#pragma once

#include "engine/base/Object.h"
#include "engine/layout/Timeline.h"
#include "engine/node/Layer.h"
#include "engine/ui/Widget.h"

class PiggyBankOwner;
namespace qe {
namespace ui {
class Label;
}  // namespace ui
}  // namespace qe

// The piggy-bank result dialog: opens once the bank's purchase is credited, shows the bought
// coins and lets the player collect them into the counters. The bank was emptied by the
// credit; the dialog keeps the amount it shows. One dialog serves the process.
class GamePiggyCarrotPotLayer : public qe::Layer {
public:
    static constexpr const char* kLayoutFile = "hnb_chic_beautiful.csb";
    // The collect view; any other mode shows the amount.
    static constexpr int kCollectView = 1;
    static constexpr int kAmountView = 2;

    static GamePiggyCarrotPotLayer* m_gamePiggyBankSuccessLayer;
    static GamePiggyCarrotPotLayer* getInstance();
    static GamePiggyCarrotPotLayer* existingInstance() { return m_gamePiggyBankSuccessLayer; }
    static void releaseInstance();

    bool init() override;
    std::string typeName() const override { return "GamePiggyCarrotPotLayer"; }

    void setOwner(PiggyBankOwner* owner) { owner_ = owner; }
    PiggyBankOwner* owner() const { return owner_; }

    void InitActAction();
    // The coins the purchase credited, for the amount view.
    void setBoughtGold(int coins) { boughtGold_ = coins; }
    int boughtGold() const { return boughtGold_; }
    void show(int mode);
    void CursoLanguage();
    // Closes: frames 182-204, hidden 1/3 s later.
    void GaloGameLayerAni();

    void onBtnComprarTouch(qe::Object* sender, qe::ui::TouchEventType type);

    bool isOpen() const { return open_; }
    qe::Timeline* timeline() const { return timeline_.get(); }
    qe::Node* collectView() const { return collectView_; }
    qe::Node* amountView() const { return amountView_; }
    qe::ui::Label* goldLabel() const { return goldLabel_; }

private:
    PiggyBankOwner* owner_ = nullptr;
    qe::Ref<qe::Timeline> timeline_;
    int boughtGold_ = 0;
    bool open_ = false;

    qe::Node* root_ = nullptr;
    qe::Node* collectView_ = nullptr;
    qe::ui::Widget* collectButton_ = nullptr;
    qe::ui::Label* title_ = nullptr;
    qe::ui::Label* collectIntro_ = nullptr;
    qe::Node* amountView_ = nullptr;
    qe::ui::Label* goldLabel_ = nullptr;
    qe::ui::Label* amountIntro_ = nullptr;
};
