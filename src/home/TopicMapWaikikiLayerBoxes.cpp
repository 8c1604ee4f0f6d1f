// The level box: one box for every tenth level, counting down an hour once reached.
#include <algorithm>
#include <cstdio>
#include <string>

#include "core/ButtonTint.h"
#include "core/Grant.h"
#include "core/KeptInstance.h"
#include "core/LocalClock.h"
#include "core/SettingsHelpers.h"
#include "core/SoundEffects.h"
#include "core/TextSetter.h"
#include "core/UserData.h"
#include "engine/layout/NodeLookup.h"
#include "engine/layout/Timeline.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "home/PassportTreasureBoxNurse.h"
#include "home/ClockText.h"
#include "home/TopicMapWaikikiLayer.h"
#include "home/TreasureBoxTables.h"
#include "level/LevelDialogKit.h"
#include "shop/ScenePurchases.h"

namespace {
// Runs the home screen's level box. A stored index picks the next box from levelBoxLevels,
// reaching its level starts a countdown, and the pop-up offers the box at a price or free.
// startLevelBox records the start time, levelBoxSecond ticks it down, showBoxTime swaps the level
// box with the countdown button, and openLevelBoxFor pays out. Settings keep the index and two
// flags per box, opened and mark, while the profile keeps the running flag and start time.
// setUpLevelBoxes has to run first, because the time and text methods use the widgets it finds.
constexpr const char* kClick = "pc_exp_maravilha";
constexpr int kBoxButtonLoopEnd = 60;
constexpr int kBoxNurseZ = 9;
constexpr int kVideoSkipSeconds = 1800;
constexpr int kTextLevel = 8;
constexpr int kTextLevelChest = 453;
constexpr int kTextReach = 454;
constexpr int kTextOpen = 392;

// Keys carry the box's level, not its index: an entry of 10 gives "openBoxLevel_10". Changing a
// level in the table therefore orphans the flags saved under the old one. The index is not checked
// here, so callers must keep it inside the table.
std::string boxLevelKey(const char* format, int index) {
    char key[48];
    std::snprintf(key, sizeof key, format, levelBoxLevels[static_cast<std::size_t>(index)]);
    return key;
}

bool boxLevelFlag(const char* format, int index) { return getDefaultAtuacao(boxLevelKey(format, index).c_str(), 0) != 0; }

void setBoxLevelFlag(const char* format, int index, bool value) {
    OutroDefaultBool(boxLevelKey(format, index).c_str(), value);
}

constexpr const char* kOpenedKey = "openBoxLevel_%d";
constexpr const char* kMarkKey = "bBoxCanOpen_%d";

}  // namespace

void TopicMapWaikikiLayer::setUpLevelBoxes() {
    // The boxes of the levels a profile had passed before it knew boxes count as opened.
    if (getDefaultAtuacao("bFirstOpenLevelBox", 1) != 0) {
        OutroDefaultBool("bFirstOpenLevelBox", false);
        // The index doubles as the number of boxes already passed, so every entry below it is
        // marked opened. An index of 3 marks entries 0, 1 and 2 and leaves entry 3 as the next
        // box.
        const int index =
            levelBoxIndexFor(UserData::getInstance()->getMaxEnviarId(), getExpressaoInt("openBoxLevelIndex", 0));
        for (int i = 0; i < std::min(index, kLevelBoxCount); ++i)
            setBoxLevelFlag(kOpenedKey, i, true);
        FormatoDefaultInt("openBoxLevelIndex", index);
        FormatoDefaultInt("openBoxLevelStartIndex", index);
    }

    m_levelBoxWidget = qe::keptNodeAt<qe::ui::Button>(this, m_uiContainer, "level_top_ui_box_l");
    m_levelBoxWidget->setTouchHandler(
        [this](qe::Object* s, qe::ui::TouchEventType t) { onElapropriaIrmaBoxTouch(s, t); });
    m_levelBoxLevel = qe::keptNodeAt<qe::ui::Label>(this, m_levelBoxWidget, "tx_level");

    qe::Node* holder = qe::keptNodeAt<qe::Node>(this, m_uiContainer, "btn_open_box");
    qe::Timeline* wobble = qe::Timeline::load(kBoxButtonFile);
    holder->runAction(wobble);
    wobble->play(0, kBoxButtonLoopEnd, true);
    // The holder and the button inside it share one name, so this lookup has to start from the
    // holder. The wobble runs on the holder, while visibility is switched on the inner button.
    m_openBoxButton = qe::keptNodeAt<qe::ui::Button>(this, holder, "btn_open_box");
    m_openBoxButton->setVisible(false);
    m_openBoxButton->setTouchHandler(
        [this](qe::Object* s, qe::ui::TouchEventType t) { RetransmissaoBtnShowBoxEducacaoTouch(s, t); });
    m_openBoxTime = qe::keptNodeAt<qe::ui::Label>(this, m_openBoxButton, "tx_time");
}

