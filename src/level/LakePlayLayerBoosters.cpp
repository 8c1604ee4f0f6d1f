// The pre-level booster bar: which boosters the level offers and where they stand, their
// counts, free tags and the unlimited-booster period, and a booster bought for the level.
#include <algorithm>
#include <cstdio>
#include <string>

#include "board/LevelBoardData.h"
#include "core/BoosterStock.h"
#include "core/LocalClock.h"
#include "core/SettingsHelpers.h"
#include "core/TextSetter.h"
#include "core/UserData.h"
#include "engine/layout/NodeLookup.h"
#include "engine/layout/Timeline.h"
#include "engine/ui/Label.h"
#include "level/BoosterPrices.h"
#include "level/LakePlayLayer.h"
#include "level/LakePlayLayerBoosterTable.h"
#include "level/LevelDialogKit.h"

using namespace pre_level_bar;

namespace {
// The text id for the free tags and the box their label must fit into.
constexpr int kFreeText = 61;
constexpr float kFreeTextWidth = 42.f;
constexpr float kFreeTextHeight = 17.f;

// Accepts null so that a booster without a free key, such as the sight, reads as off.
bool setting(const char* key) { return key && getDefaultAtuacao(key, 0) != 0; }
}  // namespace

// Fills bar_ and mystery_ once. The entry points call it first, and the flag turns later calls
// into no-ops, which also keeps the touch handlers from being bound twice.
void LakePlayLayer::lookUpBoosterBar() {
    if (barLookedUp_) return;
    barLookedUp_ = true;
    auto node = [this](qe::Node* from, std::string_view path) { return qe::keptNodeAt<qe::Node>(this, from, path); };
    auto label = [this](qe::Node* from, std::string_view path) {
        return qe::keptNodeAt<qe::ui::Label>(this, from, path);
    };
    for (int b = 0; b < kBarBoosters; ++b) {
        const BarBoosterInfo& info = kBoosters[b];
        BarNodes& n = bar_[static_cast<std::size_t>(b)];
        // Container and button share one name, so the second lookup has to start from the
        // container to reach the inner node.
        n.container = node(panel_, info.node);
        n.button = node(n.container, info.node);
        n.select = node(n.button, "select");
        n.selectHook = node(n.button, "select_hook");
        n.gray = node(n.button, "props_gray");
        n.anti = info.anti ? node(n.button, info.anti) : nullptr;
        n.freeTag = node(n.button, info.freeTag);
        n.freeText = label(n.freeTag, "tx_free");
        n.countPanel = node(n.button, "btn_props_panel");
        n.add = node(n.countPanel, "add");
        n.count = label(n.countPanel, "mub");
        n.select->setVisible(false);
        n.selectHook->setVisible(false);
        n.freeTag->setVisible(false);
        n.add->setVisible(false);
        n.count->setVisible(false);
    }
    mystery_.container = node(panel_, "btn_question_mark");
    mystery_.button = node(mystery_.container, "btn_question_mark");
    mystery_.gray = node(mystery_.button, "props_gray");
    mystery_.freeTag = node(mystery_.button, "free_tag");
    mystery_.freeText = label(mystery_.freeTag, "tx_free");
    mystery_.anti = node(mystery_.button, "props_anti_question_mark");
    mystery_.videoContainer = node(mystery_.button, "btn_video");
    mystery_.videoButton = node(mystery_.videoContainer, "btn_video");
    mystery_.imgVideo = node(mystery_.videoButton, "img_video");
    mystery_.time = label(mystery_.videoButton, "tx_time");
    bindBoosterBar();
}

