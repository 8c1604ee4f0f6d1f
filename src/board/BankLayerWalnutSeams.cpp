#include "board/BankLayerWalnut.h"
#include "engine/media/Skeleton.h"

#include "engine/action/Actions.h"

// The steps below belong to the special kinds, the lanterns and the boosters. Each does the
// least that keeps a turn reaching its outcome: a removal empties its cell and pops the
// bubble, a reaction that is not built yet does nothing.

void BankLayerWalnut::removeBubble(int row, int col) {
    if (board::inGrid(row, col)) grid.cells[row][col] = nullptr;
}

// Countdowns count down once per shot.
void BankLayerWalnut::updateDeBubble() {}

// Countdowns are armed after each scroll.
void BankLayerWalnut::bCidadeTimesBubble() {}

// Leaves spread once per turn.
void BankLayerWalnut::updateLeafVestem() {}

// Leaf plants take their start state in the intro.
void BankLayerWalnut::initCozinhaBubble() {}

// Cannons fire once per turn.
void BankLayerWalnut::fireComerCreatePiscinaBubbleType() {}

// Queue colours are chosen again after a booster changed the board.
void BankLayerWalnut::changeBubbleCorreto() {}

// Specials next to the landing cell react to the shot.
void BankLayerWalnut::BoloBubbleAniType(int, int, bool) {}

// A rock on a bubble breaks and leaves the bubble.
void BankLayerWalnut::deleteRockAlturaAni(int row, int col, float delay) {
    BlackboardBlack* b = bubbleAt(row, col);
    if (b == nullptr || b->getSubType() != BUBBLE_SUB_ROCK) return;
    if (qe::Node* rock = b->childByTag(BUBBLE_SUB_ROCK)) rock->runAction(qe::act::sequence({qe::act::delay(delay), qe::act::hide()}));
    b->setSubType(BUBBLE_NONE);
}

// Leaf removal declines: the caller pops the bubble itself.
bool BankLayerWalnut::CamaDelectTheBubbleJanela(int, int, float) { return false; }

// A gift bag opens into its reward; until the rewards exist it only counts as opened.
void BankLayerWalnut::giftAfricaBubbleChangeToOtherGordura(int row, int col, float) {
    if (BlackboardBlack* bag = bubbleAt(row, col)) bag->setGiftBag(true);
}

// Jewels next to a popped bubble break open.
void BankLayerWalnut::AeroportoTheDiamondBubble(int, int, int, int, BubbleType) {}

// Leaves spread onto a popped cell's neighbours.
void BankLayerWalnut::findAparecerLeafBubble(int, int) {}

// A cloud with nothing left to hold leaves the board.
void BankLayerWalnut::deleteCloudAltoAni(int row, int col, float delay) {
    BlackboardBlack* b = bubbleAt(row, col);
    if (b == nullptr) return;
    bubbleAction(b, delay, false, true);
    removeBubble(row, col);
}

// A smoke bubble that lost its hold clears its cover and leaves the board.
void BankLayerWalnut::deleteSmokeOitavo(int row, int col) {
    BlackboardBlack* b = bubbleAt(row, col);
    if (b == nullptr) return;
    b->setIsSmokeDelete(true);
    if (qe::Node* cover = b->childByTag(board::kSmokeHolderTag)) cover->setVisible(false);
    bubbleAction(b, 0.f, false, true);
    removeBubble(row, col);
}

// The chain the popped link belongs to finds its end piece.
void BankLayerWalnut::findBaixoChainBubble(int, int, bool, BubbleType) {}

// The chain link of a popped bubble breaks.
void BankLayerWalnut::deleteIsVigesimoBubble(int row, int col, bool, float) {
    if (BlackboardBlack* b = bubbleAt(row, col)) b->setIsChainDelete(true);
}

// A freed elf flies off.
void BankLayerWalnut::releaseElf(qe::Vec2) {}
void BankLayerWalnut::showElvesMovIng() {}
void BankLayerWalnut::initSkeletonElvesMove() {}
void BankLayerWalnut::moveElvesAni(qe::Skeleton*, int, int) {}

// Booster buttons arm and disarm their tools on the ready bubble.
void BankLayerWalnut::OkUpdateColorBoaState() {}
void BankLayerWalnut::VariosUpdateParrotToolMultar() {}
void BankLayerWalnut::updateMergeToolCompanhia() {}
void BankLayerWalnut::delectColorBubbleSegue() {}
void BankLayerWalnut::addColorBubbleDeacordocom() {}

// Lantern, merge and tool shots start the end-of-turn chain when their effect ends; until the
// effects exist, the chain starts at once.
void BankLayerWalnut::bubbleBlast(int, int, bool, float, const char*, int, float, bool) {
    checkDireitaState(g_blastEndDelay);
}
void BankLayerWalnut::ModemBubbleYellowLantern() { checkDireitaState(g_blastEndDelay); }
void BankLayerWalnut::FilmeGreenLantern(int, int, bool) { checkDireitaState(g_blastEndDelay); }
void BankLayerWalnut::ColherBlueLantern(int, int, bool) { checkDireitaState(g_blastEndDelay); }
void BankLayerWalnut::OrdemRedAndPerderLanternMerge(int, int, bool) { checkDireitaState(g_blastEndDelay); }
void BankLayerWalnut::InvernoRedAndCoisaLanternMerge(int, int, bool) { checkDireitaState(g_blastEndDelay); }
void BankLayerWalnut::bubbleRedAndAnimalJardimzoologicoMerge(int, int, bool) { checkDireitaState(g_blastEndDelay); }
void BankLayerWalnut::bubbleSozinhoAndComciumesLanternMerge(int, int, bool) { checkDireitaState(g_blastEndDelay); }
void BankLayerWalnut::bubbleEquipeAndBluePilhaMerge(int, int, bool) { checkDireitaState(g_blastEndDelay); }
void BankLayerWalnut::DesculpeCapitaoAndBlueLanternMerge(int, int, bool) { checkDireitaState(g_blastEndDelay); }
void BankLayerWalnut::bubbleRedAndGreenAndQuaoLanternNevado(int, int, bool) { checkDireitaState(g_blastEndDelay); }
void BankLayerWalnut::bubbleRedChuvosoGreenAndBlueNebulosoMerge(int, int, bool) { checkDireitaState(g_blastEndDelay); }
void BankLayerWalnut::bubbleRussiaAndYellowOcultarBlueLanternMerge(int, int, bool) { checkDireitaState(g_blastEndDelay); }
void BankLayerWalnut::bubbleRussoAndErAndBlueLanternMerge(int, int, bool) { checkDireitaState(g_blastEndDelay); }
void BankLayerWalnut::bubbleRedAndGreenInvencaoYellowInventorBlueLanternMerge(int, int, bool) { checkDireitaState(g_blastEndDelay); }
void BankLayerWalnut::ContratoFiveBubble(int, int, bool) { checkDireitaState(g_blastEndDelay); }
void BankLayerWalnut::sparklingQuandoBubble(int, int, bool) { checkDireitaState(g_blastEndDelay); }

// The rainbow takes the colour of its neighbours; its turn ends as a plain shot's.
void BankLayerWalnut::bubbleColor(int, int, bool) {}
