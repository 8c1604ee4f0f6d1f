// The block's nodes, its showing, its taps and its pulse.
#include <string>

#include "core/HostBridge.h"
#include "core/SettingsHelpers.h"
#include "core/SoundEffects.h"
#include "core/TextSetter.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/layout/Layout.h"
#include "engine/media/Skeleton.h"
#include "engine/node/ClippingNode.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "shop/NewSpendGardenNode.h"
#include "shop/PromotionWidgets.h"

namespace {
constexpr const char* kLayout = "hnb_chic_il.csb";
constexpr const char* kMainButtonImage = "data/man_engineer.png";
constexpr const char* kMainIconImage = "data/inc_closed.png";
constexpr const char* kPanelIconImage = "fossil/pour/dial_library.png";
constexpr const char* kLaunchCountKey = "bShowNewGameTimes";
constexpr const char* kClick = "pc_exp_maravilha";
constexpr int kTitleText = 457;
constexpr int kPulseTag = 0x5e1;

void playFree(qe::Skeleton* badge) {
    badge->setAnimation(0, "free", true);
    badge->setVisible(true);
}
}  // namespace

// Builds the single form hidden; show reveals it. The button lies at order 1, above the clipped
// picture at 0, and its tag 0 is what the touch handler reads to choose main_.
void NewSpendGardenNode::buildSingleIcon() {
    container_ = qe::Node::create();
    container_->setVisible(false);
    addChild(container_);

    mainButton_ = qe::ui::Button::create(kMainButtonImage, kMainButtonImage);
    mainButton_->setTag(0);
    mainButton_->setVisible(false);
    mainButton_->setTouchHandler([this](qe::Object* sender, qe::ui::TouchEventType type) { onBtnNewGameTouch(sender, type); });
    container_->addChild(mainButton_, 1);

    qe::ClippingNode* clip = makePictureClip(kMainIconImage, mainIcon_.get());
    clip->setPosition(0, 11);
    container_->addChild(clip);

    mainBadge_ = makePromotionBadge(mainButton_, {138, 138}, 0.9f);
}

void NewSpendGardenNode::buildPanel() {
    panel_ = qe::Layout::load(kLayout);
    panel_->setVisible(false);
    addChild(panel_);
    for (int i = 0; i < kExtraCount; ++i) {
        // The layout numbers its buttons from 1, and the tags follow: i = 0 is btn_download_1 with
        // tag 1, so the touch handler subtracts 1 to get back to the array index.
        const std::string path = "game_download/btn_download_" + std::to_string(i + 1);
        auto* button = qe::nodeAt<qe::ui::Button>(panel_, path);
        button->setTag(i + 1);
        button->setTouchHandler([this](qe::Object* sender, qe::ui::TouchEventType type) { onBtnNewGameTouch(sender, type); });
        panelButtons_[static_cast<std::size_t>(i)] = button;
        panelBadges_[static_cast<std::size_t>(i)] = makePromotionBadge(button, {115, 105}, 0.7f);
        qe::ClippingNode* clip = makePictureClip(kPanelIconImage, extraIcons_[static_cast<std::size_t>(i)].get());
        clip->setPosition(58.28f, 59.62f);
        // The negative order puts the picture behind the button's own drawing.
        button->addChild(clip, -1);
    }
    for (const char* bg : {"game_download/image_bg_1", "game_download/image_bg_2", "game_download/image_bg_3"})
        qe::findNode(panel_, bg)->setVisible(false);
}

