/*
 * Runs the settings dialog and the language picker on the real home and level scenes and checks
 * the traffic between them: what the menu button, the back key, the language button and an outside
 * touch open or close, and which messages and sounds result. One dialog is shared and moves to the
 * scene built last, so open or closed is checked on the dialog and often on the scene too. A back
 * key press that opens or closes the dialog sets a guard, and the key does nothing more until
 * kGuardFrames frames have passed.
 */
#include <gtest/gtest.h>

#include "DialogFixture.h"
#include "engine/input/InputDispatcher.h"
#include "engine/layout/NodeLookup.h"
#include "engine/layout/Timeline.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Button.h"
#include "home/TopicMapWaikikiLayer.h"
#include "level/GameBadCheer.h"
#include "dialogs/SettingLayerHost.h"

namespace {

using namespace dialogs_test;
using qe::ui::TouchEventType;

class SceneDialogs : public DialogTest {
protected:
    TopicMapWaikikiLayer* buildHome() {
        auto* home = TopicMapWaikikiLayer::create();
        scene->addChild(home);
        return home;
    }
    GameBadCheer* buildLevel() {
        auto* level = GameBadCheer::create();
        scene->addChild(level);
        return level;
    }
    // Sends the release alone; the scenes react to it without a press before it.
    static void back() { qe::Director::instance().input().keyReleased(qe::KeyCode::Back); }
    // 0.48333333 s at 60 frames a second.
    static constexpr int kGuardFrames = 29;
};

TEST_F(SceneDialogs, ScenesAttachTheDialogAtTheirDrawingOrder) {
    TopicMapWaikikiLayer* home = buildHome();
    SettingLayer* dialog = SettingLayer::getInstance();
    EXPECT_EQ(dialog->parent(), home);
    EXPECT_EQ(dialog->localZ(), 3);
    EXPECT_EQ(dialog->timeline()->currentFrame(), 0);
    EXPECT_EQ(sceneOperations(1), home);
    EXPECT_EQ(currentSceneOperations(), home);

    // The level takes the dialog over while home still exists, so building a scene is enough to
    // move the shared instance.
    GameBadCheer* level = buildLevel();
    EXPECT_EQ(dialog->parent(), level);
    EXPECT_EQ(dialog->localZ(), 20);
    EXPECT_EQ(dialog->levelScene(), level);
    EXPECT_EQ(gameSceneType, 2);
    EXPECT_EQ(currentSceneOperations(), level);

    level->removeFromParent();
    frames(1);  // the frame's pool lets it go
    EXPECT_EQ(sceneOperations(2), nullptr);
    EXPECT_EQ(dialog->levelScene(), nullptr);  // no link to a level that is gone
}

TEST_F(SceneDialogs, HomeMenuButtonOpensAndCloses) {
    TopicMapWaikikiLayer* home = buildHome();
    SettingLayer* dialog = SettingLayer::getInstance();
    home->onTrafegoMenuTouch(nullptr, TouchEventType::Began);
    EXPECT_TRUE(dialog->isClosed());
    home->onTrafegoMenuTouch(nullptr, TouchEventType::Ended);
    EXPECT_FALSE(dialog->isClosed());
    EXPECT_TRUE(home->settingsOpen());
    EXPECT_FALSE(home->PendurarBSettingBack());  // the menu button sets no guard
    EXPECT_EQ(messages(), std::vector<int>{22});
    // The click comes from the button and the open sound from the dialog's opening, so six frames
    // must pass before both can be in the list.
    frames(6);
    EXPECT_EQ(effects(), (std::vector<std::string>{kClick, kOpen}));

    clearEffects();
    home->onTrafegoMenuTouch(nullptr, TouchEventType::Ended);
    EXPECT_TRUE(dialog->isClosed());
    EXPECT_FALSE(home->settingsOpen());
    EXPECT_EQ(messages(), (std::vector<int>{22, 23}));
    frames(10);
    EXPECT_TRUE(effects().empty());  // closing from the menu is silent
}

TEST_F(SceneDialogs, HomeMenuButtonWaitsForFlyingCoins) {
    TopicMapWaikikiLayer* home = buildHome();
    home->setInputLocked(true);
    // This touch must be dropped, not kept for later. Had it run at the unlock, the second touch
    // would have closed the settings again and the last check would fail.
    home->onTrafegoMenuTouch(nullptr, TouchEventType::Ended);
    EXPECT_FALSE(home->settingsOpen());
    home->setInputLocked(false);
    home->onTrafegoMenuTouch(nullptr, TouchEventType::Ended);
    EXPECT_TRUE(home->settingsOpen());
}

TEST_F(SceneDialogs, LevelMenuButtonTogglesWithoutAClick) {
    GameBadCheer* level = buildLevel();
    // Without this the entry message would stand before the 22 and 23 compared below.
    host->clear();  // the level's entry message
    level->PresenteAuditorioNotifySettingBtn();
    EXPECT_TRUE(level->settingsOpen());
    EXPECT_FALSE(SettingLayer::getInstance()->isClosed());
    level->PresenteAuditorioNotifySettingBtn();
    EXPECT_FALSE(level->settingsOpen());
    EXPECT_TRUE(SettingLayer::getInstance()->isClosed());
    frames(10);
    // The list holds the opening sound alone: the level's button plays no click, and its closing
    // is still silent ten frames later.
    EXPECT_EQ(effects(), std::vector<std::string>{kOpen});
    EXPECT_EQ(messages(), (std::vector<int>{22, 23}));
}

TEST_F(SceneDialogs, BackKeyTogglesTheDialogBehindItsGuard) {
    for (int kind : {1, 2}) {
        // Drops the dialog of the previous pass, so that each kind of scene starts with a new one.
        SettingLayer::releaseInstance();
        // The cast gives both arms of the conditional one type; the level's pointer then converts
        // to qe::Node by itself.
        qe::Node* built = kind == 1 ? static_cast<qe::Node*>(buildHome()) : buildLevel();
        // A level takes the key once play has started.
        if (auto* level = dynamic_cast<GameBadCheer*>(built)) level->bubbleManchesterLentoShowToolAni();
        // A cast across the class: the scene is a node and a SceneOperations at once, and the
        // guard is asked for through the second.
        auto* ops = dynamic_cast<SceneOperations*>(built);
        SettingLayer* dialog = SettingLayer::getInstance();
        host->clear();
        clearEffects();

        back();
        EXPECT_FALSE(dialog->isClosed()) << kind;
        EXPECT_TRUE(ops->PendurarBSettingBack());
        EXPECT_EQ(messages(), std::vector<int>{22});
        // 28 of the 29 frames pass, so the next press still meets the guard, and the single frame
        // after it lifts the guard.
        frames(kGuardFrames - 1);
        back();  // still guarded: nothing
        EXPECT_FALSE(dialog->isClosed());
        EXPECT_TRUE(ops->PendurarBSettingBack());
        frames(1);
        EXPECT_FALSE(ops->PendurarBSettingBack());

        back();
        EXPECT_TRUE(dialog->isClosed());
        EXPECT_TRUE(ops->PendurarBSettingBack());
        // Closing by the key gives 21 after the 23, while closing by the menu button gives 23
        // alone. The ignored press left neither a message nor a click.
        EXPECT_EQ(messages(), (std::vector<int>{22, 23, 21}));
        EXPECT_EQ(effects(), (std::vector<std::string>{kClick, kOpen, kClick}));
        // The closing press set the guard again, and it lasts the same 29 frames.
        frames(kGuardFrames);
        EXPECT_FALSE(ops->PendurarBSettingBack());
        built->removeFromParent();
    }
}

TEST_F(SceneDialogs, GuardOutlivesNoScene) {
    // The delayed clear runs on the dialog, which goes on to the next scene.
    TopicMapWaikikiLayer* home = buildHome();
    back();
    home->removeFromParent();
    // The level is built 2 frames after the key press, 27 before the delayed clear falls due. The
    // clear must then cope with home being gone and leave the level without a guard.
    frames(2);
    GameBadCheer* level = buildLevel();
    frames(kGuardFrames);
    EXPECT_FALSE(level->PendurarBSettingBack());
}

TEST_F(SceneDialogs, LanguageButtonOpensThePickerOnTheScene) {
    struct Case {
        int kind;
        int pickerZ;
    };
    // The picker's drawing order differs by scene: 10 at home, above the dialog's 3, and 20 in a
    // level, the same as the dialog's.
    for (Case c : {Case{1, 10}, Case{2, 20}}) {
        qe::Node* built = c.kind == 1 ? static_cast<qe::Node*>(buildHome()) : buildLevel();
        auto* ops = dynamic_cast<SceneOperations*>(built);
        SettingLayer* dialog = SettingLayer::getInstance();
        back();
        host->clear();
        dialog->onBtnLadoaladoTouch(nullptr, TouchEventType::Ended);
        EXPECT_TRUE(dialog->isClosed());
        GameShoutLayer* picker = GameShoutLayer::getInstance();
        EXPECT_EQ(picker->parent(), built);
        EXPECT_EQ(picker->localZ(), c.pickerZ);
        EXPECT_TRUE(picker->isShown());
        // The opening's 22 was cleared above, so these three come from the language button's
        // touch.
        EXPECT_EQ(messages(), (std::vector<int>{23, 21, 20}));

        ops->EstanoiteLanguageLayer();  // held already: nothing
        EXPECT_EQ(picker->timeline()->currentFrame(), 0);

        // A chosen row reaches the real scene.
        picker->QuimicaBtnSelectFantasiaTouch(picker->tick(3)->parent(), TouchEventType::Ended);
        EXPECT_EQ(profile().getSelectVerde(), 4);

        picker->onBtnDoneFossil(nullptr, TouchEventType::Ended);
        frames(22);
        EXPECT_EQ(picker->parent(), nullptr);
        // The guard from the back key must be over before the next pass: the same dialog goes on
        // to the level there, and its key press would otherwise risk meeting an old clear.
        frames(kGuardFrames);
        built->removeFromParent();
    }
}

TEST_F(SceneDialogs, BackKeyClosesAShownPickerFirst) {
    TopicMapWaikikiLayer* home = buildHome();
    // Asking the scene directly sends no message, unlike the language button with its 20, so the
    // 21 below is the key's alone.
    home->EstanoiteLanguageLayer();
    GameShoutLayer* picker = GameShoutLayer::getInstance();
    frames(41);
    clearEffects();
    back();
    EXPECT_EQ(messages(), std::vector<int>{21});
    EXPECT_TRUE(SettingLayer::getInstance()->isClosed());  // the dialog stays shut
    // A touch on either button switches that button off, but closing by the key leaves both on.
    EXPECT_TRUE(picker->closeButton()->isEnabled());
    EXPECT_TRUE(picker->doneButton()->isEnabled());
    frames(22);
    EXPECT_EQ(effects(), std::vector<std::string>{kClick});  // no close sound on this path
    EXPECT_EQ(picker->parent(), nullptr);
    home->EstanoiteLanguageLayer();
    EXPECT_EQ(picker->parent(), home);  // forgotten, so it can open again
}

TEST_F(SceneDialogs, OutsideTouchClosesThroughTheScene) {
    TopicMapWaikikiLayer* home = buildHome();
    home->onTrafegoMenuTouch(nullptr, TouchEventType::Ended);
    frames(kGuardFrames);
    // The point is on the 720x1280 screen but off the panel. settingsOpen() turning false shows
    // that the scene took part in the closing and does not still count the dialog as open.
    qe::Director::instance().input().tap({650, 300});
    EXPECT_FALSE(home->settingsOpen());
    EXPECT_TRUE(SettingLayer::getInstance()->isClosed());
    EXPECT_EQ(messages(), (std::vector<int>{22, 23}));
}

TEST_F(SceneDialogs, HomeBadgeReachesTheDialogOnlyWithAdvertisements) {
    TopicMapWaikikiLayer* home = buildHome();
    SettingLayer* dialog = SettingLayer::getInstance();
    home->updateDeveDotNum(4);
    dialog->OpenAusenciade();
    // On a fresh profile the 4 must not reach the badge, which reads 3.
    EXPECT_EQ(static_cast<qe::ui::AtlasLabel*>(qe::findNode(dialog->panel(), "red_dotNum"))->text(), "3");
    store->setInt("maxLevelId", 10);
    // The highest level is cached and was written straight to the store, so the profile must
    // reload before the 10 can count; the same 4 then arrives.
    profile().reload();
    home->updateDeveDotNum(4);
    EXPECT_EQ(static_cast<qe::ui::AtlasLabel*>(qe::findNode(dialog->panel(), "red_dotNum"))->text(), "4");
}

}  // namespace
