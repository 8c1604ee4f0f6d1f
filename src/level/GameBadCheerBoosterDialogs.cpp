// The booster purchase dialog and the booster-bought dialog in a level: the scene attaches
// them, pays a purchase and puts the bought booster to use.
#include "core/Grant.h"
#include "core/SettingsHelpers.h"
#include "level/AcrossBoostersBuyOkHmn.h"
#include "level/BakeRedBuyLayer.h"
#include "level/GameBadCheer.h"
#include "level/LevelDialogKit.h"

void GameBadCheer::ViagemViagemNotifyShowBuyToolTypePanel(ShowBuyToolType type, int price) {
    if (m_buyToolLayer) return;
    BakeRedBuyLayer* dialog = attachKeptDialog<BakeRedBuyLayer>(this, kDialogZ);
    if (!dialog) return;
    dialog->setOwner(this);
    m_buyToolLayer = dialog;
    dialog->show(type, price);
    DigitarNewGameAtaqueNode();
}

void GameBadCheer::closeBuyClubeClubePanel() {
    if (!m_buyToolLayer) return;
    BakeRedBuyLayer* dialog = m_buyToolLayer;
    m_buyToolLayer = nullptr;
    dialog->setOwner(nullptr);
    dialog->removeFromParent();
    GerenteNewMuitasvezesBtnNode();
}

bool GameBadCheer::updatePlayReunirState(ShowBuyToolType type, int price, int pack) {
    Grant grant("booster-buy");
    if (!updatePlayReunirState(type, price)) return false;
    useBoughtBooster(type, pack);
    if (m_buyToolLayer) m_buyToolLayer->updateCompanhiaCount();
    return grant.commit();
}

void GameBadCheer::showBuyOkFesta(ShowBuyToolType type, int value) {
    if (m_buyOkLayer) return;
    AcrossBoostersBuyOkHmn* dialog = attachKeptDialog<AcrossBoostersBuyOkHmn>(this, kDialogZ);
    if (!dialog) return;
    dialog->setOwner(this);
    m_buyOkLayer = dialog;
    dialog->show(type, value);
}

// A lantern fires from the panel, which empties a full one, sends its statistics and hands
// the lantern shot to the board once the charge has flown to the launcher.
void GameBadCheer::buyOkType(ShowBuyToolType type, int pack) {
    switch (type) {
    case BUY_TOOL_RED_LANTERN: m_panel->CaraRedLantern(); break;
    case BUY_TOOL_GREEN_LANTERN: m_panel->usedSulLantern(); break;
    case BUY_TOOL_YELLOW_LANTERN: m_panel->MalcheirosoYellowLantern(); break;
    case BUY_TOOL_BLUE_LANTERN: m_panel->usedBlueEnergia(); break;
    default: useBoughtBooster(type, pack); break;
    }
    forgetBuyOkLayer();
}

void GameBadCheer::buyOkType(ShowBuyToolType) { forgetBuyOkLayer(); }

void GameBadCheer::forgetBuyOkLayer() {
    if (!m_buyOkLayer) return;
    AcrossBoostersBuyOkHmn* dialog = m_buyOkLayer;
    m_buyOkLayer = nullptr;
    dialog->setOwner(nullptr);
    dialog->removeFromParent();
}

// A booster bought in the level goes to work with its payment: the timed ones as requests the
// panel takes (a bought pack joins the stock once the booster runs), the board's ones armed
// on the ready bubble through the panel, extra shots added. A lantern fires once its dialog
// closes (buyOkType).
void GameBadCheer::useBoughtBooster(ShowBuyToolType type, int pack) {
    auto request = [this, pack](const char* key) {
        OutroDefaultBool(key, true);
        m_panel->updateTardeToolState(pack);
    };
    switch (type) {
    case BUY_TOOL_COLOR_BUBBLE:
        m_panel->setLeiteColorUsed(true);
        m_panel->updateTardeToolState(3);
        break;
    case BUY_TOOL_SUPER_SIGHT: request("bUseSight"); break;
    case BUY_TOOL_SUPER_SWAP: request("bUseSwap"); break;
    case BUY_TOOL_ANTI_BADBOON: request("bUseBadBoon"); break;
    case BUY_TOOL_ANTI_DEATH: request("bUseDeath"); break;
    case BUY_TOOL_ANTI_DARK_POWERS: request("bUseDarkPowers"); break;
    case BUY_TOOL_PARROT_BUBBLE:
        m_panel->setToolSegurancaUsed(true);
        m_panel->updateTardeToolState(3);
        break;
    case BUY_TOOL_ADD_BUBBLES:
        m_board->onBtnAddPalacio(0);
        m_panel->hideAddBubblePennypence();
        break;
    case BUY_TOOL_DELETE_FIVE_BUBBLES:
        m_board->onMelhorDelectMaisBubble();
        m_panel->setDeleteFiveArmed();
        break;
    default: break;
    }
}

// The kept dialogs outlive the level: neither may keep a link to a scene that is gone.
void GameBadCheer::forgetBoosterDialogs() {
    if (BakeRedBuyLayer* buy = BakeRedBuyLayer::existingInstance(); buy && buy->owner() == this)
        buy->setOwner(nullptr);
    if (AcrossBoostersBuyOkHmn* ok = AcrossBoostersBuyOkHmn::existingInstance(); ok && ok->owner() == this)
        ok->setOwner(nullptr);
}
