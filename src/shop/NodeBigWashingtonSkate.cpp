/*
 * Filters the full-screen promotion list, draws one start entry and five display entries from it,
 * and requests their pictures. A refresh sends three groups of requests, each with its own
 * callback: the start picture sets startReady_, the five display pictures raise delivered_ until
 * ready_ is set, and the whole filtered list is fetched into a hidden sprite to fill the cache.
 * The showing code reads the two flags and asks GetAdIndex which display entry comes next. Both
 * flags start false in init and stay true through later refreshes once set.
 */
#include "shop/NodeBigWashingtonSkate.h"

#include "core/KeptInstance.h"
#include "core/LaunchServices.h"
#include "core/ProcessState.h"
#include "core/RandomDraws.h"
#include "core/SettingsHelpers.h"
#include "engine/services/Clock.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/Random.h"
#include "shop/HeyDownloaderQuite.h"
#include "shop/HttpHelper.h"
#include "shop/PictureNames.h"

std::vector<GameInfo> displayInfoLast;
std::vector<GameInfo> displayInfoLast2;

namespace {
// The two lists are globals and outlive the panel, so a process reset has to empty them
// separately.
const bool resetRegistered = (registerProcessReset([] {
                                  displayInfoLast.clear();
                                  displayInfoLast2.clear();
                              }),
                              true);
}

namespace {
const bool registered = (registerLaunchService(LaunchService::BigAdPanel, [] { NodeBigWashingtonSkate::getInstance(); }), true);
}

NodeBigWashingtonSkate* NodeBigWashingtonSkate::instance_ = nullptr;

NodeBigWashingtonSkate* NodeBigWashingtonSkate::getInstance() { return KeptInstance<NodeBigWashingtonSkate, instance_>::get(); }

void NodeBigWashingtonSkate::releaseInstance() { KeptInstance<NodeBigWashingtonSkate, instance_>::release(); }

NodeBigWashingtonSkate::~NodeBigWashingtonSkate() {
    // The observer's lambda holds this and must not stay behind in the shared centre.
    qe::NotificationCenter::shared().removeAllObservers(this);
    // Clears the pointer just when it still names this object, so that destroying another one
    // leaves the kept instance alone.
    if (instance_ == this)
        instance_ = nullptr;
}

bool NodeBigWashingtonSkate::init() {
    if (!qe::Layer::init())
        return false;
    panelPicture_ = qe::Sprite::create(kPictureImage);
    fullPicture_ = qe::Sprite::create(kPictureImage);
    cachePicture_ = qe::Sprite::create(kPictureImage);
    // Places the three sprites made above in the tree and takes the picture size from the layout,
    // so it must come before any picture can arrive.
    buildView();
    ready_ = false;
    startReady_ = false;
    isEntryAdShown = false;
    qe::NotificationCenter::shared().addObserver(this, kRefreshNotification,
                                                 [this](void* sender) { onBigGamesInfoRefresh(sender); });
    HttpHelper::sendSelectBigMoresGamesInfoRequest();
    return true;
}

int NodeBigWashingtonSkate::GetAdIndex() const {
    // The showing code stores the used index plus 1, and this check turns the rotation round:
    // after entry 4 the stored 5 is not below a delivered_ of 5 and becomes 0. With three pictures
    // delivered, a stored 3 becomes 0 too.
    int index = getExpressaoInt(kIndexKey, 0);
    if (index < 0 || index >= delivered_)
        index = 0;
    return index > kDisplayed - 1 ? kDisplayed - 1 : index;
}

