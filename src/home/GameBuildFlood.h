#pragma once

#include <array>

#include "engine/base/Object.h"
#include "engine/layout/Timeline.h"
#include "engine/media/ParticleSystem.h"
#include "engine/node/Layer.h"
#include "engine/ui/Widget.h"
#include "home/FarmDialog.h"
#include "home/FarmTables.h"
#include "home/WarehouseDialog.h"

class FarmPageHost;
namespace qe {
class ProgressTimer;
class Skeleton;
class Sprite;
namespace ui {
class Button;
class Label;
class LoadingBar;
class PageView;
class ScrollView;
}  // namespace ui
}  // namespace qe

// The farm page, the home screen's left page: six floors on which 23 animals are built one
// after another with experience, fed on timed slots that yield four products, which are
// delivered in orders or looked at in the warehouse. One page for the process: each home
// scene adopts it, hands itself over as the host, and drives it (see docs/farm.md).
//
// One class, one file per concern: the page and its buttons (GameBuildFlood.cpp), the animals
// (…Animals.cpp), the feed slots (…Feeding.cpp), the build bar and its completion
// (…Build.cpp, …BuildCounters.cpp), the orders (…Orders.cpp, …OrderCards.cpp).
class GameBuildFlood : public qe::Layer {
public:
    static constexpr const char* kLayoutFile = "hnb_chic_single.csb";
    static constexpr const char* kBuildBarFile = "hnb_coff_often.csb";
    static constexpr const char* kOrdersFile = "hnb_chic_decision.csb";
    // The orders and warehouse dialogs in the home layer.
    static constexpr int kDialogZ = 21;
    static constexpr int kOrderSlots = 3;

    static GameBuildFlood* create() { return qe::create<GameBuildFlood>(); }
    static GameBuildFlood* getInstance();
    static GameBuildFlood* existingInstance() { return m_gameCompanhiaLayer; }
    // Drops the process's page (a new engine session, or a restart in tests).
    static void releaseInstance();

    bool init() override;
    ~GameBuildFlood() override;
    std::string typeName() const override { return "GameBuildFlood"; }

    // The home scene that holds the page; null detaches it (its dialogs go with it).
    void setHost(FarmPageHost* host);
    FarmPageHost* host() const { return host_; }

    // The page (GameBuildFlood.cpp).
    void InitActAction();
    void showGamePlanoAni();
    void updateGoldCommedo();
    void CursoLanguage();
    void onEstacaodeonibusAddGoldPontodeonibus(qe::Object* sender, qe::ui::TouchEventType type);
    void onBtnCeleiroEncorajarTouch(qe::Object* sender, qe::ui::TouchEventType type);
    void EmpregadoBtnHistoriaOrderTouch(qe::Object* sender, qe::ui::TouchEventType type);

    // Animals (GameBuildFloodAnimals.cpp).
    void setAnimalAntigo(int slot, bool eat, bool sleep);

    // Feed slots and products (GameBuildFloodFeeding.cpp).
    void updateNacionalPoint(float dt);
    void updateCaoState();
    void updateWarehouseContribuicao();
    void ShoppingProductType(int row, int column);
    void showGlassAni(qe::Node* carrier);
    void ClassicoOldTime(qe::Node* carrier);
    void onSozinhoFeedTouch(qe::Object* sender, qe::ui::TouchEventType type);
    void onBtnComprarTouch(qe::Object* sender, qe::ui::TouchEventType type);

    // Build bar and completion (GameBuildFloodBuild.cpp, GameBuildFloodBuildCounters.cpp).
    void show(int unused1, int unused2, int unused3);
    void onBtnOkTouch(qe::Object* sender, qe::ui::TouchEventType type);
    void CanalState();
    void updateBuild3Submarino(qe::Vec2 position);
    void updateBuild3Golfinho();
    void updateOceanoPercent(int extra);
    void GrandeOkParticle();
    void updateBuildTimido();
    void showSecaEffectScoreHamburger();
    void updateBoaCount(float dt);
    void VoarProgress(float dt);

    // Orders (GameBuildFloodOrders.cpp, GameBuildFloodOrderCards.cpp).
    // Reads the three open orders and the highest drawn, then counts what can be sent.
    void initOrderList();
    int LargamenteOrderListProductClaro(int slot, int column) const;
    int FecharProductCount(int column) const;
    bool getBSend(int slot) const;
    void updateFecharSendState();
    void showMelaoLayer();
    void updateGirandoState(int skip);
    void onBtnAcompanharSendRegular(qe::Object* sender, qe::ui::TouchEventType type);
    void XadrezBtnCloseGrudarTouch(qe::Object* sender, qe::ui::TouchEventType type);
    void OpiniaoOrderListIndex(int slot);
    void updateOrderFechado(int slot);
    void removeOrderCritico();

