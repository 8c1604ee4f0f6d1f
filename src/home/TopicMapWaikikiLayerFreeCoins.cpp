// The free-coins page: the egg can that fills every two hours, the coin drop and two
// rewarded-video cards. Its tab slides it in at x +720; the free-coins button and the lives
// dialog's coins option open it in place.
#include <algorithm>
#include <array>
#include <string>

#include "core/ButtonTint.h"
#include "core/DialogTimeline.h"
#include "core/Grant.h"
#include "core/HostBridge.h"
#include "core/LocalClock.h"
#include "core/ParticleEffects.h"
#include "core/SceneGlobals.h"
#include "core/SettingsHelpers.h"
#include "core/SoundEffects.h"
#include "core/TextSetter.h"
#include "core/UserData.h"
#include "engine/action/Actions.h"
#include "engine/layout/Layout.h"
#include "engine/layout/NodeLookup.h"
#include "engine/media/Skeleton.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"
#include "home/ClockText.h"
#include "home/TopicMapWaikikiLayer.h"
#include "home/TopicMapWaikikiLayerFreeCoinsParts.h"
#include "home/GameMonkeyLaterLayer.h"
#include "level/LevelDialogKit.h"
#include "shop/RollerskatingMoresGame.h"

using namespace free_coins;

namespace {
constexpr const char* kPageFile = "hnb_chic_common.csb";
constexpr const char* kVideoSkeleton = "spine/ADvideo.skel";
constexpr const char* kVideoAtlas = "spine/ADvideo.atlas";
constexpr const char* kCanSkeleton = "spine/free_coins_box.skel";
constexpr const char* kCanAtlas = "spine/free_coins_box.atlas";
constexpr float kTallPageY = 160.f;
constexpr int kInPlaceZ = 3;
constexpr int kOpenEnd = 35;
constexpr int kIdleEnd = 90;
constexpr int kCloseStart = 182;
constexpr int kCloseEnd = 220;
// Degrees per kLightPeriod, in the order light, light_0, light_1: -50, -105 and 60 degrees a
// second, the last turning against the other two.
constexpr float kLightTurns[] = {-300.f, -630.f, 360.f};
constexpr double kLightPeriod = 6.0;
constexpr int kRewardedVideoKind = 20;

// Each value is the card's index in m_page.items and its button's tag, and one less than the
// number in its layout name: ITEM_VIDEO is 2 and sits in "item_3". Changing the order here means
// changing the layout too.
enum ItemTag : int { ITEM_EGG_CAN = 0, ITEM_COIN_DROP = 1, ITEM_VIDEO = 2, ITEM_VIDEO_2 = 3 };

// The path is looked up below root. Leaving the box at its default of zero sets the text without
// fitting it.
void setText(qe::Node* root, const char* path, int id, float boxWidth = 0.f, float boxHeight = 0.f) {
    auto* label = qe::nodeAt<qe::ui::Label>(root, path);
    setMaeString(label, id, 0, 0);
    if (boxWidth > 0.f)
        fitDialogLabel(label, boxWidth, boxHeight);
}
}  // namespace

bool TopicMapWaikikiLayer::freeCoinsPageOffered() { return true; }

// Returns the existing page if there is one, since the builder does nothing while m_freeCoinsPage
// is set.
qe::Node* TopicMapWaikikiLayer::createFreeCoinsPage() {
    showFreeDoenteAndAmbienteLayer();
    return m_freeCoinsPage;
}

void TopicMapWaikikiLayer::showFreeCoinsPage(qe::Node* page) {
    // The tab code may pass in a page of another tab, which is ignored; without an active node the
    // cached pointers below would be null.
    if (page != m_freeCoinsPage || !m_page.active)
        return;
    qe::ui::Button* button = m_page.items[ITEM_EGG_CAN].button;
    stopDiscarAni(button);
    showPacienteAni(button, m_page.timeline.get(), kOpenEnd, kIdleEnd, 0);
    m_page.timeline->play(0, kOpenEnd, false);
    // As a tab, the page shows its own background and no close button. openFreeCoinsPage() sets
    // both the other way round, so each entry has to set them explicitly.
    m_page.bg->setVisible(true);
    m_page.close->setVisible(false);
    ParceiroToolGuide();
}

