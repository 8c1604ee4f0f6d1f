#pragma once

#include "engine/node/Layer.h"

// The advertising parameters. Today it is created at launch and holds nothing yet.
class ShowAdData : public qe::Layer {
public:
    // Made on the first call and kept for the process.
    static ShowAdData* getInstance();
    bool init() override;
    std::string typeName() const override { return "ShowAdData"; }
};
