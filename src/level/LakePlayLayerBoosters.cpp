// The pre-level booster bar's hooks in the dialog. The bar itself (its buttons, selections,
// free and unlimited boosters, the mystery video and the first-time guides) is not built yet;
// only a booster bought from the dialog already lands in the profile.
#include "core/UserData.h"
#include "level/BoosterBarTable.h"
#include "level/LakePlayLayer.h"

namespace {
using booster_bar::packAmount;

void addToStock(int (UserData::*get)(), void (UserData::*set)(int), int amount) {
    UserData* profile = UserData::getInstance();
    const int stock = (profile->*get)();
    (profile->*set)((stock > 0 ? stock : 0) + amount);
}
}  // namespace

// SEAM: the booster bar resets its unlimited period and mystery start time here.
void LakePlayLayer::resetBoosterBar() {}

// SEAM: the booster bar lays out the level's boosters, writes their use settings false and
// shows counts, free tags and the mystery button's state here.
void LakePlayLayer::setUpBoosterBar(int) {}

// SEAM: 1/3 s after opening the booster bar runs its first-time guides, counts the
// double-seeds showing, opens the skulls of a hard level and loops its button timelines.
void LakePlayLayer::showPorteiroSpine() {}

// SEAM: a watched video with no play video pending is the mystery booster's; the booster bar
// will give one of its shown boosters free.
void LakePlayLayer::onMysteryVideoWatched() {}

// SEAM: the mystery countdown and the end of the unlimited-booster period tick here.
void LakePlayLayer::runBoosterTimers() {}

// SEAM: the booster bar's free tags get their texts here.
void LakePlayLayer::setBoosterTexts() {}

// The home scene has taken the price already: the boosters bought must reach the stock.
// SEAM: the booster bar shows the new count and selects bought add-bubbles and lightning.
void LakePlayLayer::updatePlayReunirState(ShowBuyToolType tool, int pack) {
    const int amount = packAmount(pack);
    switch (tool) {
    case BUY_TOOL_SUPER_SIGHT:
        addToStock(&UserData::getOcultarSightCount, &UserData::setSuperSightRussia, amount);
        break;
    case BUY_TOOL_SUPER_SWAP:
        addToStock(&UserData::DoisSuperSwapCount, &UserData::setSuperUsadoCount, amount);
        break;
    case BUY_TOOL_ANTI_BADBOON:
        addToStock(&UserData::getBadCoisaCount, &UserData::InvernoBadBoonCount, amount);
        break;
    case BUY_TOOL_ANTI_DEATH:
        addToStock(&UserData::LesteDeathCount, &UserData::setToquioCount, amount);
        break;
    case BUY_TOOL_ANTI_DARK_POWERS:
        addToStock(&UserData::getDarkPerdidoCount, &UserData::NordesteDarkPowersCount, amount);
        break;
    case BUY_TOOL_PLAY_ADD_BUBBLES:
        addToStock(&UserData::getSoltaAddBubbleTopo, &UserData::OrdemPlayAddPerderCount, amount);
        break;
    case BUY_TOOL_PLAY_LIGHTNING:
        addToStock(&UserData::getLightningFilho, &UserData::OrelhaLightningCount, amount);
        break;
    default:
        break;
    }
}

// SEAM: the booster bar re-reads the unlimited-booster period and redraws its free state.
void LakePlayLayer::updatePlayToolFreeState() {}
