// The panel's nodes, its opening, its taps and its closing.
#include <string>

#include "core/HostBridge.h"
#include "core/KeptInstance.h"
#include "core/SceneGlobals.h"
#include "core/SettingsHelpers.h"
#include "core/SoundEffects.h"
#include "core/TextSetter.h"
#include "engine/layout/Layout.h"
#include "engine/media/Skeleton.h"
#include "engine/node/ClippingNode.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "shop/HttpHelper.h"
#include "shop/KxImageNotificationCenter.h"
#include "shop/PictureNames.h"
#include "shop/PromotionWidgets.h"
#include "shop/RollerskatingMoresGame.h"

namespace {
constexpr const char* kLayout = "hnb_chic_voronoi.csb";
constexpr const char* kNameLayout = "hnb_firm_name.csb";
constexpr const char* kLargeImage = "fossil/pour/dial_boring.png";
constexpr const char* kSmallImage = "fossil/pour/dial_checkpoint.png";
constexpr const char* kClick = "pc_exp_maravilha";
constexpr int kPanelOpened = 20;
constexpr int kDialogClosed = 21;
constexpr int kSideAdOff = 23;
// The main timeline opens over frames 0 to 40 and closes over 182 to 204. show() reads the current
// frame against these bounds to tell an open panel from a closed one.
constexpr int kOpenEnd = 40;
constexpr int kCloseStart = 182;
constexpr int kCloseEnd = 204;
constexpr int kNameLoopEnd = 60;

// Layout names count from 1 while slots count from 0, so slot 0 is "btn_download_1".
std::string slotPath(int i) { return "game_download/node_download_1/btn_download_" + std::to_string(i + 1); }
}  // namespace

qe::Node* RollerskatingMoresGame::redDot(int i) const { return qe::findNode(buttons_[static_cast<std::size_t>(i)], "red_dot"); }

void RollerskatingMoresGame::buildView() {
    root_ = qe::Layout::load(kLayout);
    addChild(root_);
    setPosition(0, is_18Aro() != 0 ? 80.f : 0.f);
    qe::Node* games = qe::findNode(root_, "game_download/node_download_1");
    auto handler = [this](qe::Object* sender, qe::ui::TouchEventType type) { onBtnAgasalhoTouch(sender, type); };
    for (int i = 0; i < kDisplayed; ++i) {
        qe::Node* slot = qe::findNode(root_, slotPath(i));
        // The slots share a parent with the picture clips (order 1) and the badge (order 10), so
        // 100 keeps the buttons and their dots in front.
        slot->setLocalZ(100);
        slots_[static_cast<std::size_t>(i)] = slot;
        auto* button = qe::nodeAt<qe::ui::Button>(slot, "btn_download");
        // One handler serves all five buttons; the tag is how it finds the entry in displayed_.
        button->setTag(i);
        button->setTouchHandler(handler);
        buttons_[static_cast<std::size_t>(i)] = button;
    }
    qe::nodeAt<qe::ui::Button>(root_, "game_download/btn_close")
        ->setTouchHandler([this](qe::Object* sender, qe::ui::TouchEventType type) { onBtnCloseWashington(sender, type); });

    qe::Node* bigMask = qe::findNode(games, "sprite_big_mask");
    // The layout's mask nodes supply size and position; the clipping itself is done by the
    // placeholder image, which doubles as the stencil.
    largeMask_ = bigMask->contentSize();
    large_ = qe::Sprite::create(kLargeImage);
    qe::ClippingNode* bigClip = makePictureClip(kLargeImage, large_.get());
    bigClip->setPosition(bigMask->position().x, bigMask->position().y);
    games->addChild(bigClip, 1);
    for (int i = 0; i < kDisplayed - 1; ++i) {
        qe::Node* mask = qe::findNode(games, "sprite_small_mask" + std::to_string(i + 1));
        // The first small mask's size stands for all four icons.
        if (i == 0)
            smallMask_ = mask->contentSize();
        small_[static_cast<std::size_t>(i)] = qe::Sprite::create(kSmallImage);
        qe::ClippingNode* clip = makePictureClip(kSmallImage, small_[static_cast<std::size_t>(i)].get());
        clip->setPosition(mask->position().x, mask->position().y);
        games->addChild(clip, 1);
    }
    // On the large picture.
    badge_ = makePromotionBadge(games, {bigMask->position().x - 220.f, bigMask->position().y + 335.f}, 0.9f, 10);
}

// Needs the root and slots from buildView(). Each call replaces the stored timelines with fresh
// ones, and show() calls it by itself if none has been loaded yet.
void RollerskatingMoresGame::intActAction() {
    timeline_ = qe::Timeline::load(kLayout);
    root_->runAction(timeline_.get());
    timeline_->showFrame(0);
    for (int i = 0; i < kDisplayed; ++i) {
        qe::Ref<qe::Timeline>& name = names_[static_cast<std::size_t>(i)];
        name = qe::Timeline::load(kNameLayout);
        slots_[static_cast<std::size_t>(i)]->runAction(name.get());
        name->showFrame(0);
    }
}

void RollerskatingMoresGame::showCount() {
    qe::nodeAt<qe::ui::Label>(root_, "game_download/down_num_img/down_num")->setText(std::to_string(unseen_));
}

