#pragma once

#include "board/BlackboardBlack.h"
#include "board/BoardConstants.h"
#include "board/BoardMedia.h"
#include "board/BubbleType.h"
#include "board/ColourOrders.h"
#include "engine/action/Animation.h"
#include "engine/base/Object.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/Skeleton.h"
#include "engine/node/Sprite.h"
#include "engine/services/Value.h"
#include "engine/ui/AtlasLabel.h"

#include <cstdint>
#include <string>
#include <vector>

// The board's state in fixed arrays and plain fields, grouped by concern. Everything is zero
// when the board is created unless its initialisation says otherwise.

// The grid and what hangs on its cells.
struct BoardGrid {
    qe::Ref<BlackboardBlack> cells[board::kRows][board::kCols];
    bool rowParity = false;
    int rowSpan = 0;
    float boardOffsetY = 0.f;
    int rowSpanAtStart[2] = {0, 0};
    int lowestLevelRow = 0;
    int countdownValues[board::kRows][board::kCols] = {};
    int countdownStarts[6] = {};
    int shellStates[board::kRows][board::kCols] = {};
    int anchorMarks[board::kRows][board::kCols] = {};
    std::vector<board::Cell> sameMarks;  // cells the same-colour search marked, until a match takes them
    qe::Ref<qe::Sprite> pandaIcons[board::kRows][board::kCols];
    qe::Ref<qe::Skeleton> littlePandas[board::kRows][board::kCols];
    qe::Ref<BlackboardBlack> pandaFigures[board::kRows][board::kCols];
    board::Cell leafOwners[board::kRows][board::kCols];
    int leafSides[board::kRows][board::kCols] = {};    // grown leaves on a bubble: 0, 1 or 2
    int plantStates[board::kRows][board::kCols] = {};  // leaf plants: 0..3
    bool plantOpen[board::kRows][board::kCols] = {};
    bool plantReset[board::kRows][board::kCols] = {};
    qe::Ref<qe::Node> cannonFronts[board::kRows][board::kCols];
    bool cannonEnabled[6] = {};
};

// The drop search's record between searches. After a search every bubble's pass flag tells
// whether it hangs from an anchor; the next search starts only from what changed since: the
// cells next to those that lost their bubble, the cells that got one, and the clouds and sky
// lanterns it saw (the flags of everything else still hold).
struct BoardDrop {
    bool anchorsKnown = false;        // a search ran and nothing since escaped the record
    std::vector<board::Cell> vacated;  // cells that lost their bubble since the last search
    std::vector<board::Cell> filled;   // cells that got a bubble since
    std::vector<board::Cell> anchors;  // the clouds and sky lanterns of the last search
    std::vector<board::Cell> loose;    // cells whose bubbles the next fall takes, if still unpassed
    std::vector<board::Cell> moved;    // cells whose bubble a landing's ripple marked since
    // The search from the changes works on rows of bits, a bit a column: the occupied cells,
    // and, valid under the current stamp only (so nothing needs clearing), the cells this
    // drop's finished searches reached and the running search's reached cells and those whose
    // neighbours it has looked at.
    std::uint32_t dropStamp = 0;
    std::uint32_t searchStamp = 0;
    // The occupied cells, kept by putInCell and clearCell and read again from the grid by the
    // whole-board search.
    std::uint16_t occupied[board::kRows] = {};
    std::uint32_t dropRowStamps[board::kRows] = {};
    std::uint16_t dropReached[board::kRows] = {};
    std::uint32_t searchRowStamps[board::kRows] = {};
    std::uint16_t searchReached[board::kRows] = {};
    std::uint16_t searchExpanded[board::kRows] = {};
    // While it runs: the clouds and sky lanterns, and the cells that got their bubble since
    // the last search.
    std::uint16_t cloudColumns[board::kRows] = {};
    std::uint16_t lanternColumns[board::kRows] = {};
    std::uint16_t filledColumns[board::kRows] = {};
    std::vector<int> searchRows;  // the rows the running search reached, in the order it did
    std::vector<int> pendingRows;
    std::vector<board::Cell> seeds;
};

// Which specials the set-up found on the level.
struct BoardPresence {
    bool countdowns = false;
    bool countdownNearBottom[6] = {};
    bool shells = false;
    bool dice = false;
    bool skyLanterns = false;
    bool leaves = false;
    bool spikes = false;
    bool masks = false;
    bool questionMarks = false;
    bool smoke = false;
    bool clouds = false;
    bool cannons = false;
    bool chains = false;
};

// One attempt at one level.
struct BoardAttempt {
    int level = 0;
    int levelAtAttempt = 0;
    int attemptNumber = 0;
    board::ColourOrders colourOrder;
    int colourOrderNext = 0;
    int remainingBubbleCount = 0;
    int targetPandaCount = 0;
    int targetPandaCountCopy = 0;
    int normalBubbleSubPandaCount = 0;
    float bombFill[4] = {};  // red, blue, green, yellow
    int starScores[3] = {};
    BubbleType boardColours[6] = {};
    int boardTypeCount = 0;
    int startBoardTypeCount = 0;
    int readyColourIndex = 0;
    int waitColourIndex = 0;
    bool levelWon = false;
    bool levelLost = false;
    int pandaPileOrder[board::kPileSlots] = {};
    int pandaPileNext = 0;
    bool guideShown = false;
    bool almostThereShown = false;
    int misShotGuideCount = 0;
    bool bigMatchArmed = false;
    bool rowsAddedDone = false;
    int questionColours[board::kQuestionMarks][6] = {};
    int questionColourIndex = 0;
    int questionCount = 0;
};