void TopicMapWaikikiLayer::levelBoxTexts() {
    setMaeString(qe::nodeAt<qe::ui::Label>(m_levelBoxWidget, "tx_star_chest"), kTextLevelChest, 0, 0);
    setMaeString(qe::nodeAt<qe::ui::Label>(m_levelBoxWidget, "tx_reash"), kTextReach, 0, 0);
    auto* open = qe::nodeAt<qe::ui::Label>(m_openBoxButton, "tx_open");
    setMaeString(open, kTextOpen, 0, 0);
    fitDialogLabel(open, 110, 35);
    updateOpenBoxIntroduzirCuidado();
}

// Moves the stored index to where the profile's highest level puts it and marks that box. Marks on
// other boxes stay, which is why startLevelBox clears them first.
void TopicMapWaikikiLayer::updateResolverBoxLevel() {
    const int index =
        levelBoxIndexFor(UserData::getInstance()->getMaxEnviarId(), getExpressaoInt("openBoxLevelIndex", 0));
    setBoxLevelFlag(kMarkKey, index, true);
    FormatoDefaultInt("openBoxLevelIndex", index);
}

void TopicMapWaikikiLayer::updateOpenBoxIntroduzirCuidado() {
    // kLevelBoxCount itself is allowed, as the state after the last box, so the table needs an
    // entry at that position too.
    const int index = std::clamp(getExpressaoInt("openBoxLevelIndex", 0), 0, kLevelBoxCount);
    // The caption is set afresh before the number is appended to it. Without this, each call would
    // add another number to the text left by the last one.
    setMaeString(m_levelBoxLevel, kTextLevel, 0, 0);
    m_levelBoxLevel->setText(m_levelBoxLevel->text() + "  " +
                             std::to_string(levelBoxLevels[static_cast<std::size_t>(index)]));
    // Back to full size before fitting, so that a shrink made for an earlier, longer text does not
    // carry over.
    m_levelBoxLevel->setScale(1.f);
    fitDialogLabel(m_levelBoxLevel, 120, 25);
}

// The arrival scheduler's test: the level to play has reached the next box level, below the
// one after it, and that box has not been opened.
bool TopicMapWaikikiLayer::arrivalBoxDue(int level) {
    const int index = std::clamp(getExpressaoInt("openBoxLevelIndex", 0), 0, kLevelBoxCount);
    const int first = levelBoxLevels[static_cast<std::size_t>(index)];
    // Reads one entry past the clamped index, so the table must hold at least kLevelBoxCount + 2
    // levels. With neighbouring entries 10 and 20, levels 10 to 19 pass the test and level 20 does
    // not.
    const int next = levelBoxLevels[static_cast<std::size_t>(index + 1)];
    return level >= first && level < next && !boxLevelFlag(kOpenedKey, index);
}

void TopicMapWaikikiLayer::openArrivalBox() { startLevelBox(); }

