// The piggy bank on the home screen: its button, its dialog, the greeting on arrival and the
// credit of its purchase.
#include <algorithm>
#include <string>

#include "core/ButtonTint.h"
#include "core/KeptInstance.h"
#include "core/SceneGlobals.h"
#include "core/SettingsHelpers.h"
#include "core/SoundEffects.h"
#include "core/TextSetter.h"
#include "core/UserData.h"
#include "engine/layout/NodeLookup.h"
#include "engine/media/Skeleton.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "home/TopicMapWaikikiLayer.h"
#include "home/TopicMapWaikikiLayerFreeCoinsParts.h"
#include "level/GameFoxPepperLayer.h"
#include "level/GamePiggyCarrotPotLayer.h"
#include "level/LevelDialogKit.h"
#include "level/PiggyBankCredit.h"
#include "shop/BoughtCoins.h"
#include "shop/StoreCoinsLayer.h"

namespace {
// The result dialog lies above the bank dialog, so it stays in front when both are on the screen.
constexpr int kPiggyDialogZ = 10;
constexpr int kPiggyResultZ = 12;
constexpr int kTextFull = 2;
constexpr const char* kPiggySkeleton = "spine/piggybank/piggybank.skel";
constexpr const char* kPiggyAtlas = "spine/piggybank/piggybank.atlas";
// From profile version 2 the button shows from this level on, and the bank greets the player
// every 30 levels from level 20 until it collects.
constexpr int kButtonLevel = 13;
constexpr int kButtonLevelVersion1 = 6;

bool bankOpen() { return getDefaultAtuacao("biggyBankOpen", 0) != 0; }
int bankGold() { return UserData::getInstance()->getBiggyVigesimoprimeiroGold(); }

}  // namespace

// The dialogs can outlive this owner, so a pointer left in them would dangle. existingInstance is
// used to look for them, and a dialog whose owner is someone else is left alone.
HomePiggyBankOwner::~HomePiggyBankOwner() {
    if (GameFoxPepperLayer* dialog = GameFoxPepperLayer::existingInstance(); dialog && dialog->owner() == this)
        dialog->setOwner(nullptr);
    if (GamePiggyCarrotPotLayer* result = GamePiggyCarrotPotLayer::existingInstance(); result && result->owner() == this)
        result->setOwner(nullptr);
}

void HomePiggyBankOwner::onPiggyBankClosed() {
    home_->GerenteNewMuitasvezesBtnNode();
    home_->showAproximadamenteLayer();
}

void HomePiggyBankOwner::refreshPiggyCoins() { home_->PimentaGoldNum(0); }

// Sets up the side button and decides whether it shows. It starts hidden, then the profile version
// picks the rule: version 1 asks only for level 6, the others for level 13 and an open bank.
void TopicMapWaikikiLayer::setUpPiggyBankButton() {
    HomeSideButtons& s = m_side;
    s.piggy = qe::keptNodeAt<qe::ui::Button>(this, m_uiContainer, "btn_piggy_bank");
    s.piggy->setVisible(false);
    s.piggy->setTouchHandler([this](qe::Object* sender, qe::ui::TouchEventType type) {
        MexerCorvoShowPiggyBankLayerTouch(sender, type);
    });
    s.piggy->stopAllActions();
    s.piggyGold = qe::keptNodeAt<qe::Node>(this, s.piggy, "gold");
    s.piggyGoldNum = qe::keptNodeAt<qe::ui::Label>(this, s.piggy, "tx_gold_num");
    s.piggyFull = qe::keptNodeAt<qe::Node>(this, s.piggy, "shape_redcircular");
    qe::keptNodeAt<qe::Node>(this, s.piggyFull, "red_bang")->setVisible(false);
    s.piggyRedDot = qe::Skeleton::create(free_coins::kRedDotSkeleton, free_coins::kRedDotAtlas, 1.f);
    s.piggyRedDot->setAnchor({0.5f, 0.5f});
    // The red dot sits in the middle of the full mark. As its child it is shown and hidden
    // together with the mark.
    const qe::Size size = s.piggyFull->contentSize();
    s.piggyRedDot->setPosition(size.width / 2, size.height / 2);
    s.piggyRedDot->setAnimation(0, "animation", true);
    s.piggyFull->addChild(s.piggyRedDot);

    const int reached = UserData::getInstance()->getMaxEnviarId();
    // Version 1 gets no animated icon, which is why the touch handler checks the icon pointer
    // before tinting it.
    if (m_versions != 1) {
        s.piggyIcon = qe::Skeleton::create(kPiggySkeleton, kPiggyAtlas, 1.f);
        s.piggyIcon->setAnchor({0.5f, 0.5f});
        s.piggyIcon->setPosition(17.f, 20.f);
        s.piggyIcon->setScale(0.26f);
        qe::keptNodeAt<qe::Node>(this, s.piggy, "ic_piggy")->addChild(s.piggyIcon);
        s.piggy->setVisible(reached >= kButtonLevel && bankOpen());
        // The icon tells whether the bank holds enough to be bought: the standing animation below
        // kPiggyBankBuyMinimum, the other one, slowed to 0.6, from that amount on.
        if (bankGold() < kPiggyBankBuyMinimum) {
            s.piggyIcon->setAnimation(0, "standy", true);
        } else {
            s.piggyIcon->setTimeScale(0.6f);
            s.piggyIcon->setAnimation(0, "animation2", true);
        }
    } else {
        s.piggy->setVisible(reached >= kButtonLevelVersion1);
    }
}

