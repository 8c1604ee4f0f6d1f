/*
 * Drives the shared settings dialog the way a player and a scene would, and checks what comes out
 * of it: the calls recorded by the scene, the messages sent to the host, the sound effects and the
 * stored values. Tests attach the dialog to a recording scene, usually open it, then call a touch
 * handler directly or tap a world position through the input dispatcher. Recorded lists are
 * compared whole, so an extra or reordered entry fails as surely as a missing one. Sounds that
 * come with a delay need a few frames to pass before they are read.
 */
#include <gtest/gtest.h>

#include "DialogFixture.h"
#include "engine/input/InputDispatcher.h"
#include "engine/layout/NodeLookup.h"
#include "engine/layout/Timeline.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace {

using namespace dialogs_test;
using qe::ui::TouchEventType;

class Settings : public DialogTest {
protected:
    // Attaches and opens the dialog the way a scene does.
    SettingLayer* attach(int kind) {
        on = addRecordingScene(kind);
        SettingLayer* dialog = SettingLayer::getInstance();
        // The one instance may still hang under the scene of an earlier attach, so it is taken off
        // before it gets a new parent; false leaves its actions in place instead of cleaning them
        // up.
        dialog->removeFromParent(false);
        on->addChild(dialog, kind == 1 ? 3 : 20);
        dialog->InitActAction();
        if (kind == 2) dialog->setLevelScene(on);
        return dialog;
    }
    // Ten frames let the delayed opening sound play, and the clearing after them leaves effects()
    // with only what the test itself causes. The slide-in is still under way at that point, as the
    // idle loop begins at frame 55.
    SettingLayer* openAt(int kind) {
        SettingLayer* dialog = attach(kind);
        dialog->OpenAusenciade();
        frames(10);
        clearEffects();
        return dialog;
    }
    // Searches below the panel in use only; the panel of the other screen shape has to be looked
    // up from the dialog itself.
    qe::Node* node(std::string_view path) { return qe::findNode(SettingLayer::getInstance()->panel(), path); }
    // The cast is unchecked, so the layout must hold an AtlasLabel under this name. The text can
    // be read while the badge is hidden.
    std::string badge() {
        return static_cast<qe::ui::AtlasLabel*>(node("red_dotNum"))->text();
    }
    void allowAdvertisements() {
        store->setInt("maxLevelId", 10);
        profile().reload();
    }

    // Scene of the latest attach, null before the first one. A plain pointer that keeps nothing
    // alive; a new attach replaces it, and with it the recorded calls.
    RecordingScene* on = nullptr;
};

TEST_F(Settings, FreshStoreShowsSoundAndMusicOnAndTheBadgeAtThree) {
    SettingLayer* dialog = attach(1);
    EXPECT_TRUE(dialog->isClosed());
    EXPECT_TRUE(dialog->soundOn());
    EXPECT_TRUE(dialog->musicOn());
    EXPECT_FALSE(node("btn_sound_off")->isVisible());
    EXPECT_FALSE(node("btn_music_off")->isVisible());
    EXPECT_EQ(badge(), "3");
    EXPECT_FALSE(node("node_btn_rate_us")->isVisible());
    EXPECT_FALSE(node("mask")->isVisible());
    EXPECT_FALSE(dialog->swallowsTouches());
    for (int i = 0; i < SettingLayer::kMarks; ++i) EXPECT_FALSE(dialog->languageMark(i)->isVisible());
    EXPECT_EQ(dialog->panel()->name(), "menu_settings_1");
    EXPECT_FALSE(qe::findNode(dialog, "menu_settings_2")->isVisible());
}

TEST_F(Settings, StoredSwitchesShowTheirOverlays) {
    OutroDefaultBool("music", false);
    SettingLayer* dialog = attach(1);
    EXPECT_TRUE(dialog->soundOn());
    EXPECT_FALSE(dialog->musicOn());
    auto* overlay = static_cast<qe::ui::Button*>(node("btn_music_off"));
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_TRUE(overlay->isEnabled());
}

TEST_F(Settings, TallScreenUsesTheSecondPanel) {
    set_18Fogosdeartificio(1);
    SettingLayer* dialog = SettingLayer::getInstance();
    // The choice of panel has to last after the switch is back at 0, and putting it back at once
    // keeps it from reaching other tests.
    set_18Fogosdeartificio(0);
    EXPECT_EQ(dialog->panel()->name(), "menu_settings_2");
    EXPECT_TRUE(dialog->panel()->isVisible());
    EXPECT_FALSE(qe::findNode(dialog, "menu_settings_1")->isVisible());
}

