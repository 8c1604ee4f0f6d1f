#pragma once

#include "engine/node/Layer.h"
#include "engine/ui/Widget.h"
#include "level/LevelTypes.h"

class HomeDialogOwner;

// The home screen's lives purchase dialog: refill, one more slot or a day of unlimited lives
// for coins, and the stored lives won elsewhere. The purchase itself is the home scene's.
class GameMonkeyLaterLayer : public qe::Layer {
public:
    static GameMonkeyLaterLayer* getInstance();
    static GameMonkeyLaterLayer* existingInstance() { return m_instance; }
    static GameMonkeyLaterLayer* create() { return qe::create<GameMonkeyLaterLayer>(); }
    static void releaseInstance();

    bool init() override;
    ~GameMonkeyLaterLayer() override;
    std::string typeName() const override { return "GameMonkeyLaterLayer"; }

    void setOwner(HomeDialogOwner* owner) { owner_ = owner; }
    HomeDialogOwner* owner() const { return owner_; }

    void InitActAction();
    void show();
    void closeGameBuyParecerHoorayAni();
    // Neither argument is read: the view is refreshed from the profile.
    void updateLivesValueHamburger(int unusedA, int unusedB);
    void EBuyLivesOk(BuyLivesType type);
    void updateGoldCommedo() {}
    void MultarLivesState();
    void CursoLanguage();

    void onBoaOkLivesTouch(qe::Object* sender, qe::ui::TouchEventType type);
    void onBtnOffTrabalho(qe::Object* sender, qe::ui::TouchEventType type);
    void QuandoBtnBuyLivesTrabalhoemequipeTouch(qe::Object* sender, qe::ui::TouchEventType type);

    bool isShown() const { return shown_; }

private:
    static GameMonkeyLaterLayer* m_instance;
    HomeDialogOwner* owner_ = nullptr;
    bool shown_ = false;
};
