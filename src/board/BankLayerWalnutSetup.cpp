/*
 * Builds a level's board from three layers of cell data and slides it into view. initTheBoard
 * makes the ordinary cells first, buildQuestionMarks fills the cells left for question marks, and
 * only then are smoke covers and elves laid on the finished bubbles. New bubbles go through
 * placeCell, which stores their grid position and row shift and starts the entry move. The
 * presence flags set on the way tell later scans which special kinds the board holds.
 */
#include "board/BankLayerWalnut.h"
#include "engine/media/Skeleton.h"

#include <vector>

#include "board/BoardRandom.h"
#include "board/LevelBoardData.h"
#include "board/LevelRules.h"
#include "board/WhenPosAnd.h"
#include "core/RandomDraws.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"

namespace {

// Both ends of the range count as elf levels.
bool elfLevel(int level) { return level >= levels::kFirstElfLevel && level <= levels::kLastElfLevel; }

}  // namespace

// Cells where an elf may sit, gathered during the first pass.
struct BoardSetupPass {
    // The references keep the cells alive until the elves are placed; the whole pass is dropped
    // when initTheBoard returns.
    std::vector<qe::Ref<WhenPosAnd>> elfCandidates;
};

void BankLayerWalnut::initTheBoard(int level) {
    initSkeletonElvesMove();
    shot.introRunning = true;
    makePools();
    makeFixedSprites();
    BoardSetupPass pass;
    const LevelBoardData& record = levelRecord();

    // First pass: every cell but the question marks.
    for (int r = 0; r <= lastRowInUse(); ++r)
        for (int c = 0; c < board::kCols; ++c) {
            // Cleared before the build test, so cells that stay empty also lose values from an
            // earlier board.
            grid.countdownValues[r][c] = 0;
            grid.shellStates[r][c] = 0;
            grid.anchorMarks[r][c] = 0;
            bool fromOwnValue = false;
            bool build = false;
            const BubbleType type = setupColour(level, r, c, &fromOwnValue, &build);
            // Cells without a bubble stop here. That includes question marks, which
            // buildQuestionMarks fills after this pass.
            if (!build) continue;
            BlackboardBlack* bubble = BlackboardBlack::initWithType(type);
            grid.cells[r][c] = bubble;
            const int l1 = record.layer1(r, c);
            const int l2 = record.layer2(r, c);
            const int l3 = record.layer3(r, c);
            if (bubble_kind::isRandomPlaceholder(l1) || l2 == 0) decorateSubType(bubble, r, c, l3);
            if (l2 == 0 && l1 == BUBBLE_STONE)
                DiaStarAtPos(bubble, {bubble->contentSize().width / 2, bubble->contentSize().height / 2});
            if (bubble_kind::isCannon(type) && l2 == 0) addCannonFront(bubble, r, c);
            // Only plain coloured bubbles with no layer 3 decoration qualify, because placing an
            // elf later overwrites the sub type.
            if (elfLevel(level) && bubble_kind::isColour(type) && fromOwnValue && !bubble_kind::isDecoratedSubType(l3)) {
                WhenPosAnd* cell = WhenPosAnd::create();
                cell->row = r;
                cell->col = c;
                pass.elfCandidates.emplace_back(cell);
            }
            if (bubble_kind::isChainPiece(l1) && l2 != 0) addChainPiece(bubble, l1);
            // Has to come before the shell and dice branches, which swap the picture and position
            // of this shadow.
            addShadow(bubble);
            if (bubble_kind::isCountdown(type)) addCountdown(bubble, r, c);
            if (bubble_kind::isShell(l3)) {
                bubble->setSubType(l3);
                bubble->setFrame("bubble_131_" + std::to_string(type) + ".png");
                // The same opacity that updateBubbleState fades to when a shell turns into a
                // ghost, so both routes look alike.
                if (l3 == BUBBLE_SUB_GHOST) bubble->setOpacity(140);
                // Copies the sub type into the grid; updateBubbleState keeps the two equal at each
                // flip.
                grid.shellStates[r][c] = l3;
                presence.shells = true;
                if (auto* shadow = bubble->shadow()) {
                    static_cast<qe::Sprite*>(shadow)->setFrame("bubble_black_2.png");
                    shadow->setPosition(36, 38);
                }
            }
            if (l3 == BUBBLE_SUB_DICE) {
                // The bubble's own picture is blanked because the dice skeleton is drawn in its
                // place. The type stays a normal type and is handed to showDiceAni below.
                bubble->setFrame("bubble_empty.png");
                bubble->setSubType(BUBBLE_SUB_DICE);
                if (auto* dice = qe::Skeleton::create("spine/dice/dice.skel", "spine/dice/dice.atlas", 1.f)) {
                    dice->setPosition(bubble->contentSize().width / 2, bubble->contentSize().height / 2);
                    bubble->addChild(dice, 98, board::kDiceTag);
                }
                if (auto* shadow = bubble->shadow()) {
                    static_cast<qe::Sprite*>(shadow)->setFrame("bubble_black3.png");
                    shadow->setPosition(28.5f, 29.5f);
                }
                presence.dice = true;
            }
            if (l3 == BUBBLE_SUB_SKY_LANTERN) addSkyLantern(bubble);
            if (type == BUBBLE_LEAF_HIDDEN) {
                if (auto* p = addParticle("motion/pt_add_hairstyle.plist", {bubble->contentSize().width / 2, 93.f}, 100, 1.f, bubble)) {
                    p->setTag(board::kLeafParticleTag);
                    // Built in advance but hidden; the tag lets later code find it on the bubble.
                    p->setVisible(false);
                }
            }
            // From here on the presence flags are raised, never lowered. updateBubbleState skips
            // the kinds whose flag is unset, so a new toggling kind needs its flag raised here
            // too.
            if (type == BUBBLE_LEAF_HIDDEN || l3 == BUBBLE_SUB_LEAF) presence.leaves = true;
            if (bubble_kind::isSpikes(type)) presence.spikes = true;
            if (bubble_kind::isMask(l3)) presence.masks = true;
            if (bubble_kind::isSmoke(type)) presence.smoke = true;
            if (type == BUBBLE_CLOUD) presence.clouds = true;
            if (bubble_kind::isCannon(type)) presence.cannons = true;
            if (bubble_kind::isChainPiece(l1)) presence.chains = true;
            if (bubble_kind::isCountdown(type)) presence.countdowns = true;
            placeCell(bubble, r, c);
            // Runs after placeCell, when the bubble is in the scene and knows its row and column.
            if (l3 == BUBBLE_SUB_DICE) showDiceAni(r, c, type);
        }

    buildQuestionMarks(level);
    for (int r = 0; r <= lastRowInUse(); ++r)
        for (int c = 0; c < board::kCols; ++c) {
            BlackboardBlack* b = grid.cells[r][c].get();
            if (b == nullptr) continue;
            // The large kind is tested first so that it gets the big cover: toggleSmoke looks for
            // 19 pieces under large smoke and 7 under the rest.
            if (bubble_kind::isLargeSmoke(b->getType())) TerremotoCoverNineteenBoard(b);
            else if (bubble_kind::isSmoke(b->getType())) createCoverSevenDebaixodaterra(b);
        }

    // Elves on the levels that hold elf markers.
    if (elfLevel(level) && !pass.elfCandidates.empty()) {
        // Candidates alone are not enough: elves appear only if layer 1 holds at least one elf
        // marker somewhere on the full grid.
        bool markers = false;
        for (int r = 0; r < board::kRows && !markers; ++r)
            for (int c = 0; c < board::kCols; ++c)
                if (levels::isElfMarker(record.layer1(r, c))) markers = true;
        if (markers) {
            // One elf per five rows plus one, at least 6, but no more than there are candidates. A
            // span of 40 gives 9, a span of 12 gives 3 and is raised to 6, and with 4 candidates
            // it ends at 4.
            int n = grid.rowSpan / 5 + 1;
            if (n < 6) n = 6;
            if (n > static_cast<int>(pass.elfCandidates.size())) n = static_cast<int>(pass.elfCandidates.size());
            for (int i = 0; i < n; ++i) {
                // A partial shuffle: each pick comes from the cells not used yet and is swapped to
                // position i, so no cell gets two elves.
                const int pick = i + board_random::below(static_cast<int>(pass.elfCandidates.size()) - i);
                std::swap(pass.elfCandidates[i], pass.elfCandidates[pick]);
                const WhenPosAnd& cell = *pass.elfCandidates[i];
                BlackboardBlack* b = grid.cells[cell.row][cell.col].get();
                auto* elf = qe::Skeleton::create("spine/elves/elves.skel", "spine/elves/elves.atlas", 1.f);
                // A skeleton that fails to load costs that one elf; the loop goes on and the
                // bubble keeps its sub type.
                if (b == nullptr || elf == nullptr) continue;
                // Draws each coordinate from 18 to 40, so the elves do not all sit at the same
                // spot on their bubbles.
                elf->setPosition(static_cast<float>(18 + board_random::below(23)), static_cast<float>(18 + board_random::below(23)));
                b->addChild(elf, 0, board::kElfTag);
                elf->setAnimation(0, "1_idle", false);
                moveElvesAni(elf, cell.row, cell.col);
                b->setSubType(BUBBLE_SUB_ELF);
            }
        }
    }

    // The top edge light.
    pools.topLight = qe::Sprite::createWithFrameName("game_top_light.png");
    addChild(pools.topLight.get(), 2);
    initTopForaAction(pools.topLight.get(), 0, 0);

    startIntro();
    // Longer than the entry move, which takes 0.08 s per row of the span: 12 rows slide for 0.96 s
    // while this delay is 1.4 s.
    g_blastEndDelay = static_cast<float>(grid.rowSpan) * 0.1f + 0.2f;
    // The first drop search, so that the first shot's starts from what it changed. Pass
    // flags are read only after a turn's drop, so setting them now changes nothing; a level
    // that starts with loose bubbles leaves them to a search of the whole board.
    markAnchoredBubbles();
    // Forgetting the anchors forces the next search to cover the whole board, so clearing the
    // loose list below loses nothing.
    if (!drop.loose.empty()) drop.anchorsKnown = false;
    drop.loose.clear();
}

