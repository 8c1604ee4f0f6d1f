/*
 * Pins down the text that goes into and comes out of the simulator. Going in, script lines become
 * a list of steps with a kind, a source line and the fields that kind uses, and clock and profile
 * options are checked before use. Coming out, a node tree is printed as one line per node and a
 * shot as one line of counts. A failed parse yields an empty result and fills an error or a
 * reason, which the tests compare by its opening words or a phrase in it.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/node/Node.h"
#include "engine/node/Sprite.h"
#include "board/ShotReport.h"
#include "engine/ui/Label.h"
#include "sim/ProfileSetup.h"
#include "sim/Script.h"
#include "sim/ShotLine.h"
#include "sim/SimClock.h"
#include "sim/TreeDump.h"

using sim::ScriptStep;

TEST(SimScript, ReadsEveryKindOfLine) {
    sim::ScriptError error;
    // The text mixes in a comment, a blank line, a carriage return after back and spaces around
    // the last dump. None of these may add a step or spoil a word: 18 lines give 16 steps.
    auto steps = sim::parseScript("# warm up\n\nwait 3.5\ntap 360 640\ndown 1 2\nmove -3 4.5\nup 5 6\nback\r\n"
                                  "host value 1 1\nhost video-status 1\nhost video-watched\nhost item-bought 7\n"
                                  "host offerwall-status 0\nhost offerwall-coins 120\nhost command 0\n"
                                  "host big-ad\ndump settings\n  dump tree  \n",
                                  &error);
    ASSERT_TRUE(steps) << error.line << ": " << error.message;
    using K = ScriptStep::Kind;
    std::vector<K> kinds;
    for (const ScriptStep& s : *steps) kinds.push_back(s.kind);
    // Comparing the whole list checks the order and the number of steps at once.
    EXPECT_EQ(kinds, (std::vector<K>{K::Wait, K::Tap, K::Down, K::Move, K::Up, K::Back, K::HostValue,
                                     K::HostVideoStatus, K::HostVideoWatched, K::HostItemBought,
                                     K::HostOfferwallStatus, K::HostOfferwallCoins, K::HostCommand, K::HostBigAd,
                                     K::DumpSettings, K::DumpTree}));
    const auto& s = *steps;
    EXPECT_DOUBLE_EQ(s[0].seconds, 3.5);
    EXPECT_EQ(s[0].line, 3);
    EXPECT_EQ(s[3].x, -3.f);
    EXPECT_EQ(s[3].y, 4.5f);
    EXPECT_EQ(s[6].id, 1);
    EXPECT_EQ(s[6].value, 1);
    EXPECT_EQ(s[9].value, 7);
    EXPECT_EQ(s[11].value, 120);
    EXPECT_EQ(s[15].line, 18);
}

TEST(SimScript, BadLinesNameTheirLine) {
    struct Case {
        const char* line;
        // The start of the expected message, not all of it; some entries stop early, such as
        // "'arm' takes one of", so that the list of choices may follow.
        const char* message;
    };
    const Case cases[] = {
        {"jump 3", "unknown command 'jump'"},
        {"wait", "'wait' takes one number"},
        {"wait -1", "'wait' takes seconds from 0, not -1"},
        {"wait abc", "'wait' takes one number of seconds, not 'abc'"},
        {"wait 1s", "'wait' takes one number"},
        {"wait 1 2", "'wait' takes one number"},
        {"tap 1", "'tap' takes two numbers"},
        {"move 1 y", "'move' takes two numbers"},
        {"up 1 2 3", "'up' takes two numbers"},
        {"back now", "'back' takes nothing"},
        {"dump", "'dump' takes 'settings' or 'tree'"},
        {"dump log", "'dump' takes 'settings' or 'tree'"},
        {"host", "unknown host call ''"},
        {"host video-ready 1", "unknown host call 'video-ready'"},
        {"host value 1", "'host value' takes two integers"},
        {"host value 1 x", "'host value' takes two integers"},
        {"host item-bought", "'host item-bought' takes one integer"},
        {"host item-bought 1.5", "'host item-bought' takes one integer"},
        {"host video-watched 1", "'host video-watched' takes nothing"},
        {"host command", "'host command' takes one integer"},
        {"tap a//b", "'tap' takes a node name or a path"},
        {"tap /a", "'tap' takes a node name or a path"},
        {"tap 1 2 3", "'tap' takes two numbers X Y or a node name"},
        {"autoplay draw", "'autoplay' takes [win|lose] [MAX]"},
        {"autoplay lose 0", "'autoplay' takes [win|lose] [MAX]"},
        {"autoplay 3 lose", "'autoplay' takes [win|lose] [MAX]"},
        {"clock 60", "'clock' takes +SECONDS"},
        {"clock +-5", "'clock' takes +SECONDS"},
        {"clock +1h", "'clock' takes +SECONDS"},
        {"board", "'board' takes one level 0 to 839"},
        {"board 840", "'board' takes one level 0 to 839"},
        {"arm purple", "'arm' takes one of red, green, yellow, blue, parrot"},
        {"arm", "'arm' takes one of"},
        {"booster add-shots", "'booster' takes one of anti-badboon"},
        {"booster add-shots x", "'booster' takes one of"},
        {"booster anti-gloom", "'booster' takes one of"},
    };
    for (const Case& c : cases) {
        sim::ScriptError error;
        // The bad line comes third, after a good step and a comment, so an error line of 3 shows
        // that comments are counted. The good line after it must not rescue the parse: one bad
        // line refuses the whole script.
        EXPECT_FALSE(sim::parseScript(std::string("wait 1\n# note\n") + c.line + "\nwait 1\n", &error)) << c.line;
        EXPECT_EQ(error.line, 3) << c.line;
        EXPECT_EQ(error.message.rfind(c.message, 0), 0u) << c.line << " -> " << error.message;
    }
}

TEST(SimScript, ReadsPlayerSteps) {
    sim::ScriptError error;
    // The arguments choose the kind of tap: two numbers give a point, as in the first test, and a
    // single word gives a node name or path. For autoplay both the outcome and MAX may be left
    // out, but the outcome comes first when both are there.
    auto steps = sim::parseScript("tap btn_play\ntap game_pass/btn_next\nautoplay\nautoplay lose\nautoplay win 12\n"
                                  "autoplay 3\nclock +1800\nclock +0.5\n",
                                  &error);
    ASSERT_TRUE(steps) << error.line << ": " << error.message;
    using K = ScriptStep::Kind;
    const auto& s = *steps;
    ASSERT_EQ(s.size(), 8u);
    EXPECT_EQ(s[0].kind, K::TapNode);
    EXPECT_EQ(s[0].name, "btn_play");
    EXPECT_EQ(s[1].name, "game_pass/btn_next");
    EXPECT_EQ(s[2].kind, K::Autoplay);
    EXPECT_FALSE(s[2].lose);
    // Without MAX the value stays 0. It cannot be mixed up with a written limit after lose,
    // because "autoplay lose 0" is refused above.
    EXPECT_EQ(s[2].value, 0);
    EXPECT_TRUE(s[3].lose);
    EXPECT_FALSE(s[4].lose);
    EXPECT_EQ(s[4].value, 12);
    EXPECT_EQ(s[5].value, 3);
    EXPECT_EQ(s[6].kind, K::Clock);
    EXPECT_DOUBLE_EQ(s[6].seconds, 1800.0);
    EXPECT_DOUBLE_EQ(s[7].seconds, 0.5);
}

TEST(SimOptions, ClockAndSettingsAreCheckedBeforeAnythingIsWritten) {
    EXPECT_TRUE(sim::parseLocalClock("2026-03-01T00:00:00"));
    // The shape and the calendar are both checked: 30 February, month 13 and hour 24 fail although
    // their digits are well placed, while a space instead of T or a month of one digit fails on
    // shape.
    for (const char* bad : {"2026-02-30T10:00:00", "2026-13-01T10:00:00", "2026-01-01T24:00:00", "2026-01-01 10:00:00",
                            "2026-1-01T10:00:00", "tomorrow"})
        EXPECT_FALSE(sim::parseLocalClock(bad)) << bad;
    auto a = sim::parseLocalClock("2026-12-31T23:59:59");
    auto b = sim::parseLocalClock("2027-01-01T00:00:00");
    ASSERT_TRUE(a && b);
    // The two times are one second apart across the end of a year, so the parsed clock counts in
    // microseconds.
    EXPECT_EQ(*b - *a, 1000000);

    std::string why;
    auto level = sim::parseProfileSetting("levelId=7", why);
    ASSERT_TRUE(level);
    EXPECT_EQ(level->key, "levelId");
    EXPECT_EQ(level->kind, sim::ProfileSetting::Kind::Int);
    EXPECT_EQ(level->value, 7);
    // The value's own spelling selects the kind: false gives a Bool, now gives the current-time
    // kind, and a whole number gives an Int.
    EXPECT_EQ(sim::parseProfileSetting("sound=false", why)->kind, sim::ProfileSetting::Kind::Bool);
    EXPECT_EQ(sim::parseProfileSetting("oldTime=now", why)->kind, sim::ProfileSetting::Kind::Now);
    // A negative number is fine for an ordinary key; the range limit further down belongs to the
    // level keys.
    EXPECT_EQ(sim::parseProfileSetting("livesNum=-1", why)->value, -1);
    // Refused for a missing equals sign, an empty key, an empty value, a value that is no whole
    // number, or a space or semicolon in the key.
    for (const char* bad : {"levelId", "=3", "levelId=", "levelId=seven", "level id=3", "a;drop=1", "levelId=1.5"})
        EXPECT_FALSE(sim::parseProfileSetting(bad, why)) << bad;
    // The level keys take only levels the table holds (passLevelId -1: none passed yet).
    for (const char* good : {"levelId=839", "maxLevelId=0", "passLevelId=-1", "passLevelId=839"})
        EXPECT_TRUE(sim::parseProfileSetting(good, why)) << good;
    for (const char* bad : {"levelId=99999", "levelId=840", "levelId=-1", "maxLevelId=99999", "passLevelId=99999",
                            "passLevelId=-2", "levelId=true", "maxLevelId=now"}) {
        // Cleared so that the reason left by the previous setting cannot satisfy the check below.
        // Note that true and now, valid values for other keys, get the same level message here.
        why.clear();
        EXPECT_FALSE(sim::parseProfileSetting(bad, why)) << bad;
        EXPECT_NE(why.find("a level from"), std::string::npos) << bad;
    }
}

TEST(SimTreeDump, OneLinePerNodeIndentedByDepth) {
    qe::Ref<qe::Node> root = qe::Node::create();
    root->setName("root");
    qe::Node* a = qe::Node::create();
    a->setName("a");
    a->setTag(4);
    a->setPosition(12.5f, -0.333f);
    a->setVisible(false);
    root->addChild(a);
    qe::Sprite* s = qe::Sprite::create();
    s->setPosition(360, 1000);
    a->addChild(s);
    auto* label = qe::ui::Label::create("Play\n1", "text.ttf", 20);
    label->setName("tx");
    root->addChild(label);
    const auto lines = sim::dumpTree(root.get());
    ASSERT_EQ(lines.size(), 4u);
    // Numbers are rounded to two decimals without trailing zeros, so 12.5 stays as it is and
    // -0.333 prints as -0.33. The order is depth first: the sprite under a comes before root's
    // second child.
    EXPECT_EQ(lines[0], "Node name=root tag=-1 visible=1 pos=0,0 world=0,0 size=0,0");
    EXPECT_EQ(lines[1], "  Node name=a tag=4 visible=0 pos=12.5,-0.33 world=12.5,-0.33 size=0,0");
    // Hidden with its parent although visible itself.
    EXPECT_EQ(lines[2], "    Sprite name= tag=-1 visible=0 pos=360,1000 world=372.5,999.67 size=0,0");
    EXPECT_NE(lines[3].find("name=tx"), std::string::npos);
    // The line break in the label's text is written as a backslash and n, which keeps the node on
    // one line of the dump.
    EXPECT_NE(lines[3].find(" text=\"Play\\n1\""), std::string::npos) << lines[3];
    EXPECT_TRUE(sim::dumpTree(nullptr).empty());
    // Rounding -0.001 to two decimals gives a negative zero; the sign must go, or the dump would
    // show -0.
    EXPECT_EQ(sim::formatNumber(-0.001f), "0");
}

TEST(SimScript, BoardLinesNameTheirBoosters) {
    sim::ScriptError error;
    auto steps = sim::parseScript("board 120\narm red\narm delete-five\narm swap\nbooster lightning\n"
                                  "booster anti-dark\nbooster add-shots -2\n",
                                  &error);
    ASSERT_TRUE(steps) << error.line << ": " << error.message;
    ASSERT_EQ(steps->size(), 7u);
    // The board, arm and booster lines share one kind. The id tells the actions apart and value
    // holds the number, a level for board or a count for add-shots, which may be negative.
    for (const ScriptStep& s : *steps) EXPECT_EQ(s.kind, ScriptStep::Kind::Board) << s.text;
    EXPECT_EQ((*steps)[0].value, 120);
    EXPECT_EQ((*steps)[6].value, -2);
    // Each kind its own action.
    std::set<int> ids;
    for (const ScriptStep& s : *steps) ids.insert(s.id);
    // A set drops duplicates, so 7 ids from 7 steps means that no two actions share one.
    EXPECT_EQ(ids.size(), 7u);
}

TEST(SimShotLine, NamesEveryCountOfTheTurn) {
    ShotReport r;
    r.number = 4;
    r.kind = "merge-red-blue";
    r.popped = 17;
    r.dropped = 3;
    r.pandas = 2;
    r.score = 1250;
    r.shotsUsed = 4;
    r.shotsTotal = 31;
    // The used and total shots are joined into one field, 4 and 31 giving 4/31; the other counts
    // have a field of their own.
    EXPECT_EQ(sim::shotLine(r), "shot 4 kind=merge-red-blue popped=17 dropped=3 pandas=2 score=1250 shots=4/31");
}
