// The treasure-box pop-up: its nodes, its texts and the views it opens in.
#include "home/PassportTreasureBoxNurse.h"

#include <algorithm>
#include <string>

#include "core/HostBridge.h"
#include "core/KeptInstance.h"
#include "core/SceneGlobals.h"
#include "core/SettingsHelpers.h"
#include "core/SoundEffects.h"
#include "core/TextSetter.h"
#include "core/UserData.h"
#include "engine/action/Actions.h"
#include "engine/layout/Layout.h"
#include "engine/layout/NodeLookup.h"
#include "engine/media/Skeleton.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "home/TopicMapWaikikiLayer.h"
#include "home/TreasureBoxTables.h"
#include "level/LevelDialogKit.h"

namespace {
constexpr const char* kBlueBox = "spine/treasure_box_blue.skel";
constexpr const char* kBlueAtlas = "spine/treasure_box_blue.atlas";
constexpr const char* kPurpleBox = "spine/treasure_box_purple/treasure_box_purple.skel";
constexpr const char* kPurpleAtlas = "spine/treasure_box_purple/treasure_box_purple.atlas";
constexpr const char* kVideoBadge = "spine/ADvideo.skel";
constexpr const char* kVideoBadgeAtlas = "spine/ADvideo.atlas";
// Shared by all five box skeletons; resetViews also uses it to restore the scale of the B pair.
constexpr float kBoxScale = 0.8f;
// Last frame of the opening stretch of the layout's timeline, which show() plays from frame 0.
constexpr int kOpenEnd = 40;
constexpr double kLightTurn = 6.0;
constexpr qe::Vec2 kLightAt{-56.58f, 87.3f};
// The two opening views lower the light by this much, from y 87.3 to 27.3.
constexpr float kLightDrop = 60.f;
constexpr qe::Vec2 kBoxButtonAt{0.24f, -28.99f};
constexpr int kTextOpen = 392;

// Running actions are stopped first because resetViews calls this on every show; otherwise the
// rotations would pile up and the light would turn faster each time. A period of 6 seconds is 60
// degrees per second.
void turnForever(qe::Node* node, double period) {
    node->stopAllActions();
    node->runAction(qe::act::repeatForever(qe::act::rotateBy(period, 360.f)));
}

// A null node or one that is not a label fails the cast and is skipped without a message.
void setText(qe::Node* label, int id) {
    if (auto* text = dynamic_cast<qe::ui::Label*>(label))
        setMaeString(text, id, 0, 0);
}

void setFittedText(qe::Node* label, int id, float width, float height) {
    if (auto* text = dynamic_cast<qe::ui::Label*>(label)) {
        setMaeString(text, id, 0, 0);
        // The fit comes after the text is set, because it depends on the string the label now
        // holds.
        fitDialogLabel(text, width, height);
    }
}
}  // namespace

PassportTreasureBoxNurse* PassportTreasureBoxNurse::m_instance = nullptr;

PassportTreasureBoxNurse* PassportTreasureBoxNurse::getInstance() {
    return KeptInstance<PassportTreasureBoxNurse, m_instance>::get();
}

void PassportTreasureBoxNurse::releaseInstance() { KeptInstance<PassportTreasureBoxNurse, m_instance>::release(); }

// Only the shared instance clears the pointer. An object made directly through create() can be
// destroyed without making getInstance lose the shared one.
PassportTreasureBoxNurse::~PassportTreasureBoxNurse() {
    if (m_instance == this)
        m_instance = nullptr;
}

// The order matters: makeSkeletons uses the box button, the anchor and the video button that
// lookUpNodes finds. The layer stays hidden until show(), and InitActAction has to run before
// that, since it creates the timeline show() plays.
bool PassportTreasureBoxNurse::init() {
    if (!qe::Layer::init())
        return false;
    m_root = qe::Layout::load(kLayoutFile);
    addChild(m_root);
    lookUpNodes();
    makeSkeletons();
    m_openNode->setVisible(false);
    setPosition(0, is_18Aro() != 0 ? kDialogTallLift : 0.f);
    setVisible(false);
    return true;
}

