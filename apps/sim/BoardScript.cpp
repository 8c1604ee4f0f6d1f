/*
 * Turns the words of a script line into a ScriptStep and later carries that step out on the board
 * of the running scene. Parsing resolves a name through kArms or kBoosters to a BoardAction kept
 * in the step's id, and running looks that id up in the same tables to find the member function to
 * call. Opening a level and adding shots need the step's number as well, so they are handled ahead
 * of the table lookup. The step holds no board pointer: the scene tree is searched each time a
 * step runs.
 */
#include "BoardScript.h"

#include <charconv>
#include <functional>

#include "Transcript.h"
#include "board/BankLayerWalnut.h"
#include "board/BoardPlayHost.h"
#include "core/UserData.h"
#include "engine/director/Director.h"
#include "engine/node/Scene.h"

namespace sim {
namespace {

// Travels through ScriptStep::id. A value must stay unique across both tables, because
// runBoardStep searches them by action alone and stops at the first match.
enum BoardAction {
    kOpenBoard,
    kArmRed, kArmGreen, kArmYellow, kArmBlue, kArmParrot, kArmColour, kArmDeleteFive, kArmSparkling,
    kArmFireball, kArmSight, kArmSwap,
    kAntiBadBoon, kAntiDeath, kAntiDark, kLightning, kAddShots,
};

// Ties the word in a script to its action and to the board method that performs it. Only methods
// without arguments fit.
struct Named {
    const char* name;
    BoardAction action;
    void (BankLayerWalnut::*call)();
};

// The entry points the booster bar's buttons reach.
constexpr Named kArms[] = {
    {"red", kArmRed, &BankLayerWalnut::EstacaodeonibusBtnRedLantern},
    {"green", kArmGreen, &BankLayerWalnut::onBtnPontodeonibusLantern},
    {"yellow", kArmYellow, &BankLayerWalnut::onBtnYellowGalo},
    {"blue", kArmBlue, &BankLayerWalnut::onQuiloBlueLantern},
    {"parrot", kArmParrot, &BankLayerWalnut::onBtnParrot},
    {"colour", kArmColour, &BankLayerWalnut::onDarColorBubble},
    {"delete-five", kArmDeleteFive, &BankLayerWalnut::onMelhorDelectMaisBubble},
    {"sparkling", kArmSparkling, &BankLayerWalnut::PiorMenosSparklingBlastBubble},
    {"fireball", kArmFireball, &BankLayerWalnut::onBtnFireballMais},
    {"sight", kArmSight, &BankLayerWalnut::onBtnSuperFabrica},
    {"swap", kArmSwap, &BankLayerWalnut::AmbientedetrabalhoBtnSuperSwap},
};

// add-shots is missing here because its method takes a number; parseBoardLine and runBoardStep
// treat it apart.
constexpr Named kBoosters[] = {
    {"anti-badboon", kAntiBadBoon, &BankLayerWalnut::onBtnBadBoon},
    {"anti-death", kAntiDeath, &BankLayerWalnut::onBtnDeath},
    {"anti-dark", kAntiDark, &BankLayerWalnut::ParqueBtnDarkPowers},
    {"lightning", kLightning, &BankLayerWalnut::showLightningCenoura},
};

// The whole string must be a number: for "12x" the parse stops at the x, so p is short of the end
// and the result is false, though out already holds 12.
bool integer(const std::string& s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && ec == std::errc() && p == s.data() + s.size();
}

std::string names(const Named* table, std::size_t n) {
    std::string out;
    for (std::size_t i = 0; i < n; ++i) out += std::string(i ? ", " : "") + table[i].name;
    return out;
}

// Depth first, testing the node before its children. The null test covers a director without a
// running scene.
BankLayerWalnut* findBoard(qe::Node* node) {
    if (node == nullptr) return nullptr;
    if (auto* board = dynamic_cast<BankLayerWalnut*>(node)) return board;
    for (qe::Node* child : node->children())
        if (BankLayerWalnut* board = findBoard(child)) return board;
    return nullptr;
}

}  // namespace

// Needs at least one word: w[0] is read unchecked, and size() - 1 would wrap on an empty list.
std::optional<ScriptStep> parseBoardLine(const std::vector<std::string>& w, std::string& why) {
    why.clear();
    ScriptStep step;
    step.kind = ScriptStep::Kind::Board;
    const std::size_t args = w.size() - 1;
    if (w[0] == "board") {
        // The count is tested first, so w[1] is read only when it exists.
        if (args != 1 || !integer(w[1], step.value) || step.value < 0 || step.value > 839) {
            why = "'board' takes one level 0 to 839";
            return std::nullopt;
        }
        step.id = kOpenBoard;
        return step;
    }
    if (w[0] == "arm") {
        for (const Named& a : kArms)
            if (args == 1 && w[1] == a.name) {
                step.id = a.action;
                return step;
            }
        why = "'arm' takes one of " + names(kArms, std::size(kArms));
        return std::nullopt;
    }
    if (w[0] == "booster") {
        for (const Named& b : kBoosters)
            if (args == 1 && w[1] == b.name) {
                step.id = b.action;
                return step;
            }
        // The code is not range-checked here; any integer that fits an int is passed on.
        if (args == 2 && w[1] == "add-shots" && integer(w[2], step.value)) {
            step.id = kAddShots;
            return step;
        }
        why = "'booster' takes one of " + names(kBoosters, std::size(kBoosters)) + ", or add-shots CODE";
        return std::nullopt;
    }
    // why is still empty here, which tells the caller to try other kinds of line.
    return std::nullopt;
}

void runBoardStep(const ScriptStep& step, Transcript& transcript) {
    auto& director = qe::Director::instance();
    if (step.id == kOpenBoard) {
        // BoardPlayHost::create() takes no level, so the number is left in UserData before the
        // host is made.
        UserData::getInstance()->setLevelPronunciar(step.value);
        qe::Scene* scene = qe::Scene::create();
        scene->setName("Board");
        scene->addChild(BoardPlayHost::create());
        director.replaceScene(scene);
        return;
    }
    BankLayerWalnut* board = findBoard(director.runningScene());
    if (board == nullptr) {
        transcript.event("board none");
        return;
    }
    if (step.id == kAddShots) {
        board->onBtnAddPalacio(step.value);
        return;
    }
    if (step.id == kAntiBadBoon || step.id == kAntiDeath || step.id == kAntiDark) {
        // The remover's targets, counted before it turns them to glass.
        int targets = 0;
        for (int r = 0; r < board::kRows; ++r)
            for (int c = 0; c < board::kCols; ++c)
                if (const BlackboardBlack* b = board->bubbleAt(r, c)) {
                    const BubbleType t = b->getType();
                    // Each comparison adds 0 or 1. The dark remover counts countdown bubbles along
                    // with dark ones.
                    targets += step.id == kAntiBadBoon ? b->getSubType() == BUBBLE_SUB_BADBOON
                               : step.id == kAntiDeath ? t == BUBBLE_DEATH
                                                       : t == BUBBLE_DARK || bubble_kind::isCountdown(t);
                }
        // A remover already used reports 0 whatever is on the board.
        const bool used = step.id == kAntiBadBoon ? board->tools.badBoonUsed
                          : step.id == kAntiDeath ? board->tools.deathRemoverUsed
                                                  : board->tools.darkRemoverUsed;
        // Written before the method runs. There is no return here, as the table lookup below makes
        // the actual call.
        transcript.event("booster glass=" + std::to_string(used ? 0 : targets));
    }
    // The arrays differ in length, so the casts give the list one element type; the size lost that
    // way is recovered by comparing the pointer.
    for (const Named* table : {static_cast<const Named*>(kArms), static_cast<const Named*>(kBoosters)}) {
        const std::size_t n = table == kArms ? std::size(kArms) : std::size(kBoosters);
        for (std::size_t i = 0; i < n; ++i)
            if (table[i].action == step.id) {
                (board->*table[i].call)();
                return;
            }
    }
}

}  // namespace sim
