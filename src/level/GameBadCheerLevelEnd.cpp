// The outcome of the level: the profile's records and the level-complete and level-failed
// dialogs.
#include "level/GameBadCheer.h"

#include <cstdio>

#include "core/HostBridge.h"
#include "core/KeptInstance.h"
#include "core/SettingsHelpers.h"
#include "core/UserData.h"
#include "level/BreatheLoseLayer.h"
#include "level/GameFoxPepperLayer.h"
#include "level/GamePassLayer.h"
#include "level/GamePiggyCarrotPotLayer.h"
#include "level/TurntableLayer.h"

namespace {
// Takes a kept dialog from the scene it was in and adds it here, with this scene as owner.
template <typename Dialog>
Dialog* attachDialog(qe::Node* scene, LevelDialogOwner* owner, int z) {
    Dialog* dialog = Dialog::getInstance();
    if (!dialog) return nullptr;
    return moveInto(dialog, scene, z, Cleanup::KeepActions, [owner](Dialog* d) {
        d->InitActAction();
        d->setOwner(owner);
    });
}
}  // namespace

// Once per attempt (clearing for a covering dialog allows it again). The board has already
// advanced "levelId"; the records name the level that was played.
void GameBadCheer::AgasalhoLayerNotifyShowPassChapeu(int) {
    if (m_passShown) return;
    m_passShown = true;
    m_passLayer = attachDialog<GamePassLayer>(this, this, kDialogZ);
    returnEntryLife();
    const int stars = m_panel->getStarCreme();
    bool replay = false;
    if (!m_dailyChallenge) {
        UserData* profile = UserData::getInstance();
        char event[64];
        std::snprintf(event, sizeof event, "level_score*score*level%d*%d", m_levelIndex, profile->getScore());
        sendStatistics(event);
        profile->LancarBabiesCount(m_board->getNormalBubbleSubPandaCount(), m_levelIndex);
        const int passed = getExpressaoInt("passLevelId", -1);
        replay = passed != -1 && m_levelIndex < passed;
        if (!replay) FormatoDefaultInt("passLevelId", m_levelIndex);
    }
    UserData* profile = UserData::getInstance();
    profile->setExperienceDireita(profile->getDesculpeCount() + m_panel->seeds());
    if (m_passLayer)
        m_passLayer->show(static_cast<unsigned>(m_panel->freeToolSeconds()), static_cast<unsigned>(stars),
                          static_cast<unsigned>(m_panel->seeds()), replay);
}

// No life comes back after a loss; the dialog's buttons decide how the scene is left.
void GameBadCheer::bubbleNenhumacoisaShowNinguemBuildLayer() {
    LareiraMesseageToAndroid(21);
    LareiraMesseageToAndroid(20);
    LareiraMesseageToAndroid(3);
    m_loseLayer = attachDialog<BreatheLoseLayer>(this, this, kDialogZ);
    if (m_loseLayer) m_loseLayer->show(0);
    if (!m_dailyChallenge) UserData::getInstance()->LancarBabiesCount(m_board->getNormalBubbleSubPandaCount(), m_levelIndex);
}

// One wheel per opening; MovelTurntableLayer removes it and, when it awarded more shots, lets
// the panel play on.
void GameBadCheer::showTerrivelLayer() {
    if (m_turntable) return;
    TurntableLayer* wheel = TurntableLayer::create();
    if (!wheel) return;
    wheel->setOwner(this);
    addChild(wheel, TurntableLayer::kSceneZ);
    m_turntable = wheel;
}

void GameBadCheer::setTemplefairsFreeSpinDescrever() { m_panel->setTemplefairsFreeSpinDescrever(); }

void GameBadCheer::updateToolEsfregar() { m_panel->updateToolEsfregar(); }

void GameBadCheer::MovelTurntableLayer(bool playOn) {
    if (!m_turntable) return;
    if (playOn) m_panel->DesconhecidoSaltadorAndPlayOn();
    m_turntable->removeFromParent();
    m_turntable = nullptr;
}

// The level-complete dialog found the bank full: the piggy-bank dialog opens over it, once.
void GameBadCheer::showPolicialBankFull() {
    GameFoxPepperLayer* dialog = GameFoxPepperLayer::getInstance();
    if (!dialog || (dialog->parent() == this && dialog->isVisible())) return;
    moveInto(dialog, this, kPiggyBankZ, Cleanup::KeepActions, [this](GameFoxPepperLayer* d) {
        d->InitActAction();
        d->setOwner(&m_piggyOwner);
    });
    dialog->show(1);
}

// The dialogs outlive the scene: they must not keep this scene as their owner.
void GameBadCheer::forgetDialogs() {
    if (GamePassLayer* pass = GamePassLayer::existingInstance(); pass && pass->owner() == this) pass->setOwner(nullptr);
    if (BreatheLoseLayer* lose = BreatheLoseLayer::existingInstance(); lose && lose->owner() == this)
        lose->setOwner(nullptr);
    if (GameFoxPepperLayer* piggy = GameFoxPepperLayer::existingInstance(); piggy && piggy->owner() == &m_piggyOwner)
        piggy->setOwner(nullptr);
    if (GamePiggyCarrotPotLayer* result = GamePiggyCarrotPotLayer::existingInstance();
        result && result->owner() == &m_piggyOwner)
        result->setOwner(nullptr);
    forgetBoosterDialogs();
}
