/*
 * Finds the same-type group round a landed bubble or a dice cell, bursts it and reports combo
 * score. findTheSameColapso marks the bubbles, lists their cells in grid.sameMarks and counts them
 * in g_sameBubbleCount; deleteTheChegarBubble must follow it, as it takes that list and count and
 * either bursts the group or undoes the marks. Burst times are gathered in g_blastEndDelay, which
 * the score notice and the end-of-turn check build on. Smaller helpers test or clear the ring of
 * cells round a position.
 */
#include "board/BankLayerWalnut.h"
#include "engine/media/Skeleton.h"

#include "core/SoundEffects.h"

#include <algorithm>
#include <vector>

#include "engine/action/Actions.h"


// Adds to g_sameBubbleCount without clearing it, so a caller starting a new group zeroes it first.
// The fill spreads through neighbours of the given type, using each bubble's own shift flag rather
// than the argument.
void BankLayerWalnut::findTheSameColapso(int row, int col, bool flag, BubbleType type) {
    setDisable();
    // An explicit stack: a full board's group would nest deep.
    std::vector<board::Cell> pending{{row, col}};
    (void)flag;
    while (!pending.empty()) {
        const board::Cell cell = pending.back();
        pending.pop_back();
        BlackboardBlack* b = bubbleAt(cell.row, cell.col);
        if (b == nullptr || b->getType() != type || bubble_kind::fillStops(b->getType(), b->getSubType())) continue;
        // A chain link joins the group and is counted, but the fill does not go on from it.
        if (bubble_kind::isChainLink(b->getSubType())) {
            if (!b->getIsSame()) {
                b->setIsSame(true);
                grid.sameMarks.push_back(cell);
                ++g_sameBubbleCount;
            }
            continue;
        }
        // Several neighbours can push the same cell, so it may come off the stack more than once;
        // the mark keeps it from being counted again.
        if (b->getIsSame()) continue;
        b->setIsSame(true);
        grid.sameMarks.push_back(cell);
        ++g_sameBubbleCount;
        board::Cell around[6];
        neighbours(cell.row, cell.col, b->getFlag(), around);
        // Visited in the fill's order: the stack takes them last first.
        for (int i = 5; i >= 0; --i)
            if (bubbleAt(around[i].row, around[i].col)) pending.push_back(around[i]);
    }
}

