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

// The piggy-bank dialog: the coins the bank has saved from level wins, what the bank is, and
// the purchase of its content once it holds enough. The first opening introduces the bank and
// starts its collecting. One dialog serves the process; the home and level scenes attach it.
class GameFoxPepperLayer : public qe::Layer {
public:
    static constexpr const char* kLayoutFile = "hnb_chic_built_in.csb";
    static constexpr int kBuyMessage = 64;

    static GameFoxPepperLayer* Inspetor_gamePiggyBankAvisar;
    static GameFoxPepperLayer* getInstance();
    static GameFoxPepperLayer* existingInstance() { return Inspetor_gamePiggyBankAvisar; }
    static void releaseInstance();

    bool init() override;
    std::string typeName() const override { return "GameFoxPepperLayer"; }

    void setOwner(PiggyBankOwner* owner) { owner_ = owner; }
    PiggyBankOwner* owner() const { return owner_; }

    // Reloads the timeline onto the dialog at frame 0.
    void InitActAction();
    // Opens the dialog; the argument is not read.
    void show(int unused);
    void CursoLanguage();
    // The saved coins were bought: nothing is left to buy.
    void updatePiggyEspiritoState();
    // Closes: frames 182-204, hidden 1/3 s later.
    void GaloGameLayerAni();
    void closeRazoavelBondosoLivesLayer();

    void onBtnOffTrabalho(qe::Object* sender, qe::ui::TouchEventType type);
    void onBtnComprarTouch(qe::Object* sender, qe::ui::TouchEventType type);

    bool isOpen() const { return open_; }
    qe::Timeline* timeline() const { return timeline_.get(); }
    qe::Node* bankView() const { return bankView_; }
    qe::Node* introView() const { return introView_; }
    qe::ui::Widget* buyButton() const { return buyButton_; }
    qe::ui::Widget* closeButton() const { return closeButton_; }

private:
    void lookUpNodes();
    void showBuyable(bool buyable);

    PiggyBankOwner* owner_ = nullptr;
    qe::Ref<qe::Timeline> timeline_;
    bool open_ = false;

    qe::Node* root_ = nullptr;
    qe::ui::Widget* closeButton_ = nullptr;
    qe::ui::Label* title_ = nullptr;
    qe::Node* bankView_ = nullptr;
    qe::ui::Widget* buyButton_ = nullptr;
    qe::ui::Label* buyCaption_ = nullptr;
    qe::ui::Label* buyCost_ = nullptr;
    qe::ui::Label* buyCaptionGray_ = nullptr;
    qe::ui::Label* buyCostGray_ = nullptr;
    qe::ui::Label* savedGold_ = nullptr;
    qe::ui::Label* fullLabel_ = nullptr;
    qe::ui::Label* bankIntro_ = nullptr;
    qe::Node* introView_ = nullptr;
    qe::ui::Widget* introButton_ = nullptr;
    qe::ui::Label* introCaption_ = nullptr;
    qe::ui::Label* introCaptionGray_ = nullptr;
    qe::ui::Label* introTitle_ = nullptr;
    qe::ui::Label* introText_ = nullptr;
};
