#include "shop/NodeBigWashingtonSkate.h"

#include "core/LaunchServices.h"
#include "engine/services/HttpClient.h"
#include "engine/services/NotificationCenter.h"

namespace {
const bool registered = (registerLaunchService(LaunchService::BigAdPanel, [] { NodeBigWashingtonSkate::getInstance(); }), true);
}

NodeBigWashingtonSkate* NodeBigWashingtonSkate::getInstance() {
    static NodeBigWashingtonSkate* instance = nullptr;
    if (instance == nullptr) {
        instance = qe::create<NodeBigWashingtonSkate>();
        instance->retain();
    }
    return instance;
}

bool NodeBigWashingtonSkate::init() {
    if (!qe::Layer::init())
        return false;
    qe::NotificationCenter::shared().addObserver(this, kRefreshNotification,
                                                 [this](void* sender) { onBigGamesInfoRefresh(sender); });
    qe::HttpClient::shared().get(kListPath, "GET test", [](const qe::HttpResponse&) {});
    return true;
}

void NodeBigWashingtonSkate::onBigGamesInfoRefresh(void*) {}