void BankLayerWalnut::buildQuestionMarks(int) {
    const LevelBoardData& record = levelRecord();
    // Doubles as the bubble's question mark id and its row in questionColours, so it grows only
    // when a bubble is really made.
    int k = 0;
    for (int r = 0; r <= lastRowInUse(); ++r)
        for (int c = 0; c < board::kCols; ++c) {
            if (record.layer1(r, c) != BUBBLE_QUESTION) continue;
            if (k >= board::kQuestionMarks) {
                // The colour table has one row per question mark.
                qe::logf("board: question mark at (%d, %d) beyond the %d the table holds; left empty", r, c,
                         board::kQuestionMarks);
                continue;
            }
            VilaBoardTypeData(attempt.boardColours);
            // Room for six colours, the width of a questionColours row, so boardTypeCount must not
            // exceed 6.
            int order[6] = {};
            const int count = attempt.boardTypeCount;
            DeveArray(order, count, count + 1);
            // The entries of order count from 1, hence the minus 1. With four colours, columns 0
            // to 3 are filled and 4 and 5 hold 0; questionColourIndex wraps at the colour count
            // and so stays on filled columns.
            for (int i = 0; i < 6; ++i)
                attempt.questionColours[k][i] = i < count ? attempt.boardColours[order[i] - 1] : 0;
            BlackboardBlack* bubble = BlackboardBlack::initWithType(attempt.questionColours[k][attempt.questionColourIndex]);
            bubble->setQuestionMark(true);
            bubble->setQuestionMarkId(k);
            const qe::Vec2 mid{bubble->contentSize().width / 2, bubble->contentSize().height / 2};
            auto* mark = qe::Sprite::createWithFrameName("subQuestionMark.png");
            mark->setPosition(mid);
            bubble->addChild(mark, 1, board::kQuestionMarkTag);
            // Hidden until updateBubbleState plays it over the bubble to cover a change of colour.
            auto* marker = qe::Sprite::createWithFrameName("subQuestionMarkAni.png");
            marker->setPosition(mid);
            marker->setVisible(false);
            bubble->addChild(marker, 1, board::kQuestionMarkerTag);
            addShadow(bubble);
            grid.cells[r][c] = bubble;
            placeCell(bubble, r, c);
            presence.questionMarks = true;
            ++k;
        }
    attempt.questionCount = k;
}

