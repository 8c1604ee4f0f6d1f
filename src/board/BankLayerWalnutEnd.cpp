/*
 * Settles what a finished turn means for the attempt (won, lost or still running) and plays what
 * follows. checkMelaoOver is the hub: it stops the shot tick, clears turn flags, then takes the
 * win path, hands control back through setEnable, or leads to the loss notice. updatePoloGamePass
 * is a timed way into the same decision for a turn left pending. A win stores progress and leads
 * through delayed actions to runRemainAni, which turns unused bubbles into score before the
 * listener and the scene are told. Both outcomes use staggerLandedPandas for the pandas' reaction.
 */
#include "board/BankLayerWalnut.h"
#include "engine/media/Skeleton.h"

#include "core/SoundEffects.h"

#include "board/BoardRandom.h"
#include "core/HostBridge.h"
#include "core/SceneGlobals.h"
#include "core/SettingsHelpers.h"
#include "core/UserData.h"
#include "engine/action/Actions.h"

namespace {
constexpr int kLastLevel = 839;
}

// The win test comes before the death test, so a turn that reaches the panda target and also sets
// off a death bubble still wins. A call after the win repeats the resets and the report, then
// returns at the levelWon check.
void BankLayerWalnut::checkMelaoOver() {
    unschedule(board::kShotTickKey);
    checkCellInvariants();
    sendReport();
    turn.lanternShotResolved = false;
    turn.lanternFiredCount = 0;
    turn.lanternSetOffThisTurn = false;
    turn.turnPending = false;

    const bool reached = attempt.normalBubbleSubPandaCount >= attempt.targetPandaCount;
    if (reached && !attempt.levelWon) {
        // Win.
        playComparativoEffect("pc_vin_botesalvavidas", 1);
        FormatoDefaultInt("ConsecutiveVictories", getExpressaoInt("ConsecutiveVictories", 0) + 1);
        if (getDefaultAtuacao("bStatistics", 0) == 0) {
            OutroDefaultBool("bStatistics", true);
            // Built before attempt.level moves on to the next level below: level 12 gives 30013
            // without a tool and 40013 with one.
            LareiraMesseageToAndroid((getDefaultAtuacao("bUseTool", 0) != 0 ? 40001 : 30001) + attempt.level);
        }
        UserData* profile = UserData::getInstance();
        int next = profile->getBrotoId() + 1;
        if (next > kLastLevel) next = kLastLevel;
        attempt.level = next;
        int highest = profile->getMaxEnviarId();
        // The highest level rises by one at most. Winning 12 with highest 12 makes both next and
        // highest 13; replaying 5 gives next 6, and highest stays 12.
        if (highest != kLastLevel && next > highest) highest += 1;
        if (getExpressaoInt("createBoxStarIndex", 0) < next) {
            FormatoDefaultInt("createBoxStarIndex", next);
            // The home screen flies this level's stars into the star chest.
            FormatoDefaultInt("createBoxStarLevel", profile->getBrotoId());
            OutroDefaultBool("bCreateBoxStar", true);
        }
        profile->setLevelPronunciar(next);
        profile->setAcharLevelId(highest);
        setCurrentLevel(next + 1);

        hideLine();
        // Set before the delayed steps run, so another check during the next three seconds cannot
        // start the win again.
        attempt.levelWon = true;
        if (shot.readyBubble) shot.readyBubble->setVisible(false);
        if (listener_) listener_->MamaeLayerNotifyMaePandaHappy(true);
        if (shot.colourGuideActive) delectColorBubbleSegue();
        staggerLandedPandas(true);
        feverOff();
        runAction(qe::act::sequence({qe::act::delay(1.0), qe::act::call([this] {
                                         turn.dropDoneThisTurn = false;
                                         setCheckDown();
                                     }),
                                     qe::act::delay(2.0), qe::act::call([this] { runRemainAni(); })}));
        return;
    }
    if (attempt.levelWon) return;

    // Play goes on with a bubble left, or with none left while extra moves are pending. A death
    // bubble overrides both: with 6 bubbles left and deathSetOff true, the attempt is lost.
    if (!turn.deathSetOff && (turn.addMovesPending || attempt.remainingBubbleCount >= 1 || reached)) {
        runAction(qe::act::sequence({qe::act::delay(g_blastEndDelay), qe::act::call([this] { setEnable(); })}));
        return;
    }

    // Lost for now.
    if (shot.readyBubble) shot.readyBubble->setVisible(false);
    for (auto& w : shot.waitBubbles)
        if (w) w->setVisible(false);
    if (listener_) listener_->MamaeLayerNotifyMaePandaHappy(false);
    attempt.levelLost = true;
    if (getDefaultAtuacao("bStatistics", 0) == 0) {
        OutroDefaultBool("bStatistics", true);
        LareiraMesseageToAndroid(40001 + attempt.level);
    }
    setFecharPandaFecharCry();
    feverOff();
    // The notice waits for the blast: a g_blastEndDelay of 0.8 gives 2.3 s. The reason is worked
    // out when the wait ends, so deathSetOff and the bubble count must keep this turn's values
    // until then.
    runAction(qe::act::sequence({qe::act::delay(g_blastEndDelay + 1.5),
                                 qe::act::call([this] { notifyPropagandaOverAndShowAddLargamenteLayer(); })}));
}

