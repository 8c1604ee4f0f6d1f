#pragma once

#include "engine/node/Layer.h"

// The game's own full-screen advertisement panel. Today it is created at launch, observes its
// list notification and asks the server for its list.
class NodeBigWashingtonSkate : public qe::Layer {
public:
    // Made on the first call and kept for the process.
    static NodeBigWashingtonSkate* getInstance();
    bool init() override;
    void onBigGamesInfoRefresh(void* sender);

    static constexpr const char* kRefreshNotification = "bigMoresGamesInfoRefresh";
    static constexpr const char* kListPath = "/newgame/bigad.php?id=0&lang=en";
    std::string typeName() const override { return "NodeBigWashingtonSkate"; }
};