void LakePlayLayer::bindBoosterBar() {
    using Handler = void (LakePlayLayer::*)(qe::Object*, qe::ui::TouchEventType);
    // In BarBooster order. The sight has no handler and is skipped when binding; setUpBoosterBar
    // never makes it available either.
    constexpr Handler handlers[kBarBoosters] = {
        nullptr,
        &LakePlayLayer::onBtnPoliesterTouch,
        &LakePlayLayer::EuropaBtnBadEscalarTouch,
        &LakePlayLayer::onApontadorDeathTouch,
        &LakePlayLayer::ParqueBtnDarkPowersTouch,
        &LakePlayLayer::onBtnAddPalacioTouch,
        &LakePlayLayer::onBtnCafeTouch,
    };
    for (int b = 0; b < kBarBoosters; ++b)
        if (handlers[b]) bindDialogTouch(this, bar_[static_cast<std::size_t>(b)].button, handlers[b]);
    bindDialogTouch(this, mystery_.button, &LakePlayLayer::onBtnCaminhaoTouch);
    bindDialogTouch(this, mystery_.videoButton, &LakePlayLayer::onBtnCaminhaoTouch);
}

// Each timeline is attached to its container and then held at frame 0 until showPorteiroSpine or
// the mystery state starts a loop. Leftovers of an earlier guide are cleared as well.
void LakePlayLayer::loadBoosterTimelines() {
    lookUpBoosterBar();
    for (int b = 0; b < kBarBoosters; ++b) {
        BarNodes& n = bar_[static_cast<std::size_t>(b)];
        n.timeline = qe::Timeline::load(kBoosters[b].timeline);
        n.container->runAction(n.timeline.get());
        n.timeline->play(0, 0, false);
    }
    mystery_.timeline = qe::Timeline::load(kMysteryTimeline);
    mystery_.container->runAction(mystery_.timeline.get());
    mystery_.timeline->play(0, 0, false);
    mystery_.videoTimeline = qe::Timeline::load(kMysteryVideoTimeline);
    mystery_.videoContainer->runAction(mystery_.videoTimeline.get());
    mystery_.videoTimeline->play(0, 0, false);
    removeVejoLayerGuide();
    for (BarState& state : barState_) state.guidePending = false;
    // A video requested before this point no longer pays, because onMysteryVideoWatched ignores it
    // without the mark.
    mysteryVideoPending_ = false;
}

// Must run before setUpBoosterBar, which reads the cooldown start and the unlimited flag set here.
// The duration is zeroed first because usedToolFreeOlharPraia replaces it only when the profile's
// kind has a positive one.
void LakePlayLayer::resetBoosterBar() {
    lookUpBoosterBar();
    unlimitedDuration_ = 0;
    mysteryStartTime_ = getExpressaoInt("question_mark_old_time", 0);
    unlimitedActive_ = false;
    usedToolFreeOlharPraia();
}

// Refreshes the unlimited period from the profile and returns the seconds left, or 0 when it is
// over. With a start of 1000 and a duration of 900, a clock of 1600 gives 300 and leaves the
// period active; at 1900 the result is 0 and the flag is cleared.
int LakePlayLayer::usedToolFreeOlharPraia() {
    UserData* profile = UserData::getInstance();
    unlimitedStart_ = profile->MaounicaTrazerToolFreeOldTime();
    const int kind = profile->getUsedMasFreePreocupadoType();
    if (freeToolDuration(kind) > 0) {
        unlimitedActive_ = true;
        unlimitedDuration_ = freeToolDuration(kind);
    }
    // Widened before adding, so that start plus duration can't overflow an int.
    const long long left = static_cast<long long>(unlimitedStart_) + unlimitedDuration_ - getAllNao();
    if (left > 0) return static_cast<int>(left);
    unlimitedActive_ = false;
    return 0;
}

