/*
 * Presents the lives offers and passes a chosen one to a HomeDialogOwner, keeping only view state
 * of its own. A tap reaches onBoaOkLivesTouch() with the button's tag, the owner confirms a
 * purchase through EBuyLivesOk(), and the offers are then read again from the profile. init()
 * fills the node pointers and InitActAction() the timelines, so both come before show().
 */
#pragma once

#include <array>

#include "engine/base/Object.h"
#include "engine/layout/Timeline.h"
#include "engine/node/Layer.h"
#include "engine/ui/Widget.h"
#include "level/LevelTypes.h"

class HomeDialogOwner;
namespace qe {
namespace ui {
class Label;
}  // namespace ui
}  // namespace qe

// The home screen's lives purchase dialog: refill, one more slot or a day of unlimited lives
// for coins, and the stored lives won elsewhere. The purchase itself is the home scene's.
class GameMonkeyLaterLayer : public qe::Layer {
public:
    static constexpr const char* kLayoutFile = "hnb_chic_disease.csb";
    static constexpr const char* kConfirmationFile = "hnb_chic_packaging.csb";
    // From a cap of 7 upwards the extra slot offer is greyed.
    static constexpr int kMaxLivesCap = 7;
    static constexpr int kOffers = 3;
    // This tag and the next lie outside the offer tags 0 to 2, so the shared handler cannot take
    // them for a purchase.
    static constexpr int kStoredLivesTag = 4;
    static constexpr int kFreeCoinsTag = 5;

    static GameMonkeyLaterLayer* getInstance();
    // Reads the pointer without creating anything, so it can return null.
    static GameMonkeyLaterLayer* existingInstance() { return m_instance; }
    static GameMonkeyLaterLayer* create() { return qe::create<GameMonkeyLaterLayer>(); }
    static void releaseInstance();

    bool init() override;
    ~GameMonkeyLaterLayer() override;
    std::string typeName() const override { return "GameMonkeyLaterLayer"; }

    // The owner is borrowed, not owned, and may be null; it has to outlive its use here or be
    // reset.
    void setOwner(HomeDialogOwner* owner) { owner_ = owner; }
    HomeDialogOwner* owner() const { return owner_; }

    void InitActAction();
    void show();
    void closeGameBuyParecerHoorayAni();
    // Neither argument is read: the view is refreshed from the profile.
    void updateLivesValueHamburger(int unusedA, int unusedB);
    void EBuyLivesOk(BuyLivesType type);
    // Empty because the dialog has no label for the coin balance.
    void updateGoldCommedo() {}
    void MultarLivesState();
    void updateUseContratoState();
    void CursoLanguage();

    void onBoaOkLivesTouch(qe::Object* sender, qe::ui::TouchEventType type);
    void onBtnOffTrabalho(qe::Object* sender, qe::ui::TouchEventType type);
    void QuandoBtnBuyLivesTrabalhoemequipeTouch(qe::Object* sender, qe::ui::TouchEventType type);

    bool isShown() const { return shown_; }
    qe::Timeline* timeline() const { return timeline_.get(); }
    qe::Timeline* confirmationTimeline() const { return confirmation_.get(); }
    // The type indexes the array unchecked, so it must be 0 to 2.
    qe::Node* offerButton(int type) const { return offers_[static_cast<std::size_t>(type)].button; }
    qe::Node* storedLivesButton() const { return useButton_; }
    qe::Node* freeCoinsButton() const { return freeCoinsButton_; }
    qe::Node* boughtOption(int type) const { return bought_[static_cast<std::size_t>(type)]; }

private:
    // One row of the list. Price and coin picture exist in a normal and a grey form, and
    // setOfferAvailable shows one form at a time.
    struct Offer {
        qe::Node* button = nullptr;
        qe::ui::Label* price = nullptr;
        qe::ui::Label* priceGray = nullptr;
        qe::Node* coins = nullptr;
        qe::Node* coinsGray = nullptr;
        qe::ui::Label* intro = nullptr;
    };

    void lookUpNodes();
    void bindButtons();
    void setOfferAvailable(int type, bool available);
    void turnLights(std::array<qe::Node*, 3>& lights);
    void closeConfirmation();
    void finishClosing();

    static GameMonkeyLaterLayer* m_instance;
    HomeDialogOwner* owner_ = nullptr;
    // Stays true during the closing animation and falls only in finishClosing().
    bool shown_ = false;
    bool closing_ = false;

    // The timelines are held by reference count, while the node pointers below are plain and rely
    // on the layout under root_ staying attached.
    qe::Ref<qe::Timeline> timeline_;
    qe::Ref<qe::Timeline> confirmation_;
    qe::Node* root_ = nullptr;
    qe::Node* btnClose_ = nullptr;
    qe::ui::Label* txBuyLives_ = nullptr;
    std::array<Offer, kOffers> offers_{};
    qe::Node* useButton_ = nullptr;
    qe::ui::Label* txUse_ = nullptr;
    qe::ui::Label* txUseGray_ = nullptr;
    qe::Node* freeCoinsButton_ = nullptr;
    qe::ui::Label* txGet_ = nullptr;
    qe::ui::Label* txGetGray_ = nullptr;
    qe::ui::Label* txStoredIntro_ = nullptr;
    qe::ui::Label* txJackpot_ = nullptr;
    qe::Node* livesNumPanel_ = nullptr;
    qe::ui::Label* txLivesNum_ = nullptr;
    qe::ui::Label* txFull_ = nullptr;
    qe::Node* comom1_ = nullptr;
    std::array<qe::Node*, 3> lights_{};
    qe::Node* successful_ = nullptr;
    qe::Node* btnOk_ = nullptr;
    qe::ui::Label* txOkay_ = nullptr;
    qe::ui::Label* txPurchase_ = nullptr;
    std::array<qe::Node*, kOffers> bought_{};
    std::array<qe::Node*, 3> boughtLights_{};
};
