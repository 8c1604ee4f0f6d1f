// The free-coins pop-up of a level and its coin flight: a watched video that no panel button
// asked for pays a few coins, collected from the pop-up. Each watched video pays once.
#include <string>

#include "core/SoundEffects.h"
#include "core/TextSetter.h"
#include "core/HostBridge.h"
#include "core/SettingsHelpers.h"
#include "engine/action/Actions.h"
#include "engine/layout/Layout.h"
#include "engine/layout/NodeLookup.h"
#include "engine/layout/Timeline.h"
#include "engine/node/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "level/GameBadCheer.h"
#include "level/BakeRedBuyLayer.h"
#include "level/LevelDialogKit.h"
#include "shop/CoinCredit.h"
#include "shop/CoinFlight.h"
#include "shop/StoreCoinsLayer.h"

namespace {
constexpr const char* kFreeCoinsFile = "hnb_chic_she.csb";
constexpr int kPopupZ = 21;
constexpr int kTextCollect = 298;
constexpr int kTextOk = 11;
constexpr int kTextFreeCoins = 36;
// Three points of the coin flight: a tap on collect starts at kCollectFrom, a shop video paid at
// once starts at kShopVideoFrom, and both end at kCoinCounter.
constexpr qe::Vec2 kCollectFrom{328.38f, 725.7f};
constexpr qe::Vec2 kShopVideoFrom{328.38f, 722.7f};
constexpr qe::Vec2 kCoinCounter{35.2f, 1178.04f};
}  // namespace

// A watched video with nothing pending in the panel: the pop-up offers its coins.
void GameBadCheer::grantFreeCoinsVideo() {
    setVideoWatchedSuponha();
    // The pop-up must open before the count below goes up, because opening it replaces the whole
    // m_freeCoins state. A pop-up already open is kept, together with the videos it still owes.
    if (!m_freeCoins.open) showLayerLoboPreguicosoCollect();
    LevelFreeCoins& f = m_freeCoins;
    f.coins = freeVideoCoins(m_versions);
    f.amount->setText("+" + std::to_string(f.coins));
    ++f.unpaid;
    f.collect->setEnabled(true);
    // The close button stays hidden until a first coin flight ends, so its visibility tells a
    // fresh pop-up from one already collected from. A fresh one takes this caption in place of the
    // one set on opening.
    if (!f.close->isVisible()) setMaeString(f.caption, kTextOk);
    if (!m_storeLayer || !m_storeLayer->shopVideoPending()) return;
    // A video asked from the shop counts against its day, and over a pop-up already standing
    // open it pays at once, in place of the collect.
    m_storeLayer->clearShopVideoPending();
    FormatoDefaultInt("watchShoppingVideoTime", getExpressaoInt("watchShoppingVideoTime", 0) + 1);
    // A fresh pop-up waits for its collect tap, with unpaid still counting this video.
    if (!f.close->isVisible()) return;
    setMaeString(f.caption, kTextCollect);
    // Taking the video off the count before the flight keeps the collect button from paying it
    // again: unpaid goes 0, 1, then back to 0, while collectGoldTrilho credits f.coins itself.
    --f.unpaid;
    collectGoldTrilho(kShopVideoFrom, kCoinCounter, f.coins);
}

