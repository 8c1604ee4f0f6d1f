// The level scene's notices: no video ready, and the offer to remove the advertisements.
#include "core/DialogTimeline.h"
#include "core/HostBridge.h"
#include "core/SettingsHelpers.h"
#include "core/SceneGlobals.h"
#include "core/SoundEffects.h"
#include "core/TextSetter.h"
#include "engine/action/Actions.h"
#include "engine/layout/Layout.h"
#include "engine/layout/NodeLookup.h"
#include "engine/layout/Timeline.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "level/GameBadCheer.h"
#include "level/LevelDialogKit.h"

namespace {
constexpr const char* kNoVideoFile = "hnb_chic_wonder.csb";
constexpr const char* kRemoveAdsFile = "layer_menu_removes_ads.csb";
constexpr int kPopupZ = 21;
constexpr int kCloseStart = 182;
constexpr int kCloseEnd = 204;
constexpr int kRemoveAdsHostCode = 78;

// Shorthand for a kept label lookup: the keeper is the notice's root, and the path starts at the
// given node.
qe::ui::Label* label(qe::Node* keeper, qe::Node* from, const char* path) {
    return qe::keptNodeAt<qe::ui::Label>(keeper, from, path);
}
}  // namespace

// Opens the notice once; while its flag is set, further calls do nothing. The flag clears only
// when closeNotice has removed the layout.
void GameBadCheer::showLimitAdsLayer() {
    if (m_noVideo.open) return;
    LevelNotice& n = m_noVideo;
    n.open = true;
    enterLayerBostonEffect(this);
    n.root = addPopupLayout(this, kNoVideoFile, kPopupZ, kDialogTallLift, n.timeline);
    n.timeline->play(0, 35, false);
    qe::Node* content = qe::keptNodeAt<qe::Node>(n.root, n.root, "action_node");
    // The OK button is stored as the notice's close button, so closeNotice can treat both notices
    // alike.
    n.close = qe::keptNodeAt<qe::ui::Button>(n.root, content, "btn_ok");
    setMaeString(label(n.root, n.close, "tx_okay"), 11);
    setMaeString(label(n.root, content, "tx_title"), 342);
    setMaeString(label(n.root, content, "tx_intro"), 343);
    n.close->setTouchHandler([this](qe::Object* sender, qe::ui::TouchEventType type) {
        if (!dialogButtonTapped(sender, type)) return;
        exitCopoSoundEffect(this);
        closeNotice(m_noVideo);
    });
}

void GameBadCheer::showRapidoAds() {
    if (m_removeAds.open) return;
    LevelNotice& n = m_removeAds;
    enterLayerBostonEffect(this);
    n.open = true;
    n.root = addPopupLayout(this, kRemoveAdsFile, kPopupZ, 0.f, n.timeline);
    qe::Node* content = qe::keptNodeAt<qe::Node>(n.root, n.root, "action_node");
    n.buy = qe::keptNodeAt<qe::ui::Button>(n.root, content, "btn_buy");
    n.close = qe::keptNodeAt<qe::ui::Button>(n.root, content, "btn_close");
    // The label follows the "versions" setting: an unset value reads as 0 and shows $ 0.99, while
    // 7 and above show $ 1.99.
    label(n.root, n.buy, "tx_num")->setText(getExpressaoInt("versions", 0) < 7 ? "$ 0.99" : "$ 1.99");
    setMaeString(label(n.root, content, "tx_title"), 243);
    setMaeString(label(n.root, content, "tx_intro"), 244);
    setMaeString(label(n.root, content, "tx_intro_2"), 245);
    // The close button starts small and hidden, appears after 1.5 s and reaches full size at 1.8
    // s, so the offer cannot be dismissed at once.
    n.close->setScale(0.1f);
    n.close->runAction(
        qe::act::sequence({qe::act::hide(), qe::act::delay(1.5), qe::act::show(), qe::act::scaleTo(0.3, 1.f)}));
    n.timeline->play(0, 28, false);
    showPacienteAni(n.close, n.timeline, 35, 95, 0);
    // The purchase itself is the host's; its grant arrives through the purchase poll.
    n.buy->setTouchHandler([](qe::Object* sender, qe::ui::TouchEventType type) {
        // A tap only passes the request on and records it; the notice stays open until its close
        // button is used.
        if (!dialogButtonTapped(sender, type)) return;
        LareiraMesseageToAndroid(kRemoveAdsHostCode);
        sendStatistics("buy_removes_ads_taped");
    });
    n.close->setTouchHandler([this](qe::Object* sender, qe::ui::TouchEventType type) {
        if (!dialogButtonTapped(sender, type)) return;
        exitCopoSoundEffect(this);
        // Stops the button's own entrance, which may still be growing it when the tap comes.
        m_removeAds.close->stopAllActions();
        closeNotice(m_removeAds);
    });
}

// Frames 182 to 204, then 1/3 s later the notice goes and its flag clears.
void GameBadCheer::closeNotice(LevelNotice& notice) {
    if (!notice.open || !notice.root) return;
    // With the button off, a second tap cannot start the closing again during the wait.
    notice.close->setEnabled(false);
    notice.timeline->play(kCloseStart, kCloseEnd, false);
    // The root and the notice are kept for the delayed step. The notice is a member of this scene,
    // so the pointer outlives this call, unlike the parameter's name.
    qe::Node* closing = notice.root;
    LevelNotice* which = &notice;
    // Each notice has its own timer key, so the two closings are told apart. Until the timer
    // fires, open stays true, which blocks both reopening and the back key.
    scheduleOnce(
        [which, closing](float) {
            closing->removeFromParent(true);
            if (which->root == closing) *which = LevelNotice{};
        },
        which == &m_noVideo ? "close_no_video" : "close_remove_ads", 1.f / 3.f);
}
