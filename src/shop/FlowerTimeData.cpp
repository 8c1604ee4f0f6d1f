#include "shop/FlowerTimeData.h"

#include "core/LaunchServices.h"
#include "engine/services/HttpClient.h"
#include "engine/services/NotificationCenter.h"

namespace {
const bool registered = (registerLaunchService(LaunchService::ServerClock, [] { FlowerTimeData::getInstance(); }), true);
}

FlowerTimeData* FlowerTimeData::getInstance() {
    static FlowerTimeData* instance = nullptr;
    if (instance == nullptr) {
        instance = qe::create<FlowerTimeData>();
        instance->retain();
    }
    return instance;
}

bool FlowerTimeData::init() {
    if (!qe::Layer::init())
        return false;
    qe::NotificationCenter::shared().addObserver(this, kRefreshNotification,
                                                 [this](void* sender) { onNetTimeDataInfoRefresh(sender); });
    qe::HttpClient::shared().get(kListPath, "GET test", [](const qe::HttpResponse&) {});
    return true;
}

void FlowerTimeData::onNetTimeDataInfoRefresh(void*) {}
