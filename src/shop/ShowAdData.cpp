#include "shop/ShowAdData.h"

#include "core/LaunchServices.h"

namespace {
const bool registered = (registerLaunchService(LaunchService::AdParameters, [] { ShowAdData::getInstance(); }), true);
}

ShowAdData* ShowAdData::m_showDiferencaData = nullptr;
int ShowAdData::m_showAdImpossivelIncomum = 1;

ShowAdData* ShowAdData::getInstance() {
    if (m_showDiferencaData == nullptr) {
        m_showDiferencaData = qe::create<ShowAdData>();
        m_showDiferencaData->retain();
    }
    return m_showDiferencaData;
}

bool ShowAdData::init() { return qe::Layer::init(); }
