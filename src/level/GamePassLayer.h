#pragma once

#include <array>

#include "engine/base/Object.h"
#include "engine/layout/Timeline.h"
#include "engine/node/Layer.h"
#include "engine/ui/Widget.h"

class LevelDialogOwner;
namespace qe {
class Model3D;
class Skeleton;
namespace ui {
class Label;
}  // namespace ui
}  // namespace qe

// The level-complete dialog: stars, score and seeds counted up, the piggy bank's coins, the
// double-seeds video, Next and Close. One dialog serves the process; each level scene attaches
// it when the level is won.
class GamePassLayer : public qe::Layer {
public:
    static constexpr const char* kLayoutFile = "hnb_chic_rub.csb";
    static constexpr const char* kNextTimelineFile = "hnb_firm_nearest.csb";
    static constexpr const char* kRowTimelineFile = "hnb_firm_pet.csb";
    static constexpr const char* kDoubledPopupFile = "hnb_chic_she.csb";
    static constexpr int kPiggyBankCap = 500;

    static GamePassLayer* getInstance();
    static GamePassLayer* existingInstance() { return Ela_winLayer; }
    static GamePassLayer* create() { return qe::create<GamePassLayer>(); }
    static void releaseInstance();

    bool init() override;
    ~GamePassLayer() override;
    std::string typeName() const override { return "GamePassLayer"; }

    // The level scene that attached the dialog; forgotten when the dialog leaves the level.
    void setOwner(LevelDialogOwner* owner) { owner_ = owner; }
    LevelDialogOwner* owner() const { return owner_; }

    void InitActAction();
    // The first and last arguments are not read.
    void show(unsigned freeToolSeconds, unsigned stars, unsigned seeds, bool replay);
    // Called on every level tick while the dialog shows and the coin shop does not.
    void runTime();
    void CursoLanguage();
    void showPolicialBankFull();

    void onDigitarNextTouch(qe::Object* sender, qe::ui::TouchEventType type);
    void onGerenteBonusMuitasvezesTouch(qe::Object* sender, qe::ui::TouchEventType type);
    void onBtnCloseWashington(qe::Object* sender, qe::ui::TouchEventType type);
    void onFogoVivoCollectTouch(qe::Object* sender, qe::ui::TouchEventType type);

    // The score and seeds counter, every 0.03 s from 0.7 s after opening.
    void updateYouScoreNove(float dt);
    // The star sequence's parts.
    void runStarLightMaravilhoso(qe::Node* light, float at);
    void showStarInspetor();
    void showPoliciaLightParticle1(qe::Node* parent);
    void runGoldAni(qe::Node* coin, float at, int amount, int index);
    void runMaravilhaBankAni(float delay, int coins);
    // The seeds-doubled popup: made once, removed after its collect.
    void getDelaFreeSuaLayer();
    void ElapropriaMenuFreeCollectIrma();
    // The booster unlocks of a win and their popup.
    void decideBoosterUnlocks(int levelWon);
    void ShowBoostersMetalLayer();
    void ApesarBoostersUnlockedLayer();

    int stars() const { return stars_; }
    int scoreTarget() const { return scoreTarget_; }
    int seedsTarget() const { return seedsTarget_; }
    bool scoreCounting() const { return scoreCounting_; }
    bool seedsCounting() const { return seedsCounting_; }
    int piggyShownGold() const { return piggyShownGold_; }
    float totalDelay() const { return totalDelay_; }
    bool x2VideoPending() const { return x2VideoPending_; }
    bool unlockPopupDue() const { return unlockPopupDue_; }
    qe::Node* panel() const { return panel_; }
    qe::Node* coin(int i) const { return coins_[static_cast<std::size_t>(i)]; }
    qe::Skeleton* piggyBank() const { return piggyBank_; }
    qe::Skeleton* finger() const { return finger_; }
    qe::Node* doubledPopup() const { return doubledPopup_; }
    qe::Timeline* timeline() const { return timeline_.get(); }
    qe::Timeline* rowTimeline() const { return rowTimeline_.get(); }
    qe::Timeline* nextTimeline() const { return nextTimeline_.get(); }

private:
    void lookUpNodes();
    void makeAnimations();
    void bindButtons();
    // Opening steps: the star sequence with its coins, and the piggy bank's credit.
    void runStarSequence(int levelWon);
    void creditPiggyBank(const std::array<int, 3>& amounts);
    void runStartStep(int levelWon);
    void stopSequences();
    void removeFinger();
    // One counting label towards its target; true while it still moves.
    static bool countTowards(qe::ui::Label* label, int target, int bigStep, int bigDivisor);