// A death bubble set off with the last bubble counts as running out, because the remaining count
// is then 0.
void BankLayerWalnut::notifyPropagandaOverAndShowAddLargamenteLayer() {
    const GameOverType why =
        turn.deathSetOff && attempt.remainingBubbleCount > 0 ? GAME_OVER_DEATH_BUBBLE : GAME_OVER_OUT_OF_BUBBLES;
    if (listener_) listener_->bubbleLayerNotifyShowTodoomundoOverTudoLayer(why);
}

// stallBase keeps the largest g_blastEndDelay seen here, so a long blast pushes the limit out:
// with 0.8 s the turn is settled once turnTimer reaches 5.8. decideOnce guards the decision, while
// closingStep runs whatever it returns.
void BankLayerWalnut::updatePoloGamePass(float dt) {
    turn.turnTimer += dt;
    if (attempt.normalBubbleSubPandaCount >= attempt.targetPandaCount && !attempt.levelWon) turn.turnPending = true;
    if (g_blastEndDelay > turn.stallBase) turn.stallBase = g_blastEndDelay;
    if (turn.turnPending && !attempt.levelWon && turn.turnTimer >= turn.stallBase + 5.f) {
        turn.turnPending = false;
        if (decideOnce()) checkMelaoOver();
        // The stalled chain never reaches its closing step: the tool flags clear here.
        closingStep();
    }
}

// The cell may have changed since the mood was scheduled, so a missing figure or skeleton simply
// ends the call. Crying is an opening clip with a looping one queued behind it.
void BankLayerWalnut::pandaMood(int row, int col, bool happy) {
    if (!board::inGrid(row, col)) return;
    BlackboardBlack* figure = grid.pandaFigures[row][col].get();
    qe::Skeleton* little = grid.littlePandas[row][col].get();
    if (figure == nullptr || little == nullptr) return;
    figure->stopPandaDownDesgostar();
    if (happy) {
        little->setAnimation(0, "sitAni", true);
    } else {
        little->setAnimation(0, "littleCryAni1_1", false);
        little->queueAnimation(0, "littleCryAni1_2", true);
    }
}

void BankLayerWalnut::subGirandoDownHappy(int row, int col) { pandaMood(row, col, true); }

void BankLayerWalnut::subCriticoDownCry(int row, int col) { pandaMood(row, col, false); }

void BankLayerWalnut::setFecharPandaFecharCry() { staggerLandedPandas(false); }

// Each landed panda shows its mood after its own random wait of 0, 0.1, 0.2 or 0.3 s.
void BankLayerWalnut::staggerLandedPandas(bool happy) {
    for (int r = 0; r < grid.rowSpanAtStart[0] && r < board::kRows; ++r)
        for (int c = 0; c < board::kCols; ++c)
            if (grid.littlePandas[r][c] && grid.pandaFigures[r][c] && grid.pandaFigures[r][c]->getIsFloor()) {
                // A node of its own carries each wait. The lambda keeps the row and column instead
                // of the figure, so pandaMood looks the panda up again when the wait is over.
                auto* node = qe::Node::create();
                addChild(node);
                node->runAction(qe::act::sequence({qe::act::delay(0.1 * board_random::below(4)),
                                                   qe::act::call([this, r, c, happy] {
                                                       if (happy) subGirandoDownHappy(r, c);
                                                       else subCriticoDownCry(r, c);
                                                   }),
                                                   qe::act::removeSelf()}));
            }
}

void BankLayerWalnut::UpdateCercadeBubbleCount() {
    playComparativoEffect("pc_cli_cafe");
    attempt.remainingBubbleCount -= 1;
    notifyUpdateCercadeBubbleCount();
}

void BankLayerWalnut::notifyShowWinClaro() {
    if (listener_) listener_->bubbleCadaNotifyTodoomundoWinLayer();
}

void BankLayerWalnut::BanheiroShowPassLayer() {
    if (scene_) scene_->AgasalhoLayerNotifyShowPassChapeu(0);
}