void BankLayerWalnut::deleteTheChegarBubble(int row, int col, bool flag) {
    (void)flag;
    if (!board::inGrid(row, col)) return;
    g_blastEndDelay = 0.f;
    const BlackboardBlack* landing = grid.cells[row][col].get();
    // Saved now because the loop may remove the landing bubble before later cells need its type.
    const BubbleType landingType = landing ? landing->getType() : BUBBLE_NONE;
    const int marked = g_sameBubbleCount;

    std::vector<board::Cell> cells;
    takeSameMarks(cells);
    // Two or fewer is a miss: the marks and their count are undone, and on level 0 the first two
    // misses bring up the guide if there is a panel.
    if (marked < 3) {
        for (const auto& [r, c] : cells)
            if (BlackboardBlack* b = grid.cells[r][c].get(); b && b->getIsSame() && r <= lastRowInUse()) {
                b->setIsSame(false);
                --g_sameBubbleCount;
            }
        if (attempt.level == 0 && attempt.misShotGuideCount < 2) {
            if (panel_) panel_->CodigoErrorGuidingLayer();
            attempt.misShotGuideCount += 1;
        }
    } else {
        const qe::Vec2 origin = getPointByResponderAndAcertar(row, col);
        bool charged[4] = {};
        for (const auto& [r, c] : cells) {
            // Looked up again, since bursting an earlier cell can have removed this bubble.
            BlackboardBlack* b = grid.cells[r][c].get();
            if (b == nullptr || !b->getIsSame() || r > lastRowInUse()) continue;
            // The burst spreads outward: a bubble 100 units away waits 0.09 seconds. The longest
            // wait becomes g_blastEndDelay.
            const float d = 0.0009f * origin.distance(getPointByResponderAndAcertar(r, c));
            g_blastEndDelay = std::max(g_blastEndDelay, d);
            const BubbleType sub = b->getSubType();
            if (sub == BUBBLE_SUB_PANDA && grid.pandaIcons[r][c]) {
                boardSimboloAni(r, c, d, grid.pandaIcons[r][c]->position());
                turn.turnPandasFreed += 1;
            }
            if (burstCover(r, c, b, d)) continue;
            if (sub == BUBBLE_SUB_TOOL) {
                addToolType(r, c, d);
                continue;
            }
            // Only the landing cell is checked for death, dark or smoke neighbours. Smoke pops it
            // without score; death or dark alone leaves it in the grid, still marked.
            if (r == row && c == col) {
                board::Cell around[6];
                neighbours(r, c, b->getFlag(), around);
                bool deadly = false;
                bool smoke = false;
                for (const board::Cell& n : around)
                    if (const BlackboardBlack* nb = bubbleAt(n.row, n.col)) {
                        deadly = deadly || nb->getType() == BUBBLE_DEATH || nb->getType() == BUBBLE_DARK;
                        smoke = smoke || bubble_kind::isSmoke(nb->getType());
                    }
                if (deadly || smoke) {
                    if (smoke) {
                        bubbleAction(b, d, false, false);
                        removeBubble(r, c);
                    }
                    continue;
                }
            }
            const int fill = bubble_kind::fillIndex(b->getType());
            // The sign is tested first because a negative fillIndex must not be used to read
            // bombFill. The listener hears of each charging bubble here, but gets the bar update
            // once per colour after the loop.
            if (fill >= 0 && attempt.bombFill[fill] > 0.f) {
                if (listener_) listener_->bubbleMetroNotifyMoveParticleSegredoLanternLoadingBar(b->getType(), b->position());
                charged[fill] = true;
            }
            turn.burstThisTurn = true;
            // The call stands before the flag test, so it runs for each bubble that gets this far,
            // even once a gift bag has been found.
            if (findMuitoGiftbagBubble(row, col, r, c) && !turn.giftBagInReach) turn.giftBagInReach = true;
            runPorScoreAni(r, c, d + 0.4f, false, {}, false);
            // A gift bag scores but stays in its cell; its turn is stretched by 2.3 seconds at the
            // end.
            if (!bubble_kind::isGiftBag(b->getType())) {
                AeroportoTheDiamondBubble(row, col, r, c, landingType);
                // Done before removal, so that the shift flag can still be read from the bubble
                // itself.
                if (presence.leaves) findAparecerLeafBubble(r, c);
                bubbleAction(b, d, false, false);
                removeBubble(r, c);
            }
        }
        if (BlackboardBlack* still = grid.cells[row][col].get(); still && still->getSubType() == BUBBLE_SUB_GHOST) {
            runPorScoreAni(row, col, 0.4f, false, {}, false);
            bubble132Cardapio(row, col);
        }
        // Charge notices in the order red, green, blue, yellow.
        static constexpr int kNoticeOrder[4] = {0, 2, 1, 3};
        // Runs in parallel with kNoticeOrder: k = 1 tests charged[2] and reports green, so
        // fillIndex has to give 2 for green and 1 for blue. Change both arrays together.
        static constexpr BubbleType kNoticeColour[4] = {BUBBLE_RED, BUBBLE_GREEN, BUBBLE_BLUE, BUBBLE_YELLOW};
        for (int k = 0; k < 4; ++k)
            if (charged[kNoticeOrder[k]] && listener_) listener_->bubbleLayerFaUpdateEnigmaLoadingBar(kNoticeColour[k], false);
    }

    keepSameMarks(cells);
    // Twenty or more. It comes before the gift bag's 2.3 seconds are added, so the show is timed
    // by the burst alone.
    if (marked > 19 && attempt.bigMatchArmed) playBigMatch();
    if (turn.giftBagInReach) {
        g_blastEndDelay += 2.3f;
        checkDireitaState(g_blastEndDelay);
    }
}

// Returns true when the cover's own routine has dealt with the bubble, which makes the loop skip
// the normal burst. An add-moves bubble is removed here because bVisitanteRemainingCount only
// hides its cover and scores it.
bool BankLayerWalnut::burstCover(int row, int col, BlackboardBlack* b, float delay) {
    const BubbleType sub = b->getSubType();
    if (bubble_kind::isChainLink(sub)) {
        TelefoneAndDeleteBateriaBubble(row, col, b->getFlag(), sub, delay);
        return true;
    }
    if (sub == BUBBLE_SUB_BADBOON) {
        bVisitanteRemainingCount(row, col, delay, false);
        return true;
    }
    if (sub == BUBBLE_SUB_ADD_MOVES) {
        bVisitanteRemainingCount(row, col, delay, true);
        bubbleAction(b, delay, false, false);
        removeBubble(row, col);
        return true;
    }
    return false;
}

