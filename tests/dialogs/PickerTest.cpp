/*
 * Drives the language picker on a recording scene and checks what it stores, plays, shows and asks
 * of that scene. A choice goes from the row's touch handler into the profile and on to the scene
 * as a request for new texts. A close request from either button starts the closing animation,
 * after which the scene is asked to remove the picker. The opening plays a sound of its own, so
 * tests that compare later sounds clear the recorded effects first.
 */
#include <gtest/gtest.h>

#include "DialogFixture.h"
#include "core/TextSetter.h"
#include "engine/input/InputDispatcher.h"
#include "engine/layout/Timeline.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"

namespace {

using namespace dialogs_test;
using qe::ui::TouchEventType;

class Picker : public DialogTest {
protected:
    // Opens the picker the way the scenes do.
    GameShoutLayer* open(RecordingScene* on) {
        // The same instance comes back at each opening and may still hang on an earlier scene. It
        // is taken off first because a node can have only one parent.
        GameShoutLayer* picker = GameShoutLayer::getInstance();
        picker->removeFromParent(false);
        on->addChild(picker, 10);
        picker->InitActAction();
        picker->show();
        return picker;
    }
    // Also sets `home`, whose recorded calls the tests read; a test that opens the picker on
    // another scene leaves it null.
    GameShoutLayer* openAtHome() { return open(home = addRecordingScene(1)); }

    // Gives the rows, counted from 0, whose tick shows. One entry is the normal state; an empty
    // list means that the stored row matched none.
    static std::vector<int> visibleTicks(GameShoutLayer* picker) {
        std::vector<int> rows;
        for (int i = 0; i < GameShoutLayer::kRows; ++i)
            if (picker->tick(i)->isVisible()) rows.push_back(i);
        return rows;
    }
    // Sends the id through setMaeString on a spare label, so the result follows the language
    // stored at the moment of the call. Call it after the choice has been made.
    static std::string textOf(int id) {
        auto* label = qe::ui::Label::create("", "text.ttf", 20);
        setMaeString(label, id, 0, 0);
        return label->text();
    }
    // Counts from 1 while tick() counts from 0: row(picker, 2) is the parent of tick(1). The touch
    // handler takes this node as its sender.
    static qe::Node* row(GameShoutLayer* picker, int n) {
        return picker->tick(n - 1)->parent();
    }