// Decides what the level offers, clears the previous choices, places the slots and then refreshes
// the display. Later steps rely on the results of earlier ones, so the order matters.
void LakePlayLayer::setUpBoosterBar(int level) {
    lookUpBoosterBar();
    // A level outside the table uses the nearest record instead of reading past the array.
    const int record = std::clamp(level, 0, LevelBoardTable::kLevels - 1);
    const LevelBoardData& data = levelBoardTable[record];
    auto offered = [&data](int tool) { return static_cast<int>(data.toolEnable[tool]) != 0; };
    BarState* s = barState_.data();
    s[kBarSight].available = false;
    s[kBarSwap].available = offered(2);
    s[kBarBadBoon].available = offered(4);
    s[kBarDeath].available = offered(5);
    s[kBarDarkPowers].available = offered(6);
    // Lightning shares the second slot with the bad-boon booster, and extra bubbles share the
    // third with death and dark powers. They step aside when those are offered, so the lines above
    // must be evaluated first.
    s[kBarLightning].available = setting("bOpenLightning") && !s[kBarBadBoon].available;
    s[kBarAddBubbles].available =
        setting("bOpenAdd3Bubbles") && !s[kBarDarkPowers].available && !s[kBarDeath].available;

    for (BarState& state : barState_) state.eligible = false;
    for (BarNodes& n : bar_) n.container->setVisible(false);

    // Clears the use settings so that an earlier selection does not carry over. The free settings
    // are not in the list, so a booster already won stays free.
    for (const char* key : {"bUseSight", "bUseSwap", "bUseBadBoon", "bUseDeath", "bUseDarkPowers", "bUseLightning",
                            "bUsePlayAddBubble", "bAdd3Bubble", "bAdd2Bubble"})
        OutroDefaultBool(key, false);
    FormatoDefaultInt("bPlayWatchGetGift", 0);
    for (BarState& state : barState_) state.selected = false;

    for (int b = 0; b < kBarBoosters; ++b) {
        BarNodes& n = bar_[static_cast<std::size_t>(b)];
        const bool on = s[b].available;
        for (qe::Node* part : {n.button, n.gray, n.anti}) setWidgetEnabled(part, on);
        n.countPanel->setVisible(on);
    }
    // Needed before the mystery button is updated, as this computes eligibleCount_.
    placeBoosterSlots();

    // Seconds of cooldown left. With a one-hour cooldown, a start of 10000 and a clock of 10600
    // leave 3000, shown as 50:00. Zero or less means the wait is over.
    const int r = mysteryStartTime_ - getAllNao() + kMysteryCooldown;
    showMysteryTime(r);
    updateQuestionAovivoState(r > 0 ? false : eligibleCount_ >= 1 && !unlimitedActive_);
    // Comes before the free tags are updated: this call hides all selection marks, and the next
    // one shows them again for free boosters.
    showBoosterCounts();
    updateToolBotesalvavidas();
}

// The swap stands first; the other two slots go to the anti boosters the level offers, or to
// lightning and extra shots when it offers at most one booster of its own.
void LakePlayLayer::placeBoosterSlots() {
    BarState* s = barState_.data();
    // A slot is filled even when its booster is unavailable. Such a button was disabled in
    // setUpBoosterBar and is not counted as eligible below.
    auto put = [this](BarBooster b, int slot) {
        BarNodes& n = bar_[b];
        n.container->setVisible(true);
        n.container->setPosition(kSlots[slot]);
    };
    put(kBarSwap, 0);
    const int own = s[kBarSwap].available + s[kBarBadBoon].available + s[kBarDeath].available +
                    s[kBarDarkPowers].available;
    BarBooster second = kBarLightning;
    BarBooster third = kBarAddBubbles;
    // With swap, bad boon and dark powers offered, own is 3 and the slots become swap, bad boon,
    // dark powers. With swap and death, own is 2 and lightning takes the middle. Death wins the
    // third slot over dark powers when both are offered.
    if (own >= 2) {
        second = s[kBarBadBoon].available ? kBarBadBoon : kBarLightning;
        third = s[kBarDeath].available ? kBarDeath : s[kBarDarkPowers].available ? kBarDarkPowers : kBarAddBubbles;
    }
    put(second, 1);
    put(third, 2);
    eligibleCount_ = 0;
    // Eligible means both placed in a slot and available. The count decides whether the mystery
    // button has anything to give.
    for (BarBooster b : {kBarSwap, second, third}) {
        s[b].eligible = s[b].available;
        eligibleCount_ += s[b].eligible ? 1 : 0;
    }
}

