// The panel's nodes, its three showings, its taps and its closing.
#include "core/DialogTimeline.h"
#include "core/HostBridge.h"
#include "core/HostNatives.h"
#include "core/SceneGlobals.h"
#include "core/SceneOperations.h"
#include "core/SettingsHelpers.h"
#include "core/SoundEffects.h"
#include "core/TextSetter.h"
#include "engine/layout/Layout.h"
#include "engine/layout/Timeline.h"
#include "engine/media/Skeleton.h"
#include "engine/node/ClippingNode.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "shop/HttpHelper.h"
#include "shop/KxImageNotificationCenter.h"
#include "shop/NodeBigWashingtonSkate.h"
#include "shop/PictureNames.h"
#include "shop/PromotionWidgets.h"

namespace {
constexpr const char* kLayout = "hnb_chic_filter.csb";
constexpr const char* kClick = "pc_exp_maravilha";
constexpr const char* kOpenEffect = "pc_ser_deve";
constexpr int kDialogClosed = 21;
constexpr int kSideAdOff = 23;
// Frames of the layout's timeline: 0 to 55 open the panel, 55 to 115 are the download button's
// idle stretch, and 182 to 204 close it.
constexpr int kOpenEnd = 55;
constexpr int kIdleEnd = 115;
constexpr int kCloseStart = 182;
constexpr int kCloseEnd = 204;
// The closing stretch is 204 - 182 = 22 frames, and 22 / 60 of a second is 0.366667. Change it
// together with the closing frames.
constexpr float kPreLevelAfterClose = 0.366667f;  // the closing frames are over
// Half of the extra height, (1440 - 1280) / 2 = 80. The close button and the badge of the
// full-screen form are raised by the same 80 on tall screens.
constexpr float kTallShift = 80.f;
constexpr float kFullWidth = 720.f;
constexpr float kFullHeight = 1280.f;
constexpr float kTallFullHeight = 1440.f;
}  // namespace

qe::ui::Button* NodeBigWashingtonSkate::button(const char* path) const { return qe::nodeAt<qe::ui::Button>(root_, path); }

// Loads the layout and wires both forms. Buttons share two handlers, which tell their senders
// apart by tag, so the tags set here must match the ones tested there. It uses the three picture
// sprites and therefore needs them created.
void NodeBigWashingtonSkate::buildView() {
    const bool tall = is_18Aro() != 0;
    root_ = qe::Layout::load(kLayout);
    addChild(root_);
    auto agasalho = [this](qe::Object* sender, qe::ui::TouchEventType type) { onBtnAgasalhoTouch(sender, type); };
    auto close = [this](qe::Object* sender, qe::ui::TouchEventType type) { onBtnCloseWashington(sender, type); };

    qe::Node* panel = qe::findNode(root_, "game_download");
    button("game_download/btn_download")->setTag(1);
    button("game_download/btn_download")->setTouchHandler(agasalho);
    button("game_download/btn_close")->setTag(1);
    button("game_download/btn_close")->setTouchHandler(close);
    button("game_download/btn_exit_cancel")->setTag(2);
    button("game_download/btn_exit_cancel")->setTouchHandler(close);
    button("game_download/btn_exit_ok")->setTouchHandler(
        [this](qe::Object* sender, qe::ui::TouchEventType type) { onBtnExitOkTouch(sender, type); });
    // The mask node gives the panel picture its place and its size; fit and show scale pictures to
    // that size.
    qe::Node* mask = qe::findNode(root_, "game_download/sprite_mask");
    setPictureSize(mask->contentSize());
    qe::ClippingNode* clip = makePictureClip(kPictureImage, panelPicture_.get());
    clip->setPosition(mask->position().x, mask->position().y);
    // A fully transparent button over the picture makes the picture itself tappable, with the same
    // handler as the download button.
    auto* overlay = qe::ui::Button::create(kPictureImage, kPictureImage);
    overlay->setPosition(0, 0);
    overlay->setOpacity(0);
    overlay->setTag(2);
    overlay->setTouchHandler(agasalho);
    clip->addChild(overlay);
    panel->addChild(clip, -1);

    qe::Node* full = qe::findNode(root_, "game_download_2");
    full->setVisible(false);
    auto* fullButton = qe::ui::Button::create(kPictureImage, kPictureImage);
    fullButton->setPosition(0, 0);
    fullButton->setScale(1.5f);
    // Tag 3 is also given to the full-screen close button; the two do not clash because their
    // handlers differ.
    fullButton->setTag(3);
    fullButton->setTouchHandler(agasalho);
    full->addChild(fullButton);
    qe::ui::Button* fullClose = button("game_download_2/btn_close");
    fullClose->setTag(3);
    fullClose->setTouchHandler(close);
    fullClose->setLocalZ(10);
    fullClose->setPosition(fullClose->position().x, tall ? 663.47f : 583.47f);
    // The order 10 lifts the picture's node above the button at 0 that takes the taps.
    qe::Node* ad = qe::findNode(root_, "game_download_2/ad");
    ad->setLocalZ(10);
    fullPicture_->setPosition(0, 0);
    ad->addChild(fullPicture_.get());
    badge_ = makePromotionBadge(ad, {-300.f, tall ? 670.f : 590.f}, 1.0f);

    // The parent is invisible, so the sprite that takes the cache-filling pictures is in the tree
    // but never drawn.
    qe::Node* filler = qe::Node::create();
    filler->setVisible(false);
    cachePicture_->setPosition(0, 0);
    filler->addChild(cachePicture_.get());
    addChild(filler);

    setPosition(0, tall ? kTallShift : 0.f);
}

