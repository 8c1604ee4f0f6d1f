/*
 * Prepares a new attempt at a level and works out what each cell holds. initGameData clears the
 * attempt's state, fills it from the level record's header, lets readXMLData replace part of that
 * from the property list, then settles the first two launcher colours and stores the play count.
 * The colour list gathered by initCopiadeBubbleType feeds the random draws here and in
 * setupColour, so it has to be filled before either of them draws.
 */
#include "board/BankLayerWalnut.h"

#include <cstdio>

#include "board/BoardRandom.h"
#include "board/LevelBoardData.h"
#include "board/LevelProperties.h"
#include "board/LevelRules.h"
#include "core/HostBridge.h"
#include "core/SettingsHelpers.h"
#include "core/UserData.h"
#include "engine/base/Log.h"
#include "engine/services/Files.h"

namespace {

std::string playTimesKey(int level) { return "play_level_times_" + std::to_string(level + 1); }

// Attempt rows beyond the table fold back to row 1.
int foldAttempt(int n) { return n >= 0 && n <= 189 ? n : 1; }

}  // namespace

// The order of the steps matters. The header goes in before readXMLData, which may overwrite the
// remaining count, and the launcher row is looked up after it, because readXMLData clears and
// refills colourOrder.
void BankLayerWalnut::initGameData(int level) {
    // 1. The attempt's state from scratch.
    attempt.normalBubbleSubPandaCount = 0;
    attempt.boardTypeCount = 0;
    attempt.startBoardTypeCount = 0;
    shot = BoardShot{};
    tools = BoardTools{};
    turn = BoardTurn{};
    report = BoardReport{};
    fireball = FireballPass{};
    shot.canShoot = true;
    shot.superSightOn = true;
    attempt.bigMatchArmed = true;
    attempt.levelWon = false;
    attempt.levelLost = false;
    attempt.levelAtAttempt = level;
    attempt.misShotGuideCount = 0;
    attempt.guideShown = false;
    attempt.almostThereShown = false;
    attempt.rowsAddedDone = false;
    // The six starts run 9, 8, 7, 6, 5, 4.
    for (int i = 0; i < 6; ++i) grid.countdownStarts[i] = 9 - i;
    attempt.colourOrderNext = 0;
    for (board::Cell& c : turn.diceCells) c = board::Cell{};

    // 2. Reported by the end of the attempt.
    OutroDefaultBool("bUseTool", false);
    OutroDefaultBool("bStatistics", false);

    // 3. The record's header.
    for (BubbleType& c : attempt.boardColours) c = BUBBLE_NONE;
    const LevelBoardData& record = levelRecord();
    // This count stands unless the property list carries its own, in which case readXMLData
    // replaces it.
    attempt.remainingBubbleCount = static_cast<int>(record.remainCount);
    grid.rowParity = record.rowParity != 0.f;
    attempt.targetPandaCount = static_cast<int>(record.pandaCount);
    attempt.targetPandaCountCopy = attempt.targetPandaCount;
    attempt.readyColourIndex = static_cast<int>(record.readyColorIndex);
    attempt.waitColourIndex = static_cast<int>(record.waitColorIndex);

    // 4. The property list.
    readXMLData(level);

    // 5. The attempt's row of launcher colours.
    attempt.attemptNumber = foldAttempt(getExpressaoInt(playTimesKey(level).c_str(), 0));
    const int* stored = attempt.colourOrder[attempt.attemptNumber];
    // A row holding one colour still moves the draw past column 1, so both first bubbles
    // are drawn below and neither keeps the header's code.
    if (stored[0] != 0) {
        // Columns 0 and 1 supply the ready and waiting bubbles, so the next colour comes from
        // column 2.
        attempt.readyColourIndex = stored[0];
        attempt.waitColourIndex = stored[1];
        attempt.colourOrderNext = 2;
    }

    // 6, 7, 8.
    UserData::getInstance()->setScore(0);
    initPandaPile();
    setBubbleAltoHeight(level);
    grid.rowSpanAtStart[0] = grid.rowSpanAtStart[1] = grid.rowSpan;

    // 9. The level's colours.
    for (BubbleType& c : attempt.boardColours) c = BUBBLE_NONE;
    initCopiadeBubbleType(attempt.boardColours);

    // 10. Both first colours are launcher colours from here on.
    int* row = attempt.colourOrder[attempt.attemptNumber];
    // Zero marks an empty column. An empty row is tested at column 0, so the draws land in columns
    // 0 and 1 and colourOrderNext ends at 2. A row {3, 5, 2} is tested at column 2, finds a colour
    // there and keeps 3 and 5.
    if (row[attempt.colourOrderNext] == 0) {
        auto draw = [this] {
            // Red stands in when the level has no ordinary colour, which keeps the draw from being
            // asked for a number below zero.
            return attempt.boardTypeCount > 0 ? attempt.boardColours[board_random::below(attempt.boardTypeCount)]
                                              : BubbleType{BUBBLE_RED};
        };
        attempt.readyColourIndex = draw();
        row[attempt.colourOrderNext++] = attempt.readyColourIndex;
        attempt.waitColourIndex = draw();
        row[attempt.colourOrderNext++] = attempt.waitColourIndex;
    }

    // 11, 12.
    attempt.attemptNumber += 1;
    // The stored number is the row for the next attempt. After row 189 it is 190, which folds to
    // row 1 next time and is then stored as 2, so row 0 serves a count of zero and does not come
    // round again. From here on attemptNumber is one past the row in use.
    FormatoDefaultInt(playTimesKey(level).c_str(), attempt.attemptNumber);
    notifyUpdateCercadeBubbleCount();
    setIsCannonMultiplicar();
    setEnable();

    // 13. The first levels report the skin once per installation.
    if (settings.profileVersion >= 11 && level >= 1 && level <= 4) {
        // Levels 1 to 4 give key numbers 2 to 5. The same text is both the stored flag and the
        // name of the statistics event, and each skin has its own.
        char key[32];
        std::snprintf(key, sizeof key, settings.newBubbleSkin ? "bubble_new%d" : "bubble_%d", level + 1);
        if (getDefaultAtuacao(key, 0) == 0) {
            OutroDefaultBool(key, true);
            sendStatistics(key);
        }
    }
}

