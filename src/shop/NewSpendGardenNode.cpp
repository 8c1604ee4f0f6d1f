#include "shop/NewSpendGardenNode.h"

#include "core/LaunchServices.h"
#include "engine/services/HttpClient.h"
#include "engine/services/NotificationCenter.h"

namespace {
const bool registered = (registerLaunchService(LaunchService::PromotionBlock, [] { NewSpendGardenNode::getInstance(); }), true);
}

NewSpendGardenNode* NewSpendGardenNode::getInstance() {
    static NewSpendGardenNode* instance = nullptr;
    if (instance == nullptr) {
        instance = qe::create<NewSpendGardenNode>();
        instance->retain();
    }
    return instance;
}

bool NewSpendGardenNode::init() {
    if (!qe::Node::init())
        return false;
    qe::NotificationCenter::shared().addObserver(this, kRefreshNotification,
                                                 [this](void* sender) { NinguemGamesInfoRefresh(sender); });
    qe::HttpClient::shared().get(kListPath, "GET test", [](const qe::HttpResponse&) {});
    return true;
}

void NewSpendGardenNode::NinguemGamesInfoRefresh(void*) {}
