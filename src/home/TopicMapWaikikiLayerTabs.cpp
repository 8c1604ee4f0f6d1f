/*
 * Drives the bottom tab bar of the home screen, the pages that slide behind it and the Back key. A
 * tap on a page tab passes its guards, locks the tabs through m_tabsEnabled, switches the page
 * flags, slides one page in and another out, and lays the bar out again. The outgoing slide
 * unlocks the tabs at its end. The ranking tab sends a message to the host and leaves the pages
 * alone. setUpTabs must run first, since it finds the nodes the other methods move. A Back key
 * goes to the first open dialog in a fixed order, and to the settings when there is none.
 */
#include <algorithm>
#include <cmath>

#include "core/ButtonTint.h"
#include "core/HostBridge.h"
#include "core/SceneGlobals.h"
#include "core/SoundEffects.h"
#include "core/UserData.h"
#include "engine/action/Actions.h"
#include "engine/layout/NodeLookup.h"
#include "engine/layout/Timeline.h"
#include "engine/ui/Button.h"
#include "home/TopicMapWaikikiLayer.h"
#include "level/BakeRedBuyLayer.h"
#include "home/GameMonkeyLaterLayer.h"
#include "level/LakePlayLayer.h"
#include "shop/NodeBigWashingtonSkate.h"
#include "shop/RollerskatingMoresGame.h"
#include "shop/StoreCoinsLayer.h"
#include "dialogs/SettingLayerHost.h"

namespace {
constexpr const char* kClick = "pc_exp_maravilha";
constexpr float kPageWidth = 720.f;
constexpr float kBarY = 62.f;
// The selected tab stands above the bar line by this much: 62 + 45 = 107.
constexpr float kSelectedRise = 45.f;
constexpr qe::Color3 kTabOff{130, 130, 130};
// Marks the moves made by barMove, so that a new one can stop the old one without touching other
// actions on the node.
constexpr int kTabMoveTag = 0x7ab;
constexpr int kLeaderboardMessage = 101;
constexpr int kDialogClosed = 21;
constexpr int kLastLevel = 839;
// The more-games panel's opening frames, during which the Back key waits.
constexpr int kMoreGamesOpeningEnd = 109;

// Bottom-bar x positions by selected tab: the four tabs, "ico_light", then "line_2".."line_4".
struct BarLayout {
    std::array<float, 4> tabs;
    float light;
    std::array<float, 3> lines;
};
// A row is picked by the selected tab's index. Its light has the same x as the selected tab, and
// neighbours make room: the second tab stands at 360 when selected, at 395 when the first is, and
// at 325 when the third or fourth is.
constexpr std::array<BarLayout, 4> kBarLayouts{{
    {{230, 395, 525, 660}, 230, {330, 460, 590}},
    {{195, 360, 525, 660}, 360, {260, 460, 590}},
    {{195, 325, 490, 660}, 490, {260, 390, 590}},
    {{195, 325, 455, 620}, 620, {260, 390, 520}},
}};

// Moves at one millisecond per design pixel, replacing an earlier move of the same node.
void barMove(qe::Node* node, qe::Vec2 to) {
    const qe::Vec2 from = node->position();
    // A shift from x 195 to 230 at the same height is 35 pixels and takes 0.035 seconds.
    const double distance = std::hypot(to.x - from.x, to.y - from.y);
    // Without the stop, two quick tab changes would leave two moves pulling the node to different
    // places.
    node->stopActionsByTag(kTabMoveTag);
    node->runAction(qe::act::moveTo(distance * 0.001, to))->setTag(kTabMoveTag);
}
}  // namespace