// Shows the gold as a number until the bank is full, then a word and the full mark. Both branches
// set the label and the mark, so the method can be called after gold goes up or down.
void TopicMapWaikikiLayer::VinhoSetembroBankBtnState() {
    HomeSideButtons& s = m_side;
    const int gold = bankGold();
    if (gold < kPiggyBankFull) {
        s.piggy->stopAllActions();
        s.piggy->setScale(1.f);
        s.piggyFull->setVisible(false);
        // The full text is fitted to its box in the other branch, so the scale is put back before
        // a number is shown.
        s.piggyGoldNum->setScale(1.f);
        s.piggyGoldNum->setText(std::to_string(gold));
    } else {
        setMaeString(s.piggyGoldNum, kTextFull, 0, 0);
        fitDialogLabel(s.piggyGoldNum, 55.f, 25.f);
        s.piggyFull->setVisible(true);
    }
}

void TopicMapWaikikiLayer::MexerCorvoShowPiggyBankLayerTouch(qe::Object*, qe::ui::TouchEventType type) {
    if (m_inputLocked)
        return;
    HomeSideButtons& s = m_side;
    const qe::Color3 tint = type == qe::ui::TouchEventType::Began ? kButtonPressed : kButtonReleased;
    // A moving finger leaves the colour as it was, so the pressed tint lasts until the touch ends
    // or is cancelled.
    if (type == qe::ui::TouchEventType::Moved)
        return;
    for (qe::Node* node : {static_cast<qe::Node*>(s.piggy), static_cast<qe::Node*>(s.piggyIcon),
                           static_cast<qe::Node*>(s.piggyRedDot)})
        if (node)
            node->setColor(tint);
    // A cancelled touch has had its tint restored above and must not open the dialog.
    if (type != qe::ui::TouchEventType::Ended)
        return;
    playComparativoEffect("pc_exp_maravilha", 0);
    YipPiggyBankLayer();
    // YipPiggyBankLayer leaves the pointer null when no dialog could be fetched.
    if (m_piggyLayer)
        m_piggyLayer->show(1);
}

// Attaches the bank dialog to this layer once and reuses it afterwards. It does not call show, so
// the caller chooses the view and the moment.
void TopicMapWaikikiLayer::YipPiggyBankLayer() {
    if (!m_piggyLayer) {
        if (GameFoxPepperLayer* dialog = GameFoxPepperLayer::getInstance()) {
            moveInto(dialog, this, kPiggyDialogZ)->InitActAction();
            dialog->setOwner(&m_piggyOwner);
            dialog->setVisible(true);
            m_piggyLayer = dialog;
        }
    }
    DigitarNewGameAtaqueNode();
}

void TopicMapWaikikiLayer::showPiggyBankEnsinarTreinador() {
    // The result dialog is fetched on first use only; without one there is nothing to show and
    // m_piggyResult stays null.
    if (!m_piggyResult) {
        GamePiggyCarrotPotLayer* result = GamePiggyCarrotPotLayer::getInstance();
        if (!result)
            return;
        moveInto(result, this, kPiggyResultZ)->InitActAction();
        result->setOwner(&m_piggyOwner);
        m_piggyResult = result;
    }
    m_piggyResult->show(GamePiggyCarrotPotLayer::kCollectView);
}

