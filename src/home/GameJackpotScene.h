#pragma once

#include <array>
#include <string>

#include "core/SceneOperations.h"
#include "engine/layout/Timeline.h"
#include "engine/node/Layer.h"
#include "engine/node/Scene.h"
#include "engine/ui/Widget.h"
#include "home/JackpotBoard.h"
#include "shop/CoinToast.h"

class StoreCoinsLayer;
namespace qe {
struct PhysicsContact;
class PhysicsWorld;
class Skeleton;
class Sprite;
class Touch;
class Event;
namespace ui {
class Button;
class Label;
}  // namespace ui
}  // namespace qe

// The coin-drop scene's layer: a ball dropped from the top of a physics board bounces off pegs,
// two swinging paddles, a spinning block and the walls into one of nine pockets, whose prize it
// wins. The drop is free while free drops remain, else it costs 35 coins; without either the
// drop button opens the coin shop. While it is the current scene it also takes purchases.
class GameJackpotScene : public qe::Layer, public SceneOperationsWithoutPanels {
public:
    static constexpr const char* kLayout = "hnb_chic_chance.csb";
    static constexpr const char* kSheet = "jackpot/chance_sheet.plist";
    static constexpr int kCoinShopZ = 11;
    static constexpr int kPurchasePollZ = 11;
    static constexpr int kBonusZ = 22;
    static constexpr int kPiggyResultZ = 23;
    static constexpr int kDimmerZ = 99;
    static constexpr int kToastZ = 100;
    // The watchdog gives a drop up after this long at rest without a prize, or this long in
    // all, and resets the ball with the drop given back.
    static constexpr double kRestSeconds = 3.0;
    static constexpr double kLongestDrop = 20.0;
    // Slower than this the ball counts as at rest (scene units a second).
    static constexpr float kRestSpeed = 6.f;

    static qe::Scene* createScene();
    static GameJackpotScene* create() { return qe::create<GameJackpotScene>(); }
    bool init() override;
    ~GameJackpotScene() override;
    std::string typeName() const override { return "GameJackpotScene"; }
    // Keeps the scene's physics world and listens to its contacts.
    void setPhyWorld(qe::PhysicsWorld* world);

    void update(float dt) override;
    bool onContactBegin(const qe::PhysicsContact& contact);

    // ---- the drop and its prize ----
    void PorSuccess(int pocket);
    void PassaporteImgSuccessAni(int icon);
    void FlorSuccessParticle();
    void FlorSuccessParticle2();
    void JardimJackpotState();

    void onBtnCloseWashington(qe::Object* sender, qe::ui::TouchEventType type);
    void onPatimDropTouch(qe::Object* sender, qe::ui::TouchEventType type);
    void onEngracadoShowShopAndardepatinsTouch(qe::Object* sender, qe::ui::TouchEventType type);
    void onLagoCloseNodeEnfermeiraTouch(qe::Object* sender, qe::ui::TouchEventType type);
    bool onTouchBegan(qe::Touch* touch, qe::Event* event);
    void onTouchEnded(qe::Touch* touch, qe::Event* event);

    // ---- coins and purchases ----
    void CursoLanguage() override;
    using SceneOperations::PimentaGoldNum;
    void PimentaGoldNum(int coins, bool noToast, bool starterPack, bool firstPurchase, bool piggyBank) override;
    void ShowCoinsBonusLayer(int index) override;
    void EsquiStoreCoinsLayer() override;
    qe::Node* storeCoinsLayer() override;
    void showCoinsBonusLayer();
    void onBtnOkTouch(qe::Object* sender, qe::ui::TouchEventType type);
    void closeGritarBonusRespirarAni();
    void closeCoinsBonusPera();
    void updateCoinsPanela();
    static void textCenouraGoldAni(qe::Node* node) { CoinToast::textCenouraGoldAni(node); }