void BankLayerWalnut::placeCell(BlackboardBlack* bubble, int row, int col) {
    // The row shift decides which diagonal cells are neighbours; sparklingQuandoBubble reads it
    // back from the bubble.
    bubble->setFlag(rowUnshifted(row));
    bubble->setRowCol({static_cast<float>(row), static_cast<float>(col)});
    addChild(bubble, 1);
    initBubbleSaida(bubble, row, col);
}

// Starts the bubble in its own column at a height counted down from 300 and moves it to its cell.
// The duration depends on the row span, not on the row, so all bubbles arrive together.
void BankLayerWalnut::initBubbleSaida(BlackboardBlack* bubble, int row, int col) {
    const qe::Vec2 centre = getPointByResponderAndAcertar(row, col);
    bubble->setPosition(centre.x, 300.f - board::kRowHeight * static_cast<float>(row));
    qe::Action* move = bubble->runAction(qe::act::moveTo(static_cast<float>(grid.rowSpan) * 0.08f, centre));
    move->setTag(board::kEntryMoveTag);
}

// Uses the same start height and duration as the bubbles, plus 27 units, so the light travels in
// step with the top row. Its x follows the parity of the rows.
void BankLayerWalnut::initTopForaAction(qe::Node* node, int row, int col) {
    if (node == nullptr) return;
    const float x = grid.rowParity ? 344.5f : 376.0f;
    node->setPosition(x, 300.f - board::kRowHeight * static_cast<float>(row) + 27.f);
    const qe::Vec2 to{x, getPointByResponderAndAcertar(row, col).y + 27.f};
    node->runAction(qe::act::moveTo(static_cast<float>(grid.rowSpan) * 0.08f, to))->setTag(board::kEntryMoveTag);
}

