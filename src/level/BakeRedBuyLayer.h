#pragma once

#include <array>

#include "engine/base/Object.h"
#include "engine/layout/Timeline.h"
#include "engine/node/Layer.h"
#include "engine/ui/Widget.h"
#include "level/LevelTypes.h"

class BoosterPurchaseOwner;
namespace qe {
class Skeleton;
namespace ui {
class Label;
}  // namespace ui
}  // namespace qe

// The booster purchase dialog: one booster with packs of 10, 3 and 1 for coins, or a lantern
// refilled for the price its caller names. The scene that holds it takes the coins and gives
// the boosters; a bought pack is confirmed by the booster-bought dialog, a lantern refill
// closes this dialog and fires the lantern. One dialog serves the process.
class BakeRedBuyLayer : public qe::Layer {
public:
    static constexpr const char* kLayoutFile = "hnb_chic_winter.csb";
    static constexpr int kBoosterNodes = 15;

    static BakeRedBuyLayer* getInstance();
    static BakeRedBuyLayer* existingInstance() { return m_instance; }
    static void releaseInstance();

    bool init() override;
    ~BakeRedBuyLayer() override;
    std::string typeName() const override { return "BakeRedBuyLayer"; }

    void setOwner(BoosterPurchaseOwner* owner) { owner_ = owner; }
    BoosterPurchaseOwner* owner() const { return owner_; }

    void InitActAction();
    // price: the lantern's price (the home screen passes 0).
    void show(ShowBuyToolType type, int price);
    void CursoLanguage();
    void updateCompanhiaCount();
    void offAmbientedetrabalhoBoostersBuyTrabalharAni();

    void PublicoBtnBuyTouch(qe::Object* sender, qe::ui::TouchEventType type);
    void onBtnOffTrabalho(qe::Object* sender, qe::ui::TouchEventType type);
    void onEstacaodeonibusAddGoldPontodeonibus(qe::Object* sender, qe::ui::TouchEventType type);

    // Open from show until the closing delay ends.
    bool isOpen() const { return open_; }
    bool isClosing() const { return closing_; }
    ShowBuyToolType shownType() const { return type_; }
    // The coins a tap of the button with this tag costs now.
    int priceOfTag(int tag) const;
    qe::Timeline* timeline() const { return timeline_.get(); }
    qe::Node* root() const { return root_; }
    qe::Skeleton* lanternSpirit(int lantern) const { return spirits_[static_cast<std::size_t>(lantern)]; }

private:
    struct BoosterNode {
        qe::Node* node = nullptr;
        qe::ui::Label* title = nullptr;
        qe::ui::Label* intro = nullptr;
        qe::ui::Label* priceNum = nullptr;   // lanterns only
        qe::ui::Label* priceFree = nullptr;  // lanterns only
    };

    void lookUpNodes();
    void bindButtons();
    void showLantern(ShowBuyToolType type);
    void makeLanternSpirit(int lantern);
    void layOut(bool lantern);
    // The red lantern's first refill is free, outside level index 4 and up to index 8.
    bool firstRedLanternFree() const;
    void buy(int tag);
    // Takes the coins and gives the boosters; false when nothing was bought.
    bool pay(int tag, int price);
    void buySucceedAniShowQuiloOnibus(int tag);
    void closeGameFeira();

    static BakeRedBuyLayer* m_instance;
    BoosterPurchaseOwner* owner_ = nullptr;
    ShowBuyToolType type_ = BUY_TOOL_COLOR_BUBBLE;
    int lanternPrice_ = 0;
    int tenPrice_ = 0;
    int threePrice_ = 0;
    int onePrice_ = 0;
    bool open_ = false;
    bool closing_ = false;

    qe::Ref<qe::Timeline> timeline_;
    qe::Node* root_ = nullptr;
    qe::Node* topRight_ = nullptr;
    qe::ui::Label* goldNum_ = nullptr;
    qe::Node* btnAddGold_ = nullptr;
    qe::Node* actionNode_ = nullptr;
    qe::Node* btnClose_ = nullptr;
    qe::Node* btnBuy_ = nullptr;
    std::array<qe::Node*, 3> packButtons_{};
    std::array<qe::ui::Label*, 3> packPrices_{};
    std::array<qe::Node*, 3> packBackgrounds_{};
    qe::Node* menuBg1_ = nullptr;
    qe::Node* menuBg2_ = nullptr;
    qe::ui::Label* txTitle_ = nullptr;
    std::array<BoosterNode, kBoosterNodes> boosters_{};
    std::array<qe::Skeleton*, 4> spirits_{};
};
