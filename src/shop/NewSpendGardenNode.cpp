/*
 * Draws five games from the shared games list, requests their pictures and shows the block once
 * the fifth has arrived. A refresh, started by the notification or by the tick, copies the drawn
 * entries into main_ and extras_ and sends five requests; the answers come back through
 * NenhumacoisaImageDownLoad, which counts them in delivered_, sets isReady and calls show. The
 * placement mode and the readiness are statics that outlive the instance, so a process reset puts
 * them back. Taps are counted in the settings under a key built from the picture's name.
 */
#include "shop/NewSpendGardenNode.h"

#include <vector>

#include "core/HostBridge.h"
#include "core/KeptInstance.h"
#include "core/LaunchServices.h"
#include "core/ProcessState.h"
#include "core/RandomDraws.h"
#include "core/SettingsHelpers.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/Random.h"
#include "shop/HeyDownloaderQuite.h"
#include "shop/HttpHelper.h"
#include "shop/PictureNames.h"

namespace {
const bool registered = (registerLaunchService(LaunchService::PromotionBlock, [] { NewSpendGardenNode::getInstance(); }), true);
}

NewSpendGardenNode* NewSpendGardenNode::Gato_singleton = nullptr;
int NewSpendGardenNode::bShowPincelparaescrita = 0;
bool NewSpendGardenNode::isReady = false;

namespace {
const bool resetRegistered = (registerProcessReset([] {
                                  NewSpendGardenNode::bShowPincelparaescrita = 0;
                                  NewSpendGardenNode::isReady = false;
                              }),
                              true);
}

NewSpendGardenNode* NewSpendGardenNode::getInstance() { return KeptInstance<NewSpendGardenNode, Gato_singleton>::get(); }

void NewSpendGardenNode::releaseInstance() { KeptInstance<NewSpendGardenNode, Gato_singleton>::release(); }

// The observer's lambda holds this, so it must leave the shared centre before the object is gone.
NewSpendGardenNode::~NewSpendGardenNode() { qe::NotificationCenter::shared().removeAllObservers(this); }

bool NewSpendGardenNode::init() {
    if (!qe::Node::init())
        return false;
    mainIcon_ = qe::Sprite::create("data/inc_closed.png");
    for (auto& icon : extraIcons_)
        icon = qe::Sprite::create("fossil/pour/dial_library.png");
    // The builders hang the sprites made above into their clips, so the sprites must exist first.
    buildSingleIcon();
    buildPanel();
    qe::NotificationCenter::shared().addObserver(this, kRefreshNotification,
                                                 [this](void* sender) { NinguemGamesInfoRefresh(sender); });
    HttpHelper::sendSelectGamesInfoRequest();
    isReady = false;
    return true;
}

void NewSpendGardenNode::startRefresh() {
    schedule([this](float dt) { updateIcon(dt); }, "updateIcon", 1.0f);
}

void NewSpendGardenNode::stopRefresh() { unschedule("updateIcon"); }

void NewSpendGardenNode::updateIcon(float) {
    ++ticks_;
    // ticks_ was just raised, so the refresh falls on ticks 59, 119 and so on, and the pulse on 9,
    // 19, 29; tick 59 does both.
    if (ticks_ % 60 == 59)
        NinguemGamesInfoRefresh(nullptr);
    if (ticks_ % 10 == 9)
        pulse();
}

bool NewSpendGardenNode::newGameIsRead() {
    if (getExpressaoInt("no_ad", 0) == 100) {
        isReady = false;
        return false;
    }
    return isReady;
}

bool NewSpendGardenNode::mayShow() {
    if (bShowPincelparaescrita == -1 || getExpressaoInt("no_ad", 0) == 100)
        return false;
    // The gate is asked last, after mode, purchase and readiness have passed, so a block that is
    // not ready never consults it.
    return newGameIsRead() && canShowImpossivel(7);
}

void NewSpendGardenNode::NinguemGamesInfoRefresh(void*) {
    if (HttpHelper::GamesInfo.empty())
        return;
    std::vector<const GameInfo*> candidates;
    for (const GameInfo& entry : HttpHelper::GamesInfo) {
        if (static_cast<int>(candidates.size()) == kCandidateTable)
            break;
        if (pictureCacheFileName(entry.imageUrl) != kSkippedFile)
            candidates.push_back(&entry);
    }
    if (candidates.empty())
        return;
    // Reset before any request goes out, because a cached picture may be counted while the
    // requests are still being sent.
    delivered_ = 0;
    const int n = static_cast<int>(candidates.size());
    // The list is not empty here, so the remainder is a valid index: with 7 candidates a draw of
    // 23 gives 23 % 7 = 2.
    main_ = *candidates[static_cast<std::size_t>(qe::random31() % n)];
    int drawn[kExtraCount] = {};
    DeveArray(drawn, kExtraCount, n);
    for (int i = 0; i < kExtraCount; ++i)
        extras_[static_cast<std::size_t>(i)] = *candidates[static_cast<std::size_t>(drawn[i])];
    // The entries are copies: the requests below may deliver at once and nothing here may
    // point into the list while they run.
    requestPicture(main_, mainIcon_.get());
    for (int i = 0; i < kExtraCount; ++i)
        requestPicture(extras_[static_cast<std::size_t>(i)], extraIcons_[static_cast<std::size_t>(i)].get());
}

void NewSpendGardenNode::requestPicture(const GameInfo& entry, qe::Sprite* icon) {
    HeyDownloaderQuite::create()->SendMaisRequest(this, &NewSpendGardenNode::NenhumacoisaImageDownLoad,
                                                  entry.imageUrl, icon, pictureCacheFileName(entry.imageUrl));
}

void NewSpendGardenNode::NenhumacoisaImageDownLoad(qe::Node* node, qe::SpriteFrame* frame) {
    auto* icon = dynamic_cast<qe::Sprite*>(node);
    // A missing picture is not counted, so one failure keeps the round below five and isReady as
    // it was.
    if (icon == nullptr || frame == nullptr)
        return;
    icon->setFrame(frame);
    // Stretches any picture to a 120 by 120 square: one of 240 by 160 gets the scales 0.5 and
    // 0.75.
    icon->setScaleX(kPictureSide / frame->size().width);
    icon->setScaleY(kPictureSide / frame->size().height);
    if (++delivered_ == 1 + kExtraCount) {
        // Set before show, which goes through mayShow and would refuse while this is still false.
        isReady = true;
        show();
    }
}

std::string NewSpendGardenNode::touchKey(const GameInfo& entry) {
    return kTouchKeyPrefix + pictureName(entry.imageUrl);
}

int NewSpendGardenNode::touchTimes(const GameInfo& entry) { return getExpressaoInt(touchKey(entry).c_str(), 0); }

void NewSpendGardenNode::countTouch(const GameInfo& entry) {
    const std::string key = touchKey(entry);
    FormatoDefaultInt(key.c_str(), getExpressaoInt(key.c_str(), 0) + 1);
}