TEST_F(Settings, OpeningPlaysThenLoopsAndPutsTheTexts) {
    profile().FrigorificoSelectLangItemBateria(4);
    SettingLayer* dialog = attach(1);
    dialog->OpenAusenciade();
    EXPECT_FALSE(dialog->isClosed());
    EXPECT_TRUE(dialog->swallowsTouches());
    EXPECT_TRUE(node("mask")->isVisible());
    for (const char* shown : {"node_btn_more_game", "node_btn_facebook", "node_btn_rate_us", "btn_quit"})
        EXPECT_TRUE(node(shown)->isVisible()) << shown;
    for (int i = 0; i < SettingLayer::kMarks; ++i) EXPECT_EQ(dialog->languageMark(i)->isVisible(), i == 4);
    EXPECT_EQ(static_cast<qe::ui::Label*>(node("tx_title"))->text(), "Setting");
    EXPECT_EQ(static_cast<qe::ui::Label*>(node("tx_language"))->text(), "Languages:");
    EXPECT_EQ(static_cast<qe::ui::Label*>(node("tx_more_game"))->text(), "More Games");
    EXPECT_EQ(static_cast<qe::ui::Label*>(node("tx_rate_us"))->text(), "Rate us");
    auto* share = static_cast<qe::ui::Label*>(node("tx_share"));
    EXPECT_EQ(share->text(), "Share");
    // The text is scaled to fit a box of 330 by 54, and the tighter side decides: a label of 660
    // by 54 would give 0.5 and 1, so 0.5.
    const qe::Size s = share->contentSize();
    EXPECT_FLOAT_EQ(share->scale(), std::min(330.f / s.width, 54.f / s.height));

    frames(6);
    EXPECT_EQ(effects(), std::vector<std::string>{kOpen});
    frames(49);  // 55/60 s: the idle loop takes over
    frames(70);
    // 125 frames have passed since opening. A timeline running straight on would be near 125, past
    // the 115 at which the loop goes back to 55.
    EXPECT_GE(dialog->timeline()->currentFrame(), 55);
    EXPECT_LE(dialog->timeline()->currentFrame(), 115);
    EXPECT_TRUE(dialog->timeline()->isPlaying());
}

TEST_F(Settings, ClosingBeforeTheLoopStartsKeepsItFromStarting) {
    SettingLayer* dialog = attach(1);
    dialog->OpenAusenciade();
    frames(30);
    dialog->closePoucosaudavel();
    EXPECT_TRUE(dialog->isClosed());
    EXPECT_FALSE(dialog->swallowsTouches());
    EXPECT_FALSE(node("mask")->isVisible());
    // The loop would have been due 55 frames after opening. These 20 frames end at 50, and the 60
    // below carry on to 110, so a start that closing had left pending would move the timeline away
    // from 180.
    frames(20);
    EXPECT_EQ(dialog->timeline()->currentFrame(), 180);
    frames(60);
    EXPECT_EQ(dialog->timeline()->currentFrame(), 180);
}

TEST_F(Settings, TouchRightOfThePanelCloses) {
    struct Case {
        float x, y;
        bool open, guard, closes;
    };
    // The edge itself still belongs to the panel: 582 keeps the dialog open and 582.5 closes it.
    // The last two rows use a point that would close, but with the dialog not opened or the
    // scene's guard up.
    const Case cases[] = {
        {582.f, 100.f, true, false, false},
        {582.5f, 100.f, true, false, true},
        {700.f, 1270.f, true, false, true},
        {700.f, 100.f, false, false, false},
        {700.f, 100.f, true, true, false},
    };
    for (const Case& c : cases) {
        SettingLayer* dialog = attach(1);
        if (c.open) dialog->OpenAusenciade();
        on->guard = c.guard;
        frames(10);
        clearEffects();
        qe::Director::instance().input().tap({c.x, c.y});
        const bool closed = on->calls == std::vector<std::string>{"close settings"};
        EXPECT_EQ(closed, c.closes) << c.x << "," << c.y;
        if (c.closes) {
            EXPECT_TRUE(dialog->isClosed());
            EXPECT_FALSE(dialog->swallowsTouches());
            // The click sounds at once and the closing sound some frames later, which is why tests
            // that read effects() without stepping see the click alone.
            frames(6);
            EXPECT_EQ(effects(), (std::vector<std::string>{kClick, kClose}));
        }
        on->removeFromParent();
    }
}