    RecordingScene* home = nullptr;
};

TEST_F(Picker, RowTagsSelectTheirLanguages) {
    // The index is the row's tag: tag 1 gives language 2 and tag 3 gives language 4, so a tag must
    // not be used as a language number. Tags outside 0 to 21 fall back to language 0.
    const int expected[] = {0, 2, 1, 4, 3, 5, 6, 7, 8, 9, 10, 21, 13, 17, 22, 53, 20, 31, 45, 62, 65, 66};
    for (int tag = 0; tag <= 21; ++tag) EXPECT_EQ(GameShoutLayer::languageForRowTag(tag), expected[tag]) << tag;
    EXPECT_EQ(GameShoutLayer::languageForRowTag(-1), 0);
    EXPECT_EQ(GameShoutLayer::languageForRowTag(22), 0);
}

TEST_F(Picker, FreshProfileOpensOnEnglishAtTheTopOfTheList) {
    GameShoutLayer* picker = openAtHome();
    EXPECT_TRUE(picker->isVisible());
    EXPECT_TRUE(picker->isShown());
    EXPECT_EQ(visibleTicks(picker), std::vector<int>{0});
    EXPECT_NEAR(picker->languageList()->innerPosition().y, -1667.8f, 0.01f);
    EXPECT_EQ(picker->titleLabel()->text(), "Languages");
    EXPECT_EQ(picker->doneLabel()->text(), "Done");
    EXPECT_EQ(picker->positionY(), 0.f);

    // The opening sound belongs to the sixth frame: nothing is heard after five, and one frame
    // more brings it.
    frames(5);
    EXPECT_TRUE(effects().empty());
    frames(1);
    EXPECT_EQ(effects(), std::vector<std::string>{kOpen});
    frames(40);
    EXPECT_EQ(picker->timeline()->currentFrame(), 40);  // no idle loop: it rests there
    EXPECT_TRUE(messages().empty());                    // the opening sends nothing itself
}

TEST_F(Picker, StoredRowScrollsTheListToIt) {
    struct Case {
        int stored;
        float y;
    };
    // Each row moves the list by 115.2 from the top at -1667.8: row 5 gives -1667.8 + 5 * 115.2 =
    // -1091.8 and row 13 gives -170.2. Rows 14 and 19 both rest at -20, the end of the list.
    for (Case c : {Case{13, -170.2f}, Case{14, -20.f}, Case{19, -20.f}, Case{5, -1091.8f}}) {
        profile().FrigorificoSelectLangItemBateria(c.stored);
        GameShoutLayer* picker = openAtHome();
        EXPECT_EQ(visibleTicks(picker), std::vector<int>{c.stored});
        EXPECT_NEAR(picker->languageList()->innerPosition().y, c.y, 0.01f) << c.stored;
        picker->removeFromParent(true);
    }
}

TEST_F(Picker, StoredRowOutsideTheListTicksNothingAndLeavesTheList) {
    profile().FrigorificoSelectLangItemBateria(25);
    // Fetched before the opening to read where the list stands by itself. The opening must leave
    // that very value, so the comparison below has no tolerance.
    GameShoutLayer* picker = GameShoutLayer::getInstance();
    const float before = picker->languageList()->innerPosition().y;
    openAtHome();
    EXPECT_TRUE(visibleTicks(picker).empty());
    EXPECT_EQ(picker->languageList()->innerPosition().y, before);
}

TEST_F(Picker, TouchedRowStoresTheLanguageAndReappliesTheTexts) {
    GameShoutLayer* picker = openAtHome();
    frames(41);
    clearEffects();
    const float listY = picker->languageList()->innerPosition().y;

    qe::Node* spanish = row(picker, 2);
    // The point inside the row is turned into world coordinates and tapped through the dispatcher,
    // so this also proves that the open list lets a touch reach its rows.
    ASSERT_TRUE(qe::Director::instance().input().tap(spanish->toWorld({280, 55})));
    EXPECT_EQ(profile().getSelectVerde(), 2);
    // The second row has tag 1, which maps to language 2: the profile keeps 2 as the language and
    // 1 as the row.
    EXPECT_EQ(profile().getSelectVerdeItemPos(), 1);
    EXPECT_EQ(visibleTicks(picker), std::vector<int>{1});
    EXPECT_EQ(home->calls, std::vector<std::string>{"texts"});
    EXPECT_EQ(picker->titleLabel()->text(), textOf(32));
    // Needed beside the check above, which would also pass if both texts had stayed English.
    EXPECT_NE(picker->titleLabel()->text(), "Languages");
    EXPECT_EQ(picker->doneLabel()->text(), textOf(84));
    EXPECT_EQ(effects(), std::vector<std::string>{kClick});
    EXPECT_TRUE(picker->isShown());
    // Scrolling belongs to the opening; a touch moves the tick and leaves the list where it was.
    EXPECT_EQ(picker->languageList()->innerPosition().y, listY);

    // The last row is Greek; the next opening shows it at the end of the list.
    picker->QuimicaBtnSelectFantasiaTouch(row(picker, 20), TouchEventType::Ended);
    EXPECT_EQ(profile().getSelectVerde(), 62);
    EXPECT_EQ(profile().getSelectVerdeItemPos(), 19);
    picker->removeFromParent(true);
    open(home);
    EXPECT_EQ(visibleTicks(picker), std::vector<int>{19});
    EXPECT_NEAR(picker->languageList()->innerPosition().y, -20.f, 0.01f);
}

TEST_F(Picker, RowsActOnlyWhenATouchEnds) {
    GameShoutLayer* picker = openAtHome();
    clearEffects();
    // The row must not even change colour on Began, unlike the two buttons, which darken while
    // pressed.
    for (TouchEventType t : {TouchEventType::Began, TouchEventType::Moved, TouchEventType::Cancelled})
        picker->QuimicaBtnSelectFantasiaTouch(row(picker, 3), t);
    EXPECT_EQ(profile().getSelectVerde(), 0);
    EXPECT_EQ(row(picker, 3)->color(), (qe::Color3{255, 255, 255}));
    EXPECT_TRUE(home->calls.empty());
    EXPECT_TRUE(effects().empty());
}

TEST_F(Picker, CloseButtonClosesWithSoundsAndRemovalLater) {
    GameShoutLayer* picker = openAtHome();
    frames(41);
    clearEffects();
    qe::ui::Button* close = picker->closeButton();

    picker->EngracadoBtnCloseLanguageEsqui(close, TouchEventType::Began);
    EXPECT_EQ(close->color(), (qe::Color3{213, 213, 213}));
    picker->EngracadoBtnCloseLanguageEsqui(close, TouchEventType::Ended);
    EXPECT_EQ(close->color(), (qe::Color3{255, 255, 255}));
    EXPECT_EQ(effects(), std::vector<std::string>{kClick});
    // Only the pressed button is switched off. The other stays live, so a second close request can
    // still arrive while the closing runs.
    EXPECT_FALSE(close->isEnabled());
    EXPECT_TRUE(picker->doneButton()->isEnabled());
    // Message 21 goes out with the request itself, before the closing has run.
    EXPECT_EQ(messages(), std::vector<int>{21});

    frames(6);
    EXPECT_EQ(effects(), (std::vector<std::string>{kClick, kClose}));
    frames(15);  // 21 frames: the closing still runs
    EXPECT_EQ(picker->parent(), home);
    EXPECT_TRUE(picker->isShown());
    frames(1);  // 22 frames = 0.36666667 s
    EXPECT_EQ(picker->parent(), nullptr);
    EXPECT_FALSE(picker->isShown());
    EXPECT_EQ(home->calls, std::vector<std::string>{"remove picker"});

    // The same picker is opened again, so the opening has to switch the close button back on;
    // otherwise it would stay dead after the first closing.
    open(home);
    EXPECT_TRUE(close->isEnabled());
    EXPECT_TRUE(picker->doneButton()->isEnabled());
}

TEST_F(Picker, SlidOffButtonRestoresItsColourOnly) {
    GameShoutLayer* picker = openAtHome();
    clearEffects();
    qe::ui::Button* done = picker->doneButton();
    picker->onBtnDoneFossil(done, TouchEventType::Began);
    picker->onBtnDoneFossil(done, TouchEventType::Moved);
    picker->onBtnDoneFossil(done, TouchEventType::Cancelled);
    EXPECT_EQ(done->color(), (qe::Color3{255, 255, 255}));
    EXPECT_TRUE(done->isEnabled());
    EXPECT_TRUE(effects().empty());
    EXPECT_TRUE(messages().empty());
    // Without a sender only the end of a touch acts.
    picker->onBtnDoneFossil(nullptr, TouchEventType::Began);
    EXPECT_TRUE(messages().empty());
    // With no sender the handler still acts on its own button: done goes off and the close button
    // stays on.
    picker->onBtnDoneFossil(nullptr, TouchEventType::Ended);
    EXPECT_FALSE(done->isEnabled());
    EXPECT_TRUE(picker->closeButton()->isEnabled());
    EXPECT_EQ(messages(), std::vector<int>{21});
}

TEST_F(Picker, SecondCloseRequestRemovesThePickerOnceAtTheFirstTime) {
    GameShoutLayer* picker = openAtHome();
    frames(41);
    picker->EngracadoBtnCloseLanguageEsqui(nullptr, TouchEventType::Ended);
    frames(10);
    picker->onBtnDoneFossil(nullptr, TouchEventType::Ended);
    EXPECT_EQ(picker->timeline()->currentFrame(), 182);  // the closing starts again
    EXPECT_EQ(messages(), (std::vector<int>{21, 21}));
    // The second request restarts the animation but does not put off the removal: 10 + 12 = 22
    // frames after the first request the picker is gone. The 30 frames that follow run past the
    // time a removal counted from the second request would fall due, and none is recorded.
    frames(12);
    EXPECT_EQ(picker->parent(), nullptr);
    frames(30);
    EXPECT_EQ(home->calls, std::vector<std::string>{"remove picker"});
}

TEST_F(Picker, RowTouchedWhileClosingStillChangesTheLanguage) {
    GameShoutLayer* picker = openAtHome();
    picker->onBtnDoneFossil(nullptr, TouchEventType::Ended);
    frames(5);
    // Row 5 has tag 4, which maps to language 3. The touch comes 5 frames into the closing, and 20
    // more frames pass the 22 needed, so the change of language does not hold up the removal.
    picker->QuimicaBtnSelectFantasiaTouch(row(picker, 5), TouchEventType::Ended);
    EXPECT_EQ(profile().getSelectVerde(), 3);
    frames(20);
    EXPECT_EQ(picker->parent(), nullptr);
    EXPECT_EQ(home->calls, (std::vector<std::string>{"texts", "remove picker"}));
}

TEST_F(Picker, LevelSceneGetsTheTextsToo) {
    // No home scene exists in this test, so the request for new texts has to find the level as the
    // current scene.
    RecordingScene* level = addRecordingScene(2);
    GameShoutLayer* picker = open(level);
    // Row 12 has tag 11, which maps to language 21.
    picker->QuimicaBtnSelectFantasiaTouch(row(picker, 12), TouchEventType::Ended);
    EXPECT_EQ(profile().getSelectVerde(), 21);
    EXPECT_EQ(level->calls, std::vector<std::string>{"texts"});
}

TEST_F(Picker, SitsHigherOnATallScreen) {
    // The flag is set before the test first asks for the instance, the call that makes the picker;
    // on a normal screen it sits at 0.
    set_18Fogosdeartificio(1);
    EXPECT_EQ(GameShoutLayer::getInstance()->positionY(), 80.f);
    set_18Fogosdeartificio(0);
}

}  // namespace
