#pragma once

#include "engine/base/Object.h"
#include "engine/layout/Timeline.h"
#include "engine/node/Layer.h"
#include "engine/ui/Widget.h"
#include "level/LevelTypes.h"

class HomeDialogOwner;
namespace qe {
class Skeleton;
namespace ui {
class AtlasLabel;
class Label;
}  // namespace ui
}  // namespace qe

// The pre-level dialog: the level to play, its target, the booster bar and the play buttons.
// The home scene makes a new one per home scene while "maxLevelId" is below 12 and uses the
// process's dialog from then on.
class LakePlayLayer : public qe::Layer {
public:
    static constexpr const char* kLayoutFile = "hnb_chic_huge.csb";
    static constexpr const char* kRowTimelineFile = "hnb_firm_palace.csb";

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

    // The booster bar's operations, run by the opening, the poll and the texts.
    void resetBoosterBar();
    void setUpBoosterBar(int levelIndex);
    void showPorteiroSpine();
    void onMysteryVideoWatched();
    void runBoosterTimers();
    void setBoosterTexts();

    bool addTwoVideoPending() const { return addTwoVideoPending_; }
    bool freeBoosterVideoPending() const { return freeBoosterVideoPending_; }
    qe::Node* panel() const { return panel_; }
    qe::Timeline* timeline() const { return timeline_.get(); }
    qe::Timeline* rowTimeline() const { return rowTimeline_.get(); }
    qe::Skeleton* leftSkull() const { return skullLeft_; }
    qe::Skeleton* rightSkull() const { return skullRight_; }
    qe::Skeleton* offerSkeleton() const { return offerSkeleton_; }

private:
    void lookUpNodes();
    void makeSkeletons();
    void bindButtons();
    void showLevelHeader(int levelIndex);
    void showVideoRow(int levelIndex);
    // The lives check of the play paths: false (and the buy-lives dialog) without a life.
    bool livesAllowPlay(bool unlimited);
    void startLevelThroughLoading();
    void applyAddTwoVideo();
    void applyFreeBoosterVideo();

    static LakePlayLayer* m_gamePlayLayer;
    HomeDialogOwner* owner_ = nullptr;
    bool isOpen_ = false;
    bool boosterGuideShown_ = false;
    bool addTwoVideoPending_ = false;
    bool freeBoosterVideoPending_ = false;

    qe::Ref<qe::Timeline> timeline_;
    qe::Ref<qe::Timeline> rowTimeline_;
    qe::Node* root_ = nullptr;
    qe::Node* panel_ = nullptr;
    qe::Node* btnClose_ = nullptr;
    qe::Node* nodeBtnPlay_ = nullptr;
    qe::Node* btnPlay_ = nullptr;
    qe::Node* row_ = nullptr;
    qe::Node* rowBtnPlay_ = nullptr;
    qe::Node* btnPlayBooster_ = nullptr;
    qe::Node* btnAddBubble_ = nullptr;
    qe::Node* menuBg_ = nullptr;
    qe::Node* menuBgHard_ = nullptr;
    qe::Node* uiTopHard_ = nullptr;
    qe::Node* hardAni_ = nullptr;
    qe::Node* btnHardLeft_ = nullptr;
    qe::Node* btnHardRight_ = nullptr;
    qe::Node* hardAniLeft_ = nullptr;
    qe::ui::Label* txLevel_ = nullptr;
    qe::ui::Label* levelId_ = nullptr;
    qe::Node* txDailyChallenge_ = nullptr;
    qe::ui::Label* txTarget_ = nullptr;
    qe::Node* pandaLogo_ = nullptr;
    qe::Node* nodeTreasure_ = nullptr;
    qe::Node* nodeLevelBox_ = nullptr;
    qe::ui::AtlasLabel* levelBoxNum_ = nullptr;
    qe::Node* nodeMaskAni_ = nullptr;
    qe::Node* aniPanelWatch_ = nullptr;
    qe::Node* nodeAniPanel_ = nullptr;
    qe::ui::Label* txPlay_ = nullptr;
    qe::ui::Label* txPlayBooster_ = nullptr;
    qe::ui::Label* txExtraMoves_ = nullptr;
    qe::Skeleton* skullLeft_ = nullptr;
    qe::Skeleton* skullRight_ = nullptr;
    qe::Skeleton* offerSkeleton_ = nullptr;
};
