#pragma once
// The level dialogs over a clean profile: a running scene, sound on, a recording host, the
// home's and the level's sides played by recording owners, and every kept dialog made anew.

#include <string>
#include <vector>

#include "../../core/SceneTestBase.h"
#include "core/LoadingScene.h"
#include "core/ProcessState.h"
#include "core/SceneGlobals.h"
#include "core/SettingsHelpers.h"
#include "engine/audio/Audio.h"
#include "engine/director/Director.h"
#include "engine/input/InputDispatcher.h"
#include "engine/layout/NodeLookup.h"
#include "engine/node/Scene.h"
#include "engine/services/HttpClient.h"
#include "engine/ui/Widget.h"
#include "level/AcrossBoostersBuyOkHmn.h"
#include "level/BakeRedBuyLayer.h"
#include "level/BreatheLoseLayer.h"
#include "home/GameMonkeyLaterLayer.h"
#include "level/GamePassLayer.h"
#include "level/HomeDialogOwner.h"
#include "level/LakePlayLayer.h"
#include "level/LevelDialogOwner.h"
#include "shop/RollerskatingMoresGame.h"

namespace level_dialogs_test {

// The home scene's side of the pre-level and buy-lives dialogs.
class RecordingHome : public HomeDialogOwner {
public:
    void stopSchedule() override { calls.push_back("stop schedule"); }
    void showGameApesarApesarLayer() override { calls.push_back("buy lives dialog"); }
    void showRecusarToolImensoPanel(ShowBuyToolType type) override {
        calls.push_back("buy booster " + std::to_string(type));
    }
    void showLimitAdsLayer(int kind) override { calls.push_back("no video " + std::to_string(kind)); }
    void GerenteNewMuitasvezesBtnNode() override { calls.push_back("hide promotion"); }
    void btnBuyLive(BuyLivesType type) override { calls.push_back("buy lives " + std::to_string(type)); }
    void MultarLivesState() override { calls.push_back("lives display"); }
    void SeriaGettingLivesLimit() override { calls.push_back("lives limit"); }
    void EsquiStoreCoinsLayer() override { calls.push_back("coin shop"); }
    // Removes the dialog the way the home scene forgets it.
    void closeRazoavelBondosoLivesLayer() override {
        calls.push_back("remove lives dialog");
        if (GameMonkeyLaterLayer* dialog = GameMonkeyLaterLayer::existingInstance()) dialog->removeFromParent();
    }
    void onBtnShowCasamentoCoinsEscuroMoreLayerTouch(qe::Object* sender, int event) override {
        calls.push_back(std::string("free coins ") + (sender ? "tapped" : "from code") + " " + std::to_string(event));
    }

    std::vector<std::string> calls;
};

// The level scene's side of the level-complete and level-failed dialogs.
class RecordingLevel : public LevelDialogOwner {
public:
    void onBtnNext() override { calls.push_back("next"); }
    void stopSchedule() override { calls.push_back("stop schedule"); }
    void gameProSinoZeroBtn() override { calls.push_back("leave level"); }
    void showPolicialBankFull() override { calls.push_back("piggy bank full"); }
    void showLimitAdsLayer() override { calls.push_back("no video"); }

    std::vector<std::string> calls;
};

class LevelDialogsTest : public core_test::SceneTestBase {
protected:
    void SetUp() override {
        SceneTestBase::SetUp();
        resetGameProcessState();
        scene = runNewScene("test");
    }
    void TearDown() override {
        resetGameProcessState();
        SceneTestBase::TearDown();
    }

    // The scenes' way with a kept dialog: detached from its last scene, reset, owned, added.
    template <typename Dialog, typename Owner>
    Dialog* attachKept(Owner* owner, int z) {
        Dialog* dialog = Dialog::getInstance();
        dialog->removeFromParent(false);
        dialog->InitActAction();
        dialog->setOwner(owner);
        scene->addChild(dialog, z);
        return dialog;
    }

    void setInt(const char* key, int value) {
        store->setInt(key, value);
        profile().reload();
    }
    int storedInt(const char* key, int fallback = 0) { return getExpressaoInt(key, fallback); }
    bool storedBool(const char* key) { return getDefaultAtuacao(key, 0) != 0; }
    // A rewarded video is ready and advertisements are allowed (from "maxLevelId" 5 on).
    void videoReady() {
        if (profile().getMaxEnviarId() < 5) setInt("maxLevelId", 5);
        g_bVideoReady = true;
    }
    static void videoWatched() { g_bVideoWatched = true; }

    std::vector<std::string> effects() { return qe::Audio::shared().recorder()->effects(); }
    void clearEffects() { qe::Audio::shared().recorder()->clear(); }
    std::vector<int> messages() { return host->messages(); }
    std::vector<std::string> statistics() const { return of(qe::RecordingHostChannel::Call::Kind::Statistics); }
    std::vector<std::string> events() const { return of(qe::RecordingHostChannel::Call::Kind::Event); }
    static void frames(int n) { qe::Director::instance().stepFrames(n); }
    static void step(double seconds) { qe::Director::instance().run(seconds); }
    static std::string runningSceneName() {
        qe::Scene* running = qe::Director::instance().runningScene();
        return running ? running->name() : "";
    }
    // The target of the loading scene that replaced the test scene, or 0.
    static int loadingTarget() {
        auto* loading = dynamic_cast<LoadingScene*>(qe::Director::instance().runningScene());
        return loading ? static_cast<int>(loading->target()) : 0;
    }
    static bool enabled(const qe::Node* node) {
        auto* widget = dynamic_cast<const qe::ui::Widget*>(node);
        return widget && widget->isEnabled();
    }
    // Every ancestor up to the scene shows.
    static bool shown(const qe::Node* node) {
        for (const qe::Node* n = node; n; n = n->parent())
            if (!n->isVisible()) return false;
        return true;
    }
    // A real touch at the middle of the node, as a player taps it.
    static void tapMiddleOf(const qe::Node* node) {
        const qe::Size size = node->contentSize();
        qe::Director::instance().input().tap(node->toWorld({size.width / 2, size.height / 2}));
    }

    qe::Scene* scene = nullptr;

private:
    std::vector<std::string> of(qe::RecordingHostChannel::Call::Kind kind) const {
        std::vector<std::string> out;
        for (const auto& call : host->calls())
            if (call.kind == kind) out.push_back(call.text);
        return out;
    }
};

inline const std::string kClick = "pc_exp_maravilha.wav";
inline const std::string kOpen = "pc_aov_laranja.ogg";
inline const std::string kClose = "pc_fru_frase.ogg";

}  // namespace level_dialogs_test