    static GamePassLayer* Ela_winLayer;
    LevelDialogOwner* owner_ = nullptr;

    int stars_ = 0;
    int scoreTarget_ = 0;
    int seedsTarget_ = 0;
    bool scoreCounting_ = false;
    bool seedsCounting_ = false;
    bool tickSound_ = false;
    float tickAccumulator_ = 0.f;
    int piggyShownGold_ = 0;
    float totalDelay_ = 0.f;
    int starSoundIndex_ = 0;
    int starParticleIndex_ = 0;
    bool x2VideoPending_ = false;
    bool unlockPopupDue_ = false;
    std::array<int, 3> coinAmounts_{};

    qe::Ref<qe::Timeline> timeline_;
    qe::Ref<qe::Timeline> nextTimeline_;
    qe::Ref<qe::Timeline> rowTimeline_;
    qe::Ref<qe::Timeline> doubledTimeline_;
    qe::Node* root_ = nullptr;
    qe::Node* panel_ = nullptr;
    qe::Node* nodeBtnNext_ = nullptr;
    qe::Node* btnNext_ = nullptr;
    qe::ui::Label* txNext_ = nullptr;
    qe::Node* bonusRow_ = nullptr;
    qe::Node* btnBonusX2_ = nullptr;
    qe::ui::Label* txBonusX2_ = nullptr;
    qe::Node* rowBtnNext_ = nullptr;
    qe::ui::Label* rowTxNext_ = nullptr;
    qe::Node* btnClose_ = nullptr;
    qe::Node* piggyPanel_ = nullptr;
    qe::Node* imgPiggy_ = nullptr;
    qe::ui::Label* txCollectGold_ = nullptr;
    std::array<qe::Node*, 3> starLightNodes_{};
    std::array<qe::Node*, 3> starLights_{};
    qe::Node* starParticles_ = nullptr;
    qe::ui::Label* txScore_ = nullptr;
    qe::ui::Label* txScoreNum_ = nullptr;
    qe::ui::Label* txExperienceNum_ = nullptr;
    qe::ui::Label* txComplete_ = nullptr;
    qe::Skeleton* victory_ = nullptr;
    qe::Skeleton* piggyBank_ = nullptr;
    qe::Node* coinNode_ = nullptr;
    std::array<qe::Node*, 3> coins_{};
    qe::Skeleton* finger_ = nullptr;
    qe::Node* doubledPopup_ = nullptr;
    qe::Node* collectButton_ = nullptr;

    // ==== booster unlocks and the booster-unlocked popup (GamePassLayerUnlocks.cpp) ====
public:
    static constexpr const char* kUnlockedPopupFile = "hnb_chic_vector.csb";
    void NervosoBoostersUnlockedSoAni();
    void CuidadoBtnSweetIntroduzirTouch(qe::Object* sender, qe::ui::TouchEventType type);
    void onBtnWatchEmprestarLayerEmprestar(qe::Object* sender, qe::ui::TouchEventType type);
    void onBtnCloseUnlockedEstanoiteHoje(qe::Object* sender, qe::ui::TouchEventType type);
    // A watched video that the popup's watch button asked for: its boosters are credited now.
    // False when the popup asked for none.
    bool creditUnlockVideo();
    qe::Node* unlockedPopup() const { return unlockedPopup_; }
    bool unlockVideoPending() const { return unlockVideo_.pending; }

private:
    struct UnlockVideo {
        bool pending = false;
        bool swap = false;  // two super swaps, else two colour bubbles
    };
    void showUnlockedPicture();
    void unlockPopupTexts();

    std::array<bool, 5> openedThisWin_{};
    int unlockCap_ = 0;
    UnlockVideo unlockVideo_;
    qe::Node* unlockedPopup_ = nullptr;
    qe::Ref<qe::Timeline> unlockedTimeline_;
    bool unlockClosing_ = false;
    // ==== end of the booster unlocks ====
};