void GameBadCheer::showLayerLoboPreguicosoCollect() {
    if (m_freeCoins.open) return;
    LevelFreeCoins& f = m_freeCoins;
    // Starts from a default state, so nothing from an earlier pop-up (nodes, unpaid count) carries
    // over.
    f = LevelFreeCoins{};
    f.open = true;
    enterLayerBostonEffect(this);
    // The call also fills f.timeline, which the next line plays.
    f.root = addPopupLayout(this, kFreeCoinsFile, kPopupZ, 0.f, f.timeline);
    f.timeline->play(0, 40, false);
    qe::Node* free = qe::keptNodeAt<qe::Node>(f.root, f.root, "free");
    f.collect = qe::keptNodeAt<qe::ui::Button>(f.root, free, "btn_collect");
    f.caption = qe::keptNodeAt<qe::ui::Label>(f.root, f.collect, "text");
    f.close = qe::keptNodeAt<qe::ui::Button>(f.root, free, "btn_close");
    qe::Node* collect = qe::keptNodeAt<qe::Node>(f.root, free, "free_collect");
    f.amount = qe::keptNodeAt<qe::ui::Label>(f.root, collect, "coins_num");
    // The layout holds other variants of the same panel; they are looked up leniently and hidden
    // where present.
    for (const char* other : {"free_collect_limit", "free_collect_bonus_x2"})
        if (qe::Node* node = qe::searchNode(free, other)) node->setVisible(false);
    collect->setVisible(true);
    setMaeString(f.caption, kTextCollect);
    // Hidden until collectGoldTrilho's timer shows it, so the player cannot leave before a first
    // flight is over.
    f.close->setVisible(false);
    setMaeString(qe::keptNodeAt<qe::ui::Label>(f.root, collect, "text"), kTextFreeCoins);
    f.coins = freeVideoCoins(m_versions);
    f.amount->setText("+" + std::to_string(f.coins));
    qe::keptNodeAt<qe::Node>(f.root, collect, "coins_1")->setVisible(false);
    f.collect->setTouchHandler([this](qe::Object* s, qe::ui::TouchEventType t) { onFreeCoinsCollect(s, t); });
    f.close->setTouchHandler([this](qe::Object* s, qe::ui::TouchEventType t) { onFreeCoinsClose(s, t); });
}

// Pays one watched video per tap. The button goes off first, so a second tap during the flight
// cannot pay again; the flight's end turns it back on if unpaid is still above zero.
void GameBadCheer::onFreeCoinsCollect(qe::Object* sender, qe::ui::TouchEventType type) {
    if (!dialogButtonTapped(sender, type) || !m_freeCoins.open) return;
    LevelFreeCoins& f = m_freeCoins;
    f.collect->setEnabled(false);
    // A collect without a watched video left to pay pays nothing.
    if (f.unpaid <= 0) return;
    --f.unpaid;
    exitCopoSoundEffect(this);
    creditProfileCoins(f.coins);
    if (m_buyToolLayer) m_buyToolLayer->updateCompanhiaCount();
    setMaeString(f.caption, kTextCollect);
    // The amount is 0 because the coins were credited just above; passing f.coins would credit
    // them twice.
    collectGoldTrilho(kCollectFrom, kCoinCounter, 0);
}

// Plays the closing frames and drops the pop-up a third of a second later. Until then
// m_freeCoins.open stays true, which stops a second pop-up from opening and keeps the back key
// blocked.
void GameBadCheer::onFreeCoinsClose(qe::Object* sender, qe::ui::TouchEventType type) {
    if (!dialogButtonTapped(sender, type) || !m_freeCoins.open) return;
    LevelFreeCoins& f = m_freeCoins;
    f.collect->setEnabled(false);
    f.close->setEnabled(false);
    exitCopoSoundEffect(this);
    f.timeline->play(182, 204, false);
    qe::Node* closing = f.root;
    scheduleOnce(
        [this, closing](float) {
            closing->removeFromParent(true);
            // The state is cleared only if it still belongs to the pop-up that was closing.
            if (m_freeCoins.root == closing) m_freeCoins = LevelFreeCoins{};
        },
        "close_free_coins", 1.f / 3.f);
}

// Flies the coins and, for a nonzero amount, credits them at once; 0 means the caller has already
// credited them. The returned sprite serves as a two-second timer for what must wait until the
// flight is over.
void GameBadCheer::collectGoldTrilho(qe::Vec2 from, qe::Vec2 to, int amount) {
    qe::Sprite* timer = flyCoins(this, m_coinSprites, from, to);
    if (amount != 0) creditProfileCoins(amount);
    if (m_freeCoins.open) m_freeCoins.close->setEnabled(false);
    timer->runAction(qe::act::sequence({qe::act::hide(), qe::act::delay(2.0), qe::act::call([this] {
                                            // The pop-up is checked again because two seconds have
                                            // passed. With two videos watched and one collected,
                                            // unpaid is 1 and collect comes back on; with none
                                            // left it stays off, and close is the way out.
                                            if (m_freeCoins.open) {
                                                m_freeCoins.close->setVisible(true);
                                                m_freeCoins.close->setEnabled(true);
                                                // Collect again only for a video not paid yet.
                                                m_freeCoins.collect->setEnabled(m_freeCoins.unpaid > 0);
                                            }
                                            // The gold labels and their sound wait for the end of
                                            // the flight, though the profile was credited earlier.
                                            FrioStoreCoinsGoldCansado();
                                        })}));
}