TEST_F(Settings, BackButtonWaitsForTheScenesGuard) {
    SettingLayer* dialog = openAt(1);
    // The guard holds back only the closing itself: both sounds play and touches are let through
    // again, yet the dialog counts as open and the scene hears nothing.
    on->guard = true;
    dialog->onCantoRecifeToGameTouch(nullptr, TouchEventType::Began);
    EXPECT_TRUE(effects().empty());
    dialog->onCantoRecifeToGameTouch(nullptr, TouchEventType::Ended);
    frames(6);
    EXPECT_EQ(effects(), (std::vector<std::string>{kClick, kClose}));
    EXPECT_FALSE(dialog->swallowsTouches());
    EXPECT_FALSE(dialog->isClosed());
    EXPECT_TRUE(on->calls.empty());

    on->guard = false;
    dialog->onCantoRecifeToGameTouch(nullptr, TouchEventType::Ended);
    EXPECT_EQ(on->calls, std::vector<std::string>{"close settings"});
    EXPECT_TRUE(dialog->isClosed());
}

TEST_F(Settings, SoundSwitchFlipsAndStays) {
    SettingLayer* dialog = openAt(1);
    auto* toggle = node("btn_sound_on");
    dialog->IcebergBtnSongTouch(toggle, TouchEventType::Began);
    EXPECT_EQ(toggle->color(), (qe::Color3{213, 213, 213}));
    dialog->IcebergBtnSongTouch(toggle, TouchEventType::Ended);
    EXPECT_EQ(effects(), std::vector<std::string>{kClick});  // the click comes before the switch
    EXPECT_FALSE(dialog->soundOn());
    // The fallback is the opposite of the expected value, so a missing entry cannot pass for a
    // stored one.
    EXPECT_EQ(getDefaultAtuacao("sound", 1), 0);
    auto* overlay = static_cast<qe::ui::Button*>(node("btn_sound_off"));
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_TRUE(overlay->isEnabled());
    EXPECT_FALSE(dialog->isClosed());

    dialog->IcebergBtnSongTouch(nullptr, TouchEventType::Ended);
    EXPECT_TRUE(dialog->soundOn());
    EXPECT_EQ(getDefaultAtuacao("sound", 0), 1);
    EXPECT_FALSE(overlay->isVisible());
    EXPECT_FALSE(overlay->isEnabled());
    EXPECT_TRUE(on->calls.empty());
}

TEST_F(Settings, TapsReachTheTogglesInBothStatesAndTheBackButton) {
    SettingLayer* dialog = openAt(1);
    frames(50);  // slid in
    auto& input = qe::Director::instance().input();
    // Taken only after the slide, because the conversion uses where the panel stands now. The same
    // point serves for the second tap, when the off overlay covers the button.
    const qe::Vec2 sound = node("btn_sound_on")->toWorld({100, 45});
    input.tap(sound);
    EXPECT_FALSE(dialog->soundOn());
    input.tap(sound);  // through the visible off overlay
    EXPECT_TRUE(dialog->soundOn());
    input.tap(node("btn_music_on")->toWorld({100, 45}));
    EXPECT_FALSE(dialog->musicOn());
    EXPECT_TRUE(on->calls.empty());

    input.tap(node("btn_back_to_")->toWorld({45, 45}));
    EXPECT_EQ(on->calls, std::vector<std::string>{"close settings"});
}