void NodeBigWashingtonSkate::intActAction() {
    // A fresh timeline replaces the old one, and mode falls back to 0, so a caller that wants a
    // mode has to set it afterwards.
    timeline_ = qe::Timeline::load(kLayout);
    root_->runAction(timeline_.get());
    timeline_->showFrame(0);
    mode = 0;
    isEntryAdShown = false;
}

void NodeBigWashingtonSkate::hideBottomButtom() {
    button("game_download/btn_exit_ok")->setVisible(false);
    button("game_download/btn_exit_cancel")->setVisible(false);
}

void NodeBigWashingtonSkate::showBottomButtom() {
    button("game_download/btn_exit_ok")->setVisible(true);
    button("game_download/btn_exit_cancel")->setVisible(true);
}

// Records the mode even when the matching pictures are not ready and nothing opens; the tap
// handler therefore tests readiness together with the mode. After the no-ads purchase it returns
// before changing anything.
void NodeBigWashingtonSkate::show(int showMode) {
    if (getExpressaoInt("no_ad", 0) == kNoAdValue)
        return;
    isEntryAdShown = false;
    mode = showMode;
    if (!timeline_) {
        intActAction();
        // Set again because intActAction has just put it back to 0.
        mode = showMode;
    }
    if (showMode == 1 && ready_) {
        playComparativoEffect(kOpenEffect, 1);
        auto* download = qe::nodeAt<qe::ui::Label>(root_, "game_download/btn_download/tx_download");
        setMaeString(download, 241, 0, 0);
        fitPromotionLabel(download, 240, 50);
        auto* cancel = qe::nodeAt<qe::ui::Label>(root_, "game_download/btn_exit_cancel/tx_cancel");
        setMaeString(cancel, 130, 0, 0);
        fitPromotionLabel(cancel, 200, 66);
        auto* ok = qe::nodeAt<qe::ui::Label>(root_, "game_download/btn_exit_ok/tx_ok");
        setMaeString(ok, 11, 0, 0);
        fitPromotionLabel(ok, 200, 60);
        qe::findNode(root_, "game_download_2")->setVisible(false);
        setVisible(true);
        timeline_->play(0, kOpenEnd, false);
        // Closing the panel disables its close and cancel buttons, and the OK button disables
        // itself when tapped. The same nodes are used for the next opening, so they are enabled
        // again here.
        for (const char* path : {"game_download/btn_close", "game_download/btn_exit_ok", "game_download/btn_exit_cancel"})
            button(path)->setEnabled(true);
        qe::ui::Button* download_button = button("game_download/btn_download");
        // Ends the button's animation from an earlier opening before a new one is started.
        stopDiscarAni(download_button);
        showPacienteAni(download_button, timeline_.get(), kOpenEnd, kIdleEnd, 0);
        // Kept in the member because the stored index moves on below, while a later tap must still
        // open the game on screen.
        displayedIndex_ = GetAdIndex();
        const GameInfo& entry = displayed_[static_cast<std::size_t>(displayedIndex_)];
        // The index advances just when the picture could be applied; otherwise the same entry is
        // tried at the next opening. After entry 4 a 5 is stored, which GetAdIndex reads as 0.
        if (applyCachedPicture(panelPicture_.get(), pictureCacheFileName(entry.imageUrl).c_str(), pictureSize_))
            FormatoDefaultInt(kIndexKey, displayedIndex_ + 1);
    } else if (showMode == 2 && startReady_) {
        // The start entry is outside the rotation of five, so the stored index stays put.
        showFullScreen(start_, false);
    } else if (showMode == 3 && ready_) {
        displayedIndex_ = GetAdIndex();
        showFullScreen(displayed_[static_cast<std::size_t>(displayedIndex_)], true);
    }
}