void TopicMapWaikikiLayer::onBtnShowCasamentoCoinsEscuroMoreLayerTouch(qe::Object* sender, int event) {
    if (m_inputLocked || !buttonTouchEnded(sender, static_cast<qe::ui::TouchEventType>(event)))
        return;
    playComparativoEffect("pc_exp_maravilha", 0);
    sendStatistics("free_coins_3ways_taped");
    openFreeCoinsPage();
}

// The page in place over the home page, with its own close button.
void TopicMapWaikikiLayer::openFreeCoinsPage() {
    // Builds the page only if needed, so the position is set in either case. It also overrides the
    // height of 160 that the builder gives the page on tall screens.
    showFreeDoenteAndAmbienteLayer();
    m_freeCoinsPage->setPosition(0.f, 0.f);
    m_freeCoinsPage->setLocalZ(kInPlaceZ);
    m_freeCoinsPage->setVisible(true);
    qe::ui::Button* button = m_page.items[ITEM_EGG_CAN].button;
    // The page may be a reused one whose button is still animating; the old actions go before new
    // ones start.
    button->stopAllActions();
    showPacienteAni(button, m_page.timeline.get(), kOpenEnd, kIdleEnd, 0);
    m_page.timeline->play(0, kOpenEnd, false);
    m_page.bg->setVisible(false);
    m_page.close->setVisible(true);
}

