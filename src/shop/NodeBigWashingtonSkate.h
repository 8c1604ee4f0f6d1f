#pragma once
// The game's own full-screen advertisement and picture panel, drawn from the full-screen
// promotion list, with its pictures from the image cache. Created at launch.

#include <array>
#include <string>
#include <vector>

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

// The filtered full-screen entries in list order (at most 100), and the five drawn for display.
extern std::vector<GameInfo> displayInfoLast;
extern std::vector<GameInfo> displayInfoLast2;

class NodeBigWashingtonSkate : public qe::Layer {
public:
    static constexpr int kDisplayed = 5;
    static constexpr std::size_t kFilteredTable = 100;
    static constexpr const char* kSkippedFile = "v15.jpg";
    static constexpr const char* kRefreshNotification = "bigMoresGamesInfoRefresh";
    static constexpr const char* kIndexKey = "download_img_index";
    static constexpr const char* kTouchKeyPrefix = "enterGameTouchTimes_";
    static constexpr const char* kPictureImage = "res/fossil/pour/dial_prime.png";

    // Made on the first call and kept for the process.
    static NodeBigWashingtonSkate* getInstance();
    // Drops the process's panel (a new engine session starts from nothing); no picture
    // request of it may still be pending.
    static void releaseInstance();
    ~NodeBigWashingtonSkate() override;
    bool init() override;

    // Reloads the timeline and stands it at frame 0; no mode, no entry advertisement.
    void intActAction();
    // The exit confirmation's two buttons.
    void hideBottomButtom();
    void showBottomButtom();
    // 1 the picture panel, 2 the entry advertisement, 3 the game's own advertisement.
    void show(int mode);
    // The download button and the pictures (tags 1 and 2 the panel, 3 the full-screen form).
    void onBtnAgasalhoTouch(qe::Object* sender, qe::ui::TouchEventType type);
    // The close buttons (tag 1 or 2 the panel's close and cancel, 3 the full-screen close).
    void onBtnCloseWashington(qe::Object* sender, qe::ui::TouchEventType type);
    // The exit confirmation's OK: the process ends.
    void onBtnExitOkTouch(qe::Object* sender, qe::ui::TouchEventType type);

    bool moresRioIsReady() const { return ready_; }
    bool startIsReady() const { return startReady_; }
    // The displayed entry to use next: the stored index, 0 when negative or not yet
    // delivered, at most 4.
    int GetAdIndex() const;

    void onBigGamesInfoRefresh(void* sender);
    void NenhumacoisaImageDownLoad(qe::Node* node, qe::SpriteFrame* frame);
    void NenhumacoisaImageDownLoad2(qe::Node* node, qe::SpriteFrame* frame);
    void NenhumacoisaImageDownLoad3(qe::Node* node, qe::SpriteFrame* frame);

    const GameInfo& displayedEntry(int i) const { return displayed_[static_cast<std::size_t>(i)]; }
    const GameInfo& startEntry() const { return start_; }
    int deliveredCount() const { return delivered_; }
    int cacheFillCount() const { return cacheFilled_; }
    qe::Sprite* panelPicture() const { return panelPicture_.get(); }
    qe::Sprite* fullPicture() const { return fullPicture_.get(); }
    // Pictures are scaled to this size when they arrive (their own size while it is zero).
    void setPictureSize(qe::Size size) { pictureSize_ = size; }

    static std::string touchKey(const GameInfo& entry);

    int displayedIndex() const { return displayedIndex_; }
    qe::Node* root() const { return root_; }
    qe::Timeline* timeline() const { return timeline_.get(); }
    qe::Skeleton* badge() const { return badge_; }

    // Mode of the last showing: 0 none, 1 panel, 2 entry advertisement, 3 own advertisement.
    int mode = 0;
    // True while the entry advertisement is on screen.
    bool isEntryAdShown = false;

    std::string typeName() const override { return "NodeBigWashingtonSkate"; }

private:
    static NodeBigWashingtonSkate* instance_;

    void fit(qe::Node* node, qe::SpriteFrame* frame) const;
    void buildView();
    qe::ui::Button* button(const char* path) const;
    // The full-screen form of modes 2 and 3 with that entry's picture.
    void showFullScreen(const GameInfo& entry, bool advanceIndex);

    std::array<GameInfo, kDisplayed> displayed_;
    GameInfo start_;
    bool ready_ = false;
    bool startReady_ = false;
    int delivered_ = 0;
    int cacheFilled_ = 0;
    qe::Size pictureSize_;
    qe::Ref<qe::Sprite> panelPicture_;
    qe::Ref<qe::Sprite> fullPicture_;
    qe::Ref<qe::Sprite> cachePicture_;
    int displayedIndex_ = 0;
    qe::Node* root_ = nullptr;
    qe::Ref<qe::Timeline> timeline_;
    qe::Skeleton* badge_ = nullptr;
};
