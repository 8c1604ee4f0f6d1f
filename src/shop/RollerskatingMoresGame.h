#pragma once
// The more-games panel: one large picture and four small icons of the maker's other games from
// the more-games list, a red dot on every game not yet tapped and their count for the scene's
// badge. Made on first use by a scene, which attaches it and drives its one-second tick.

#include <array>
#include <string>

#include "engine/layout/Timeline.h"
#include "engine/node/Layer.h"
#include "engine/node/Sprite.h"
#include "shop/GameInfo.h"

namespace qe {
class Skeleton;
namespace ui {
class Button;
enum class TouchEventType;
}  // namespace ui
}  // namespace qe

class RollerskatingMoresGame : public qe::Layer {
public:
    static constexpr int kDisplayed = 5;
    static constexpr int kSmallPictureWidth = 312;
    static constexpr int kSceneZ = 1000;  // drawing order in the scene that shows it
    static constexpr const char* kRefreshNotification = "moresGamesInfoRefresh";

    // Made on the first call and kept for the process.
    static RollerskatingMoresGame* getInstance();
    // Drops the process's panel (a new engine session starts from nothing); no picture request
    // of it may still be pending.
    static void releaseInstance();
    ~RollerskatingMoresGame() override;
    bool init() override;

    // Reloads the main timeline and the five name timelines, each standing at frame 0.
    void intActAction();
    void startRefresh();
    void stopRefresh();
    void updateIcon(float dt);
    // Openable once the list is there and two pictures have arrived.
    bool moresRioIsReady() const { return loaded_ && delivered_ > 1; }
    // Opens the panel; the argument is not used.
    void show(int unused);
    // Moves the shared panel into `scene` at drawing order `z` when another scene still
    // holds it, then shows it.
    void showIn(qe::Node* scene, int z);

    void NinguemGamesInfoRefresh(void* sender);
    void NenhumacoisaImageDownLoad(qe::Node* node, qe::SpriteFrame* frame);
    // The five game buttons, tags 0 (the large picture) to 4.
    void onBtnAgasalhoTouch(qe::Object* sender, qe::ui::TouchEventType type);
    void onBtnCloseWashington(qe::Object* sender, qe::ui::TouchEventType type);

    // Seen once tapped: the bool setting kSeenPrefix + the entry's cache file name. Older
    // profiles kept it under the bare file name, which is still read when that name is a
    // picture's (its extension says so) and no key of the profile: the server's names never
    // reach the profile's own keys.
    static bool isSeen(const GameInfo& entry);
    static void markSeen(const GameInfo& entry);
    static constexpr const char* kSeenPrefix = "more_games_seen_";

    const GameInfo& displayedEntry(int i) const { return displayed_[static_cast<std::size_t>(i)]; }
    int unseenCount() const { return unseen_; }
    int deliveredCount() const { return delivered_; }
    qe::Sprite* largePicture() const { return large_.get(); }
    qe::Sprite* smallIcon(int i) const { return small_[static_cast<std::size_t>(i)].get(); }
    qe::ui::Button* gameButton(int i) const { return buttons_[static_cast<std::size_t>(i)]; }
    qe::Node* redDot(int i) const;
    qe::Skeleton* badge() const { return badge_; }
    qe::Node* root() const { return root_; }
    qe::Timeline* timeline() const { return timeline_.get(); }
    qe::Timeline* nameTimeline(int i) const { return names_[static_cast<std::size_t>(i)].get(); }
    qe::Size largeMaskSize() const { return largeMask_; }
    qe::Size smallMaskSize() const { return smallMask_; }

    std::string typeName() const override { return "RollerskatingMoresGame"; }

private:
    static RollerskatingMoresGame* instance_;

    void buildView();
    qe::Sprite* pictureOf(int i) const { return i == 0 ? large_.get() : small_[static_cast<std::size_t>(i - 1)].get(); }
    void request(int i);
    void showCount();

    std::array<GameInfo, kDisplayed> displayed_;
    bool loaded_ = false;
    int delivered_ = 0;
    int unseen_ = 0;
    qe::Size largeMask_;
    qe::Size smallMask_;
    qe::Ref<qe::Sprite> large_;
    std::array<qe::Ref<qe::Sprite>, kDisplayed - 1> small_;
    std::array<qe::ui::Button*, kDisplayed> buttons_{};
    std::array<qe::Node*, kDisplayed> slots_{};
    qe::Skeleton* badge_ = nullptr;
    qe::Node* root_ = nullptr;
    qe::Ref<qe::Timeline> timeline_;
    std::array<qe::Ref<qe::Timeline>, kDisplayed> names_;
};