// Settings read when the board is created.
struct BoardSettings {
    bool levelTestSet = false;
    int profileVersion = 1;
    bool newBubbleSkin = false;
    bool newBubbleBlast = false;
    bool bubbleBlastTimeTest = false;
    float visibleWidth = 720.f;
    float visibleHeight = 1280.f;
};

// The launcher queue, the aim and the flying shot.
struct BoardShot {
    qe::Ref<BlackboardBlack> readyBubble;
    qe::Ref<BlackboardBlack> waitBubbles[2];
    BubbleType waitTypes[2] = {};
    BubbleType savedReadyType = 0;
    qe::Ref<BlackboardBlack> lanternBubble;
    qe::Ref<qe::Node> lanternMarks[4];  // taken off the ready bubble while a swap moves it
    qe::Ref<BlackboardBlack> leftSideBubble;
    qe::Ref<BlackboardBlack> rightSideBubble;
    qe::Vec2 realCenter;
    qe::Vec2 realLeft;
    qe::Vec2 realRight;
    bool canShoot = false;
    bool shotFlying = false;
    bool leftSideFlying = false;
    bool rightSideFlying = false;
    bool introRunning = false;
    bool introSkipped = false;
    bool readyMoving = false;
    bool superSwapOn = false;
    bool superSightOn = false;
    bool colourGuideActive = false;
    int aimColour = 2;
    bool tipsFourShown = false;
    qe::Vec2 predictedLandingCentre;
    bool predictedLandingFlag = false;
    board::Cell predictedLanding;
    board::Cell landingNeighbours[6];
    qe::Vec2 bouncePoint1;
    qe::Vec2 bouncePoint2;
    bool fireballBounceShown = false;
    board::Cell deleteFiveTarget;
    board::Cell sparklingTarget;
    bool toolUsedThisShot = false;
    int lastLandingRow = 0;
    int lastLandingCol = 0;
    bool lastLandingFlag = false;
    bool landedOnShell = false;
    int landedOnShellType = 0;
    int turnMaxRow = 0;
};

// The fireball's pass through the cluster, from its release to its end.
struct FireballPass {
    bool flying = false;
    float endDelay = 0.f;
    bool hit = false;
    bool done = false;
    bool pathClear = false;
    board::Cell lastHit;
    bool lastHitFlag = false;
    bool giftOpened = false;
    int pandasFreed = 0;
    int bounces = 0;
};

// Boosters and lanterns loaded on the launcher (applied by the booster buttons).
struct BoardTools {
    bool readyLanterns[4] = {};  // red, green, yellow, blue
    int readyLanternCount = 0;
    bool colourToolArmed = false;
    bool deleteFiveArmed = false;
    bool sparklingArmed = false;
    bool fireballArmed = false;
    bool parrotArmed = false;
    bool parrotArming = false;  // the parrot is loading its four lanterns
    bool toolLocked = false;
    bool shotsBeingAdded = false;  // an extra-shots credit is under way
    bool badBoonUsed = false;
    bool deathRemoverUsed = false;
    bool darkRemoverUsed = false;
};

// The resolution of the current turn and the counters across turns.
struct BoardTurn {
    bool chainStarted = false;
    bool turnPending = false;
    float turnTimer = 0.f;
    int feverCombo = 0;
    int comboCount = 0;
    bool cannonsPresent = false;
    bool dropRequested = false;
    bool dropDoneThisTurn = false;
    int elfCount = 0;
    bool addMovesPending = false;
    float specialsDelay = 0.f;
    float greenBaseDelay = 0.f;
    bool diceRolledThisTurn = false;
    bool lanternSetOffThisTurn = false;
    bool giftBagInReach = false;
    bool lanternShotResolved = false;
    int lanternFiredCount = 0;
    bool fireLanternNoticeSent = false;  // the fire lantern's bar notice of level index 4, once per attempt
    bool deathSetOff = false;
    bool darkSetOff = false;
    bool burstThisTurn = false;
    int turnPandasFreed = 0;
    int turnPopScore = 0;
    int turnDropScore = 0;
    bool rockBrokenThisTurn = false;
    bool reactionFlags[4] = {};
    board::Cell diceCells[7];
    bool plainShotResolved = false;
    bool countdownBurstThisTurn = false;
    bool lanternChargeSeen[4] = {};  // red, green, blue, yellow
    int consecutiveDrops = 0;
    bool feverShown = false;
    bool remainingPopIsAdd = false;
    int popSoundTicks = 0;
    bool skyLanternPopped = false;
    bool allNeighboursRock = false;
    bool togglesDoneThisShot = false;
    board::Cell leafCell;  // the leaf plant met by the running blast; (-1, -1) when none
    // Each started chain is one turn; a turn is decided once (see the stalled-turn check).
    int serial = 0;
    int decidedSerial = -1;
    // Countdowns and the reactions of death, dark and dice bubbles.
    int countdownStepSerial = -1;  // the turn whose countdown step has run
    BubbleType diceShotColour = 0;
    int diceCoin = 0;
    bool darkDrainDone = false;
    float stallBase = 0.f;
    // Area blasts and blast reactions.
    float blastSpecialEnd = 0.f;  // latest end of the specials a blast set off
    bool lanternChained = false;  // the blast set off an on-board lantern
    float sunEffectEnd = 0.f;
    bool sunChainFired = false;
    bool redGreenBlastRunning = false;
    bool sunFireRunning = false;
    bool toolSequenceRunning = false;
    bool chainedLanternFired = false;
    // Lantern merges.
    bool lastVineColumn = false;  // the third vine column of the green-and-yellow merge runs
    bool waterChainFired = false;
    float waterEffectEnd = 0.f;
};

