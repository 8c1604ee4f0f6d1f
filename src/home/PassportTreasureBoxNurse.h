#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/base/Object.h"
#include "engine/layout/Timeline.h"
#include "engine/node/Layer.h"
#include "engine/ui/Widget.h"

class TopicMapWaikikiLayer;
namespace qe {
class Skeleton;
namespace ui {
class Button;
class Label;
}  // namespace ui
}  // namespace qe

// The pop-up of the home screen's two reward containers: the star chest (its progress, or its
// opening with three rewards) and the level box (its hour's countdown, open now for coins or
// free, videos that shorten the wait, its coins). One for the process; the home screen adds
// it while it shows and removes it again.
class PassportTreasureBoxNurse : public qe::Layer {
public:
    static constexpr const char* kLayoutFile = "hnb_chic_dolphin.csb";
    static constexpr int kSlots = 3;
    static constexpr int kRewardKinds = 10;

    static PassportTreasureBoxNurse* getInstance();
    static PassportTreasureBoxNurse* create() { return qe::create<PassportTreasureBoxNurse>(); }
    static void releaseInstance();

    bool init() override;
    ~PassportTreasureBoxNurse() override;
    std::string typeName() const override { return "PassportTreasureBoxNurse"; }

    // The home screen that shows the pop-up; it grants what the pop-up opens.
    void setOwner(TopicMapWaikikiLayer* owner) { m_owner = owner; }
    // The chest row the home screen granted, shown by the opening view.
    void setRewardRow(int row) { m_rewardRow = row; }

    void InitActAction();
    // Opens in a TreasureBoxShowType view; the position is not used.
    void show(int type, qe::Vec2 position);
    // Every frame while the pop-up is in the home screen.
    void runtime();
    void updateTerraValue(const std::string& text, bool ready);
    void setBtnDisVisible();
    void openLevelCelaAni();
    void GaloGameLayerAni();
    void closeRazoavelBondosoLivesLayer();
    void CursoLanguage();

    void onBtnOffTrabalho(qe::Object* sender, qe::ui::TouchEventType type);
    void onBtnComprarTouch(qe::Object* sender, qe::ui::TouchEventType type);
    void onTerraOpenTouch(qe::Object* sender, qe::ui::TouchEventType type);
    void PublicoBtnBuyTouch(qe::Object* sender, qe::ui::TouchEventType type);
    void onBtnFreeSurdo(qe::Object* sender, qe::ui::TouchEventType type);
    void onBtnClaimEscada(qe::Object* sender, qe::ui::TouchEventType type);

    bool isBusy() const { return m_busy; }
    int showType() const { return m_showType; }
    int rewardRow() const { return m_rewardRow; }
    bool openReady() const { return m_openReady; }
    bool videoArmed() const { return m_videoArmed; }
    bool rewardsShown() const { return m_rewardsShown; }
    qe::Timeline* timeline() const { return m_timeline.get(); }
    qe::ui::Button* buyButton() const { return m_buyButton; }
    qe::ui::Button* videoButton() const { return m_videoButton; }
    qe::ui::Button* claimButton() const { return m_claimButton; }
    qe::ui::Button* boxButton() const { return m_boxButton; }
    qe::ui::Button* closeButton() const { return m_closeButton; }
    qe::ui::Button* openCloseButton() const { return m_openCloseButton; }
    qe::ui::Label* clockText() const { return m_clockText; }
    qe::Node* freeText() const { return m_freeText; }
    // The label of a reward slot (1..3), or of the level box's single slot (0).
    qe::ui::Label* slotText(int slot) const;
    // Whether the icon of a reward kind shows in a slot (1..3).
    bool slotIconShown(int slot, int kind) const;

private:
    struct Slot {
        qe::Node* node = nullptr;
        qe::ui::Label* text = nullptr;
        qe::Node* light = nullptr;
        std::array<qe::Node*, kRewardKinds> icons{};
    };

    void lookUpNodes();
    void makeSkeletons();
    void resetViews();
    void showOpenButtonFree();
    void showStarProgress();
    void revealChestRewards();
    void levelBoxOpened(double openDelay, double claimDelay);
    void burst(qe::Node* on, double delay, float x, float a, float b);
    void closeAfter(double delay, int closeArgument, std::function<void(TopicMapWaikikiLayer&)> then);

    static PassportTreasureBoxNurse* m_instance;
    TopicMapWaikikiLayer* m_owner = nullptr;

    qe::Node* m_root = nullptr;
    qe::Ref<qe::Timeline> m_timeline;
    qe::Node* m_gameNode = nullptr;
    qe::Node* m_openNode = nullptr;
    qe::ui::Button* m_closeButton = nullptr;
    qe::ui::Button* m_openCloseButton = nullptr;
    qe::ui::Button* m_collectButton = nullptr;
    qe::ui::Button* m_boxButton = nullptr;
    qe::ui::Button* m_buyButton = nullptr;
    qe::Node* m_freeText = nullptr;
    qe::Node* m_openNowText = nullptr;
    qe::Node* m_priceText = nullptr;
    qe::ui::Button* m_videoButton = nullptr;
    qe::ui::Button* m_claimButton = nullptr;
    qe::ui::Label* m_claimText = nullptr;
    qe::Node* m_clock = nullptr;
    qe::ui::Label* m_clockText = nullptr;
    std::array<qe::Node*, 4> m_chestTexts{};
    qe::Node* m_light = nullptr;
    qe::Node* m_boxAnchor = nullptr;
    qe::Node* m_slotsNode = nullptr;
    qe::Node* m_singleNode = nullptr;
    std::array<Slot, kSlots> m_slots{};
    Slot m_single;
    qe::Skeleton* m_chestBoxA = nullptr;
    qe::Skeleton* m_levelBoxA = nullptr;
    qe::Skeleton* m_chestBoxB = nullptr;
    qe::Skeleton* m_levelBoxB = nullptr;
    qe::Skeleton* m_standbyBox = nullptr;

    int m_showType = 0;
    int m_rewardRow = 0;
    int m_coins = 0;
    float m_idleTime = 0.f;
    bool m_videoArmed = false;
    bool m_openReady = false;
    bool m_rewardsShown = false;
    bool m_boxOpened = false;
    bool m_idleOn = false;
    bool m_busy = false;
};