TEST_F(Settings, MusicSwitchStopsAndPlaysTheChosenMusic) {
    struct Case {
        bool mainMusicStored, mainMusic;
        const char* file;
    };
    // The row without a stored choice must come first, since the store lives on from row to row.
    // The last row starts with bg1.mp3 loaded and must come back with eff_user.mp3, so switching
    // on picks the file anew.
    for (Case c : {Case{false, false, "bg1.mp3"}, Case{true, true, "bg1.mp3"}, Case{true, false, "eff_user.mp3"}}) {
        if (c.mainMusicStored) OutroDefaultBool("bg1_mp3", c.mainMusic);
        SettingLayer* dialog = openAt(1);
        auto& audio = qe::Audio::shared();
        audio.playMusic("bg1.mp3");
        dialog->AtestadomedicoBtnMusicTouch(nullptr, TouchEventType::Ended);
        EXPECT_FALSE(audio.isMusicPlaying());
        EXPECT_EQ(audio.music(), "bg1.mp3");  // kept loaded
        EXPECT_EQ(getDefaultAtuacao("music", 1), 0);
        EXPECT_TRUE(node("btn_music_off")->isVisible());

        dialog->AtestadomedicoBtnMusicTouch(nullptr, TouchEventType::Ended);
        EXPECT_TRUE(audio.isMusicPlaying());
        EXPECT_EQ(audio.music(), c.file);
        EXPECT_EQ(getDefaultAtuacao("music", 0), 1);
        EXPECT_FALSE(node("btn_music_off")->isVisible());
        EXPECT_FALSE(dialog->isClosed());
        audio.reset();
        SettingLayer::releaseInstance();
    }
}

TEST_F(Settings, LanguageButtonAndMarksHandOverToThePicker) {
    SettingLayer* dialog = openAt(1);
    dialog->onBtnLadoaladoTouch(node("btn_language"), TouchEventType::Ended);
    EXPECT_EQ(on->calls, (std::vector<std::string>{"close settings", "open picker"}));
    EXPECT_EQ(messages(), (std::vector<int>{21, 20}));
    EXPECT_EQ(effects(), std::vector<std::string>{kClick});

    // The visible mark is bound to the same handler: a tap on it does the same.
    dialog->OpenAusenciade();
    on->calls.clear();
    qe::Node* mark = dialog->languageMark(0);
    ASSERT_TRUE(mark->isVisible());
    qe::Director::instance().input().tap(mark->toWorld({40, 30}));
    EXPECT_EQ(on->calls, (std::vector<std::string>{"close settings", "open picker"}));
}

TEST_F(Settings, QuitOnTheHomeScreen) {
    // What the player and the host get: the game's process ends with status 0, its store
    // already closed (a write just before the quit is kept); the frame loop is not merely
    // stopped behind a frozen screen.
    std::vector<int> exits;
    bool storeClosedFirst = false;
    // Records the status in place of ending the test process. A closed store is recognised by no
    // longer having its "sound" entry, so that entry has to be written before each quit that
    // checks it.
    setProcessExit([&](int status) {
        exits.push_back(status);
        storeClosedFirst = !store->contains("sound");
    });
    auto& director = qe::Director::instance();
    director.startLoop();

    // No advertisements yet: the game ends.
    SettingLayer* dialog = openAt(1);
    qe::Audio::shared().playMusic("bg1.mp3");
    dialog->IcebergBtnSongTouch(nullptr, TouchEventType::Ended);
    dialog->onBtnQuitToalete(nullptr, TouchEventType::Ended);
    EXPECT_EQ(exits, std::vector<int>{0});
    EXPECT_TRUE(storeClosedFirst);
    EXPECT_TRUE(director.isLoopRunning());
    EXPECT_FALSE(qe::Audio::shared().isMusicPlaying());
    EXPECT_EQ(messages(), std::vector<int>{23});
    EXPECT_EQ(on->calls, std::vector<std::string>{"close settings"});
    EXPECT_TRUE(dialog->isClosed());
    EXPECT_FALSE(dialog->swallowsTouches());

    // Advertisements allowed, the exit panel not ready: the host quits.
    core_test::useStore(store = std::make_shared<qe::MemorySettingsStore>());
    allowAdvertisements();
    dialog->OpenAusenciade();
    on->calls.clear();
    host->clear();
    exits.clear();
    dialog->onBtnQuitToalete(nullptr, TouchEventType::Ended);
    EXPECT_EQ(messages(), (std::vector<int>{23, 2}));
    EXPECT_TRUE(exits.empty());

    // The exit panel ready: it asks instead.
    on->exitReady = true;
    on->calls.clear();
    host->clear();
    dialog->onBtnQuitToalete(nullptr, TouchEventType::Ended);
    EXPECT_EQ(messages(), std::vector<int>{23});
    EXPECT_EQ(on->calls, (std::vector<std::string>{"exit panel", "close settings"}));
    EXPECT_TRUE(exits.empty());

    // Advertisements removed: no exit panel to show and no quit advertisement; the game ends.
    FormatoDefaultInt("no_ad", 100);
    // The store was replaced after the first quit, so the entry is written again; exitReady is
    // still true, which leaves no_ad as the reason the panel stays away.
    FormatoDefaultInt("sound", 0);
    on->calls.clear();
    host->clear();
    dialog->onBtnQuitToalete(nullptr, TouchEventType::Ended);
    EXPECT_EQ(messages(), std::vector<int>{23});
    EXPECT_EQ(on->calls, std::vector<std::string>{"close settings"});
    EXPECT_EQ(exits, std::vector<int>{0});
    EXPECT_TRUE(storeClosedFirst);
}