    // ---- what tests and the simulator read ----
    enum class DropState { Idle, Releasing, Falling, Awarded };
    // How the drop in progress was paid for.
    enum class Payment { None, FreeDrop, Coins };
    struct DropOutcome {
        int pocket = -1;  // -1 when the watchdog gave the drop up
        jackpot::Prize prize;
        Payment payment = Payment::None;
        double seconds = 0.0;  // from the release to the prize or the reset
    };
    DropState dropState() const { return state_; }
    // Every drop that ended (with a prize or given up), and the last of them.
    int dropsEnded() const { return dropsEnded_; }
    const DropOutcome& lastOutcome() const { return lastOutcome_; }
    qe::Node* ball() const { return ball_; }
    qe::Node* board() const { return common_; }
    qe::Node* bucket() const { return bucket_; }
    qe::Node* successPanel() const { return successPanel_; }
    qe::ui::Button* dropButton() const { return dropButton_; }
    qe::ui::Button* closeButton() const { return closeButton_; }
    qe::Node* bonusPanel() const { return bonusRoot_; }
    bool awardGiven() const { return awardGiven_; }

private:
    // Set-up (GameJackpotSceneBoard.cpp, GameJackpotScenePurchases.cpp).
    void takeNodes();
    void buildBodies();
    void addStaticBody(qe::Node* node, qe::PhysicsBody* body, int tag, float restitution, float friction);
    void startObstacles();
    void setUpPurchases();
    void takeToast();

    // The drop (GameJackpotSceneDrop.cpp).
    void releaseBall();
    void watchDrop(float dt);
    void catchInCentre();
    void giveUpDrop();
    void endDrop(int pocket, const jackpot::Prize& prize);
    void prepareBall();
    void restBall();
    void setDropButtonsEnabled(bool enabled);
    void showDropDisplay();
    void refundPendingDrop();

    // Purchases each frame (GameJackpotScenePurchases.cpp).
    void grantPendingPurchases();

    qe::PhysicsWorld* world_ = nullptr;
    qe::Node* root_ = nullptr;
    qe::Ref<qe::Timeline> timeline_;
    qe::Node* jackpot_ = nullptr;
    qe::Node* common_ = nullptr;
    qe::ui::Button* closeButton_ = nullptr;
    qe::ui::Button* dropButton_ = nullptr;
    qe::ui::Label* dropLabel_ = nullptr;
    qe::Node* paidDisplay_ = nullptr;
    qe::ui::Label* costLabel_ = nullptr;
    qe::Node* freeDisplay_ = nullptr;
    qe::ui::Label* freeTitle_ = nullptr;
    qe::ui::Label* freeCount_ = nullptr;
    qe::Node* topBar_ = nullptr;
    qe::ui::Label* goldLabel_ = nullptr;
    qe::Node* ball_ = nullptr;
    qe::Node* bucket_ = nullptr;
    std::array<qe::Node*, jackpot::kPegCount> pegLights_{};
    qe::Node* successPanel_ = nullptr;
    std::array<qe::Node*, 17> prizeIcons_{};
    qe::ui::Button* touchMask_ = nullptr;
    qe::ui::Label* wonLabel_ = nullptr;
    qe::Node* rays_ = nullptr;
    qe::Node* prizeLight_ = nullptr;
    qe::Skeleton* title_ = nullptr;
    qe::Skeleton* light_ = nullptr;

    bool awardGiven_ = false;
    bool centreCaught_ = false;
    float bucketPrevX_ = 0.f;
    int profileVersion_ = 1;

    DropState state_ = DropState::Idle;
    Payment payment_ = Payment::None;
    double releasedAt_ = 0.0;
    double dropTime_ = 0.0;
    double restTime_ = 0.0;
    int dropsEnded_ = 0;
    DropOutcome lastOutcome_;

    StoreCoinsLayer* coinShop_ = nullptr;
    qe::Node* purchaseNode_ = nullptr;
    qe::Node* piggyResult_ = nullptr;
    qe::Node* toastRoot_ = nullptr;
    qe::Sprite* dimmer_ = nullptr;
    CoinToast toast_;
    qe::Node* bonusRoot_ = nullptr;
    qe::Ref<qe::Timeline> bonusTimeline_;
};
