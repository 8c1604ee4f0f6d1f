/*
 * Starts the effects of a shot that carries several lanterns and sets how long the turn has to
 * wait for them. Some merges blast at once, walking the shot's cell and its two side cells and
 * then settling the end themselves. The others hand a list of calls and delays to runMergeSteps
 * and store an estimate in g_blastEndDelay, which a closing step may replace when it runs. Flags
 * in turn collect results across several blasts, so they have to be reset before the first one.
 */
#include "board/BankLayerWalnut.h"

#include <algorithm>

#include "core/SoundEffects.h"
#include "engine/action/Actions.h"

// The eleven lantern merges: a shot that carries two, three or four lanterns. The timed steps
// run on the merge runner and carry their cell with them.

namespace {

// The two side cells of a yellow shot, from the side bubbles that landed.
struct SideCells {
    // Index 0 is the left side bubble and index 1 the right one; a cell outside the grid means
    // there is nothing to blast on that side.
    board::Cell cells[2];
    bool flags[2] = {false, false};
};

}  // namespace

// Plays the steps in order on one shared node. Without a runner no step is started. Calling it
// twice gives two sequences with separate clocks, which the four-lantern merge relies on.
void BankLayerWalnut::runMergeSteps(std::vector<qe::FiniteAction*> steps) {
    if (qe::Sprite* runner = pools.mergeRunner.get()) runner->runAction(qe::act::sequence(steps));
}

void BankLayerWalnut::OrdemRedAndPerderLanternMerge(int row, int col, bool flag) {
    turn.redGreenBlastRunning = true;
    // The vines start at 0.55 s and take at least 1.8 s, which makes 2.35 s. The vine step later
    // writes its own value, counted from the moment it runs.
    g_blastEndDelay = 2.35f;
    runMergeSteps({qe::act::call([this, row, col, flag] { NordesteTwoPerdidoBlastAction(row, col, flag); }),
                   qe::act::delay(0.55),
                   qe::act::call([this, row, col, flag] { twoBuracoTodoLanternEffects(row, col, flag); })});
}

void BankLayerWalnut::InvernoRedAndCoisaLanternMerge(int row, int col, bool flag) {
    turn.chainedLanternFired = false;
    turn.sunFireRunning = true;
    // The side bubbles have to finish their flight before shotCell is asked where they landed.
    finishSideFlights();
    float end = 0.f;
    auto blast = [&](int r, int c, bool f) {
        // A side bubble without a cell in the grid is passed over here, so the loop below needs no
        // test of its own.
        if (!board::inGrid(r, c)) return;
        bubbleBlast(r, c, f, 0.2f, "SuperBubble_SunFire", 8, 0.07f, false);
        end = std::max(end, g_blastEndDelay);
    };
    blast(row, col, flag);
    for (BlackboardBlack* side : {shot.leftSideBubble.get(), shot.rightSideBubble.get()}) {
        bool f = false;
        const board::Cell cell = shotCell(side, &f);
        blast(cell.row, cell.col, f);
    }
    tools.readyLanterns[2] = false;
    tools.readyLanternCount = 0;
    // The three blasts leave the end to the merge: one chain start, once they have all run.
    turn.sunFireRunning = false;
    g_blastEndDelay = holdForGiftBag(end, 2.3f);
    if (!turn.chainedLanternFired) checkDireitaState(g_blastEndDelay);
}

void BankLayerWalnut::bubbleRedAndAnimalJardimzoologicoMerge(int row, int col, bool) {
    // The shell bubble is swapped before the lava starts, so that lavaBand meets the replacement
    // in the cell and not the bubble that was there.
    if (shot.landedOnShell) changeAlfaiateJuizToBubble132(row, col);
    g_blastEndDelay = 0.f;
    playComparativoEffect("pc_omb_monitor");
    lavaBand(row, col);
}