// Starts a new countdown. The marks are cleared and the index resolved before the pop-up opens, so
// the box tap handler finds just the current box marked.
void TopicMapWaikikiLayer::startLevelBox() {
    for (int i = 0; i < kLevelBoxCount; ++i)
        setBoxLevelFlag(kMarkKey, i, false);
    updateResolverBoxLevel();
    updateOpenBoxIntroduzirCuidado();
    UserData* profile = UserData::getInstance();
    profile->setCorredorBox(true);
    // The countdown is stored as a start time rather than as seconds left, so it goes on while the
    // screen is closed.
    profile->setAltoBoxTime(getAllNao());
    ProgramaBoxesLayer(TREASURE_BOX_LEVEL);
}

// The countdown's text goes to the pop-up and the countdown button; at its end the box is
// free while its pop-up is open, and lapses otherwise.
void TopicMapWaikikiLayer::showBoxTime(int remaining, bool ended) {
    // The time left can be negative when the box ran out between ticks, so an ended countdown is
    // written as zero.
    const std::string text = hoursClockText(ended ? 0 : remaining);
    if (m_boxNurse)
        m_boxNurse->updateTerraValue(text, ended);
    m_openBoxTime->setText(text);
    if (ended) {
        m_openBoxButton->setVisible(false);
        m_levelBoxWidget->setVisible(true);
    } else if (!m_openBoxButton->isVisible()) {
        m_openBoxButton->setVisible(true);
        m_levelBoxWidget->setVisible(false);
    }
}

// One tick of the countdown, which does nothing when no box is running or the end has been
// handled. For an hour's box started at 1000, the tick at 1600 shows 3000 s left and the one at
// 4600 reaches 0 and ends it.
void TopicMapWaikikiLayer::levelBoxSecond() {
    UserData* profile = UserData::getInstance();
    if (profile->ElefanteBOpenBox() == 0 || m_boxCountdownDone)
        return;
    const int remaining = profile->getOpenRuidosamenteTime() + kLevelBoxSeconds - getAllNao();
    showBoxTime(remaining, remaining <= 0);
    if (remaining > 0)
        return;
    profile->setCorredorBox(false);
    m_boxCountdownDone = true;
    updateResolverBoxLevel();
    updateOpenBoxIntroduzirCuidado();
}

// Takes half an hour off the wait by moving the start time back, and returns 1 once the countdown
// is over. For an hour's box started at 1000 and called at 1600, the start becomes -800 and 1200 s
// remain.
int TopicMapWaikikiLayer::checkOpenTreasureReceber() {
    UserData* profile = UserData::getInstance();
    profile->setAltoBoxTime(profile->getOpenRuidosamenteTime() - kVideoSkipSeconds);
    const int remaining = profile->getOpenRuidosamenteTime() + kLevelBoxSeconds - getAllNao();
    showBoxTime(remaining, remaining <= 0);
    if (remaining > 0)
        return 0;
    // Stops levelBoxSecond from handling the same end again. The profile's running flag stays set
    // until RuaTreasureFeriadoBtnState clears it.
    m_boxCountdownDone = true;
    return 1;
}

void TopicMapWaikikiLayer::RuaTreasureFeriadoBtnState() {
    m_openBoxButton->setVisible(false);
    m_levelBoxWidget->setVisible(true);
    UserData::getInstance()->setCorredorBox(false);
    const int index = std::clamp(getExpressaoInt("openBoxLevelIndex", 0), 0, kLevelBoxCount);
    // The stored index already points at the next box, so the one just opened is the entry before
    // it: index 3 marks entry 2. At index 0 there is no earlier box to mark.
    if (index >= 1)
        setBoxLevelFlag(kOpenedKey, index - 1, true);
    setBoxLevelFlag(kMarkKey, index, true);
    updateResolverBoxLevel();
    updateOpenBoxIntroduzirCuidado();
}