// What the current turn did, for the per-turn report (see ShotReport.h).
struct BoardReport {
    int turns = 0;       // turns started: shots and lightning
    int shotsSpent = 0;  // shots the launcher used up (a tool's shot spends none)
    std::string kind;
    int removed = 0;     // bubbles that left the board other than by falling
    int dropped = 0;
    int pandasAtStart = 0;
    long long score = 0;  // points credited in the attempt
};

// Nodes made once per board and reused.
struct BoardPools {
    qe::Ref<qe::ui::AtlasLabel> scoreLabels[board::kScoreLabels];
    int scorePending[board::kScoreLabels] = {};  // points a running label has still to credit
    int scoreLabelNext = 0;
    qe::Ref<qe::Sprite> effectSprites[board::kEffectSprites];
    int effectSpriteNext = 0;
    qe::Ref<qe::Sprite> mergeRunner;
    qe::Ref<qe::Sprite> deleteFiveMarks[12];
    qe::Ref<qe::Sprite> deleteFiveOverlays[12];
    qe::Ref<qe::Sprite> deleteFiveOverlay;
    qe::Ref<qe::Sprite> sparklingMarks[7];
    qe::Ref<qe::Sprite> sparklingOverlays[7];
    qe::Ref<qe::Sprite> sparklingOverlay;
    qe::Ref<qe::Sprite> fireballBounceMarker;
    qe::Ref<qe::Sprite> trailHolder;
    qe::Ref<qe::Sprite> trailImage;
    qe::Ref<qe::ParticleSystem> trailParticle;
    qe::Ref<BoardLayout> landingMarker;
    qe::Ref<qe::Skeleton> winLight;
    qe::Ref<qe::Sprite> topLight;
    qe::Ref<qe::Sprite> aimDots[3][board::kAimDots];
    qe::Vec2 aimDotPositions[3][board::kAimDots];
    // Each line's dots from this one on have been neither shown nor animated since the line
    // was last hidden with its animations stopped.
    int aimDotsUsed[3] = {};
    // The frame every dot shows (null: not known).
    qe::SpriteFrame* aimDotsLook = nullptr;
    qe::Ref<BoardLayout> feverLayout;
    qe::Ref<qe::Node> introHolder;
    qe::Ref<qe::Node> turnHolder;
    // Looping death bursts, ended by the board.
    qe::Ref<qe::ParticleSystem> deathBursts[10];
    int deathBurstCount = 0;
    // Colour-tool particles around the launcher: the looping pair, the pair of the last
    // arming, and the node that runs the arming bursts.
    qe::Ref<qe::ParticleSystem> colourToolLoops[2];
    qe::Ref<qe::ParticleSystem> colourToolLast[2];
    qe::Ref<qe::Node> colourToolTimer;
    // Boosters: the fireball's two particles, the sparkling-blast and lightning layouts, the
    // four-lantern ribbon and the drop-bonus layout, each made on first use.
    qe::Ref<qe::ParticleSystem> fireballParticles[2];
    qe::Ref<BoardLayout> sparklingEffect;
    qe::Ref<BoardLayout> lightningLayout;
    qe::Ref<BoardLayout> dropBonus;
    qe::Ref<qe::Skeleton> ribbon;
};

// Area blasts and blast reactions: what a landing touched, as indices of BoardTurn::reactionFlags.
namespace board {
enum ReactionFlag { kSpikesHit = 0, kSpikeRockHit = 1, kSmokeHit = 2, kCloudHit = 3 };
}  // namespace board

// Cannons and leaf plants: the turn state of the board objects.
struct BoardObjects {
    bool cannonPhase = false;  // slow cannons fire when set, warn when clear
    bool anchoredCannonSeen = false;
    std::vector<board::Cell> cannonClaims;  // cells the step's searches claimed
    // The cannon and leaf steps run once per shot (cleared when a shot is fired).
    bool cannonStepDone = false;
    bool leafStepDone = false;
    // Elves: the pool of flying figures, and the cells of the running flight.
    qe::Ref<qe::Skeleton> elfSkeletons[20];
    bool elvesPending = false;
    board::Cell elfTargets[20];
};