void LakePlayLayer::showBoosterCounts() {
    for (int b = 0; b < kBarBoosters; ++b) {
        BarNodes& n = bar_[static_cast<std::size_t>(b)];
        n.select->setVisible(false);
        n.selectHook->setVisible(false);
        const int count = boosterStock(kBoosters[b].stock);
        n.count->setText(std::to_string(count));
        // An empty stock shows the add sign in place of the number, so exactly one of the two is
        // visible.
        n.add->setVisible(count == 0);
        n.count->setVisible(count != 0);
    }
}

// Negative values show as 00:00, and 125 shows as 02:05. Minutes wrap at 60, so a full 3600
// seconds would also read 00:00.
void LakePlayLayer::showMysteryTime(int secondsLeft) {
    const int r = std::max(secondsLeft, 0);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", (r / 60) % 60, r % 60);
    mystery_.time->setText(text);
}

bool LakePlayLayer::freeSettingOn(BarBooster b) const { return setting(kBoosters[b].free); }

// Rebuilds the free tags from the settings: all are hidden first, then eligible free boosters are
// tagged and marked selected. It sets the flag directly and does not write the use settings.
void LakePlayLayer::updateToolBotesalvavidas() {
    for (BarBooster b : kGiftOrder) bar_[b].freeTag->setVisible(false);
    for (BarBooster b : kGiftOrder) {
        if (!barState_[b].eligible || !freeSettingOn(b)) continue;
        BarNodes& n = bar_[b];
        n.countPanel->setVisible(false);
        n.select->setVisible(true);
        n.selectHook->setVisible(true);
        n.freeTag->setVisible(true);
        barState_[b].selected = true;
    }
    if (!unlimitedActive_) return;
    // During an unlimited period the counts are hidden, since tapBooster then accepts an empty
    // stock. Eligible boosters get the tag but are not selected automatically.
    for (BarBooster b : kGiftOrder) {
        bar_[b].countPanel->setVisible(false);
        if (barState_[b].eligible) bar_[b].freeTag->setVisible(true);
    }
}

// All free tags carry the same text, so one label is measured after the text is set and its scale
// is used for every tag.
void LakePlayLayer::setBoosterTexts() {
    lookUpBoosterBar();
    qe::ui::Label* measure = bar_[kBarSwap].freeText;
    for (BarBooster b : kGiftOrder) setMaeString(bar_[b].freeText, kFreeText, 0, 0);
    const qe::Size size = measure->contentSize();
    // Guards the divisions below against an empty label.
    if (size.width <= 0 || size.height <= 0) return;
    // The tighter direction wins, keeping the proportions: a text of 84 by 20 gives 0.5 and 0.85,
    // so 0.5 is used.
    const float scale = std::min(kFreeTextWidth / size.width, kFreeTextHeight / size.height);
    for (BarBooster b : kGiftOrder) bar_[b].freeText->setScale(scale);
}

// The home scene has taken the price: the bought boosters reach the stock and show; extra
// shots and lightning bought here go into the level.
void LakePlayLayer::updatePlayReunirState(ShowBuyToolType tool, int pack) {
    // Nothing on the bar changes when the stock refuses the purchase. Once it is accepted, the
    // count is read back from the stock, not computed here.
    if (!booster_prices::addPreLevelStock(tool, booster_prices::packAmount(pack))) return;
    lookUpBoosterBar();
    for (int b = 0; b < kBarBoosters; ++b) {
        if (kBoosters[b].type != tool) continue;
        BarNodes& n = bar_[static_cast<std::size_t>(b)];
        n.count->setText(std::to_string(boosterStock(kBoosters[b].stock)));
        n.count->setVisible(true);
        n.add->setVisible(false);
        // Only these two are selected at once; other bought boosters wait for a tap.
        if (tool == BUY_TOOL_PLAY_ADD_BUBBLES || tool == BUY_TOOL_PLAY_LIGHTNING) setSelected(static_cast<BarBooster>(b), true);
    }
}

// The period has to be refreshed first, because both updates below read unlimitedActive_. Without
// an active period the bar is left as it is.
void LakePlayLayer::updatePlayToolFreeState() {
    lookUpBoosterBar();
    usedToolFreeOlharPraia();
    if (!unlimitedActive_) return;
    updateQuestionAovivoState(false);
    updateToolBotesalvavidas();
}