void TopicMapWaikikiLayer::showFreeDoenteAndAmbienteLayer() {
    // One page at a time: building a second would overwrite m_page and leave the first page in the
    // layer with nothing pointing to it.
    if (m_freeCoinsPage)
        return;
    enterLayerBostonEffect(this);
    m_pendingVideoCoins = 0;
    // The second tick updates the page only while this flag and the page pointer are both set.
    m_freeCoinsOpen = true;
    const bool tall = is_18Aro() != 0;
    qe::Node* page = qe::Layout::loadForScreen(kPageFile);
    addChild(page);
    m_freeCoinsPage = page;
    page->setPositionY(tall ? kTallPageY : 0.f);

    HomeFreeCoinsPage& p = m_page;
    // Starts from empty fields, so no pointer from an earlier page survives.
    p = HomeFreeCoinsPage{};
    // The layout holds two variants of the page, and one of them is hidden. Every later lookup
    // starts from p.active, so the rest of the builder need not know which variant is in use.
    qe::Node* normalNode = qe::keptNodeAt<qe::Node>(page, page, "action_node");
    qe::Node* tallNode = qe::keptNodeAt<qe::Node>(page, page, "action_node_2");
    normalNode->setVisible(!tall);
    tallNode->setVisible(tall);
    p.active = tall ? tallNode : normalNode;
    p.timeline = qe::Timeline::load(kPageFile);
    p.active->runAction(p.timeline.get());
    auto node = [page, &p](const char* path) { return qe::keptNodeAt<qe::Node>(page, p.active, path); };
    p.bg = node("bg");
    p.bg->setVisible(false);
    p.close = qe::keptNodeAt<qe::ui::Button>(page, p.active, "ui_top/btn_close");
    p.close->setTouchHandler(
        [this](qe::Object* s, qe::ui::TouchEventType t) { onBtnCloseFreeCoinsVoltarCinzaLayerTouch(s, t); });
    p.close->setVisible(false);

    auto* scroll = qe::keptNodeAt<qe::ui::ScrollView>(page, p.active, "scroll_view");
    scroll->setScrollBarWidth(0.f);
    for (int i = 0; i < static_cast<int>(p.items.size()); ++i) {
        HomeFreeCoinsItem& item = p.items[static_cast<std::size_t>(i)];
        item.item = qe::keptNodeAt<qe::Node>(page, scroll, "item_" + std::to_string(i + 1));
        item.button = qe::keptNodeAt<qe::ui::Button>(page, item.item, "btn");
        item.button->setTouchHandler(
            [this](qe::Object* s, qe::ui::TouchEventType t) { onBtnPlayFreeCoinsAndRespondaRetornaTouch(s, t); });
        // All the cards share one touch handler, which tells them apart by this tag.
        item.button->setTag(i);
        item.go = qe::keptNodeAt<qe::ui::Label>(page, item.item, "tx_btn_go");
    }
    HomeFreeCoinsItem& egg = p.items[ITEM_EGG_CAN];
    p.eggRedDot = qe::Skeleton::create(kRedDotSkeleton, kRedDotAtlas, 1.f);
    p.eggRedDot->setAnchor({0.5f, 0.5f});
    p.eggRedDot->setPosition(310.f, 105.f);
    p.eggRedDot->setScale(0.65f);
    p.eggRedDot->setAnimation(0, "animation", true);
    egg.button->addChild(p.eggRedDot);

    for (int i : {ITEM_VIDEO, ITEM_VIDEO_2}) {
        HomeFreeCoinsItem& card = p.items[static_cast<std::size_t>(i)];
        // The still icon is hidden but gives the animated one its place, 15 lower. Both are in the
        // button's coordinates, so the position can be copied directly.
        qe::Node* icon = qe::keptNodeAt<qe::Node>(page, card.button, "ui_1");
        icon->setVisible(false);
        auto* video = qe::Skeleton::create(kVideoSkeleton, kVideoAtlas, 1.f);
        video->setPosition(icon->position() + qe::Vec2{0.f, -15.f});
        video->setScale(1.1f);
        video->setAnimation(0, "animation", true);
        card.button->addChild(video);
        // Steps through kLightTurns alongside the names, so the two lists must keep the same
        // length and order.
        int k = 0;
        for (const char* name : {"light", "light_0", "light_1"}) {
            qe::Node* light = qe::keptNodeAt<qe::Node>(page, card.item, name);
            light->runAction(qe::act::repeatForever(qe::act::rotateBy(kLightPeriod, kLightTurns[k++])));
        }
    }

    HomeFreeCoinsItem& drop = p.items[ITEM_COIN_DROP];
    p.dropDot = qe::keptNodeAt<qe::Node>(page, drop.item, "red_dot");
    p.dropDotNum = qe::keptNodeAt<qe::ui::AtlasLabel>(page, p.dropDot, "red_dotNum");
    p.dropDot->setVisible(m_dropFreeCount >= 1);
    p.dropDotNum->setText(std::to_string(m_dropFreeCount));

    HomeFreeCoinsItem& video = p.items[ITEM_VIDEO];
    p.videoColor = qe::keptNodeAt<qe::Node>(page, video.item, "ui_box/img_color");
    p.videoColor->setVisible(false);
    p.videoBar = qe::keptNodeAt<qe::ui::LoadingBar>(page, video.item, "ui_box/loading_bar");
    // Each counted video is worth 20 percent: 3 fill the bar to 60, and 5 fill it completely.
    p.videoBar->setPercent(static_cast<float>(getExpressaoInt("upToTimes", 0) * 20));

    p.gold = qe::keptNodeAt<qe::ui::Label>(page, p.active, "ui_top/gold_count");
    p.gold->setText(std::to_string(UserData::getInstance()->getDialogoCount()));

    m_freeCoinsTime = getExpressaoInt("free_coins_and_more_time", 0);
    // Seconds until the can is full, from the saved time of the last collection. With a can
    // emptied 1000 s ago this is 6200. With nothing saved the time is 0, which leaves a large
    // negative number, so the can counts as full.
    const int remaining = m_freeCoinsTime + kEggRefillSeconds - getAllNao();
    p.eggTime = qe::keptNodeAt<qe::ui::Label>(page, egg.item, "tx_time");
    // Uses the time label, the egg's red dot and the card's go caption and button, so it can run
    // only after all of them are found or created.
    showEggCountdown(remaining);
    qe::keptNodeAt<qe::Node>(page, drop.item, "tx_free_drop_time")->setVisible(false);
    qe::keptNodeAt<qe::Node>(page, drop.item, "tx_free_drop")->setVisible(false);
    // Called after the badge fields are set, so a free drop that has just come due appears on the
    // new page at once.
    dropFreeSecond();

    // Hidden, but kept as a marker: both cans stand at its position, and the collected coins fly
    // out from it.
    p.eggIcon = qe::keptNodeAt<qe::Node>(page, egg.item, "ui_1");
    p.eggIcon->setVisible(false);
    p.eggSpark = qe::keptNodeAt<qe::Node>(page, egg.item, "Particle_2");
    p.eggSpark->setLocalZ(10);
    p.eggSpark->setVisible(false);
    p.eggCount = qe::keptNodeAt<qe::ui::Label>(page, egg.item, "tx_gold");
    // Two skeletons share one spot: can plays the filling and emptying, fullCan the full state.
    // The code shows one and hides the other.
    for (qe::Skeleton** can : {&p.can, &p.fullCan}) {
        *can = qe::Skeleton::create(kCanSkeleton, kCanAtlas, 1.f);
        (*can)->setAnchor({0.5f, 0.5f});
        (*can)->setPosition(p.eggIcon->position());
        (*can)->setVisible(false);
        egg.item->addChild(*can);
    }
    if (remaining > 0) {
        // The formula goes below zero for most of the wait: 6200 s left gives 9 - 51 = -42. The
        // first egg comes when less than 1080 s remain, and the ninth when less than 120 s do.
        // That is why the label below is clamped to zero.
        m_eggCount = eggsForRemaining(remaining);
        p.can->setVisible(true);
        p.can->setAnimation(0, "collect2", true);
    } else {
        p.fullCan->setVisible(true);
        // The opening plays once and the looping full state is queued behind it.
        p.fullCan->setAnimation(0, "panel_open", false);
        p.fullCan->queueAnimation(0, "full", true);
        m_eggCount = kEggsFull;
        p.eggSpark->setVisible(true);
        LadoaladoParticleEffect(egg.item, kEggParticle, p.eggSpark->position(), {0.5f, 0.5f}, 1.f);
    }
    // Matching the shown count to the real one keeps the next tick from taking the page's first
    // state for a change and playing the egg effect.
    m_eggCountShown = m_eggCount;
    p.eggCount->setText(std::to_string(std::max(m_eggCount, 0)));

    setText(p.active, "ui_top/tx_title", 366);
    setText(egg.item, "tx_btn_go", 25, 200.f, 52.f);
    setText(drop.item, "tx_btn_go", 368);
    setText(video.item, "tx_btn_go", 24, 200.f, 58.f);
    qe::Node* video2 = p.items[ITEM_VIDEO_2].item;
    setText(video2, "tx_btn_go", 441, 200.f, 58.f);
    setText(drop.item, "tx_jackpot", 364, 200.f, 43.f);
    setText(drop.item, "tx_gold_num", 476);
    setText(video.item, "tx_upto", 473);
    setText(video.item, "tx_gold", 474);
    setText(video2, "tx_upto", 23, 250.f, 43.f);
    setText(video2, "tx_gold", 475);
    setText(drop.item, "tx_free_drop", 400, 300.f, 33.f);
}