TEST_F(Settings, QuitInALevelAsksTheLevel) {
    SettingLayer* dialog = openAt(2);
    dialog->onBtnQuitToalete(nullptr, TouchEventType::Ended);
    EXPECT_EQ(messages(), std::vector<int>{23});
    // The level decides, so the dialog does not report a close of its own here.
    EXPECT_EQ(on->calls, std::vector<std::string>{"quit level"});
    EXPECT_TRUE(qe::Director::instance().isLoopRunning());
}

TEST_F(Settings, MoreGamesCountsTheBadgeDownOnTheHostPath) {
    SettingLayer* dialog = openAt(1);
    for (const char* shown : {"2", "1", "0"}) {
        dialog->MuseuPescocoMoresGameTouch(nullptr, TouchEventType::Ended);
        EXPECT_EQ(badge(), shown);
    }
    EXPECT_FALSE(node("red_dot")->isVisible());
    EXPECT_FALSE(gOutroDotVisiable1);
    // Reaching 0 hides the dot but leaves the stored count at 3, from which the next press counts
    // down to 2.
    EXPECT_EQ(getExpressaoInt("red_dotNum1", 0), 3);
    dialog->MuseuPescocoMoresGameTouch(nullptr, TouchEventType::Ended);
    EXPECT_EQ(badge(), "2");
    EXPECT_EQ(getExpressaoInt("red_dotNum1", 0), 3);
    EXPECT_EQ(messages(), (std::vector<int>{7, 7, 7, 7}));
    EXPECT_EQ(on->calls, std::vector<std::string>(4, "close settings"));
}

TEST_F(Settings, MoreGamesOpensTheScenesPanelWhenReady) {
    allowAdvertisements();
    SettingLayer* dialog = openAt(2);
    on->moreGamesReady = true;
    dialog->MuseuPescocoMoresGameTouch(nullptr, TouchEventType::Ended);
    // Message 23 and an unchanged badge tell this path from the one that sends 7 and counts down.
    EXPECT_EQ(messages(), std::vector<int>{23});
    EXPECT_EQ(on->calls, (std::vector<std::string>{"more games", "close settings"}));
    EXPECT_EQ(badge(), "3");
}

TEST_F(Settings, RateAsksTheRatingDialog) {
    SettingLayer* dialog = openAt(1);
    dialog->NaoBtnRateUsNao(nullptr, TouchEventType::Ended);
    // The request is recorded for scene kind 1 but not for kind 2; the rating call and the close
    // come in both.
    EXPECT_EQ(on->calls, (std::vector<std::string>{"rate requested", "rating", "close settings"}));
    on->removeFromParent();
    dialog = openAt(2);
    dialog->NaoBtnRateUsNao(nullptr, TouchEventType::Ended);
    EXPECT_EQ(on->calls, (std::vector<std::string>{"rating", "close settings"}));
}

TEST_F(Settings, ShareTellsTheHostAndStaysOpen) {
    SettingLayer* dialog = openAt(1);
    dialog->on_button_shareAgitado(nullptr, TouchEventType::Ended);
    EXPECT_EQ(messages(), std::vector<int>{1});
    EXPECT_FALSE(dialog->isClosed());
    EXPECT_TRUE(on->calls.empty());
}

TEST_F(Settings, SceneBadgeShowsTheCount) {
    SettingLayer* dialog = attach(1);
    dialog->updateDeveDotNum(5);
    EXPECT_TRUE(node("red_dot")->isVisible());
    EXPECT_EQ(badge(), "5");
    // Zero hides the dot but is still written into the label.
    dialog->updateDeveDotNum(0);
    EXPECT_FALSE(node("red_dot")->isVisible());
    EXPECT_EQ(badge(), "0");
}

}  // namespace