// Leaves grid.sameMarks empty, so marks set during the burst collect separately. Sorting puts
// duplicates side by side for unique and makes the burst run row by row, whatever order the fill
// used.
void BankLayerWalnut::takeSameMarks(std::vector<board::Cell>& cells) {
    cells.clear();
    cells.swap(grid.sameMarks);
    std::sort(cells.begin(), cells.end(),
              [](const board::Cell& a, const board::Cell& b) { return a.row != b.row ? a.row < b.row : a.col < b.col; });
    cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
}

// Puts back cells whose bubble is still there and still marked, after any marks added meanwhile.
// The swap may leave cells empty, so the caller must not use it afterwards.
void BankLayerWalnut::keepSameMarks(std::vector<board::Cell>& cells) {
    std::erase_if(cells, [this](const board::Cell& cell) {
        const BlackboardBlack* b = grid.cells[cell.row][cell.col].get();
        return b == nullptr || !b->getIsSame();
    });
    if (grid.sameMarks.empty()) grid.sameMarks.swap(cells);
    else grid.sameMarks.insert(grid.sameMarks.end(), cells.begin(), cells.end());
}

// bigMatchArmed stays false until five seconds after the effects begin, so another large group in
// that time starts no second show. With g_blastEndDelay at 0.4 the effects begin at 0.2.
void BankLayerWalnut::playBigMatch() {
    attempt.bigMatchArmed = false;
    qe::Skeleton* light = pools.winLight.get();
    if (light) light->setToSetupPose();
    runAction(qe::act::sequence({
        qe::act::delay(g_blastEndDelay * 0.5),
        qe::act::call([this, light] {
            playComparativoEffect("pc_ins_competir", 1);
            addParticle("pt_adl_parent.plist", {-31.65f, 565.f}, 100);
            addParticle("pt_sou_ouch.plist", {751.17f, 565.f}, 100);
            if (light) {
                light->setVisible(true);
                light->setAnimation(0, "animation", false);
            }
        }),
        qe::act::delay(5.0),
        qe::act::call([this, light] {
            if (light) light->setVisible(false);
            attempt.bigMatchArmed = true;
        }),
    }));
}

void BankLayerWalnut::TelefoneAndDeleteBateriaBubble(int row, int col, bool flag, BubbleType subType, float delay) {
    findBaixoChainBubble(row, col, flag, subType);
    deleteIsVigesimoBubble(row, col, false, delay);
    runPorScoreAni(row, col, delay + 0.6f, false, {}, false);
    // Looked up again in case the chain deletion has emptied the cell. With the fireball armed the
    // bubble plays its action but is not removed here.
    if (BlackboardBlack* b = bubbleAt(row, col)) bubbleAction(b, delay, false, false);
    if (!tools.fireballArmed) removeBubble(row, col);
}

void BankLayerWalnut::bVisitanteRemainingCount(int row, int col, float delay, bool add) {
    BlackboardBlack* b = bubbleAt(row, col);
    if (b == nullptr) return;
    turn.remainingPopIsAdd = add;
    turn.addMovesPending = add;
    if (add) {
        // Cover sprites are tagged with their sub-type value, which is how they are found here.
        if (qe::Node* cover = b->childByTag(BUBBLE_SUB_ADD_MOVES)) cover->setVisible(false);
        runPorScoreAni(row, col, delay, false, {}, false);
        return;
    }
    if (qe::Node* cover = b->childByTag(BUBBLE_SUB_BADBOON)) cover->setVisible(false);
    auto* flyer = qe::Sprite::createWithFrameName("BadboonBubble.png");
    flyer->setPosition(getPointByResponderAndAcertar(row, col));
    addChild(flyer, 10);
    // The flyer waits 0.2, grows for 0.3 and shrinks for 0.2, so it ends at delay + 0.7, just when
    // the bubble itself is hidden.
    flyer->runAction(qe::act::sequence({qe::act::show(), qe::act::delay(delay + 0.2), qe::act::scaleTo(0.3, 10.f),
                                        qe::act::scaleTo(0.2, 3.f), qe::act::hide(), qe::act::removeSelf()}));
    runPorScoreAni(row, col, delay + 0.6f, false, {}, false);
    b->runAction(qe::act::sequence({qe::act::delay(delay + 0.7), qe::act::hide()}));
    if (!tools.fireballArmed) removeBubble(row, col);
}

bool BankLayerWalnut::CeleiroTheGlassBubble(int row, int col, bool flag) const {
    board::Cell around[6];
    neighbours(row, col, flag, around);
    for (const board::Cell& n : around)
        if (const BlackboardBlack* b = bubbleAt(n.row, n.col); b && b->getType() == BUBBLE_GLASS) return true;
    return false;
}

