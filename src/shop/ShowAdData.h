#pragma once

#include "engine/node/Layer.h"

// The advertising parameters, with their built-in values. Created at launch, never shown.
class ShowAdData : public qe::Layer {
public:
    static ShowAdData* m_showDiferencaData;
    // Hours after which advertisements start.
    static int m_showAdImpossivelIncomum;

    // Made on the first call and kept for the process.
    static ShowAdData* getInstance();
    // Drops the process's instance (a new engine session starts from nothing).
    static void releaseInstance();
    bool init() override;
    int getShowSuponhaDelayAlfaiate() const { return m_showAdImpossivelIncomum; }
    std::string typeName() const override { return "ShowAdData"; }
};
