#pragma once

#include "engine/node/Layer.h"

// The server clock. Today it is created at launch, observes the configuration notification and
// asks the server for its configuration (with the server time).
class FlowerTimeData : public qe::Layer {
public:
    // Made on the first call and kept for the process.
    static FlowerTimeData* getInstance();
    bool init() override;
    void onNetTimeDataInfoRefresh(void* sender);

    static constexpr const char* kRefreshNotification = "NetTimeDataInfoRefresh";
    static constexpr const char* kListPath = "/game_config/get_config.php?package=62";
    std::string typeName() const override { return "FlowerTimeData"; }
};