// The pointers stored here are borrowed from the tree under m_root, which keeps the nodes alive.
// The paths have to match the names in the layout file, as most results are used without a check.
void PassportTreasureBoxNurse::lookUpNodes() {
    auto node = [](qe::Node* from, std::string_view path) { return qe::nodeAt<qe::Node>(from, path); };
    // Finds a button and binds its touch handler in one step, so each stored button is already
    // connected.
    auto button = [this](qe::Node* from, std::string_view path,
                         void (PassportTreasureBoxNurse::*handler)(qe::Object*, qe::ui::TouchEventType)) {
        auto* b = qe::nodeAt<qe::ui::Button>(from, path);
        bindDialogTouch(this, b, handler);
        return b;
    };
    using Self = PassportTreasureBoxNurse;
    m_gameNode = node(m_root, "game_node");
    m_openNode = node(m_root, "game_node_open");
    // Both views have their own close button, and the two share one handler.
    m_closeButton = button(m_gameNode, "btn_close", &Self::onBtnOffTrabalho);
    m_openCloseButton = button(m_openNode, "btn_close", &Self::onBtnOffTrabalho);
    m_openCloseButton->setPositionY(is_18Aro() != 0 ? 590.48f : 510.48f);
    m_collectButton = button(m_gameNode, "btn_collect", &Self::onBtnComprarTouch);
    m_boxButton = button(m_openNode, "btn_box_open", &Self::onTerraOpenTouch);
    m_buyButton = button(m_openNode, "btn_buy", &Self::PublicoBtnBuyTouch);
    m_freeText = node(m_buyButton, "tx_free");
    m_openNowText = node(m_buyButton, "tx_open_now");
    m_priceText = node(m_buyButton, "price_num");
    // The price comes from the home screen's constant, so a new price needs no change in the
    // layout.
    qe::nodeAt<qe::ui::Label>(m_buyButton, "price_num")->setText(std::to_string(TopicMapWaikikiLayer::kLevelBoxPrice));
    m_videoButton = button(m_openNode, "btn_free", &Self::onBtnFreeSurdo);
    m_claimButton = button(m_openNode, "btn_claim", &Self::onBtnClaimEscada);
    m_claimText = qe::nodeAt<qe::ui::Label>(m_claimButton, "tx_claim");
    m_clock = node(m_openNode, "box_clock");
    m_clockText = qe::nodeAt<qe::ui::Label>(m_clock, "tx_time");
    // Stands until updateTerraValue delivers the first real countdown text.
    m_clockText->setText("00:00:00");

    qe::Node* intro = node(m_gameNode, "node_indro");
    // The positions in this array carry meaning: showStarProgress writes the star count into index
    // 1, and CursoLanguage sets the fixed texts of 0, 2 and 3.
    m_chestTexts = {node(intro, "tx_collect"), node(intro, "tx_star_num"), node(intro, "tx_star"),
                    node(intro, "tx_indro")};
    m_light = node(m_gameNode, "img_light");
    m_boxAnchor = node(m_gameNode, "box_ani_pos");

    m_slotsNode = node(m_openNode, "open_1");
    // Layout names count from 1 and array indices from 0, so m_slots[0] is "tool_1" and icons[9]
    // is "tool_10".
    for (int s = 0; s < kSlots; ++s) {
        Slot& slot = m_slots[static_cast<std::size_t>(s)];
        slot.node = node(m_slotsNode, "tool_" + std::to_string(s + 1));
        slot.text = qe::nodeAt<qe::ui::Label>(slot.node, "tx_num");
        slot.light = node(slot.node, "light");
        // The negative order puts the light behind the slot's icons and number.
        slot.light->setLocalZ(-1);
        qe::Node* icons = node(slot.node, "node_tool");
        for (int k = 0; k < kRewardKinds; ++k) {
            qe::Node* icon = node(icons, "tool_" + std::to_string(k + 1));
            // Icons start hidden, so a slot shows no reward until one is switched on.
            icon->setVisible(false);
            slot.icons[static_cast<std::size_t>(k)] = icon;
        }
    }
    // The level box's slot has no icons looked up, so its icons array stays null; slotIconShown
    // therefore refuses slot 0.
    m_singleNode = node(m_openNode, "open_2");
    m_single.node = node(m_singleNode, "tool_1");
    m_single.text = qe::nodeAt<qe::ui::Label>(m_single.node, "tx_num");
    m_single.light = node(m_single.node, "light");
    m_single.light->setLocalZ(-1);
}

