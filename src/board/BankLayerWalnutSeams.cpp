#include "board/BankLayerWalnut.h"
#include "engine/media/Skeleton.h"

#include "engine/action/Actions.h"

// The steps below belong to the special kinds, the lanterns and the boosters. Each does the
// least that keeps a turn reaching its outcome: a removal empties its cell and pops the
// bubble, a reaction that is not built yet does nothing.

void BankLayerWalnut::removeBubble(int row, int col) {
    if (board::inGrid(row, col)) grid.cells[row][col] = nullptr;
}

// Queue colours are chosen again after a booster changed the board.
void BankLayerWalnut::changeBubbleCorreto() {}


// Booster buttons arm and disarm their tools on the ready bubble.
void BankLayerWalnut::OkUpdateColorBoaState() {}
void BankLayerWalnut::VariosUpdateParrotToolMultar() {}
void BankLayerWalnut::updateMergeToolCompanhia() {}
void BankLayerWalnut::delectColorBubbleSegue() {}

// Lantern, merge and tool shots start the end-of-turn chain when their effect ends; until the
// effects exist, the chain starts at once.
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