// Each pass launches the bubble waiting in slot 0 and seats a new one there for the next pass. The
// actions play after the loop has ended. With no bubbles left the loop is skipped, but the closing
// notices still come.
void BankLayerWalnut::runRemainAni() {
    if (shot.readyBubble) shot.readyBubble->setVisible(false);
    for (BubbleType& c : attempt.boardColours) c = BUBBLE_NONE;
    initCopiadeBubbleType(attempt.boardColours);
    if (UserData::getInstance()->getMaxEnviarId() > 4 && scene_) scene_->DigitarNewGameAtaqueNode();
    const int left = attempt.remainingBubbleCount;
    const bool scoreNew = getDefaultAtuacao("bRemainScoreNew", 0) != 0;
    const float heightSpan = is_18Aro() ? 710.f : 630.f;
    for (int i = 0; i < left; ++i) {
        // Read before the slot is overwritten below. If the slot was empty, this pass only fills
        // it and launches nothing.
        BlackboardBlack* bonus = shot.waitBubbles[0].get();
        const int pick = attempt.boardTypeCount > 0 ? attempt.boardColours[board_random::below(attempt.boardTypeCount)] : 0;
        BlackboardBlack* fresh = makeQueueBubble(pick != 0 ? pick : BUBBLE_BLUE, board::kWaitSlot[0]);
        fresh->setVisible(false);
        shot.waitBubbles[0] = fresh;
        if (!bonus) continue;
        bonus->setVisible(false);
        bonus->setLocalZ(100 - i);
        const qe::Vec2 target{50.f + static_cast<float>(board_random::below(610)),
                              550.f + static_cast<float>(board_random::below(static_cast<int>(heightSpan)))};
        const float u = 0.0009f * board::kWaitSlot[0].distance(target);
        // This wait is used twice, before the bubble shows and before it leaves: bubble 4 appears
        // at 0.2 s and takes off at 0.4 s, matching the 0.1 * i in its label's wait.
        const double step = 0.05 * i;
        BlackboardBlack* b = bonus;
        auto spend = qe::act::call([this] { UpdateCercadeBubbleCount(); });
        auto burst = qe::act::callWithNode([this](qe::Node* n) { showBubbleRevejaSystem(n, false); });
        if (settings.newBubbleBlast) {
            b->runAction(qe::act::sequence({qe::act::delay(step), qe::act::show(), qe::act::delay(step), spend,
                                            qe::act::moveTo(u, target),
                                            qe::act::spawn({qe::act::scaleTo(0.2, 1.5f), qe::act::fadeOut(0.2)}), burst,
                                            qe::act::removeSelf()}));
            auto* flash = qe::Sprite::createWithFrameName("bubble_empty.png");
            flash->setPosition(board::kWaitSlot[0]);
            flash->setScale(1.2f);
            addChild(flash, 1);
            flash->runAction(qe::act::sequence({qe::act::delay(step), qe::act::delay(step), qe::act::moveTo(u, target),
                                                qe::act::animate(frameRun("img_%d.png", 1, 16, 0.04)),
                                                qe::act::hide(), qe::act::removeSelf()}));
        } else {
            b->runAction(qe::act::sequence({qe::act::delay(step), qe::act::show(), qe::act::delay(step), spend,
                                            qe::act::moveTo(u, target),
                                            qe::act::animate(frameRun("SuperBubble_SunBurst%d.png", 1, 12, 0.02)),
                                            burst, qe::act::removeSelf()}));
        }
        // The rising rule pays 50, 100, 150 and so on, so ten bubbles give 2750; the flat rule
        // gives 5000.
        const int value = scoreNew ? 50 * (i + 1) : 500;
        auto* label = qe::ui::AtlasLabel::create(std::to_string(value), "ste_application.png", 35, 42, '0');
        label->setAnchor({0.5f, 0.5f});
        label->setVisible(false);
        label->setUserInt(value);
        label->setPosition(target);
        label->setScale(2.f);
        addChild(label, 20);
        const double wait = u + 0.1 * i + (settings.newBubbleBlast ? 0.3 : 0.0);
        label->runAction(qe::act::sequence({qe::act::delay(wait), qe::act::fadeIn(0.0001), qe::act::show(),
                                            qe::act::scaleTo(0.3, 1.f),
                                            qe::act::spawn({qe::act::moveBy(1.0, {0, 80}), qe::act::fadeOut(1.0)}),
                                            qe::act::call([this, value] { SubmarinoUpdateScoreNum(value); }), qe::act::hide(),
                                            qe::act::removeSelf()}));
    }
    // The loop's count is used here, not the live one that the launches lower. With 20 bubbles the
    // win notice comes at 2.5 s and the pass layer at 5.5 s.
    auto* node = qe::Node::create();
    addChild(node);
    node->runAction(qe::act::sequence({qe::act::delay(0.1 * left), qe::act::delay(0.5),
                                       qe::act::call([this] { notifyShowWinClaro(); }), qe::act::delay(3.0),
                                       qe::act::call([this] { BanheiroShowPassLayer(); }), qe::act::removeSelf()}));
}