// Needs the nodes from lookUpNodes. The skeletons become children of layout nodes, so they move
// and hide with them.
void PassportTreasureBoxNurse::makeSkeletons() {
    const qe::Size size = m_boxButton->contentSize();
    // Centres a skeleton in the box button and then lowers it by drop, 120 for the blue box and 90
    // for the purple one. It stays hidden until a view needs it.
    auto box = [this, size](const char* file, const char* atlas, float drop) {
        auto* skeleton = qe::Skeleton::create(file, atlas, 1.f);
        skeleton->setScale(kBoxScale);
        skeleton->setPosition(size.width / 2, size.height / 2 - drop);
        skeleton->setVisible(false);
        m_boxButton->addChild(skeleton, 1);
        return skeleton;
    };
    // Each colour exists twice. The A pair plays the arrival and idle animations in show(), while
    // the B pair waits hidden with its scale reset on every show.
    m_chestBoxA = box(kBlueBox, kBlueAtlas, 120.f);
    m_levelBoxA = box(kPurpleBox, kPurpleAtlas, 90.f);
    m_chestBoxB = box(kBlueBox, kBlueAtlas, 120.f);
    m_levelBoxB = box(kPurpleBox, kPurpleAtlas, 90.f);

    m_standbyBox = qe::Skeleton::create(kBlueBox, kBlueAtlas, 1.f);
    m_standbyBox->setScale(kBoxScale);
    // The anchor's position can be used unchanged because anchor and skeleton are both children of
    // m_gameNode.
    m_standbyBox->setPosition(m_boxAnchor->position());
    m_standbyBox->setAnimation(0, "standby", true);
    m_gameNode->addChild(m_standbyBox);

    // The coins picture only marks the place: it is hidden and the animated badge is put there,
    // shifted by (3, -12).
    qe::Node* coins = qe::nodeAt<qe::Node>(m_videoButton, "coins");
    coins->setVisible(false);
    auto* badge = qe::Skeleton::create(kVideoBadge, kVideoBadgeAtlas, 1.f);
    badge->setPosition(coins->position() + qe::Vec2{3.f, -12.f});
    badge->setScale(1.1f);
    badge->setAnimation(0, "animation", true);
    m_videoButton->addChild(badge);
}

// Prepares the pop-up before show(). The flags are cleared before runtime() is called once
// directly, so that first pass does not see the state of an earlier use.
void PassportTreasureBoxNurse::InitActAction() {
    m_timeline = qe::Timeline::load(kLayoutFile);
    m_root->runAction(m_timeline.get());
    m_timeline->showFrame(0);
    m_videoArmed = false;
    m_openReady = false;
    m_idleOn = false;
    m_idleTime = 0.f;
    runtime();
}

