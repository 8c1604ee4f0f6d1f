/*
 * Moves a rescued panda from its cell to the pile and keeps the target count. initPandaPile
 * prepares the order of the places and has to run before the first rescue. boardSimboloAni then
 * counts the panda at once, lights up the cell and uses the cell's marker as a clock that brings
 * out the figure through ShowSubPandaPais. The figure flies, lands and reports through the
 * listener. Progress is held in attempt: the count, the order of the places and the next index
 * into it.
 */
#include "board/BankLayerWalnut.h"
#include "engine/media/Skeleton.h"

#include "core/SoundEffects.h"

#include <algorithm>

#include "board/BoardRandom.h"
#include "core/RandomDraws.h"
#include "core/SceneGlobals.h"
#include "engine/action/Actions.h"

// Four places to a row, with odd rows shifted by 25 points so the pandas sit in the gaps. Index 6
// is row 1, place 2, which gives x 180 and y 170. An index out of range lands on the nearest end.
qe::Vec2 BankLayerWalnut::pandaPileSlot(int index) {
    if (index < 0) index = 0;
    if (index >= board::kPileSlots) index = board::kPileSlots - 1;
    const int row = index / 4;
    const int place = index % 4;
    const float x = (row % 2 == 0 ? 45.f : 70.f) + 55.f * static_cast<float>(place);
    return {x, 140.f + 30.f * static_cast<float>(row)};
}

// Where the rescue effect flies to; also the point from which the marker's waiting time is
// measured. The layout chosen by is_18Aro puts it 160 points higher.
qe::Vec2 BankLayerWalnut::pandaTargetPoint() const { return {530.14f, is_18Aro() ? 1355.89f : 1195.89f}; }

void BankLayerWalnut::initPandaPile() {
    // The pile has 35 places and place 0 is never a destination: the target stays within 34.
    const int n = std::clamp(attempt.targetPandaCount, 0, board::kMaxTarget);
    // Clears the whole array, not just the first n entries, so a smaller target leaves nothing
    // behind from an earlier attempt.
    for (int& v : attempt.pandaPileOrder) v = 0;
    if (n > 0) {
        DeveArray(attempt.pandaPileOrder, n, n + 1);
        // Brings place 1 or 2 to the front, so the first panda starts near the beginning of the
        // pile. It is a swap and loses no place: 5, 3, 1, 2 with r = 1 becomes 1, 3, 5, 2. If r is
        // not among the first n entries, the order stays as it was.
        const int r = (board_random::next() & 1) == 0 ? 1 : 2;
        for (int k = 0; k < n; ++k)
            if (attempt.pandaPileOrder[k] == r) {
                attempt.pandaPileOrder[k] = attempt.pandaPileOrder[0];
                attempt.pandaPileOrder[0] = r;
                break;
            }
    }
    attempt.pandaPileNext = 0;
}

void BankLayerWalnut::boardSimboloAni(int row, int col, float delay, qe::Vec2) {
    if (!board::inGrid(row, col)) return;
    // Counted immediately, while the listener hears the new number at the end of the marker's
    // action. Code that needs the true count must read the field.
    attempt.normalBubbleSubPandaCount += 1;
    const qe::Vec2 p = getPointByResponderAndAcertar(row, col);
    const qe::Vec2 target = pandaTargetPoint();
    // Two milliseconds per point: 600 points give 1.2 s, and the figure then appears 0.12 s into
    // that wait.
    const float t = 0.002f * p.distance(target);
    showTargetEf(row, col, delay);
    if (qe::Sprite* marker = grid.pandaIcons[row][col].get()) {
        marker->setPosition(p);
        marker->setLocalZ(100);
        // Drops an earlier sequence on this marker, which would otherwise run on and bring out the
        // figure or report the count a second time.
        marker->stopAllActions();
        marker->runAction(qe::act::sequence({
            qe::act::hide(), qe::act::delay(delay), qe::act::delay(0.1),
            qe::act::call([] { playComparativoEffect("pc_cho_esqueleto"); }), qe::act::delay(0.5),
            qe::act::spawn({qe::act::delay(t), qe::act::sequence({qe::act::delay(t / 10.f),
                                                                  qe::act::call([this, row, col] { ShowSubPandaPais(row, col); })})}),
            qe::act::hide(), qe::act::call([this] { EncorajarTargetPandaNum(); }),
        }));
    }
    if (listener_) listener_->bubbleLayerNotifyEnviarTargetVezAni(p, target, delay + 0.3f);
    if (BlackboardBlack* b = grid.cells[row][col].get())
        for (int tag : {board::kPandaPopTag, board::kPandaBubbleTag, board::kPandaShellTag})
            if (qe::Node* child = b->childByTag(tag)) child->runAction(qe::act::sequence({qe::act::delay(delay), qe::act::hide()}));
}

