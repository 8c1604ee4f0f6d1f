#pragma once
// The small promotion block: one icon or four icons of the maker's other games, drawn from the
// games list, with their pictures from the image cache. Created at launch; the scenes set the
// placement mode and drive its one-second tick.

#include <array>
#include <string>

#include "engine/node/Node.h"
#include "engine/node/Sprite.h"
#include "shop/GameInfo.h"

namespace qe {
class Skeleton;
namespace ui {
class Button;
enum class TouchEventType;
}  // namespace ui
}  // namespace qe

class NewSpendGardenNode : public qe::Node {
public:
    static NewSpendGardenNode* Gato_singleton;
    // -1 hidden, 0 single icon, 2 and 3 four-icon panel.
    static int bShowPincelparaescrita;
    // A full set of five pictures has been delivered.
    static bool isReady;

    static constexpr int kExtraCount = 4;
    static constexpr int kPictureSide = 120;
    static constexpr int kCandidateTable = 200;
    static constexpr const char* kSkippedFile = "15.png";
    static constexpr const char* kRefreshNotification = "gamesInfoRefresh";
    static constexpr const char* kTouchKeyPrefix = "newGameTouchTimes_";

    // Made on the first call and kept for the process.
    static NewSpendGardenNode* getInstance();
    // Drops the process's instance (a new engine session starts from nothing).
    static void releaseInstance();
    bool init() override;
    ~NewSpendGardenNode() override;

    void startRefresh();
    void stopRefresh();
    void updateIcon(float dt);
    // False, and not ready any more, once advertisements were bought off.
    bool newGameIsRead();
    // Whether the block may show itself now (placement, no-ads purchase, readiness, gate).
    bool mayShow();

    // Shows the block in the current placement mode when allowed.
    void show();
    // Touch handler of the single icon (tag 0) and of the four panel buttons (tags 1 to 4).
    void onBtnNewGameTouch(qe::Object* sender, qe::ui::TouchEventType type);

    void NinguemGamesInfoRefresh(void* sender);
    void NenhumacoisaImageDownLoad(qe::Node* node, qe::SpriteFrame* frame);

    const GameInfo& mainEntry() const { return main_; }
    const GameInfo& extraEntry(int i) const { return extras_[static_cast<std::size_t>(i)]; }
    // The sprites that receive the pictures: the single icon, and the icons of buttons 1 to 4.
    qe::Sprite* mainIcon() const { return mainIcon_.get(); }
    qe::Sprite* extraIcon(int i) const { return extraIcons_[static_cast<std::size_t>(i)].get(); }
    int deliveredCount() const { return delivered_; }

    // The single-icon container and button, the four-icon layout and the "free" badges.
    qe::Node* iconContainer() const { return container_; }
    qe::ui::Button* mainButton() const { return mainButton_; }
    qe::Node* panelLayout() const { return panel_; }
    qe::ui::Button* panelButton(int i) const { return panelButtons_[static_cast<std::size_t>(i)]; }
    qe::Skeleton* mainBadge() const { return mainBadge_; }
    qe::Skeleton* panelBadge(int i) const { return panelBadges_[static_cast<std::size_t>(i)]; }

    // The player's taps on a game, by the entry's picture name.
    static std::string touchKey(const GameInfo& entry);
    static int touchTimes(const GameInfo& entry);
    static void countTouch(const GameInfo& entry);

    std::string typeName() const override { return "NewSpendGardenNode"; }

private:
    void requestPicture(const GameInfo& entry, qe::Sprite* icon);
    void buildSingleIcon();
    void buildPanel();
    void pulse();

    GameInfo main_;
    std::array<GameInfo, kExtraCount> extras_;
    qe::Ref<qe::Sprite> mainIcon_;
    std::array<qe::Ref<qe::Sprite>, kExtraCount> extraIcons_;
    int delivered_ = 0;
    int ticks_ = 0;
    // "bShowNewGameTimes" was already counted in this process.
    bool launchCounted_ = false;
    // Children of the block, owned by it.
    qe::Node* container_ = nullptr;
    qe::ui::Button* mainButton_ = nullptr;
    qe::Skeleton* mainBadge_ = nullptr;
    qe::Node* panel_ = nullptr;
    std::array<qe::ui::Button*, kExtraCount> panelButtons_{};
    std::array<qe::Skeleton*, kExtraCount> panelBadges_{};
};
