/*
 * Declares the pre-level dialog together with its booster bar, which share one object and its
 * timelines. A dialog comes either from getInstance(), which keeps one for the process, or from
 * create(), which makes a separate one. After init() and InitActAction(), show() opens it. Bar
 * boosters are addressed by one enum that indexes a node array and a state array in parallel.
 * Requests that belong to the home scene go through the owner interface.
 */
#pragma once

#include <array>

#include "engine/base/Object.h"
#include "engine/layout/Timeline.h"
#include "engine/node/Layer.h"
#include "engine/ui/Widget.h"
#include "level/LevelTypes.h"

// Only pointers to these types appear here, so forward declarations are enough and files that
// include this header do not pull in the owner or widget headers.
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
    // Loaded twice for each dialog: init() builds the node tree from it, and InitActAction() loads
    // its timeline and runs it on that tree.
    static constexpr const char* kLayoutFile = "hnb_chic_huge.csb";
    // A timeline only; its frames are played on the booster row of the main layout, so the two
    // files have to agree on that row's nodes.
    static constexpr const char* kRowTimelineFile = "hnb_firm_palace.csb";

    static LakePlayLayer* getInstance();
    // Returns null when there is no kept dialog and does not create one, unlike getInstance().
    static LakePlayLayer* existingInstance() { return m_gamePlayLayer; }
    // The result is not stored in m_gamePlayLayer, so existingInstance() does not return it.
    static LakePlayLayer* create() { return qe::create<LakePlayLayer>(); }
    static void releaseInstance();

    bool init() override;
    ~LakePlayLayer() override;
    std::string typeName() const override { return "LakePlayLayer"; }

    // A plain pointer that the dialog does not own and its destructor leaves alone. It is null
    // until set.
    void setOwner(HomeDialogOwner* owner) { owner_ = owner; }
    HomeDialogOwner* owner() const { return owner_; }

    // Needs a completed init(), because it runs timelines on root_ and row_. Calling it again
    // resets the open flag, the pending videos and the guide flag.
    void InitActAction();
    void show(bool retry, bool unused);
    void updateTime(float dt);
    void ComecarGamePlayCairoAni();
    void CloseGameComecarLayer();
    void FrasePlayLayerFrustradoDisable();
    // Writes to labels found in init(), so it cannot run before that. It also refreshes the
    // booster bar's texts through setBoosterTexts().
    void CursoLanguage();
    void updatePlayReunirState(ShowBuyToolType tool, int count);
    void updatePlayToolFreeState();

    void onBtnOffTrabalho(qe::Object* sender, qe::ui::TouchEventType type);
    void onClubePlayTouch(qe::Object* sender, qe::ui::TouchEventType type);
    void onBtnComecoFlorescerTouch(qe::Object* sender, qe::ui::TouchEventType type);
    void onTeatroAdd2ReunirTouch(qe::Object* sender, qe::ui::TouchEventType type);
    // Serves both skull buttons and tells them apart by the node tag set in lookUpNodes().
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
    // Called by init() in this order, once panel_ is set; each later step uses nodes stored by the
    // first.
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

    // Null while no dialog is kept. The destructor resets it only when the dialog being destroyed
    // is the kept one.
    static LakePlayLayer* m_gamePlayLayer;
    HomeDialogOwner* owner_ = nullptr;
    bool isOpen_ = false;
    bool boosterGuideShown_ = false;
    // Both pending flags start false and are cleared again by InitActAction(), so a request does
    // not carry over into a reset dialog.
    bool addTwoVideoPending_ = false;
    bool freeBoosterVideoPending_ = false;

    // Held by reference, unlike the plain node pointers below, and empty until InitActAction()
    // loads them; timeline() and rowTimeline() return null before that.
    qe::Ref<qe::Timeline> timeline_;
    qe::Ref<qe::Timeline> rowTimeline_;
    qe::Node* root_ = nullptr;
    qe::Node* panel_ = nullptr;
    // Filled by lookUpNodes() and null before init(). The buttons are looked up as Button but
    // stored as Node, which is why this header needs no button type.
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
    // Parent of the left skull. The right skull hangs on btnHardRight_ instead, so moving or
    // hiding one of these nodes affects the two sides differently.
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

    // ==== the booster bar: boosters chosen, bought, given free or unlimited before a level,
    // the mystery video and the first-time guides (LakePlayLayerBoosters*.cpp) ====