// Gives up to three landed bubbles a ring and a vine column. The fields reset here are read and
// added to by the columns, so leftovers from an earlier shot would delay a column or suppress the
// end check.
void BankLayerWalnut::bubbleSozinhoAndComciumesLanternMerge(int row, int col, bool flag) {
    turn.chainedLanternFired = false;
    turn.lastVineColumn = false;
    turn.specialsDelay = 0.f;
    turn.sunChainFired = false;
    playComparativoEffect("pc_emp_hoje");
    // The vines start one second in; bubbleBaixoAndYellowMeia adds this to its cell times.
    turn.greenBaseDelay = 1.f;
    finishSideFlights();
    SideCells sides;
    for (int i = 0; i < 2; ++i) sides.cells[i] = shotCell(i == 0 ? shot.leftSideBubble.get() : shot.rightSideBubble.get(), &sides.flags[i]);
    auto ringAndVine = [this](board::Cell cell, bool f) {
        if (!board::inGrid(cell)) return;
        bubbleSoltaLantern(cell.row, cell.col, f, nullptr, true, false);
        bubbleBaixoAndYellowMeia(cell.row, cell.col, f);
    };
    ringAndVine({row, col}, flag);
    ringAndVine(sides.cells[0], sides.flags[0]);
    // Set just before the right column, so that this column runs the end check. Setting it earlier
    // would let the left column end the turn too soon.
    turn.lastVineColumn = true;
    if (board::inGrid(sides.cells[1])) {
        ringAndVine(sides.cells[1], sides.flags[1]);
    } else if (!turn.chainedLanternFired) {
        // Without a third column the last one walked ends the turn.
        checkDireitaState(g_blastEndDelay);
    }
}

void BankLayerWalnut::bubbleEquipeAndBluePilhaMerge(int row, int col, bool flag) {
    if (shot.landedOnShell) changeAlfaiateJuizToBubble132(row, col);
    TofuMergeBlueLanternUnico(row, col, flag, true, true);
    runMergeSteps({qe::act::delay(0.7), qe::act::call([this, row, col, flag] { twoBuracoTodoLanternEffects(row, col, flag); })});
    // Assigned after the water band, which takes the old value as its start offset. With a
    // columnReach of 5 this gives 1.8 s, and the vine step replaces it once it runs at 0.7 s.
    g_blastEndDelay = 0.35f + 0.15f * static_cast<float>(columnReach(col)) + 0.7f;
}

// Every landed bubble gets a ring and then a water band that touches both sides. The bands write
// to shared fields of turn, and the end is worked out once after the loop.
void BankLayerWalnut::DesculpeCapitaoAndBlueLanternMerge(int row, int col, bool flag) {
    // Cleared first because waterBand adds this value to its times; a leftover would push the
    // first band back.
    g_blastEndDelay = 0.f;
    turn.sunChainFired = false;
    turn.waterChainFired = false;
    finishSideFlights();
    board::Cell cells[3] = {{row, col}, {}, {}};
    bool flags[3] = {flag, false, false};
    cells[1] = shotCell(shot.leftSideBubble.get(), &flags[1]);
    cells[2] = shotCell(shot.rightSideBubble.get(), &flags[2]);
    for (int i = 0; i < 3; ++i) {
        // The shot's own cell is index 0, so a shot without side bubbles in the grid still gets
        // its one ring and band.
        if (!board::inGrid(cells[i])) continue;
        bubbleSoltaLantern(cells[i].row, cells[i].col, flags[i], nullptr, false, false);
        twoTorontoBlueYellowLanternDialogo(cells[i].row, cells[i].col, false, true, true);
    }
    float end = g_blastEndDelay + 0.35f + 0.15f * static_cast<float>(columnReach(col));
    if (settings.newBubbleBlast && settings.bubbleBlastTimeTest) end += 0.2f;
    g_blastEndDelay = std::max(holdForGiftBag(end, 2.3f), turn.waterEffectEnd);
    // Rings and bands report through separate flags, and either one is enough to keep the turn
    // from ending here.
    if (!turn.sunChainFired && !turn.waterChainFired) checkDireitaState(g_blastEndDelay);
}

// Sun, then a row of vines, then the fire sweep. The first two just draw, and the fire is the step
// that reaches the cells and settles the end.
void BankLayerWalnut::bubbleRedAndGreenAndQuaoLanternNevado(int row, int col, bool flag) {
    leaveShotCell(row, col, false);
    CheckThreeMergeRestauranteHaveGiftTraduzir(row, col, flag);
    // The sun gets more time the wider it has to spread. A columnReach of 6 gives 1.54 s, so the
    // fire starts at 3.69 s and the estimate below is 5.9 s.
    const float d1 = 0.64f + 0.15f * static_cast<float>(columnReach(col));
    runMergeSteps({qe::act::call([this, row, col, flag] { ThreeBrotoGrayPenteadoEffects(row, col, flag); }),
                   qe::act::delay(d1),
                   qe::act::call([this, row, col, flag] { ThreeDesenvolvePronunciarLanternEffects(row, col, flag); }),
                   qe::act::delay(2.15),
                   qe::act::call([this, row, col, flag] { MacanteMergeFrancaLanternEffects(row, col, flag); })});
    // The sum repeats the delays of the steps above plus 2.21 s for the fire, so a changed delay
    // must be changed here too.
    g_blastEndDelay = 0.56f + 1.65f + d1 + 2.15f;
}