void NodeBigWashingtonSkate::showFullScreen(const GameInfo& entry, bool advanceIndex) {
    timeline_->showFrame(0);
    setVisible(true);
    qe::findNode(root_, "game_download_2")->setVisible(true);
    // Set for both full-screen modes, 2 and 3, and before the picture is looked up, so it is true
    // even when the cached file cannot be loaded.
    isEntryAdShown = true;
    qe::SpriteFrame* frame = KxImageNotificationCenter::getMenosPiorWriteablePath(pictureCacheFileName(entry.imageUrl));
    // Without a usable frame the form stays open with the picture it had, and neither the badge
    // nor the index changes. The size test also keeps the divisions below away from zero.
    if (frame == nullptr || frame->size().width <= 0 || frame->size().height <= 0)
        return;
    fullPicture_->setFrame(frame);
    if (is_18Aro() != 0) {
        // Tall screens scale evenly by height: a 720 by 1280 picture gets 1440 / 1280 = 1.125 and
        // becomes 810 wide. Other screens stretch each axis on its own to 720 by 1280.
        fullPicture_->setScale(kTallFullHeight / frame->size().height);
    } else {
        fullPicture_->setScaleX(kFullWidth / frame->size().width);
        fullPicture_->setScaleY(kFullHeight / frame->size().height);
    }
    badge_->setVisible(true);
    badge_->setAnimation(0, "new", true);
    // A game already tapped in full-screen form has a stored count, and its badge stays hidden.
    if (getExpressaoInt(touchKey(entry).c_str(), 0) != 0)
        badge_->setVisible(false);
    if (advanceIndex)
        FormatoDefaultInt(kIndexKey, displayedIndex_ + 1);
}

void NodeBigWashingtonSkate::onBtnAgasalhoTouch(qe::Object* sender, qe::ui::TouchEventType type) {
    if (!promotionTouchEnded(sender, type))
        return;
    playComparativoEffect(kClick, 0);
    auto* node = dynamic_cast<qe::Node*>(sender);
    // With no promotion list loaded a tap gives the click sound and nothing else.
    if (node == nullptr || HttpHelper::BigMoresGamesInfo.empty())
        return;
    const int tag = node->tag();
    if (tag == 1 || tag == 2) {
        // Requires mode 1, so a tap during or after closing does nothing, as closing sets the mode
        // to 0. This form keeps no tap count.
        if (ready_ && mode == 1) {
            sendStatistics("_ad_big_taped");
            openURL(displayed_[static_cast<std::size_t>(displayedIndex_)].linkUrl.c_str());
        }
        return;
    }
    if (tag != 3)
        return;
    // Both full-screen modes use the same button, so the mode decides which entry is opened:
    // start_ in mode 2, the displayed entry in mode 3.
    if (startReady_ && mode == 2) {
        const GameInfo entry = start_;
        sendStatistics("_ad_start_taped");
        badge_->setVisible(false);
        // Stored before the link is opened; showFullScreen reads this count to hide the badge next
        // time.
        FormatoDefaultInt(touchKey(entry).c_str(), getExpressaoInt(touchKey(entry).c_str(), 0) + 1);
        openURL(entry.linkUrl.c_str());
    } else if (ready_ && mode == 3) {
        const GameInfo entry = displayed_[static_cast<std::size_t>(displayedIndex_)];
        sendStatistics("_ad_big_taped_2");
        badge_->setVisible(false);
        FormatoDefaultInt(touchKey(entry).c_str(), getExpressaoInt(touchKey(entry).c_str(), 0) + 1);
        openURL(entry.linkUrl.c_str());
    }
}

void NodeBigWashingtonSkate::onBtnCloseWashington(qe::Object* sender, qe::ui::TouchEventType type) {
    if (!promotionTouchEnded(sender, type))
        return;
    playComparativoEffect(kClick, 0);
    auto* node = dynamic_cast<qe::Node*>(sender);
    // A sender that is no node counts as tag 0, which closes nothing but still resets the mode.
    const int tag = node ? node->tag() : 0;
    if (tag == 1 || tag == 2) {
        exitCopoSoundEffect(this);
        LareiraMesseageToAndroid(kSideAdOff);
        LareiraMesseageToAndroid(kDialogClosed);
        // The idle animation is stopped before the closing frames are played on the same timeline.
        stopDiscarAni(button("game_download/btn_download"));
        timeline_->play(kCloseStart, kCloseEnd, false);
        // Keeps a second tap from starting the closing again while it runs; show enables the
        // buttons for the next opening.
        button("game_download/btn_close")->setEnabled(false);
        button("game_download/btn_exit_cancel")->setEnabled(false);
        if (gameType == kSceneOperationsHome)
            scheduleOnce(
                [](float) {
                    // The scene is looked up when the delay is over, not when it is set, because
                    // it may have gone by then; a null result does nothing.
                    if (SceneOperations* home = sceneOperations(kSceneOperationsHome))
                        home->showAproximadamenteLayer();
                },
                "reopen_pre_level", kPreLevelAfterClose);
    } else if (tag == 3) {
        // The full-screen form vanishes at once, without closing frames or messages to the host.
        qe::findNode(root_, "game_download_2")->setVisible(false);
        setVisible(false);
        isEntryAdShown = false;
    }
    // Also reached by unknown tags. Until the next show, taps on the pictures are ignored.
    mode = 0;
}

void NodeBigWashingtonSkate::onBtnExitOkTouch(qe::Object* sender, qe::ui::TouchEventType type) {
    if (!promotionTouchEnded(sender, type))
        return;
    playComparativoEffect(kClick, 0);
    exitCopoSoundEffect(this);
    // Disabled so that a second tap cannot send the command again.
    button("game_download/btn_exit_ok")->setEnabled(false);
    // Through the host command: the settings store is committed before the process ends.
    sendCommand(0);
}