// Everything common to the views comes first, with resetViews before the branches, so a branch
// only has to switch on what it needs. The pop-up counts as busy from here until
// closeRazoavelBondosoLivesLayer.
void PassportTreasureBoxNurse::show(int type, qe::Vec2) {
    m_showType = type;
    // Texts are set again on each show, which also undoes the claim label the chest opening
    // changes.
    CursoLanguage();
    // Closed is sent before opened, so the last state the host hears is the open one.
    LareiraMesseageToAndroid(dialog_host::kDialogClosed);
    LareiraMesseageToAndroid(dialog_host::kDialogOpened);
    m_closeButton->setEnabled(true);
    setVisible(true);
    enterLayerBostonEffect(this);
    m_timeline->play(0, kOpenEnd, false);
    m_busy = true;
    m_rewardsShown = false;
    m_boxOpened = false;
    resetViews();

    // The claim button appears 1.2 seconds in and reaches full size 0.3 seconds later, at 1.5
    // seconds. It is shrunk before it is made visible, so it does not flash at full size.
    if (type == TREASURE_BOX_CHEST_OPEN) {
        m_claimButton->runAction(qe::act::sequence({qe::act::delay(1.2), qe::act::call([this] {
                                                        setFittedText(m_claimText, kTextOpen, 180, 50);
                                                        m_claimButton->setScale(0.1f);
                                                        m_claimButton->setVisible(true);
                                                    }),
                                                    qe::act::scaleTo(0.3, 1.f)}));
    }
    m_videoArmed = false;
    // While the setting is 0 or absent the buy button offers a free opening. This has to follow
    // resetViews, which brings the price back.
    if (getDefaultAtuacao("bFirstLevelOpen", 0) == 0)
        showOpenButtonFree();

    if (type == TREASURE_BOX_LEVEL) {
        m_slotsNode->setVisible(false);
        m_singleNode->setVisible(true);
        // Only the level view arms the videos; the line before the branches clears the flag for
        // the others.
        m_videoArmed = true;
        m_boxButton->setPosition(kBoxButtonAt);
        m_clock->setVisible(true);
        m_buyButton->setVisible(true);
        m_videoButton->setVisible(true);
        m_openNode->setVisible(true);
        m_light->setPositionY(kLightAt.y - kLightDrop);
        m_levelBoxA->setVisible(true);
        playComparativoEffect("pc_esc_menos", 1);
        // The arrival plays once and the looping idle is queued behind it. Setting the idle
        // directly would replace the arrival at once.
        m_levelBoxA->setAnimation(0, "whereabouts", false);
        m_levelBoxA->queueAnimation(0, "idle", true);
        m_boxButton->runAction(qe::act::sequence(
            {qe::act::delay(0.8), qe::act::call([this] { m_boxButton->setEnabled(true); })}));
    } else if (type == TREASURE_BOX_CHEST_OPEN) {
        // The opening view for the star chest uses three slots and has no close button.
        m_slotsNode->setVisible(true);
        m_singleNode->setVisible(false);
        m_openCloseButton->setVisible(false);
        m_boxButton->setPosition(kBoxButtonAt);
        m_openNode->setVisible(true);
        for (qe::Node* text : m_chestTexts)
            text->setVisible(false);
        // The box cannot be tapped before it has arrived: the sequence below shows it at 0.5
        // seconds and enables the button 0.8 seconds later, at 1.3 seconds.
        m_boxButton->setEnabled(false);
        m_light->setPositionY(kLightAt.y - kLightDrop);
        m_boxButton->runAction(qe::act::sequence({qe::act::delay(0.5), qe::act::call([this] {
                                                      m_chestBoxA->setVisible(true);
                                                      playComparativoEffect("pc_esc_menos", 1);
                                                      m_chestBoxA->setAnimation(0, "whereabouts", false);
                                                      m_chestBoxA->queueAnimation(0, "idle3", true);
                                                      // The idle clock starts with the box's appearance,
                                                      // not with the call of show().
                                                      m_idleOn = true;
                                                      m_idleTime = 0.f;
                                                  }),
                                                  qe::act::delay(0.8),
                                                  qe::act::call([this] { m_boxButton->setEnabled(true); })}));
    } else {
        // Any type other than the two above ends here, in the chest's progress view.
        m_gameNode->setVisible(true);
        m_standbyBox->setVisible(true);
        showStarProgress();
    }
}

// Every view starts from the same closed state.
void PassportTreasureBoxNurse::resetViews() {
    m_gameNode->setVisible(false);
    m_openNode->setVisible(false);
    for (qe::Node* light : {m_slots[0].light, m_slots[1].light, m_single.light}) {
        light->setVisible(true);
        turnForever(light, kLightTurn);
    }
    for (qe::Node* text : m_chestTexts)
        text->setVisible(true);
    m_standbyBox->setVisible(false);
    // Undoes the drop that an opening view gave the light.
    m_light->setPosition(kLightAt);
    for (qe::Skeleton* box : {m_chestBoxA, m_levelBoxA, m_chestBoxB, m_levelBoxB})
        box->setVisible(false);
    m_levelBoxB->setScale(kBoxScale);
    m_chestBoxB->setScale(kBoxScale);
    m_clock->setVisible(false);
    m_buyButton->setVisible(false);
    m_videoButton->setVisible(false);
    // Restores the paid look of the buy button, so a free offer does not carry over to the next
    // show.
    m_freeText->setVisible(false);
    m_openNowText->setVisible(true);
    m_priceText->setVisible(true);
    // Stopping comes before hiding and scaling. Otherwise a claim sequence left from a chest
    // opening closed within 1.2 seconds would bring the button up in the next view.
    m_claimButton->stopAllActions();
    m_claimButton->setVisible(false);
    m_claimButton->setScale(1.f);
    m_claimButton->setEnabled(true);
    // Likewise drops a pending arrival or enabling step of the previous view.
    m_boxButton->stopAllActions();
    m_openCloseButton->setVisible(true);
}