// The egg card's countdown: the time left while the can fills, the go caption once full.
void TopicMapWaikikiLayer::showEggCountdown(int remaining) {
    HomeFreeCoinsItem& egg = m_page.items[ITEM_EGG_CAN];
    // Zero already counts as full, the same limit the builder and the second tick use.
    const bool full = remaining <= 0;
    // The card spaces its fields: "hh : mm : ss".
    std::string clock = hoursClockText(remaining);
    // The search resumes 3 characters on, past the inserted " : ". Resuming right after the old
    // position would find the same colon again and never end. "01:59:30" becomes "01 : 59 : 30".
    for (std::size_t at = clock.find(':'); at != std::string::npos; at = clock.find(':', at + 3))
        clock.replace(at, 1, " : ");
    m_page.eggTime->setText(clock);
    m_page.eggTime->setVisible(!full);
    m_page.eggRedDot->setVisible(full);
    egg.go->setVisible(full);
    // The button works only when full, and the tap handler checks the caption's visibility as the
    // same condition.
    egg.button->setEnabled(full);
}

void TopicMapWaikikiLayer::onBtnPlayFreeCoinsAndRespondaRetornaTouch(qe::Object* sender, qe::ui::TouchEventType type) {
    if (!buttonTouchEnded(sender, type))
        return;
    auto* button = dynamic_cast<qe::ui::Button*>(sender);
    // The handler reads the page's cached nodes, which are null once the page has been removed.
    if (!button || !m_freeCoinsPage)
        return;
    playComparativoEffect("pc_exp_maravilha", 0);
    const int tag = button->tag();
    if (tag == ITEM_EGG_CAN) {
        HomeFreeCoinsItem& egg = m_page.items[ITEM_EGG_CAN];
        if (!egg.go->isVisible())
            return;
        // Full again a whole period after the tap.
        FormatoDefaultInt("free_coins_and_more_time", getAllNao());
        // The tick computes the time left from this member, so it has to follow the saved value at
        // once.
        m_freeCoinsTime = getExpressaoInt("free_coins_and_more_time", 0);
        // Arms the second tick to put the side button on its full frame once when this new period
        // ends.
        m_eggTimelineStopped = true;
        m_eggTimelineRunning = false;
        m_page.can->setVisible(true);
        m_page.can->setAnimation(0, "touch", false);
        m_page.can->queueAnimation(0, "empty", false);
        m_page.fullCan->setVisible(false);
        m_page.eggSpark->setVisible(false);
        m_eggCount = 0;
        const bool livesDialogUp = m_buyLivesLayer && m_buyLivesLayer->isShown();
        // Coins start 10 above the icon, except on a tall screen without the lives dialog, where
        // they start 70 below it.
        const qe::Vec2 offset = is_18Aro() != 0 && !livesDialogUp ? qe::Vec2{10.f, -70.f} : qe::Vec2{10.f, 10.f};
        // The icon's position is relative to its parent, so the parent converts it to world
        // coordinates for the flight.
        const qe::Vec2 from = m_page.eggIcon->parent()->toWorld(m_page.eggIcon->position()) + offset;
        Grant grant("free-coins");
        collectGoldTrilho(from, kCoinCounter, kEggCoins);
        grant.commit();
        runTime(0.f);
    } else if (tag == ITEM_COIN_DROP) {
        gameBackType = 0;
        // The refresh and the frame update are stopped before the scene is replaced, so neither
        // runs on during the change.
        m_moreGames->stopRefresh();
        unscheduleUpdate();
        replaceWithLoadingScene(TARGET_SCENE_COIN_DROP);
    } else if (tag == ITEM_VIDEO || tag == ITEM_VIDEO_2) {
        const bool second = tag == ITEM_VIDEO_2;
        // Each video card has its own counter, so using up one leaves the other available. The
        // limit is exclusive: 19 watched still allows a video, 20 does not.
        const int watched = getExpressaoInt(second ? kVideosKey2 : kVideosKey, 0);
        if (isEsfregarReady() && canShowImpossivel(7) && watched < kVideosPerDay) {
            // The pending flags are raised before the host is asked, so they are already set
            // whenever an answer arrives.
            if (second) {
                m_freeCoinsVideo2Asked = true;
                m_freeCoinsVideo2Pending = true;
            } else {
                m_freeCoinsVideoPending = true;
            }
            sendStatistics("watch_video_watch_taped");
            LareiraMesseageToAndroid(dialog_host::kRewardedVideo);
            setRequestCardapioType(kRewardedVideoKind);
        } else {
            // The limit is tested again to choose the notice: having reached it takes precedence
            // over no video being ready.
            showLimitAdsLayer(watched >= kVideosPerDay ? 1 : 0);
        }
    }
}