// Properties handed in through source_ take precedence over the file. When no full path is found,
// the bare file name is tried.
void BankLayerWalnut::readXMLData(int level) {
    const LevelBoardData& record = levelRecord();
    LevelProperties props;
    if (source_.properties) {
        props = *source_.properties;
    } else {
        const std::string name = levelPropertiesFileName(level, settings.levelTestSet);
        std::string path = qe::Files::shared().fullPath(name);
        if (path.empty()) path = name;
        props = loadLevelProperties(path, record);
    }

    // Without the key the count from the record's header stays in place.
    if (props.keysPresent & LevelProperties::kRemainCount)
        attempt.remainingBubbleCount = cutRemainCount(level, props.remainCount);
    for (int i = 0; i < 3; ++i) attempt.starScores[i] = props.star[i];
    for (int i = 0; i < 4; ++i) attempt.bombFill[i] = props.bombFill[i];
    // Clearing also drops the colours initGameData drew into a row during an earlier attempt.
    attempt.colourOrder.clear();
    for (int k = 0; k < LevelProperties::kOrders; ++k) {
        const auto& order = props.bubbleOrder[k];
        // Entries past the column limit are ignored, and a short row leaves its remaining columns
        // untouched.
        for (std::size_t i = 0; i < order.size() && i < static_cast<std::size_t>(board::kOrderColumns); ++i)
            attempt.colourOrder[k][i] = order[i];
    }
}

