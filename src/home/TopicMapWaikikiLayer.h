#pragma once

#include "engine/node/Layer.h"
#include "engine/node/Scene.h"

// The home scene's layer. Today it only announces itself: building it makes the home the
// current scene for shared layers and dialogs.
class TopicMapWaikikiLayer : public qe::Layer {
public:
    static qe::Scene* createScene();
    static TopicMapWaikikiLayer* create() { return qe::create<TopicMapWaikikiLayer>(); }
    bool init() override;
    std::string typeName() const override { return "TopicMapWaikikiLayer"; }
};