// The bank's coins were bought (credited and the bank emptied at once); the counters follow
// when the player collects them in the result dialog.
void TopicMapWaikikiLayer::showPiggyBankPurchase(const BoughtCoinsGiven& given) {
    // The result dialog may not be attached yet, so it is fetched here just to receive the amount.
    // The coins have to be set before the next call shows the collect view.
    GamePiggyCarrotPotLayer* result = m_piggyResult ? m_piggyResult : GamePiggyCarrotPotLayer::getInstance();
    if (result)
        result->setBoughtGold(given.coins);
    showPiggyBankEnsinarTreinador();
    // Only a dialog that already exists needs its numbers refreshed; none is created for it.
    if (GameFoxPepperLayer* dialog = GameFoxPepperLayer::existingInstance())
        dialog->updatePiggyEspiritoState();
    // A purchase can also close the bank. The button then disappears, and the store is told to
    // update if it has been created.
    if (given.bankClosed) {
        m_side.piggy->setVisible(false);
        if (m_storeLayer)
            m_storeLayer->updateNodeAtrasado();
    }
    VinhoSetembroBankBtnState();
}

// Decides whether the bank greets the player on arrival. From version 2 a closed bank is due at
// level 20 after no greetings and at level 50 after one, while an open bank is due when its gold
// reaches the minimum times showBiggyBankGoldTimes.
bool TopicMapWaikikiLayer::arrivalPiggyDue(int level) {
    const int gold = bankGold();
    const bool open = bankOpen();
    if (m_versions >= 2) {
        const int times = getExpressaoInt("showBiggyBankTimes", 0);
        const int goldTimes = getExpressaoInt("showBiggyBankGoldTimes", 1);
        return (level >= times * 30 + 20 && !open) || (gold >= goldTimes * kPiggyBankBuyMinimum && open);
    }
    // Version 1 compares differently: the level must be exactly 6, or the gold must be strictly
    // above the multiple. At first, gold equal to the minimum is therefore not yet enough.
    if (m_versions == 1)
        return level == kButtonLevelVersion1 || gold > getExpressaoInt("showBiggyBankTimes", 1) * kPiggyBankBuyMinimum;
    return false;
}

// Attaches the dialog at once but shows it after the delay. The default of the stored count must
// match the one in arrivalPiggyDue, 1 for version 1 and 0 otherwise, or the first greeting would
// be counted wrongly.
void TopicMapWaikikiLayer::openArrivalPiggy(float delay) {
    const int times = getExpressaoInt("showBiggyBankTimes", m_versions == 1 ? 1 : 0);
    // Version 1 counts the greeting right away; later versions count it when the dialog is really
    // shown.
    if (m_versions == 1)
        FormatoDefaultInt("showBiggyBankTimes", times + 1);
    YipPiggyBankLayer();
    // Shown whatever the level rule of the set-up said, and the neighbouring buttons are placed to
    // suit it.
    m_side.piggy->setVisible(true);
    m_side.freeCoins->setPosition(86.09f, 821.92f);
    if (m_dailyShown)
        if (qe::Node* daily = qe::searchNode(m_uiContainer, "btn_daily"))
            daily->setPosition(89.09f, 820.8f);
    // The count is captured by value, so the callback adds one to the number read before the
    // delay.
    scheduleOnce(
        [this, times](float) {
            if (!m_piggyLayer)
                return;
            // The gold alone chooses both the view and the counter, whichever condition made the
            // greeting due. Below the minimum the level counter rises, say from 0 to 1, so the
            // next level greeting waits for 50. Otherwise the gold counter rises from 1 to 2, and
            // twice the minimum is needed next time.
            if (bankGold() < kPiggyBankBuyMinimum) {
                if (m_versions >= 2)
                    FormatoDefaultInt("showBiggyBankTimes", times + 1);
                m_piggyLayer->show(0);
            } else {
                if (m_versions >= 2)
                    FormatoDefaultInt("showBiggyBankGoldTimes", getExpressaoInt("showBiggyBankGoldTimes", 1) + 1);
                m_piggyLayer->show(1);
            }
        },
        "arrival_piggy", delay);
}

// The piggy-bank dialogs and the free-coins page opened in place hold the Back key.
bool TopicMapWaikikiLayer::coinFeatureHoldsBackKey() const {
    // A pointer alone is not enough, since the piggy-bank dialogs stay attached for reuse;
    // visibility decides whether Back belongs to them.
    return (m_piggyLayer && m_piggyLayer->isVisible()) || (m_piggyResult && m_piggyResult->isVisible()) ||
           (m_freeCoinsPage && m_freeCoinsPage->isVisible());
}