public:
    // Indexes bar_ and barState_ directly, from 0 for kBarSight to 6 for kBarLightning.
    // kBarBoosters is the count, 7, and sizes both arrays, so a new booster goes before it.
    enum BarBooster : int {
        kBarSight,
        kBarSwap,
        kBarBadBoon,
        kBarDeath,
        kBarDarkPowers,
        kBarAddBubbles,
        kBarLightning,
        kBarBoosters,
    };
    static constexpr int kMysteryCooldown = 3600;
    static constexpr int kMysteryVideoKind = 21;

    // The unlimited-booster period: its seconds left (0 when none runs).
    int usedToolFreeOlharPraia();
    void updateToolBotesalvavidas();
    void updateQuestionAovivoState(bool ready);
    bool checkBVideo();
    void showToolType();
    void showAproximadamenteLayerGuide();
    void removeVejoLayerGuide();

    void onBtnPoliesterTouch(qe::Object* sender, qe::ui::TouchEventType type);
    void EuropaBtnBadEscalarTouch(qe::Object* sender, qe::ui::TouchEventType type);
    void onApontadorDeathTouch(qe::Object* sender, qe::ui::TouchEventType type);
    void ParqueBtnDarkPowersTouch(qe::Object* sender, qe::ui::TouchEventType type);
    void onBtnAddPalacioTouch(qe::Object* sender, qe::ui::TouchEventType type);
    void onBtnCafeTouch(qe::Object* sender, qe::ui::TouchEventType type);
    void onBtnCaminhaoTouch(qe::Object* sender, qe::ui::TouchEventType type);

    // These accessors do no range check: b must be a real booster, and kBarBoosters would read
    // past the end of the array.
    bool boosterAvailable(BarBooster b) const { return barState_[b].available; }
    bool boosterSelected(BarBooster b) const { return barState_[b].selected; }
    bool slotEligible(BarBooster b) const { return barState_[b].eligible; }
    bool guidePending(BarBooster b) const { return barState_[b].guidePending; }
    int eligibleCount() const { return eligibleCount_; }
    bool unlimitedActive() const { return unlimitedActive_; }
    bool mysteryVideoPending() const { return mysteryVideoPending_; }
    int mysteryStartTime() const { return mysteryStartTime_; }
    qe::Node* guideLayer() const { return guideLayer_; }
    qe::Skeleton* guideFinger() const { return guideFinger_; }
    // init() fills none of the bar's nodes, so this and boosterButton() return null on a dialog
    // that has only been through init().
    qe::Node* boosterContainer(BarBooster b) const { return bar_[b].container; }
    qe::Node* boosterButton(BarBooster b) const { return bar_[b].button; }
    qe::Timeline* boosterTimeline(BarBooster b) const { return bar_[b].timeline.get(); }
    qe::Node* mysteryButton() const { return mystery_.button; }

private:
    // The nodes of one booster slot. Each slot has its own timeline, so one booster can animate
    // without moving the others.
    struct BarNodes {
        qe::Node* container = nullptr;
        qe::Node* button = nullptr;
        qe::Node* select = nullptr;
        qe::Node* selectHook = nullptr;
        qe::Node* gray = nullptr;
        qe::Node* anti = nullptr;
        qe::Node* freeTag = nullptr;
        qe::ui::Label* freeText = nullptr;
        qe::Node* countPanel = nullptr;
        qe::Node* add = nullptr;
        qe::ui::Label* count = nullptr;
        qe::Ref<qe::Timeline> timeline;
    };
    // The flags of one booster, all off by default. They are separate from BarNodes, so they can
    // return to their defaults without losing the nodes already looked up.
    struct BarState {
        bool available = false;
        bool selected = false;
        bool eligible = false;
        bool guidePending = false;
    };
    // The mystery slot has no BarBooster value and lies outside the two arrays, so a loop over the
    // bar does not reach it. It carries two timelines where a booster slot has one.
    struct MysteryNodes {
        qe::Node* container = nullptr;
        qe::Node* button = nullptr;
        qe::Node* gray = nullptr;
        qe::Node* freeTag = nullptr;
        qe::ui::Label* freeText = nullptr;
        qe::Node* anti = nullptr;
        qe::Node* videoContainer = nullptr;
        qe::Node* videoButton = nullptr;
        qe::Node* imgVideo = nullptr;
        qe::ui::Label* time = nullptr;
        qe::Ref<qe::Timeline> timeline;
        qe::Ref<qe::Timeline> videoTimeline;
    };

    void lookUpBoosterBar();
    void bindBoosterBar();
    void loadBoosterTimelines();
    void placeBoosterSlots();
    void showBoosterCounts();
    void showMysteryTime(int secondsLeft);
    // Takes the booster as an argument, so the touch handlers of single boosters can share one
    // path.
    void tapBooster(BarBooster b, qe::Object* sender, qe::ui::TouchEventType type);
    void setSelected(BarBooster b, bool selected);
    void writeUseSettings(BarBooster b, bool on);
    bool freeSettingOn(BarBooster b) const;
    void startFirstTimeGuide(int levelId);

    // The two arrays run in parallel: entry b of one describes the same booster as entry b of the
    // other.
    std::array<BarNodes, kBarBoosters> bar_{};
    std::array<BarState, kBarBoosters> barState_{};
    MysteryNodes mystery_;
    bool barLookedUp_ = false;
    int eligibleCount_ = 0;
    int mysteryStartTime_ = 0;
    bool mysteryVideoPending_ = false;
    bool unlimitedActive_ = false;
    int unlimitedStart_ = 0;
    int unlimitedDuration_ = 0;
    qe::Node* guideLayer_ = nullptr;
    qe::Skeleton* guideFinger_ = nullptr;
    qe::Ref<qe::Timeline> guideTimeline_;
    // ==== end of the booster bar ====
};