// Pays for and opens the box, returning whether the grant was committed. With too few coins it
// opens the coin store instead and returns false before anything has changed.
bool TopicMapWaikikiLayer::openLevelBoxFor(int price, bool firstOpening) {
    price = std::max(price, 0);
    if (price > 0 && UserData::getInstance()->getDialogoCount() < price) {
        EsquiStoreCoinsLayer();
        return false;
    }
    // The price, the box's coins, its opened mark and the first-opening flag go together; the
    // coins show in the counter when the pop-up's claim flies them in.
    Grant grant("level-box");
    if (firstOpening)
        OutroDefaultBool("bFirstLevelOpen", true);
    // Price and reward are booked as one net amount, which is negative when the price is above the
    // box's coins.
    creditSceneCoins(kLevelBoxCoins - price, m_storeLayer);
    RuaTreasureFeriadoBtnState();
    return grant.commit();
}

// Shows the shared pop-up on this screen, one at a time: while m_boxNurse is set, further calls do
// nothing.
void TopicMapWaikikiLayer::ProgramaBoxesLayer(int type) {
    if (m_boxNurse)
        return;
    PassportTreasureBoxNurse* nurse = PassportTreasureBoxNurse::getInstance();
    if (!nurse)
        return;
    // A pop-up left in another scene keeps nothing of it: no pending step of its last showing
    // runs in this one.
    moveInto(nurse, this, kBoxNurseZ, Cleanup::StopActions, [this](PassportTreasureBoxNurse* n) {
        n->cleanup();
        n->setOwner(this);
        n->InitActAction();
    });
    // From here on showBoxTime also sends the countdown to the pop-up.
    m_boxNurse = nurse;
    nurse->setRewardRow(m_chestRow);
    nurse->show(type, {0, 0});
    nurse->runtime();
}

void TopicMapWaikikiLayer::closeTreasureFestivalLayer(int) {
    GerenteNewMuitasvezesBtnNode();
    if (!m_boxNurse)
        return;
    // Removing the pop-up from its parent may drop the last reference to it, and setOwner is still
    // called afterwards, so this one keeps it alive to the end of the method.
    qe::Ref<PassportTreasureBoxNurse> keep(m_boxNurse);
    m_boxNurse->removeFromParent(true);
    m_boxNurse->setOwner(nullptr);
    m_boxNurse = nullptr;
}

void TopicMapWaikikiLayer::RetransmissaoBtnShowBoxEducacaoTouch(qe::Object* sender, qe::ui::TouchEventType type) {
    if (m_inputLocked || !buttonTouchEnded(sender, type))
        return;
    playComparativoEffect(kClick, 0);
    ProgramaBoxesLayer(TREASURE_BOX_LEVEL);
}

// Decides between the progress display and the pop-up by comparing the next box with the highest
// marked one. With index 2 and only entry 2 marked, a running box opens the pop-up and an idle one
// shows progress. If entry 4 is marked as well, an idle tap plays just the click.
void TopicMapWaikikiLayer::onElapropriaIrmaBoxTouch(qe::Object* sender, qe::ui::TouchEventType type) {
    if (m_inputLocked || !buttonTouchEnded(sender, type))
        return;
    playComparativoEffect(kClick, 0);
    const int index = std::clamp(getExpressaoInt("openBoxLevelIndex", 0), 0, kLevelBoxCount);
    m_nextBoxLevel = levelBoxLevels[static_cast<std::size_t>(index)];
    // Both stay 0 when nothing matches, so 0 stands for "none" as well as for the first box. The
    // loop does not reach entry kLevelBoxCount, the state after the last box.
    int lastMatch = 0;
    int lastMark = 0;
    for (int i = 0; i < kLevelBoxCount; ++i) {
        if (levelBoxLevels[static_cast<std::size_t>(i)] == m_nextBoxLevel)
            lastMatch = i;
        if (boxLevelFlag(kMarkKey, i))
            lastMark = i;
    }
    const bool nextMarked = boxLevelFlag(kMarkKey, index);
    if (UserData::getInstance()->ElefanteBOpenBox() != 0) {
        if (lastMatch >= lastMark && !nextMarked)
            showBoxProgress();
        else if (nextMarked)
            ProgramaBoxesLayer(TREASURE_BOX_LEVEL);
    } else if (lastMatch >= lastMark) {
        showBoxProgress();
    }
}