// The chest's progress view counts the stars gathered so far.
void PassportTreasureBoxNurse::showStarProgress() {
    // The array holds plain nodes, hence the cast. The stored count is clamped, so a negative one
    // shows as 0 and a surplus as a full chest.
    if (auto* count = dynamic_cast<qe::ui::Label*>(m_chestTexts[1]))
        count->setText(std::to_string(std::clamp(UserData::getInstance()->PopularBoxStarNum(), 0,
                                                 TopicMapWaikikiLayer::kChestStars)) +
                       "/" + std::to_string(TopicMapWaikikiLayer::kChestStars));
}

// Swaps the price for the free label and leaves the "open now" text. Only resetViews swaps them
// back.
void PassportTreasureBoxNurse::showOpenButtonFree() {
    m_freeText->setVisible(true);
    m_openNowText->setVisible(true);
    m_priceText->setVisible(false);
}

// The text is shown as given. A later call with ready false clears m_openReady but leaves the free
// look in place until the next show.
void PassportTreasureBoxNurse::updateTerraValue(const std::string& text, bool ready) {
    m_clockText->setText(text);
    m_openReady = ready;
    if (ready)
        showOpenButtonFree();
}

// Removes the ways to pay, watch or leave. The next show restores the close button through
// resetViews, and the level view shows the other three again.
void PassportTreasureBoxNurse::setBtnDisVisible() {
    m_buyButton->setVisible(false);
    m_videoButton->setVisible(false);
    m_clock->setVisible(false);
    m_openCloseButton->setVisible(false);
}

// Only hides the layer: it stays in its parent, and sequences still waiting on the claim and box
// buttons are stopped by the next show.
void PassportTreasureBoxNurse::closeRazoavelBondosoLivesLayer() {
    m_busy = false;
    setVisible(false);
}

// Fitted texts get a width and height limit because their length changes with the language.
void PassportTreasureBoxNurse::CursoLanguage() {
    setText(qe::nodeAt<qe::Node>(m_gameNode, "tx_title"), 324);
    setFittedText(m_chestTexts[0], 25, 180, 45);
    setText(m_chestTexts[2], 325);
    setText(m_chestTexts[3], 326);
    setFittedText(qe::nodeAt<qe::Node>(m_collectButton, "tx_continue"), 327, 280, 53);
    setFittedText(m_freeText, 61, 90, 40);
    setText(m_openNowText, 328);
    setText(m_claimText, 329);
    setText(qe::nodeAt<qe::Node>(m_videoButton, "tx_skip_60m"), 330);
}

// Slot 0 is the level box's single slot and 1 to 3 map to indices 0 to 2. Other numbers, such as 4
// or -1, give null, so check the result.
qe::ui::Label* PassportTreasureBoxNurse::slotText(int slot) const {
    if (slot == 0)
        return m_single.text;
    return slot >= 1 && slot <= kSlots ? m_slots[static_cast<std::size_t>(slot - 1)].text : nullptr;
}

// Slots and kinds both count from 1: slot 3 with kind 10 reads m_slots[2].icons[9]. Anything out
// of range is reported as not shown.
bool PassportTreasureBoxNurse::slotIconShown(int slot, int kind) const {
    if (slot < 1 || slot > kSlots || kind < 1 || kind > kRewardKinds)
        return false;
    return m_slots[static_cast<std::size_t>(slot - 1)].icons[static_cast<std::size_t>(kind - 1)]->isVisible();
}