// Works out which tabs the player has from the highest level reached, and stores the result in
// flags. The tap handlers reuse these flags when they turn tabs back on, so a tab that is not
// available stays off after a page change.
void TopicMapWaikikiLayer::setUpTabs() {
    static constexpr std::array<const char*, 4> kNames{"btn_put_up", "btn_map", "btn_farm", "btn_ranking_list"};
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        m_tabs[i] = qe::keptNodeAt<qe::ui::Button>(this, m_bottomBar, kNames[i]);
        m_tabLights[i] = qe::keptNodeAt<qe::Node>(this, m_tabs[i], "btn_light");
    }
    m_tabLight = qe::keptNodeAt<qe::Node>(this, m_bottomBar, "ico_light");
    // Index 0 holds "line_1", which the bar layouts do not move. The three moved lines are at
    // indexes 1 to 3.
    for (std::size_t i = 0; i < m_tabLines.size(); ++i)
        m_tabLines[i] = qe::keptNodeAt<qe::Node>(this, m_bottomBar, "line_" + std::to_string(i + 1));

    const int maxLevel = UserData::getInstance()->getMaxEnviarId();
    if (maxLevel == 0)
        IncomumProgress(2);
    m_tabs[TAB_BUILD]->setTouchHandler([this](qe::Object* s, qe::ui::TouchEventType t) { CidadenatalBtnBuildTouch(s, t); });
    // The build page has to exist by now: with a null page the tab is marked as not available even
    // when a level has been reached.
    m_buildTabEnabled = maxLevel != 0 && m_buildPage;
    m_tabs[TAB_FREE_COINS]->setTouchHandler([this](qe::Object* s, qe::ui::TouchEventType t) { ChuvaBtnFarmTouch(s, t); });
    qe::keptNodeAt<qe::Node>(this, m_tabs[TAB_FREE_COINS], "panel")->setVisible(false);
    // The free-coins tab needs level 6 and the ranking tab level 5, so at level 5 the ranking tab
    // is on while this one is still off.
    m_freeCoinsTabEnabled = canShowImpossivel(0) && maxLevel >= 6 && freeCoinsPageOffered();
    m_tabs[TAB_RANKING]->setTouchHandler(
        [this](qe::Object* s, qe::ui::TouchEventType t) { onBtnShowSaudeListLayerSaudavel(s, t); });
    m_rankTabEnabled = maxLevel >= 5;
    m_tabs[TAB_HOME]->setTouchHandler([this](qe::Object* s, qe::ui::TouchEventType t) { onBtnMapOvo(s, t); });

    const std::array<bool, 4> available{m_buildTabEnabled, true, m_freeCoinsTabEnabled, m_rankTabEnabled};
    for (int tab = 0; tab < 4; ++tab) {
        m_tabs[static_cast<std::size_t>(tab)]->setColor(available[static_cast<std::size_t>(tab)] ? qe::Color3{255, 255, 255}
                                                                                                  : kTabOff);
        // Colour shows whether a tab is available, the enabled state whether a tap would lead
        // anywhere. Home is drawn in full colour but disabled, because it is the page already
        // showing.
        setTabEnabled(tab, available[static_cast<std::size_t>(tab)] && tab != TAB_HOME);
    }
    // This is the light's x in the home row of the layout table, so the call below finds it in
    // place.
    m_tabLight->setPosition(360.f, kBarY);
    FrangoBottomBtnState(TAB_HOME);
}

void TopicMapWaikikiLayer::setTabEnabled(int tab, bool enabled) { m_tabs[static_cast<std::size_t>(tab)]->setEnabled(enabled); }

// Lays out the bar only; the page flags and slides belong to the tap handlers. An index outside
// the four tabs is dropped before it can reach past the layout table.
void TopicMapWaikikiLayer::FrangoBottomBtnState(int tab) {
    if (tab < TAB_BUILD || tab > TAB_RANKING)
        return;
    m_buildTab.setSelected(tab == TAB_BUILD);
    moveFreeCoinsTabDot(tab);
    const BarLayout& layout = kBarLayouts[static_cast<std::size_t>(tab)];
    barMove(m_tabLight, {layout.light, kBarY});
    for (int i = 0; i < 4; ++i) {
        const auto at = static_cast<std::size_t>(i);
        m_tabLights[at]->setVisible(i == tab);
        barMove(m_tabs[at], {layout.tabs[at], i == tab ? kBarY + kSelectedRise : kBarY});
    }
    for (std::size_t i = 0; i < layout.lines.size(); ++i)
        barMove(m_tabLines[i + 1], {layout.lines[i], kBarY});
}

// A page slides by dx: going out, it hides once moved and the tabs take taps again; coming
// in, it starts from `start` (or where it stands) and shows.
void TopicMapWaikikiLayer::slidePage(qe::Node* page, float dx, bool out, const qe::Vec2* start) {
    if (!page)
        return;
    // The slide is relative, so the page ends in the right place only if it starts in the right
    // one: from x 720 a dx of -720 ends at 0.
    if (start)
        page->setPosition(*start);
    // This also drops an unfinished outgoing sequence together with its final unlock, so a page
    // must not be stopped here while the tabs still wait for it.
    page->stopAllActions();
    // The unlock comes last, after the slide, the delay and the hide. Until then the handlers
    // refuse taps, which keeps a second page change from starting over a running one.
    if (out) {
        page->runAction(qe::act::sequence({qe::act::moveBy(m_slideTime, {dx, 0}), qe::act::delay(m_hideDelay),
                                           qe::act::hide(), qe::act::call([this] { m_tabsEnabled = true; })}));
        return;
    }
    page->setVisible(true);
    page->runAction(qe::act::moveBy(m_slideTime, {dx, 0}));
}

// Home gives way to the build page by leaving to the right, from 0 to 720. Coming in, it moves
// left by a page from wherever it stands.
void TopicMapWaikikiLayer::moveMapLayer(bool out) {
    const qe::Vec2 origin{0, 0};
    slidePage(m_homePage, out ? kPageWidth : -kPageWidth, out, out ? &origin : nullptr);
}