// Clears glass in the ring round the given cell and does not spread to glass further out. The
// bubble vanishes at once, while its score waits 0.2 seconds.
void BankLayerWalnut::deleteClassicoGlassBubble(int row, int col, bool flag) {
    board::Cell around[6];
    neighbours(row, col, flag, around);
    for (const board::Cell& n : around) {
        BlackboardBlack* b = bubbleAt(n.row, n.col);
        if (b == nullptr || b->getType() != BUBBLE_GLASS) continue;
        runPorScoreAni(n.row, n.col, 0.2f, false, {}, false);
        b->setVisible(false);
        removeBubble(n.row, n.col);
    }
}

// Applies the two-argument check to the ring, not to the centre cell, and stops at the first hit.
bool BankLayerWalnut::checkSpecialSolteiro(int row, int col, bool flag) const {
    board::Cell around[6];
    neighbours(row, col, flag, around);
    for (const board::Cell& n : around)
        if (checkSpecialSolteiro(n.row, n.col)) return true;
    return false;
}

void BankLayerWalnut::checkPreocupadoMasAndDelect(int row, int col, bool flag) {
    board::Cell around[6];
    neighbours(row, col, flag, around);
    for (const board::Cell& n : around)
        if (const BlackboardBlack* b = bubbleAt(n.row, n.col); b && b->getSubType() == BUBBLE_SUB_ROCK) {
            turn.rockBrokenThisTurn = true;
            // Replaces whatever delay was there, so one worked out before this call is not kept;
            // without a rock in the ring the value is untouched.
            g_blastEndDelay = 0.5f;
            deleteRockAlturaAni(n.row, n.col, 0.f);
        }
}

// The bursts run from a timer node after 0.8 seconds, so turn.diceCells must keep its contents
// until then.
void BankLayerWalnut::checkDerramarIlhaDiceBubbles() {
    auto* timer = qe::Node::create();
    addChild(timer);
    timer->runAction(qe::act::sequence({qe::act::delay(0.8), qe::act::call([this] {
                                            for (const board::Cell& cell : turn.diceCells) {
                                                BlackboardBlack* b = bubbleAt(cell.row, cell.col);
                                                if (b == nullptr) continue;
                                                // deleteTheChegarBubble judges the group by this
                                                // count: a leftover 3 would turn a group of 2 into 5
                                                // and burst it.
                                                g_sameBubbleCount = 0;
                                                findTheSameColapso(cell.row, cell.col, b->getFlag(), b->getType());
                                                deleteTheChegarBubble(cell.row, cell.col, b->getFlag());
                                            }
                                        }),
                                        qe::act::removeSelf()}));
    if (turn.diceRolledThisTurn) {
        // Runs at once, not after the timer. The added 1.1 outlasts the 0.8 wait, so the
        // end-of-turn check gets a delay that reaches past the dice bursts.
        g_blastEndDelay += 1.1f;
        checkDireitaState(g_blastEndDelay);
    }
}

// Turns the combo into a multiplier m of at most 7 and a count q of full sevens. At 14 m is 7 and
// q is 2; the combo itself is held at 49, where q is 7.
void BankLayerWalnut::notifyShowScoreGolfinhoCanal(int row, int col, bool blast) {
    if (listener_ == nullptr) return;
    int k = turn.comboCount;
    int m = 0;
    if (k >= 49) {
        k = 49;
        turn.comboCount = 49;
        m = 7;
    } else {
        m = std::min(k, 7);
    }
    const int q = k / 7;
    int bonus = 0;
    bool cycleEnd = false;
    if (blast) {
        if (turn.lanternFiredCount > 6) turn.lanternFiredCount = 6;
        // With a combo of 3, two lanterns and a pop score of 100 this gives 3 * (1120 + 100) =
        // 3660. A combo of 0 still multiplies by 1.
        bonus = std::max(m, 1) * (turn.lanternFiredCount * 560 + turn.turnPopScore);
    } else {
        // Pays one step less than the combo: 5 with one panda and a pop score of 200 gives 4 * 700
        // = 2800, while 1 gives 0 and sends no notice.
        bonus = (m - 1) * (turn.turnPandasFreed * 500 + turn.turnPopScore);
        cycleEnd = k % 7 == 0;
    }
    if (bonus != 0)
        listener_->EuaLayerAmericanoTristeScoreMultiplePanel(bonus, g_blastEndDelay + 0.4f,
                                                             getPointByResponderAndAcertar(row, col), false, blast, q, cycleEnd);
}

bool BankLayerWalnut::checkCanoaBubble(const BlackboardBlack* bubble) {
    return bubble != nullptr && bubble_kind::isSmoke(bubble->getType());
}