void NodeBigWashingtonSkate::onBigGamesInfoRefresh(void*) {
    const std::vector<GameInfo>& list = HttpHelper::BigMoresGamesInfo;
    // A list too short to fill the display leaves the previous entries and counters untouched.
    if (list.size() < kDisplayed)
        return;
    delivered_ = 0;
    cacheFilled_ = 0;
    displayInfoLast.clear();
    for (const GameInfo& entry : list) {
        if (displayInfoLast.size() == kFilteredTable)
            break;
        // Leaves out an address whose last slash is its first character: "/a.png" is dropped,
        // "x/a.png" stays. An address with no slash passes this test, as npos is not 0.
        if (entry.imageUrl.rfind('/') != 0 && pictureCacheFileName(entry.imageUrl) != kSkippedFile)
            displayInfoLast.push_back(entry);
    }
    const int n = static_cast<int>(displayInfoLast.size());
    // Filtering may have left fewer than the five entries needed; with exactly five the refresh
    // goes on.
    if (n <= kDisplayed - 1)
        return;
    qe::seedRandom48(qe::Clock::now().epochSeconds());
    start_ = displayInfoLast[static_cast<std::size_t>(qe::random31() % n)];
    HeyDownloaderQuite::create()->SendMaisRequest(this, &NodeBigWashingtonSkate::NenhumacoisaImageDownLoad2,
                                                  start_.imageUrl, fullPicture_.get(),
                                                  pictureCacheFileName(start_.imageUrl));
    int order[kDisplayed] = {};
    DeveArray(order, kDisplayed, n + 1);
    displayInfoLast2.clear();
    for (int i = 0; i < kDisplayed; ++i)
        displayInfoLast2.push_back(displayInfoLast[static_cast<std::size_t>(order[i] - 1)]);
    for (int i = 0; i < kDisplayed; ++i)
        displayed_[static_cast<std::size_t>(i)] = displayInfoLast2[static_cast<std::size_t>(i)];
    // The five pictures share one sprite, which ends up with whichever arrived last. That does no
    // harm: the requests serve the cache and the count, and show sets the wanted picture itself.
    for (const GameInfo& entry : displayed_)
        HeyDownloaderQuite::create()->SendMaisRequest(this, &NodeBigWashingtonSkate::NenhumacoisaImageDownLoad,
                                                      entry.imageUrl, panelPicture_.get(),
                                                      pictureCacheFileName(entry.imageUrl));
    // A cached delivery may run observers that touch the table: iterate over a copy.
    const std::vector<GameInfo> all = displayInfoLast;
    // Up to 100 entries go through one sprite that is never drawn; what counts is the cached file
    // each delivery leaves for later.
    for (const GameInfo& entry : all)
        HeyDownloaderQuite::create()->SendMaisRequest(this, &NodeBigWashingtonSkate::NenhumacoisaImageDownLoad3,
                                                      entry.imageUrl, cachePicture_.get(),
                                                      pictureCacheFileName(entry.imageUrl));
}

void NodeBigWashingtonSkate::fit(qe::Node* node, qe::SpriteFrame* frame) const {
    auto* sprite = dynamic_cast<qe::Sprite*>(node);
    if (sprite == nullptr)
        return;
    sprite->setFrame(frame);
    // Without a target size the frame's own size is used, which makes both scales 1. With a target
    // of 600 by 400, a frame of 300 by 100 gets 2 and 4.
    const qe::Size target = pictureSize_.width > 0 && pictureSize_.height > 0 ? pictureSize_ : frame->size();
    sprite->setScaleX(target.width / frame->size().width);
    sprite->setScaleY(target.height / frame->size().height);
}

void NodeBigWashingtonSkate::NenhumacoisaImageDownLoad(qe::Node* node, qe::SpriteFrame* frame) {
    // A failed picture is not counted, so ready_ waits for a round in which five arrive.
    if (node == nullptr || frame == nullptr)
        return;
    fit(node, frame);
    if (++delivered_ == kDisplayed)
        ready_ = true;
}

void NodeBigWashingtonSkate::NenhumacoisaImageDownLoad2(qe::Node* node, qe::SpriteFrame* frame) {
    if (node == nullptr || frame == nullptr)
        return;
    fit(node, frame);
    // One picture is enough here, since the start entry stands alone.
    startReady_ = true;
}

void NodeBigWashingtonSkate::NenhumacoisaImageDownLoad3(qe::Node* node, qe::SpriteFrame* frame) {
    if (node == nullptr || frame == nullptr)
        return;
    fit(node, frame);
    ++cacheFilled_;
}

std::string NodeBigWashingtonSkate::touchKey(const GameInfo& entry) {
    // Built from the picture's name, so entries with the same picture name share one tap count.
    return kTouchKeyPrefix + pictureName(entry.imageUrl);
}