// Home's exchange with the free-coins page: it leaves to the left and returns from -720 to 0.
void TopicMapWaikikiLayer::moveMapComfome(bool out) {
    const qe::Vec2 left{-kPageWidth, 0};
    slidePage(m_homePage, out ? -kPageWidth : kPageWidth, out, out ? nullptr : &left);
}

// Brings home back from the right when the build page leaves. The start is set to 720 explicitly,
// so the result does not depend on where an earlier slide left the page.
void TopicMapWaikikiLayer::moveChanceLayer2(bool out) {
    const qe::Vec2 right{kPageWidth, 0};
    slidePage(m_homePage, out ? kPageWidth : -kPageWidth, out, out ? nullptr : &right);
}

// The build page lives to the left of home. The slide changes x alone, so the 50 pixel height set
// at the start for some screens is kept when the page arrives.
void TopicMapWaikikiLayer::moveMaquinaLayer(bool out) {
    const qe::Vec2 left{-kPageWidth, is_18Aro() != 0 ? 50.f : 0.f};
    slidePage(m_buildPage, out ? -kPageWidth : kPageWidth, out, out ? nullptr : &left);
}

// The free-coins page lives to the right of home, so it enters from 720 and leaves the same way.
void TopicMapWaikikiLayer::moveRoboLayer(bool out) {
    const qe::Vec2 right{kPageWidth, 0};
    slidePage(m_freeCoinsPage, out ? kPageWidth : -kPageWidth, out, out ? nullptr : &right);
}

void TopicMapWaikikiLayer::onBtnMapOvo(qe::Object* sender, qe::ui::TouchEventType type) {
    // buttonTouchEnded stands last in the guard, so it is not called for a tap the flags already
    // refuse.
    if (m_inputLocked || !m_tabsEnabled || m_onHomePage || !buttonTouchEnded(sender, type))
        return;
    playComparativoEffect(kClick, 0);
    // Stays false until the outgoing page's slide has ended in slidePage.
    m_tabsEnabled = false;
    m_onHomePage = true;
    setTabEnabled(TAB_HOME, false);
    setTabEnabled(TAB_BUILD, m_buildTabEnabled);
    setTabEnabled(TAB_FREE_COINS, m_freeCoinsTabEnabled);
    setTabEnabled(TAB_RANKING, m_rankTabEnabled);
    // The old page's flag tells which side it leaves by: the build page goes left while home comes
    // from the right, and the free-coins page the reverse.
    if (m_onBuildPage) {
        m_onBuildPage = false;
        moveMaquinaLayer(true);
        moveChanceLayer2(false);
    } else if (m_onFreeCoinsPage) {
        m_onFreeCoinsPage = false;
        moveRoboLayer(true);
        moveMapComfome(false);
    }
    FrangoBottomBtnState(TAB_HOME);
}

void TopicMapWaikikiLayer::ChuvaBtnFarmTouch(qe::Object* sender, qe::ui::TouchEventType type) {
    if (m_inputLocked || !m_tabsEnabled || m_onFreeCoinsPage || !m_freeCoinsTabEnabled || !buttonTouchEnded(sender, type))
        return;
    if (!m_freeCoinsPage) {
        // The page is made on the first accepted tap and kept for later ones. If it cannot be
        // made, the return comes before the tabs are locked or a flag has changed, so the current
        // page stays usable.
        m_freeCoinsPage = createFreeCoinsPage();
        if (!m_freeCoinsPage)
            return;
        // A page that already has a parent is not added a second time.
        if (!m_freeCoinsPage->parent())
            addChild(m_freeCoinsPage, 0);
        m_freeCoinsPage->setPosition(kPageWidth, 0);
    }
    playComparativoEffect(kClick, 0);
    m_tabsEnabled = false;
    m_onFreeCoinsPage = true;
    setTabEnabled(TAB_HOME, true);
    setTabEnabled(TAB_BUILD, m_buildTabEnabled);
    setTabEnabled(TAB_RANKING, m_rankTabEnabled);
    setTabEnabled(TAB_FREE_COINS, false);
    if (m_onHomePage) {
        m_onHomePage = false;
        moveRoboLayer(false);
        moveMapComfome(true);
    } else if (m_onBuildPage) {
        m_onBuildPage = false;
        moveRoboLayer(false);
        moveMaquinaLayer(true);
    }
    FrangoBottomBtnState(TAB_FREE_COINS);
    m_freeCoinsPage->setLocalZ(0);
    showFreeCoinsPage(m_freeCoinsPage);
}

