#pragma once

#include "engine/node/Layer.h"
#include "engine/node/Scene.h"

// The coin-drop scene's layer. Today it only announces itself: building it makes the coin
// drop the scene whose coin operations shared dialogs call.
class GameJackpotScene : public qe::Layer {
public:
    static qe::Scene* createScene();
    static GameJackpotScene* create() { return qe::create<GameJackpotScene>(); }
    bool init() override;
    std::string typeName() const override { return "GameJackpotScene"; }
};