void TopicMapWaikikiLayer::onBtnCloseFreeCoinsVoltarCinzaLayerTouch(qe::Object* sender, qe::ui::TouchEventType type) {
    // Taps during the closing frames stop here, because the removal is already scheduled under
    // this key.
    if (!buttonTouchEnded(sender, type) || !m_freeCoinsPage || isScheduled("close_free_coins"))
        return;
    playComparativoEffect("pc_exp_maravilha", 0);
    exitCopoSoundEffect(this);
    // Forgets any video request made from this page, for both cards.
    m_freeCoinsVideoPending = false;
    m_freeCoinsVideo2Asked = false;
    m_freeCoinsVideo2Pending = false;
    // Cleared before the page goes, so the second tick leaves its nodes alone while the closing
    // frames play.
    m_freeCoinsOpen = false;
    m_page.items[ITEM_EGG_CAN].button->stopAllActions();
    m_page.timeline->play(kCloseStart, kCloseEnd, false);
    scheduleOnce([this](float) { removeManteigaAmareloAndMoreLayer(); }, "close_free_coins", 1.f / 3.f);
}

void TopicMapWaikikiLayer::removeManteigaAmareloAndMoreLayer() {
    if (!m_freeCoinsPage)
        return;
    m_pendingVideoCoins = 0;
    // Does nothing unless the promotion is up in this layer's mode.
    GerenteNewMuitasvezesBtnNode();
    m_freeCoinsPage->removeFromParent(true);
    m_freeCoinsPage = nullptr;
    // Emptying the fields matters after the page is gone: dropFreeSecond() runs without a page
    // too, and tests m_page.dropDot to decide whether there is a badge to update.
    m_page = HomeFreeCoinsPage{};
}