    // Read by the home scene's build tab and by tests.
    bool hasPendingWork() const { return pendingWork_; }
    int sendableOrders() const { return sendable_; }
    bool ordersOpen() const { return ordersOpen_; }
    bool warehouseOpen() const { return warehouse_.isOpen(); }
    WarehouseDialog& warehouse() { return warehouse_; }
    int buildStep() const { return step_; }
    float buildPercent() const { return percent_; }
    float barPercent() const;
    int buildTarget() const { return target_; }
    bool firstFeed() const { return firstFeed_; }
    int orderIndex(int slot) const { return orderIndex_[static_cast<std::size_t>(slot)]; }
    qe::Node* farmNode() const { return farm_; }
    qe::ui::ScrollView* scrollView() const { return scroll_; }
    qe::Node* buildBar() const { return bar_; }
    qe::ui::Button* okButton() const { return okButton_; }
    qe::Skeleton* animalSkeleton(int animal) const { return animals_[static_cast<std::size_t>(animal)].skeleton; }
    qe::ui::Button* feedButton(int slot) const { return slots_[static_cast<std::size_t>(slot)].feed; }
    qe::ui::Button* collectButton(int slot) const { return slots_[static_cast<std::size_t>(slot)].collect; }
    qe::ui::Label* slotTimeLabel(int slot) const { return slots_[static_cast<std::size_t>(slot)].time; }
    qe::Node* slotTimer(int slot) const { return slots_[static_cast<std::size_t>(slot)].timer; }
    qe::Skeleton* finger() const { return finger_; }
    qe::Node* ordersDialog() const { return ordersDialog_.root(); }

private:
    struct Floor {
        qe::Node* node = nullptr;
        qe::Node* lock = nullptr;        // "icon8"
        qe::Node* attributes = nullptr;  // the floor's content
    };
    struct Animal {
        qe::Node* node = nullptr;  // its place in the floor
        qe::Skeleton* skeleton = nullptr;
    };
    struct FeedSlot {
        bool found = false;
        int feedStart = -1;
        bool productWaiting = false;
        qe::Node* timer = nullptr;
        qe::ui::LoadingBar* bar = nullptr;
        qe::ui::Label* time = nullptr;
        qe::ui::Button* feed = nullptr;
        qe::ui::Button* collect = nullptr;
        qe::Node* product = nullptr;  // "milk_%d", rows other than 2
        qe::Node* grass = nullptr;    // rows 0 and 4
        qe::Skeleton* grassSkeleton = nullptr;
        std::array<qe::Node*, 3> status{};  // row 2
        qe::Skeleton* food = nullptr;       // row 2
    };
    struct OrderCard {
        qe::Node* card = nullptr;
        qe::ui::Label* coins = nullptr;
        qe::ui::Label* rank = nullptr;
        qe::ui::Button* send = nullptr;
        qe::ui::Label* sendText = nullptr;
        qe::ui::Label* sendTextGray = nullptr;
        qe::Sprite* avatar = nullptr;
        std::array<qe::Node*, farm::kProducts> products{};
        std::array<qe::ui::Label*, farm::kProducts> counts{};
        std::array<qe::Node*, farm::kProducts> marks{};
    };

    // The page (GameBuildFlood.cpp).
    void takeTopBars();
    void layOutFarm();
    void makeBuildBar();
    void bindButton(qe::Node* node, void (GameBuildFlood::*handler)(qe::Object*, qe::ui::TouchEventType));
    bool farmButtonTapped(qe::Object* sender, qe::ui::TouchEventType type) const;
    qe::Node* floorNode(const char* name) const;
    qe::Node* animalFloor(int animal) const;
    void placeFinger(qe::Node* parent, qe::Vec2 position, float scale, int z);
    void removeFinger();

    // Animals (GameBuildFloodAnimals.cpp).
    void buildAnimals();
    void setAnimalState(int animal);
    void showAnimal(int animal, bool shown);
    void playOnce(int animal, const char* name);
    bool slotFeeding(int slot) const;

    // Feed slots (GameBuildFloodFeeding.cpp).
    void buildSlots();
    void findSlotNodes(int slot);
    void refreshSlot(int slot);
    void productReady(int slot);
    void storeFeedStart(int slot, int start);
    void storeProductWaiting(int slot, bool waiting);