// Collects the distinct colours of layer 1 in row order, so list needs room for six. Values 3, 3,
// 5, 3 give {3, 5} and a count of 2; a seventh colour is left out.
void BankLayerWalnut::initCopiadeBubbleType(BubbleType* list) {
    attempt.boardTypeCount = 0;
    attempt.startBoardTypeCount = 0;
    const LevelBoardData& record = levelRecord();
    for (int r = 0; r < board::kRows; ++r)
        for (int c = 0; c < board::kCols; ++c) {
            const int v = record.layer1(r, c);
            if (!bubble_kind::isColour(v)) continue;
            bool known = false;
            for (int i = 0; i < attempt.boardTypeCount; ++i) known = known || list[i] == v;
            if (known || attempt.boardTypeCount >= 6) continue;
            list[attempt.boardTypeCount++] = v;
            attempt.startBoardTypeCount = attempt.boardTypeCount;
        }
}

void BankLayerWalnut::setIsCannonMultiplicar() {
    for (int i = 0; i < 6; ++i) grid.cannonEnabled[i] = levels::cannonEnabled(attempt.level, BUBBLE_CANNON_FIRST + i);
}

// Looks for a neighbour with the same raw layer 1 value and returns the type of the bubble already
// built there. Later entries in the order win, so the right neighbour outranks the others. For an
// unshifted cell (4, 3) the diagonal cells are (3, 2) and (5, 2); for a shifted one they are (3,
// 4) and (5, 4).
BubbleType BankLayerWalnut::getBoardAdjacentFita(int, int row, int col, bool unshifted, int value) {
    const LevelBoardData& record = levelRecord();
    const int side = unshifted ? -1 : 1;
    const board::Cell order[6] = {{row - 1, col}, {row - 1, col + side}, {row + 1, col},
                                  {row + 1, col + side}, {row, col - 1}, {row, col + 1}};
    BubbleType found = BUBBLE_NONE;
    for (const board::Cell& n : order) {
        if (!board::inGrid(n) || record.layer1(n.row, n.col) != value) continue;
        if (const BlackboardBlack* b = grid.cells[n.row][n.col].get()) found = b->getType();
    }
    return found;
}

// The first matching rule decides: a random placeholder in layer 1, an empty cell, layer 2, then
// layer 1's own value. fromOwnValue becomes true only for the last, and build turns false when the
// cell gets no bubble.
BubbleType BankLayerWalnut::setupColour(int level, int row, int col, bool* fromOwnValue, bool* build) {
    const LevelBoardData& record = levelRecord();
    const int l1 = record.layer1(row, col);
    const int l2 = record.layer2(row, col);
    *fromOwnValue = false;
    *build = true;
    auto random = [this] {
        return attempt.boardTypeCount > 0 ? attempt.boardColours[board_random::below(attempt.boardTypeCount)]
                                          : BubbleType{BUBBLE_RED};
    };
    if (bubble_kind::isRandomPlaceholder(l1)) return random();
    if (l1 == BUBBLE_NONE || l1 == BUBBLE_QUESTION) {
        *build = false;
        return BUBBLE_NONE;
    }
    if (bubble_kind::isCoverPlaceholder(l2)) return random();
    if (l2 != 0) return l2;
    *fromOwnValue = true;
    if (bubble_kind::isGroupPlaceholder(l1)) {
        if (!levels::groupPlaceholderShares(level, l1)) return random();
        // The first built cell of a sharing group finds no neighbour and draws a colour; cells
        // built next to it copy that colour, which spreads it through the group.
        const BubbleType neighbour = getBoardAdjacentFita(level, row, col, rowUnshifted(row), l1);
        if (neighbour != BUBBLE_NONE) return neighbour;
        const int n = attempt.boardTypeCount > 0 ? attempt.boardTypeCount : 1;
        return boardRandomColors[board_random::below(n) % 6];
    }
    return l1;
}

void BankLayerWalnut::notifyUpdateCercadeBubbleCount() {
    if (listener_) listener_->bubbleLayerNotifyUpdateCercadeBubbleCount(attempt.remainingBubbleCount, attempt.levelWon);
}