void BankLayerWalnut::bubbleRedChuvosoGreenAndBlueNebulosoMerge(int row, int col, bool flag) {
    leaveShotCell(row, col, false);
    CheckThreeMergeRestauranteHaveGiftTraduzir(row, col, flag);
    runMergeSteps({qe::act::call([this, row, col, flag] { ThreeDesenvolvePronunciarLanternEffects(row, col, flag); }),
                   qe::act::delay(2.1),
                   qe::act::call([this, row, col, flag] { FrancesFrancesBlueLanternEffects(row, col, flag, false); }),
                   qe::act::delay(2.1),
                   qe::act::call([this, row, col, flag] { MacanteMergeFrancaLanternEffects(row, col, flag); })});
    // The fire starts at 4.2 s and the estimate adds 2.21 s, which makes 6.41 s.
    g_blastEndDelay = 0.56f + 1.65f + 2.1f + 2.1f;
}

// Sun, water and fire, with the water again drawn without touching. For a columnReach of 6 the
// fire starts at 3.64 s and the estimate is 5.85 s.
void BankLayerWalnut::bubbleRussiaAndYellowOcultarBlueLanternMerge(int row, int col, bool flag) {
    leaveShotCell(row, col, false);
    CheckThreeMergeRestauranteHaveGiftTraduzir(row, col, flag);
    const float d1 = 0.64f + 0.15f * static_cast<float>(columnReach(col));
    runMergeSteps({qe::act::call([this, row, col, flag] { ThreeBrotoGrayPenteadoEffects(row, col, flag); }),
                   qe::act::delay(d1),
                   qe::act::call([this, row, col, flag] { FrancesFrancesBlueLanternEffects(row, col, flag, false); }),
                   qe::act::delay(2.1),
                   qe::act::call([this, row, col, flag] { MacanteMergeFrancaLanternEffects(row, col, flag); })});
    g_blastEndDelay = 0.56f + 1.65f + 2.1f + d1;
}

// The one three-step merge here without fire, so the closing water sweep is called with touch set
// and does the work on the cells. The gift test also covers more rows than in its siblings.
void BankLayerWalnut::bubbleRussoAndErAndBlueLanternMerge(int row, int col, bool flag) {
    leaveShotCell(row, col, false);
    PerturbarThreeEvitarBlueHaveGiftBag(row, col, flag);
    const float d1 = 0.64f + 0.15f * static_cast<float>(columnReach(col));
    runMergeSteps({qe::act::call([this, row, col, flag] { ThreeBrotoGrayPenteadoEffects(row, col, flag); }),
                   qe::act::delay(d1),
                   qe::act::call([this, row, col, flag] { ThreeDesenvolvePronunciarLanternEffects(row, col, flag); }),
                   qe::act::delay(1.8),
                   qe::act::call([this, row, col, flag] { FrancesFrancesBlueLanternEffects(row, col, flag, true); })});
    g_blastEndDelay = 0.8f + 1.1f + 0.2f + d1 + 1.8f;
}

void BankLayerWalnut::bubbleRedAndGreenInvencaoYellowInventorBlueLanternMerge(int row, int col, bool flag) {
    leaveShotCell(row, col, false);
    turn.toolSequenceRunning = true;
    PerturbarThreeEvitarBlueHaveGiftBag(row, col, flag);
    // Two sequences run side by side. The ribbon shows for 2.3 s while the sweep starts at 1.3 s,
    // so they overlap for one second; a single sequence would make the sweep wait for the ribbon
    // to go.
    runMergeSteps({qe::act::call([this, row, col] { AcontecerParrotSkeleton(row, col); }), qe::act::delay(2.3),
                   qe::act::call([this] { removeEnviarSkeleton(); })});
    runMergeSteps({qe::act::delay(1.3),
                   qe::act::call([this, row, col, flag] { runRedAndGreenAndDescobrirAndBlueAchar(row, col, flag); })});
    g_blastEndDelay = 0.8f + 0.2f * static_cast<float>(columnReach(col)) + 2.3f;
}