bool BankLayerWalnut::checkPassageiroBubble(const BlackboardBlack* bubble) {
    return bubble != nullptr && bubble_kind::isCannon(bubble->getType());
}

bool BankLayerWalnut::checkTimesCidade(const BlackboardBlack* bubble) {
    return bubble != nullptr && bubble_kind::isCountdown(bubble->getType());
}

// Must stay in step with getAdultoEncontradoAtlasName, since a skeleton and its atlas are loaded
// as a pair. Colour 3 with the old skin gives spine/bubble_ani/skeletonBubble_3.skel.
std::string BankLayerWalnut::SucessoSkeletonPesarJsonName(BubbleType colour, bool newSkin) {
    return std::string(newSkin ? "spine/bubble_ani_new/" : "spine/bubble_ani/") + "skeletonBubble_" +
           std::to_string(colour) + ".skel";
}

std::string BankLayerWalnut::getAdultoEncontradoAtlasName(BubbleType colour, bool newSkin) {
    return std::string(newSkin ? "spine/bubble_ani_new/" : "spine/bubble_ani/") + "skeletonBubble_" +
           std::to_string(colour) + ".atlas";
}

std::string BankLayerWalnut::MolhadoSkeletonLittleJsonEstacao() { return "spine/skeletonLittle.skel"; }

std::string BankLayerWalnut::DemonstracaoSkeletonExibicaoAtlasName() { return "spine/skeletonLittle.atlas"; }

std::string BankLayerWalnut::getSupermercadoPopJsonPassado() { return "spine/skeletonPop_4.skel"; }

std::string BankLayerWalnut::getUmidoEmdirecaoAtlasName() { return "spine/skeletonPop_4.atlas"; }
