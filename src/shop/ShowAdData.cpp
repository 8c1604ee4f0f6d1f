/*
 * Keeps one advertising number in a static and registers, during static initialisation, a launch
 * callback that creates the instance and a reset callback that restores the number.
 */
#include "shop/ShowAdData.h"

#include "core/KeptInstance.h"
#include "core/LaunchServices.h"
#include "core/ProcessState.h"

namespace {
const bool registered = (registerLaunchService(LaunchService::AdParameters, [] { ShowAdData::getInstance(); }), true);
}

ShowAdData* ShowAdData::m_showDiferencaData = nullptr;
int ShowAdData::m_showAdImpossivelIncomum = 1;

namespace {
// The number outlives the instance, so releasing the instance alone would leave a changed value in
// place.
const bool resetRegistered = (registerProcessReset([] { ShowAdData::m_showAdImpossivelIncomum = 1; }), true);
}

ShowAdData* ShowAdData::getInstance() { return KeptInstance<ShowAdData, m_showDiferencaData>::get(); }

void ShowAdData::releaseInstance() { KeptInstance<ShowAdData, m_showDiferencaData>::release(); }

bool ShowAdData::init() { return qe::Layer::init(); }