    // Build bar (GameBuildFloodBuild.cpp).
    void unlockFloor(int floor);
    void showBarPercent(float percent);
    void showBarFull();
    void stopReadyParticles();
    void completeCow(int built);
    void completeFlower(int built, int& stage, void (*store)(int), int bedEnd);
    void completeChicken(int built);
    void completeSheep(int built);
    void showFeedButtonLater(int animal, double delay);
    void advanceStep(int built);
    void startNextTarget();
    void showAfter(qe::Node* node, double delay, bool shown);

    // Orders (GameBuildFloodOrders.cpp, GameBuildFloodOrderCards.cpp).
    void findOrderCards();
    void setSendEnabled(int slot, bool enabled);
    qe::Vec2 cardCoinsPosition(int slot) const;

    // Where the node's anchor stands on the screen.
    static qe::Vec2 worldPositionOf(const qe::Node* node);

    static GameBuildFlood* m_gameCompanhiaLayer;

    FarmPageHost* host_ = nullptr;

    qe::Node* root_ = nullptr;
    qe::Ref<qe::Timeline> rootTimeline_;
    qe::Node* uiTop_ = nullptr;
    qe::Node* topRight_ = nullptr;
    qe::Node* topExperience_ = nullptr;
    qe::ui::Label* goldLabel_ = nullptr;
    qe::ui::Button* addGold_ = nullptr;
    qe::ui::Label* experienceLabel_ = nullptr;

    qe::Node* pageContainer_ = nullptr;
    qe::ui::PageView* pageView_ = nullptr;
    qe::Node* farm_ = nullptr;
    qe::ui::ScrollView* scroll_ = nullptr;
    std::array<Floor, farm::kFloors> floors_{};
    qe::Node* earth2_ = nullptr;
    qe::Node* earth4_ = nullptr;
    std::array<qe::Node*, 4> boxes1_{};
    std::array<qe::Node*, 4> boxes5_{};
    std::array<qe::ui::Label*, 8> comingSoon_{};
    qe::ui::Button* warehouseButton_ = nullptr;
    qe::ui::Label* warehouseCount_ = nullptr;
    qe::ui::Button* orderButton_ = nullptr;
    qe::ui::Label* orderCount_ = nullptr;
    qe::Skeleton* orderRedDot_ = nullptr;

    qe::Node* bar_ = nullptr;  // "put_up_bar" of the scroll view
    qe::Ref<qe::Timeline> barTimeline_;
    qe::Node* barInner_ = nullptr;
    qe::ui::Button* okButton_ = nullptr;
    qe::Node* progressChart_ = nullptr;
    qe::Node* progressBottom_ = nullptr;
    qe::Node* carryOut_ = nullptr;
    qe::ui::Label* percentLabel_ = nullptr;
    qe::ProgressTimer* radial_ = nullptr;

    std::array<Animal, farm::kAnimals> animals_{};
    std::array<FeedSlot, farm::kSlots> slots_{};
    std::array<qe::Sprite*, 10> stars_{};
    qe::Skeleton* finger_ = nullptr;
    std::array<qe::Ref<qe::ParticleSystem>, 3> readyParticles_{};

    // Build state: step and flower stages as last loaded, target, bar percent (cur / target),
    // the remaining experience shown in "tx_experience_num".
    int step_ = 0;
    int stage2_ = 0;
    int stage4_ = 0;
    int target_ = 0;
    float percent_ = 0.f;
    int remain_ = 0;
    bool shown_ = false;
    bool countingDown_ = false;
    bool buildDone_ = false;
    bool newlyBuilt_ = false;
    bool readyParticlesOn_ = false;
    // From OK until the step has advanced: a second OK is ignored.
    bool completing_ = false;
    bool firstFeed_ = true;
    bool pendingWork_ = false;

    // Orders: the open order of each slot, the highest drawn, the avatars, the dialog.
    std::array<int, kOrderSlots> orderIndex_{};
    int orderMax_ = 0;
    std::array<int, kOrderSlots> avatars_{};
    int sendable_ = 0;
    FarmDialog ordersDialog_;
    qe::ui::Button* ordersClose_ = nullptr;
    qe::ui::Label* ordersTitle_ = nullptr;
    std::array<OrderCard, kOrderSlots> cards_{};
    bool ordersOpen_ = false;
    // From a send until its card is back: the send buttons stay off.
    bool ordersSending_ = false;

    WarehouseDialog warehouse_;
};
