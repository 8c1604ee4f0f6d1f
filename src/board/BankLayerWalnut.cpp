/*
 * Brings a board from an empty layer to a playable level and picks the record that level is read
 * from. Both create overloads end in init with a source, which reads the saved settings and the
 * profile's level, scans the level record, hooks up touch and then builds the grid and the
 * launcher queue. The order matters, because levelRecord depends on the source, the level and the
 * test flag that init stores first. The remaining methods switch the board's touch listener on and
 * off.
 */
#include "board/BankLayerWalnut.h"
#include "core/ProcessState.h"
#include "engine/media/Skeleton.h"

#include "board/LevelBoardData.h"
#include "core/SettingsHelpers.h"
#include "core/UserData.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/node/SpriteFrameCache.h"
#include "engine/services/NotificationCenter.h"

namespace {
// Every frame the board names is on this sheet.
constexpr const char* kBoardSheet = "board_bubbles.plist";
}  // namespace

float g_blastEndDelay = 0.f;
int g_sameBubbleCount = 0;

namespace {
// The comma expression runs the registration during static initialisation and leaves true as the
// value, so the constant exists only for that side effect.
const bool registered = (registerProcessReset([] {
                             g_blastEndDelay = 0.f;
                             g_sameBubbleCount = 0;
                         }),
                         true);
}

BankLayerWalnut* BankLayerWalnut::create() { return qe::create<BankLayerWalnut>(); }

BankLayerWalnut* BankLayerWalnut::create(const LevelSource& source) { return qe::create<BankLayerWalnut>(source); }

// The notification center must not keep this board as an observer once it is destroyed.
BankLayerWalnut::~BankLayerWalnut() { qe::NotificationCenter::shared().removeAllObservers(this); }

bool BankLayerWalnut::init() { return init(LevelSource{}); }

bool BankLayerWalnut::init(const LevelSource& source) {
    if (!qe::Layer::init()) return false;
    source_ = source;
    listener_ = nullptr;
    qe::SpriteFrameCache::instance().addSheet(kBoardSheet);
    const qe::Size visible = qe::Director::instance().visibleSize();
    settings.visibleWidth = visible.width;
    settings.visibleHeight = visible.height;

    // The panel, made before the board, has read the streak already.
    if (getExpressaoInt("ConsecutiveVictories", 0) >= 5) FormatoDefaultInt("ConsecutiveVictories", 0);
    settings.newBubbleBlast = getDefaultAtuacao("bNewBubbleBlast", 0) != 0;
    settings.bubbleBlastTimeTest = getDefaultAtuacao("bBubbleBlastTimeTest", 0) != 0;
    settings.levelTestSet = getDefaultAtuacao("bLevelTest", 0) != 0;

    const int level = UserData::getInstance()->getBrotoId();
    attempt.level = level;
    attempt.levelAtAttempt = level;
    // The test set applies to level 1 only. This has to come before the first levelRecord call,
    // which picks the index by this flag.
    if (level != 1) settings.levelTestSet = false;

    const LevelBoardData& record = levelRecord();
    // Rows count downwards, so the largest row with a non-zero layer 1 value wins: values in rows
    // 0, 4 and 9 raise lowestLevelRow to 9. It is only ever raised here, never lowered.
    for (int r = 0; r < board::kRows; ++r)
        for (int c = 0; c < board::kCols; ++c) {
            grid.leafOwners[r][c] = board::Cell{};
            if (record.layer1(r, c) != 0 && r > grid.lowestLevelRow) grid.lowestLevelRow = r;
        }

    settings.profileVersion = getExpressaoInt("versions", 1);
    settings.newBubbleSkin = getDefaultAtuacao("bNewBubble", 0) != 0;

    pools.introHolder = qe::Sprite::create();
    pools.turnHolder = qe::Sprite::create();
    addChild(pools.introHolder.get());
    addChild(pools.turnHolder.get());

    touchListener_ = qe::TouchListener::create();
    touchListener_->setSwallow(true);
    touchListener_->onBegan = [this](qe::Touch* t, qe::Event* e) { return onTouchBegan(t, e); };
    touchListener_->onMoved = [this](qe::Touch* t, qe::Event* e) { onTouchMoved(t, e); };
    touchListener_->onEnded = [this](qe::Touch* t, qe::Event* e) { onTouchEnded(t, e); };
    addTouchListener(touchListener_.get());

    pools.winLight = qe::Skeleton::create("spine/in_the_game_win_light/in_the_game_win_light.skel",
                                           "spine/in_the_game_win_light/in_the_game_win_light.atlas", 1.f);
    // A skeleton that could not be created does not fail init; pools.winLight then stays null.
    if (pools.winLight) {
        pools.winLight->setPosition(360, 300);
        pools.winLight->setVisible(false);
        addChild(pools.winLight.get(), 10);
    }

    initGameData(level);
    initTheBoard(level);
    // The first turn's chain waits for the cannons the level starts with.
    turn.cannonsPresent = presence.cannons;
    ImpressoraWaitPaoPao();
    ModeloReadyPaoPao();
    for (const char* file : {"pt_fru_.plist", "pt_adl_parent.plist", "pt_sou_ouch.plist"}) particleDefinition(file);
    return true;
}

// A record handed in by the host wins over the table and ignores the test flag. Only its pointer
// is kept, so it must outlive the board. Otherwise level 1 reads entry 1, or kTestBase + 1 with
// the test set on.
const LevelBoardData& BankLayerWalnut::levelRecord() const {
    if (source_.record) return *source_.record;
    const int index = settings.levelTestSet ? LevelBoardTable::kTestBase + attempt.levelAtAttempt : attempt.levelAtAttempt;
    return levelBoardTable[index];
}

void BankLayerWalnut::setEnable() {
    if (shot.tipsFourShown && panel_) panel_->EstacaoTips4();
    if (touchListener_) touchListener_->setEnabled(true);
}

void BankLayerWalnut::setDisable() {
    if (touchListener_) touchListener_->setEnabled(false);
}

// Also false before init has created the listener.
bool BankLayerWalnut::isTouchEnabled() const { return touchListener_ && touchListener_->isEnabled(); }
