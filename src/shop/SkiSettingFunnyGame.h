#pragma once
// The settings-panel promotion icon: the least-tapped game of the settings-panel list, shown in
// the settings dialog in place of the host's own advertisement. Made on first use by a scene,
// which places it in the dialog's panel and drives its one-second tick.

#include <string>

#include "engine/layout/Timeline.h"
#include "engine/node/Layer.h"
#include "engine/node/Sprite.h"
#include "shop/GameInfo.h"

namespace qe {
class Skeleton;
namespace ui {
enum class TouchEventType;
}  // namespace ui
}  // namespace qe

class SkiSettingFunnyGame : public qe::Layer {
public:
    static constexpr const char* kRefreshNotification = "settingMoresGamesInfoRefresh";
    static constexpr const char* kTouchKeySuffix = "_touch_times";
    static constexpr float kIconWidth = 425.f;
    static constexpr float kIconHeight = 442.f;

    // Made on the first call and kept for the process.
    static SkiSettingFunnyGame* getInstance();
    // Drops the process's icon (a new engine session starts from nothing); no picture request
    // of it may still be pending.
    static void releaseInstance();
    ~SkiSettingFunnyGame() override;
    bool init() override;

    // Reloads the timeline and stands it at frame 0.
    void intActAction();
    // The one-second tick: every 60th call the selection is made anew.
    void updateIcon(float dt);
    bool moresRioIsReady() const { return ready_; }
    // Shows the icon when it is ready and advertisements were not bought off.
    void show();
    void hide() { setVisible(false); }

    void NinguemGamesInfoRefresh(void* sender);
    void NenhumacoisaImageDownLoad(qe::Node* node, qe::SpriteFrame* frame);
    void onBtnAgasalhoTouch(qe::Object* sender, qe::ui::TouchEventType type);

    // The player's taps on a game in this icon, by the entry's picture name.
    static std::string touchKey(const GameInfo& entry);
    static int touchTimes(const GameInfo& entry);

    const GameInfo& selectedEntry() const { return selected_; }
    qe::Sprite* icon() const { return icon_.get(); }
    qe::Skeleton* badge() const { return badge_; }
    qe::Node* root() const { return root_; }
    qe::Timeline* timeline() const { return timeline_.get(); }

    std::string typeName() const override { return "SkiSettingFunnyGame"; }

private:
    static SkiSettingFunnyGame* instance_;
    static int ticks_;

    void buildView();

    GameInfo selected_;
    bool ready_ = false;
    qe::Ref<qe::Sprite> icon_;
    qe::Node* root_ = nullptr;
    qe::Skeleton* badge_ = nullptr;
    qe::Ref<qe::Timeline> timeline_;
};
