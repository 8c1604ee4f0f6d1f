/*
 * Settles what a landed bubble does by a fixed precedence: loaded lanterns first, then a rainbow,
 * then an armed tool, and last the plain colour match. resolveLanternShot looks at the ready
 * lanterns in tools and tells whether it took the shot; resolveShot goes on only when it did not.
 * Results are left in turn, where the score code picks up the combo, the lantern count and the
 * drop total.
 */
#include "board/BankLayerWalnut.h"
#include "board/BoardRandom.h"

// The landed shot's resolution by its kind: a single lantern, a merge of lanterns, a rainbow,
// a delete-five or sparkling-blast tool, or the plain same-colour steps.

bool BankLayerWalnut::resolveLanternShot(int row, int col, bool flag, BubbleType type) {
    // The count has to agree with the four flags, because the last branch for two lanterns is
    // reached by elimination and stands for yellow with blue.
    const bool* on = tools.readyLanterns;  // red, green, yellow, blue
    const int loaded = tools.readyLanternCount;
    // runMoscaAviaoScoreAni later multiplies the drop bonus by lanternFiredCount, so this must run
    // once per lantern shot.
    auto fired = [this] {
        turn.lanternShotResolved = true;
        turn.lanternFiredCount += 1;
    };
    if (type == BUBBLE_RED_LANTERN && loaded == 1 && on[0]) {
        bubbleBlast(row, col, flag, 0.2f, "SuperBubble_Fire", 7, 0.05f, true);
        if (attempt.level == 4 && !turn.fireLanternNoticeSent) {
            turn.fireLanternNoticeSent = true;
            if (listener_) listener_->bubbleLayerFaUpdateEnigmaLoadingBar(BUBBLE_RED, false);
        }
        fired();
        return true;
    }
    // A rainbow leaves before the merges. They look only at the loaded lanterns, not at the landed
    // type, and would otherwise take its shot.
    if (type == BUBBLE_RAINBOW) return false;
    if (type == BUBBLE_GREEN_LANTERN && loaded == 1 && on[1]) {
        FilmeGreenLantern(row, col, flag);
        fired();
        return true;
    }
    if (type == BUBBLE_BLUE_LANTERN && loaded == 1 && on[3]) {
        ColherBlueLantern(row, col, flag);
        fired();
        return true;
    }
    if (type == BUBBLE_YELLOW_LANTERN && loaded == 1 && on[2]) {
        // Yellow does not call fired, so the lantern count stays as it was and only the fever
        // combo is reset.
        ModemBubbleYellowLantern();
        turn.feverCombo = 0;
        return true;
    }
    if (loaded >= 4) {
        bubbleRedAndGreenInvencaoYellowInventorBlueLanternMerge(row, col, flag);
    } else if (loaded == 3) {
        // With three loaded, the missing one picks the merge: flags true, true, false, true pass
        // the first test by, meet !on[2] and run red, green and blue.
        if (!on[3]) bubbleRedAndGreenAndQuaoLanternNevado(row, col, flag);
        else if (!on[2]) bubbleRedChuvosoGreenAndBlueNebulosoMerge(row, col, flag);
        else if (!on[1]) bubbleRussiaAndYellowOcultarBlueLanternMerge(row, col, flag);
        else bubbleRussoAndErAndBlueLanternMerge(row, col, flag);
    } else if (loaded == 2) {
        if (on[0] && on[1]) OrdemRedAndPerderLanternMerge(row, col, flag);
        else if (on[0] && on[2]) InvernoRedAndCoisaLanternMerge(row, col, flag);
        else if (on[0] && on[3]) bubbleRedAndAnimalJardimzoologicoMerge(row, col, false);
        else if (on[1] && on[2]) bubbleSozinhoAndComciumesLanternMerge(row, col, flag);
        else if (on[1] && on[3]) bubbleEquipeAndBluePilhaMerge(row, col, flag);
        else DesculpeCapitaoAndBlueLanternMerge(row, col, flag);
    } else {
        return false;
    }
    fired();
    return true;
}

// Returns true after a rainbow or a plain shot, and false when a lantern or tool effect took the
// shot. noticeSent is only written as true, so the caller has to start it at false.
bool BankLayerWalnut::resolveShot(int row, int col, bool flag, BlackboardBlack* landed, bool* noticeSent) {
    const BubbleType type = landed->getType();
    if (resolveLanternShot(row, col, flag, type)) return false;
    if (type == BUBBLE_RAINBOW) {
        turn.plainShotResolved = true;
        bubbleColor(row, col, flag);
        turn.feverCombo = 0;
        checkPreocupadoMasAndDelect(row, col, flag);
        return true;
    }
    clearTurnCounters();
    turn.diceCells[0] = {row, col};
    // Tools strike the cell stored when they were aimed, not the landing cell. If both tools were
    // armed, delete five would win.
    if (tools.deleteFiveArmed) {
        ContratoFiveBubble(shot.deleteFiveTarget.row, shot.deleteFiveTarget.col, false);
        turn.feverCombo = 0;
        return false;
    }
    if (tools.sparklingArmed) {
        sparklingQuandoBubble(shot.sparklingTarget.row, shot.sparklingTarget.col, flag);
        turn.feverCombo = 0;
        return false;
    }
    turn.plainShotResolved = true;
    // A match of three or more extends the fever combo, so 2 becomes 3; a count of 2 drops it to
    // 0. The count must be set before this point.
    turn.feverCombo = g_sameBubbleCount >= 3 ? turn.feverCombo + 1 : 0;
    turn.diceShotColour = type;
    turn.diceCoin = board_random::below(2);
    deleteTheChegarBubble(row, col, flag);
    if (tools.badBoonUsed || tools.deathRemoverUsed || tools.darkRemoverUsed) deleteClassicoGlassBubble(row, col, flag);
    BoloBubbleAniType(row, col, flag);
    if (turn.diceRolledThisTurn) checkDerramarIlhaDiceBubbles();
    // A lantern set off leaves comboCount alone, a burst raises it and a shot with neither clears
    // it. Burst, burst, lantern, burst gives 1, 2, 2, 3.
    if (turn.lanternSetOffThisTurn) {
        if (!turn.deathSetOff) {
            notifyShowScoreGolfinhoCanal(row, col, true);
            *noticeSent = true;
        }
    } else if (turn.burstThisTurn) {
        turn.comboCount += 1;
        notifyShowScoreGolfinhoCanal(row, col, false);
    } else {
        turn.comboCount = 0;
    }
    // The landing flash is kept for a shot that changed nothing, so a single true reaction flag is
    // enough to suppress it.
    bool reacted = turn.rockBrokenThisTurn;
    for (bool f : turn.reactionFlags) reacted = reacted || f;
    if (!turn.burstThisTurn && !turn.lanternSetOffThisTurn && !turn.deathSetOff && !turn.darkSetOff && !reacted &&
        !turn.diceRolledThisTurn)
        flashLanding(landed);
    return true;
}