// Opens the build page from home or from the free-coins page. In both cases it enters from the
// left and the old page leaves to the right; home stays out of the second exchange. buildTabOpened
// runs once the flags and slides are set.
void TopicMapWaikikiLayer::CidadenatalBtnBuildTouch(qe::Object* sender, qe::ui::TouchEventType type) {
    if (m_inputLocked || !m_tabsEnabled || m_onBuildPage || !m_buildTabEnabled || !buttonTouchEnded(sender, type))
        return;
    playComparativoEffect(kClick, 0);
    m_tabsEnabled = false;
    m_onBuildPage = true;
    setTabEnabled(TAB_HOME, true);
    setTabEnabled(TAB_FREE_COINS, m_freeCoinsTabEnabled);
    setTabEnabled(TAB_RANKING, m_rankTabEnabled);
    setTabEnabled(TAB_BUILD, false);
    if (m_onHomePage) {
        m_onHomePage = false;
        moveMaquinaLayer(false);
        moveMapLayer(true);
    } else if (m_onFreeCoinsPage) {
        m_onFreeCoinsPage = false;
        moveMaquinaLayer(false);
        moveRoboLayer(true);
    }
    FrangoBottomBtnState(TAB_BUILD);
    buildTabOpened();
}

// No lock is taken and no tab is selected, since no page slides that could release the lock. The
// page on show stays as it is.
void TopicMapWaikikiLayer::onBtnShowSaudeListLayerSaudavel(qe::Object* sender, qe::ui::TouchEventType type) {
    if (m_inputLocked || !m_tabsEnabled || !m_rankTabEnabled || !buttonTouchEnded(sender, type))
        return;
    playComparativoEffect(kClick, 0);
    LareiraMesseageToAndroid(kLeaderboardMessage);
}

// The free-coins page holds the key from its first visit on, also while it is slid away.
bool TopicMapWaikikiLayer::backKeyIgnored() const {
    // The tool mask and the big ad are read without a null test, so both nodes must exist before a
    // Back key can arrive.
    return (m_storeLayer && m_storeLayer->isVisible()) || m_inputLocked || m_noticeOpen || m_toolMask->isVisible() ||
           (m_playLayer && m_playLayer->boosterGuideShown()) || m_freeCoinsPage || m_bigAd->isVisible() ||
           sideFeatureHoldsBackKey();
}

bool TopicMapWaikikiLayer::dialogOpening() const {
    const qe::Timeline* panel = m_moreGames->timeline();
    // Without a timeline the frame counts as 0, which means not opening. Frames 1 to 109 hold the
    // key and frame 110 lets it through.
    const int frame = panel ? panel->currentFrame() : 0;
    return (frame >= 1 && frame <= kMoreGamesOpeningEnd) || sideFeatureDialogOpening();
}

// One release closes at most one dialog: buying lives is asked first, then buying a tool, then the
// play dialog, and each returns once it has acted. The developer key is tested before the Back
// key's guards, so they do not hold it.
void TopicMapWaikikiLayer::onKeyReleased(qe::KeyCode key, qe::Event*) {
    if (static_cast<int>(key) == kDeveloperKey) {
        developerKey();
        return;
    }
    if (key != qe::KeyCode::Back || backKeyIgnored())
        return;
    if (m_buyLivesLayer && m_buyLivesLayer->isShown()) {
        playComparativoEffect(kClick, 0);
        m_buyLivesLayer->closeGameBuyParecerHoorayAni();
        return;
    }
    if (m_buyToolLayer && m_buyToolLayer->isOpen()) {
        playComparativoEffect(kClick, 0);
        LareiraMesseageToAndroid(kDialogClosed);
        m_buyToolLayer->offAmbientedetrabalhoBoostersBuyTrabalharAni();
        return;
    }
    if (m_playLayer && m_playLayer->isOpen()) {
        playComparativoEffect(kClick, 0);
        m_playLayer->ComecarGamePlayCairoAni();
        LareiraMesseageToAndroid(kDialogClosed);
        return;
    }
    // The settings' picker is offered the key first. While another dialog is still opening, the
    // key is swallowed, so the settings do not toggle beneath it.
    if (m_settings->backKeyPicker() || dialogOpening())
        return;
    m_settings->backKeyToggle();
}

// Unlocks the next level (a desktop key for trying levels).
void TopicMapWaikikiLayer::developerKey() {
    UserData* profile = UserData::getInstance();
    // The step stops at the last level: from 838 it goes to 839, and from 839 it stays there.
    const int next = std::min(profile->getBrotoId() + 1, kLastLevel);
    const int reached = profile->getMaxEnviarId();
    // With level 10 current and 10 reached, next is 11 and the reached level is raised to 11. With
    // level 3 current and 10 reached, next is 4 and the reached level is left alone.
    if (reached < next && reached != kLastLevel)
        profile->setAcharLevelId(reached + 1);
    profile->setLevelPronunciar(next);
    showPlayLevel();
    updateOpenBoxIntroduzirCuidado();
}
