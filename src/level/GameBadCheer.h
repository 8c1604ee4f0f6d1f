#pragma once

#include "engine/node/Layer.h"
#include "engine/node/Scene.h"

// The level scene's layer. Today it only announces itself: building it makes the level the
// current scene for shared layers and dialogs.
class GameBadCheer : public qe::Layer {
public:
    static qe::Scene* createScene();
    static GameBadCheer* create() { return qe::create<GameBadCheer>(); }
    bool init() override;
    std::string typeName() const override { return "GameBadCheer"; }
};
