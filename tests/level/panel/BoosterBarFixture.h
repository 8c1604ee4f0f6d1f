#pragma once
// A fixture level with the booster bar: the level record's booster switches, the progress that
// opens the late boosters, and an owner that passes every panel call on to the level scene
// while it records the booster purchase dialog's requests.

#include <array>
#include <utility>
#include <vector>

#include "../scene/SceneFixture.h"

namespace scene_test {

using P = DivideLayerPaddle;

// Passes the panel's calls on to the level scene; keeps what the purchase dialog was asked for.
class RecordingOwner : public BoatingCostumeLayerInterface {
public:
    explicit RecordingOwner(GameBadCheer* scene) : s_(scene) {}
    std::vector<std::pair<ShowBuyToolType, int>> buyPanels;
    int addShotsCalls = 0;

    void gamePropDuasvezesRedLanternDuashistorias() override { s_->gamePropDuasvezesRedLanternDuashistorias(); }
    void gamePropNotifyNenhumAmbasBtn() override { s_->gamePropNotifyNenhumAmbasBtn(); }
    void gameTorredevigiaNotifyVizinhoLanternBtn() override { s_->gameTorredevigiaNotifyVizinhoLanternBtn(); }
    void gamePropNotifyVizinhancaAnelBtn() override { s_->gamePropNotifyVizinhancaAnelBtn(); }
    void gameLegalExercicioBombBtn() override { s_->gameLegalExercicioBombBtn(); }
    void gamePropNotifyCantorpopSeis() override { s_->gamePropNotifyCantorpopSeis(); }
    void gamePropCelaParrotJunho() override { s_->gamePropCelaParrotJunho(); }
    void EscadaPropNotifySurdoSightBtn() override { s_->EscadaPropNotifySurdoSightBtn(); }
    bool TerraPropTerraBtnEnable() override { return s_->TerraPropTerraBtnEnable(); }
    void gamePropCervoSuperVideoBtn() override { s_->gamePropCervoSuperVideoBtn(); }
    void gamePropCaminhoManeiraAddBubble(int code) override {
        ++addShotsCalls;
        s_->gamePropCaminhoManeiraAddBubble(code);
    }
    void gameHotelNotifyBuyJornadaAndContineGame(int shots) override { s_->gameHotelNotifyBuyJornadaAndContineGame(shots); }
    void ViagemViagemNotifyShowBuyToolTypePanel(ShowBuyToolType type, int price) override {
        buyPanels.emplace_back(type, price);
        s_->ViagemViagemNotifyShowBuyToolTypePanel(type, price);
    }
    void gamePropAventuraPauseLiverpool() override { s_->gamePropAventuraPauseLiverpool(); }
    void PresenteAuditorioNotifySettingBtn() override { s_->PresenteAuditorioNotifySettingBtn(); }
    void EntediantePropLegaisBadBoonBtn() override { s_->EntediantePropLegaisBadBoonBtn(); }
    void gameYoyoNotifyOutroBtn() override { s_->gameYoyoNotifyOutroBtn(); }
    void gameProSinoZeroBtn() override { s_->gameProSinoZeroBtn(); }
    void EmocionanteProNotifyLiderarData() override { s_->EmocionanteProNotifyLiderarData(); }

private:
    GameBadCheer* s_;
};

// The switches of a level record: colour, super sight, super swap, parrot, anti bad boon,
// anti death, anti dark powers.
using Switches = std::array<float, 7>;

class BoosterBarTest : public SceneTest {
protected:
    // Opens the fireball, sparkling blast and delete five and the progress they need.
    void openLateBoosters() {
        store->setInt("maxLevelId", 30);
        for (const char* key : {"bOpenFireball", "bOpenSparklingBlast", "bOpenDeleteFiveBubble"}) store->setInt(key, 1);
        profile().reload();
    }

    // A fixture level at that index with those switches, played up to the first shot; the
    // bar has come in.
    GameBadCheer* barLevel(int level, Switches on, int shots = 20) {
        record = std::make_unique<LevelBoardData>();
        record->rowParity = 1;
        simpleLevel(2, shots, 1);
        for (int i = 0; i < 7; ++i) record->toolEnable[i] = on[static_cast<size_t>(i)];
        GameBadCheer* scene = startFixture(level);
        run(1.2);  // the buttons' bounce
        owner = std::make_unique<RecordingOwner>(scene);
        scene->panel()->setListener(owner.get());
        return scene;
    }

    // Sets a stock in the profile, as a purchase elsewhere would have.
    void setStock(const char* key, int value) {
        store->setInt(key, value);
        profile().reload();
    }

    static qe::ui::Button* button(GameBadCheer* level, P::Booster b) { return level->panel()->boosterButton(b); }
    static qe::Node* child(GameBadCheer* level, P::Booster b, const char* name) {
        return qe::findNode(button(level, b), name);
    }
    static bool shopOpen(GameBadCheer* level) {
        auto* shop = dynamic_cast<StoreCoinsLayer*>(level->storeCoinsLayer());
        return shop && shop->isVisible();
    }

    std::unique_ptr<RecordingOwner> owner;
};

}  // namespace scene_test
