// The quit-level dialog: from the settings dialog's quit button in a level to playing on, or
// to the level-failed dialog.
#include "SceneFixture.h"

#include <algorithm>

namespace scene_test {
namespace {

class SceneQuitLevel : public SceneTest {
protected:
    // A level in play with the quit dialog opened from the settings dialog's quit button.
    GameBadCheer* quitDialogUp(int livesBefore = 4) {
        profile().setLivesNebuloso(livesBefore);
        simpleLevel(3, 20, 2);
        GameBadCheer* level = startFixture(12);
        level->PresenteAuditorioNotifySettingBtn();
        run(1.0);
        host->clear();
        tap(qe::findNode(SettingLayer::getInstance(), "btn_quit"));
        run(1.0);
        return level;
    }
    static qe::Node* quitNode(GameBadCheer* level, const char* name) {
        return qe::findNode(level->panel()->quitDialog(), std::string("menu_quit/") + name);
    }
    bool sent(int code) const {
        const std::vector<int> m = messages();
        return std::find(m.begin(), m.end(), code) != m.end();
    }
};

TEST_F(SceneQuitLevel, TheSettingsQuitButtonOpensItOnce) {
    GameBadCheer* level = quitDialogUp();
    DivideLayerPaddle* panel = level->panel();
    ASSERT_TRUE(panel->quitDialogOpen());
    EXPECT_FALSE(level->settingsOpen());
    EXPECT_TRUE(SettingLayer::getInstance()->isClosed());
    EXPECT_TRUE(sent(21) && sent(20));
    qe::Node* dialog = panel->quitDialog();
    panel->showSaladejantarLevelLayer();
    EXPECT_EQ(panel->quitDialog(), dialog);
}

// Close, play on and the back key each take the dialog away and the level goes on.
TEST_F(SceneQuitLevel, ClosingReturnsToTheLevel) {
    for (const char* how : {"btn_close", "btn_play", "back"}) {
        SCOPED_TRACE(how);
        nextAttempt();
        GameBadCheer* level = quitDialogUp();
        if (std::string(how) == "back")
            input().keyReleased(qe::KeyCode::Back);
        else
            tap(quitNode(level, how));
        EXPECT_FALSE(level->panel()->quitDialogOpen());
        run(0.4);
        EXPECT_EQ(level->panel()->quitDialog(), nullptr);
        EXPECT_FALSE(level->levelDecided());
        EXPECT_FALSE(sent(40013));
        EXPECT_TRUE(level->boardTakesTouch());
        EXPECT_EQ(profile().getChuvosoNum(), 3);
    }
}

// Quitting costs the life the attempt took (unlimited lives refill instead), sends the
// attempt's outcome once and leads into the level-failed dialog.
TEST_F(SceneQuitLevel, QuittingCostsTheLifeAndEndsInTheFailedDialog) {
    for (const auto& [livesType, livesAfter] : {std::pair{0, 3}, std::pair{2, 5}}) {
        SCOPED_TRACE(livesType);
        nextAttempt();
        FormatoDefaultInt("lives_type", livesType);
        GameBadCheer* level = quitDialogUp();
        profile().setLivesNebuloso(livesType == 0 ? 3 : 1);
        tap(quitNode(level, "btn_quit"));
        EXPECT_TRUE(sent(40013));
        EXPECT_TRUE(level->levelDecided());
        EXPECT_FALSE(level->panel()->quitDialogOpen());
        EXPECT_EQ(profile().getChuvosoNum(), livesAfter);
        EXPECT_TRUE(runUntil([&] { return level->loseLayer() && level->loseLayer()->isVisible(); }, 5));
        const std::vector<int> m = messages();
        EXPECT_EQ(std::count(m.begin(), m.end(), 40013), 1);
    }
}

TEST_F(SceneQuitLevel, TheOutcomeIsSentOncePerAttempt) {
    GameBadCheer* level = quitDialogUp();
    OutroDefaultBool("bStatistics", true);  // the attempt's outcome went already
    tap(quitNode(level, "btn_quit"));
    EXPECT_FALSE(sent(40013));
}

}  // namespace
}  // namespace scene_test