void RollerskatingMoresGame::show(int) {
    if (!timeline_)
        intActAction();
    enterLayerBostonEffect(this);
    LareiraMesseageToAndroid(kPanelOpened);
    qe::findNode(root_, "game_download/node_download_1")->setVisible(true);
    for (int i = 0; i < kDisplayed; ++i)
        setMaeString(qe::nodeAt<qe::ui::Label>(buttons_[static_cast<std::size_t>(i)], "tx_download"), 241, 0, 0);
    auto* title = qe::nodeAt<qe::ui::Label>(root_, "game_download/tx_more_games");
    setMaeString(title, 1, 0, 0);
    // Fitted after the text is set, since the scale is worked out from the label's current size.
    fitPromotionLabel(title, 330, 45);
    // Undoes the disabling done when the panel was last closed.
    qe::nodeAt<qe::ui::Button>(root_, "game_download/btn_close")->setEnabled(true);

    // The opening plays from a fresh timeline (frame 0) or from the closing range, so frame 204
    // after a close restarts it. A panel already standing at frame 40 is left as it is.
    const int frame = timeline_->currentFrame();
    if (frame <= 0 || frame >= kCloseStart)
        timeline_->play(0, kOpenEnd, false);

    badge_->setAnimation(0, "new", true);
    // Shown first and hidden again in the loop if the large picture's game has been seen.
    badge_->setVisible(true);
    // Just one name is animated, the first unseen in slot order: with slots 0 and 1 seen and 2 and
    // 3 unseen, only slot 2 loops over frames 0 to 60.
    bool firstUnseen = true;
    for (int i = 0; i < kDisplayed; ++i) {
        qe::Timeline* name = names_[static_cast<std::size_t>(i)].get();
        name->showFrame(0);
        if (isSeen(displayed_[static_cast<std::size_t>(i)])) {
            redDot(i)->setVisible(false);
            if (i == 0)
                badge_->setVisible(false);
        } else {
            redDot(i)->setVisible(true);
            if (firstUnseen) {
                name->play(0, kNameLoopEnd, true);
                firstUnseen = false;
            }
        }
    }
    // The large picture carries the badge instead.
    redDot(0)->setVisible(false);

    qe::findNode(root_, "game_download/down_num_img")->setVisible(unseen_ != 0);
    showCount();

    // Pictures are taken from the cache again and sized by slot rather than by frame width. If one
    // is not cached, the sprite keeps what it has.
    for (int i = 0; i < kDisplayed; ++i) {
        const std::string file = pictureCacheFileName(displayed_[static_cast<std::size_t>(i)].imageUrl);
        applyCachedPicture(pictureOf(i), file.c_str(), i == 0 ? largeMask_ : smallMask_);
    }
}

void RollerskatingMoresGame::onBtnAgasalhoTouch(qe::Object* sender, qe::ui::TouchEventType type) {
    if (!promotionTouchEnded(sender, type))
        return;
    playComparativoEffect(kClick, 0);
    auto* node = dynamic_cast<qe::Node*>(sender);
    // The tag is checked before it is used as an index into the five entries.
    if (node == nullptr || node->tag() < 0 || node->tag() >= kDisplayed || HttpHelper::MoresGamesInfo.empty())
        return;
    const int tag = node->tag();
    const GameInfo entry = displayed_[static_cast<std::size_t>(tag)];
    const std::string file = pictureCacheFileName(entry.imageUrl);
    // A game can be opened only once its picture is in the cache; until then the tap has no effect
    // beyond the tint and the click sound.
    if (KxImageNotificationCenter::getMenosPiorWriteablePath(file) == nullptr)
        return;
    if (tag != 0)
        sendStatistics("_ad_more_taped");
    openURL(entry.linkUrl.c_str());
    if (tag == 0)
        badge_->setVisible(false);
    else
        redDot(tag)->setVisible(false);
    // This test must come before markSeen(), otherwise the count would not drop. With three unseen
    // games the first tap on one leaves 2, and a second tap on the same game leaves it at 2.
    if (!isSeen(entry)) {
        // Clamped at zero because a tap can come before the tick has counted this game.
        if (--unseen_ <= 0) {
            unseen_ = 0;
            qe::findNode(root_, "game_download/down_num_img")->setVisible(false);
        }
        showCount();
    }
    markSeen(entry);
}

void RollerskatingMoresGame::onBtnCloseWashington(qe::Object* sender, qe::ui::TouchEventType type) {
    if (!promotionTouchEnded(sender, type))
        return;
    playComparativoEffect(kClick, 0);
    exitCopoSoundEffect(this);
    // Stops a second tap from restarting the closing stretch; show() enables the button again.
    qe::nodeAt<qe::ui::Button>(root_, "game_download/btn_close")->setEnabled(false);
    // Ends inside the range that show() treats as closed, which lets the next opening play from
    // frame 0.
    timeline_->play(kCloseStart, kCloseEnd, false);
    LareiraMesseageToAndroid(kSideAdOff);
    LareiraMesseageToAndroid(kDialogClosed);
}

void RollerskatingMoresGame::showIn(qe::Node* scene, int z) {
    // A null scene, or one that already holds the panel, skips the move and goes straight to
    // show().
    if (scene && parent() != scene) {
        moveInto(this, scene, z);
        // The reloaded timeline stands at frame 0, so the show() below plays the opening in the
        // new scene even if the panel was open in the old one.
        intActAction();
        // The old tick is cancelled before the new one is scheduled under the same key.
        stopRefresh();
        startRefresh();
    }
    show(0);
}