// Two sprites in relay: the ring shrinks for 0.3 s, and the glow shows at the moment the ring is
// gone. Both take themselves off the layer at the end of their sequence.
void BankLayerWalnut::showTargetEf(int row, int col, float delay) {
    const qe::Vec2 p = getPointByResponderAndAcertar(row, col);
    auto* ring = qe::Sprite::createWithFrameName("save_light.png");
    ring->setPosition(p);
    ring->setVisible(false);
    ring->setScale(1.1f);
    addChild(ring, 150);
    ring->runAction(qe::act::sequence({qe::act::delay(delay), qe::act::show(), qe::act::scaleTo(0.3, 0.1f), qe::act::hide(),
                                       qe::act::removeSelf()}));
    auto* glow = qe::Sprite::createWithFrameName("save_light_2.png");
    glow->setPosition(p);
    glow->setVisible(false);
    glow->setScale(0.5f);
    addChild(glow, 149);
    glow->runAction(qe::act::sequence({
        qe::act::delay(delay + 0.15), qe::act::call([this, p] { addParticle("motion/pt_res_advanced.plist", p, 149); }),
        qe::act::delay(0.15), qe::act::show(),
        qe::act::spawn({qe::act::scaleTo(0.3, 1.2f),
                        qe::act::sequence({qe::act::delay(0.1), qe::act::call([this, p] {
                                               addParticle("motion/pt_pos_flight.plist", p, 149, 1.5f);
                                               addParticle("motion/pt_fin_hall.plist", p, 149, 1.8f);
                                           }),
                                           qe::act::delay(0.1), qe::act::fadeOut(0.1)})}),
        qe::act::hide(), qe::act::removeSelf(),
    }));
}

// Flies the figure of this cell to its place in the pile and lets it settle there. A cell without
// a figure returns early and uses up no place.
void BankLayerWalnut::ShowSubPandaPais(int row, int col) {
    BlackboardBlack* figure = grid.pandaFigures[row][col].get();
    if (figure == nullptr) return;
    figure->setVisible(true);
    // At least 1 even when there is no target, so that n - 1 is a valid index below.
    const int n = std::clamp(attempt.targetPandaCount, 1, board::kMaxTarget);
    const int k = std::clamp(attempt.pandaPileNext, 0, n - 1);
    const int s = attempt.pandaPileOrder[k];
    const int h = std::clamp(s + 17 - n / 2, 0, board::kPileSlots - 1);
    const qe::Vec2 p = getPointByResponderAndAcertar(row, col);
    const float d = p.distance(pandaPileSlot(h));
    figure->setScale(0.1f);
    // A smaller h is drawn further in front. For s = 3 and n = 10, h is 15 and the order 135.
    figure->setLocalZ(150 - h);
    figure->setPosition(p);
    // The lower bound keeps the flight at least as long as the 1.5 s wait before the landing
    // animation; 400 points would give 1.12 s and are raised to 1.5 s.
    const float m = std::clamp(0.0028f * d, 1.5f, 2.3f);
    qe::Skeleton* little = grid.littlePandas[row][col].get();
    const int skin = little ? little->tag() : 0;
    auto firstFlight = [little, skin] {
        if (little == nullptr) return;
        // These two skins have an opening animation that leads into a loop, and a separate one for
        // the landing. The others loop a single animation throughout.
        if (skin == 1 || skin == 4) {
            little->setAnimation(0, "landAni", false);
            little->queueAnimation(0, "landAni2", true);
        } else {
            little->setAnimation(0, "landAni", true);
        }
    };
    auto secondFlight = [little, skin] {
        if (little && (skin == 1 || skin == 4)) little->setAnimation(0, "airLandingAni", false);
    };
    figure->runAction(qe::act::sequence({
        qe::act::scaleTo(0.1, 1.f),
        qe::act::spawn({qe::act::easeSineIn(qe::act::moveTo(m, pandaPileSlot(s))),
                        qe::act::sequence({qe::act::call(firstFlight), qe::act::delay(1.5), qe::act::call(secondFlight)})}),
        qe::act::call([this, row, col] {
            // Looked up again in the grid instead of being captured, since the cell may have been
            // emptied during the flight.
            BlackboardBlack* f = grid.pandaFigures[row][col].get();
            if (f == nullptr) return;
            f->setIsFloor(true);
            f->runDiferenteDownSchedule(grid.littlePandas[row][col].get());
        }),
        qe::act::scaleTo(0.1, 0.85f),
        qe::act::call([this] { OceanoShowFrutosdomarBeSaved(); }),
        qe::act::delay(1.2),
        qe::act::call([this, row, col] {
            BlackboardBlack* f = grid.pandaFigures[row][col].get();
            qe::Skeleton* l = grid.littlePandas[row][col].get();
            if (f == nullptr || l == nullptr) return;
            // Covers a panda that settles after the level was decided: it stops its usual routine
            // and joins the crying or sitting ones.
            if (attempt.levelLost) {
                f->stopPandaDownDesgostar();
                l->setAnimation(0, "littleCryAni1_1", false);
                l->queueAnimation(0, "littleCryAni1_2", true);
            }
            if (attempt.levelWon) {
                f->stopPandaDownDesgostar();
                l->setAnimation(0, "sitAni", true);
            }
        }),
    }));
    if (little) little->setTimeScale(1.f);
    attempt.pandaPileNext += 1;
    // Stays on the last entry once the target is met, so surplus pandas share the final place and
    // do not index past the order.
    if (attempt.pandaPileNext >= n) attempt.pandaPileNext = n - 1;
}

// Sends the count as it is at this moment. Two pandas rescued together can therefore both report
// the higher number.
void BankLayerWalnut::EncorajarTargetPandaNum() {
    if (listener_) listener_->bubbleLayerNotifyUpdateTargetLondresVerde(attempt.normalBubbleSubPandaCount);
}

void BankLayerWalnut::OceanoShowFrutosdomarBeSaved() {
    if (listener_) listener_->bubbleLayerNotifyShowPandaOsestadosunidosBonito();
}