// Returns without touching any node when mayShow refuses. Modes 2 and 3 reveal the four-icon
// panel, mode 0 the single icon, and switching one on hides the other. Any other mode leaves both
// forms as they stand. It may run again after a later refresh, so it sets the visibility afresh.
void NewSpendGardenNode::show() {
    if (!mayShow())
        return;
    setMaeString(qe::nodeAt<qe::ui::Label>(panel_, "game_download/image_bg_2/tx_you_might_like"), kTitleText, 0, 0);
    setVisible(true);
    for (const char* bg : {"game_download/image_bg_1", "game_download/image_bg_2", "game_download/image_bg_3"})
        qe::findNode(panel_, bg)->setVisible(false);

    if (bShowPincelparaescrita == 2 || bShowPincelparaescrita == 3) {
        panel_->setVisible(true);
        // All three backgrounds were hidden above; this one comes back because it carries the
        // title label.
        qe::findNode(panel_, "game_download/image_bg_2")->setVisible(true);
        container_->setVisible(false);
        mainButton_->setVisible(false);
        for (int i = 0; i < kExtraCount; ++i) {
            panelButtons_[static_cast<std::size_t>(i)]->setScale(1.0f);
            qe::Skeleton* badge = panelBadges_[static_cast<std::size_t>(i)];
            playFree(badge);
            // The badge is started first and then hidden for a game the player has already tapped,
            // so it marks untouched games.
            if (touchTimes(extras_[static_cast<std::size_t>(i)]) != 0)
                badge->setVisible(false);
        }
        return;
    }
    if (bShowPincelparaescrita != 0)
        return;
    sendStatistics("mew_game_taped");
    container_->setVisible(true);
    mainButton_->setVisible(true);
    panel_->setVisible(false);
    mainBadge_->setAnimation(0, "free", true);
    // Counts processes, not showings: launchCounted_ lets one process add at most 1. The stored
    // number stops at 4, since 3 is the last value that is still raised.
    int launches = getExpressaoInt(kLaunchCountKey, 0);
    if (launches <= 3 && !launchCounted_) {
        FormatoDefaultInt(kLaunchCountKey, ++launches);
        launchCounted_ = true;
    }
    // From the third counted process on the picture sits 5 units lower: a stored 2 becomes 3 just
    // above and passes here. The sprite keeps that position afterwards.
    if (launches >= 3)
        mainIcon_->setPosition(0, -5);
    mainBadge_->setVisible(true);
    if (touchTimes(main_) != 0)
        mainBadge_->setVisible(false);
}

// Swells the container twice, for 0.4 + 0.3 + 0.4 + 0.3 = 1.4 seconds. An unfinished pulse is
// stopped first so that two never fight over the scale; the targets are absolute, so a pulse that
// runs through ends at exactly 1.0 wherever it began.
void NewSpendGardenNode::pulse() {
    container_->stopAllActions();
    using namespace qe;
    container_->runAction(act::sequence({act::scaleTo(0.4, 1.05f), act::scaleTo(0.3, 1.0f), act::scaleTo(0.4, 1.05f),
                                         act::scaleTo(0.3, 1.0f)}))
        ->setTag(kPulseTag);
}

void NewSpendGardenNode::onBtnNewGameTouch(qe::Object* sender, qe::ui::TouchEventType type) {
    if (!promotionTouchEnded(sender, type))
        return;
    auto* button = dynamic_cast<qe::Node*>(sender);
    // The click sounds before the readiness check, so a tap on a block that is not ready is heard
    // but does nothing more.
    playComparativoEffect(kClick, 0);
    if (!isReady || button == nullptr)
        return;
    const int tag = button->tag();
    if (tag >= 1 && tag <= kExtraCount) {
        // Works on a copy, so the count and the link belong to the same game even if a refresh
        // replaces extras_ meanwhile.
        const GameInfo entry = extras_[static_cast<std::size_t>(tag - 1)];
        // Hidden at once; the count stored next keeps it hidden when show runs again.
        panelBadges_[static_cast<std::size_t>(tag - 1)]->setVisible(false);
        countTouch(entry);
        openURL(entry.linkUrl.c_str());
    } else if (tag == 0) {
        const GameInfo entry = main_;
        qe::logf("click btn , to:%s", entry.linkUrl.c_str());
        mainBadge_->setVisible(false);
        countTouch(entry);
        openURL(entry.linkUrl.c_str());
    } else {
        // A sender with an unknown tag leaves here, so the statistic below is sent just for taps
        // that opened a game.
        return;
    }
    sendStatistics("_ad_icon_taped");
}
