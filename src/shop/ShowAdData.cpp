#include "shop/ShowAdData.h"

#include "core/LaunchServices.h"

namespace {
const bool registered = (registerLaunchService(LaunchService::AdParameters, [] { ShowAdData::getInstance(); }), true);
}

ShowAdData* ShowAdData::getInstance() {
    static ShowAdData* instance = nullptr;
    if (instance == nullptr) {
        instance = qe::create<ShowAdData>();
        instance->retain();
    }
    return instance;
}

bool ShowAdData::init() {
    if (!qe::Layer::init())
        return false;
    return true;
}
