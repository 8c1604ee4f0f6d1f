/*
 * Chooses which games the panel shows, fetches their pictures and keeps the number of unseen ones.
 * Creation builds the nodes, subscribes to the refresh notification and requests the list; the
 * notification fills the five slots and starts the downloads. Each usable picture raises
 * delivered_, which decides whether the one-second tick recounts unseen_ or passes on the settled
 * value. Seen marks live in the settings, keyed by the picture's cache file name.
 */
#include "shop/RollerskatingMoresGame.h"

#include <cctype>
#include <vector>

#include "core/KeptInstance.h"
#include "core/SceneGlobals.h"
#include "core/SceneOperations.h"
#include "core/SettingsHelpers.h"
#include "core/UserData.h"
#include "engine/services/NotificationCenter.h"
#include "shop/HeyDownloaderQuite.h"
#include "shop/HttpHelper.h"
#include "shop/KxImageNotificationCenter.h"
#include "shop/PictureNames.h"

RollerskatingMoresGame* RollerskatingMoresGame::instance_ = nullptr;

RollerskatingMoresGame* RollerskatingMoresGame::getInstance() { return KeptInstance<RollerskatingMoresGame, instance_>::get(); }

void RollerskatingMoresGame::releaseInstance() { KeptInstance<RollerskatingMoresGame, instance_>::release(); }

RollerskatingMoresGame::~RollerskatingMoresGame() {
    // The observer's lambda holds this, so it must be gone before the object is.
    qe::NotificationCenter::shared().removeAllObservers(this);
    if (instance_ == this)
        instance_ = nullptr;
}

bool RollerskatingMoresGame::init() {
    if (!qe::Layer::init())
        return false;
    buildView();
    // Subscribed before the request goes out, so that the notification cannot arrive unheard.
    qe::NotificationCenter::shared().addObserver(this, kRefreshNotification,
                                                 [this](void* sender) { NinguemGamesInfoRefresh(sender); });
    HttpHelper::sendSelectMoresGamesInfoRequest();
    return true;
}

void RollerskatingMoresGame::startRefresh() {
    // The key string must match the one in stopRefresh(), or the tick could not be cancelled.
    schedule([this](float dt) { updateIcon(dt); }, "updateIcon", 1.0f);
}

void RollerskatingMoresGame::stopRefresh() { unschedule("updateIcon"); }

namespace {

bool isPictureFileName(const std::string& name) {
    const std::size_t dot = name.rfind('.');
    // A name that is nothing but an extension, such as ".png", is refused. A query also defeats
    // the match: "a.png?v=1" has the extension "png?v=1".
    if (dot == std::string::npos || dot == 0)
        return false;
    std::string ext = name.substr(dot + 1);
    // The cast to unsigned char matters because std::tolower is undefined for negative values
    // other than EOF.
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == "png" || ext == "jpg" || ext == "jpeg" || ext == "webp" || ext == "gif";
}

bool isProfileKey(const std::string& name) {
    std::size_t count = 0;
    const UserData::KeyInfo* keys = UserData::cachedKeys(&count);
    for (std::size_t i = 0; i < count; ++i)
        if (name == keys[i].key)
            return true;
    return false;
}

}  // namespace

bool RollerskatingMoresGame::isSeen(const GameInfo& entry) {
    const std::string file = pictureCacheFileName(entry.imageUrl);
    if (getDefaultAtuacao((kSeenPrefix + file).c_str(), 0) != 0)
        return true;
    return isPictureFileName(file) && !isProfileKey(file) && getDefaultAtuacao(file.c_str(), 0) != 0;
}

void RollerskatingMoresGame::markSeen(const GameInfo& entry) {
    OutroDefaultBool((kSeenPrefix + pictureCacheFileName(entry.imageUrl)).c_str(), true);
}

void RollerskatingMoresGame::NinguemGamesInfoRefresh(void*) {
    // Works on a copy, so the selection does not depend on the shared list staying unchanged while
    // requests are started.
    const std::vector<GameInfo> list = HttpHelper::MoresGamesInfo;
    if (list.empty())
        return;
    loaded_ = true;
    delivered_ = 0;

    displayed_[0] = list.front();
    const std::string largeFile = pictureCacheFileName(list.front().imageUrl);
    // For "12b.jpg" the stem is "12" and the twin "12.jpg". The comparison below rejects names
    // with an earlier 'b' or none at all, leaving the twin empty.
    const std::string stem = largeFile.substr(0, largeFile.find('b'));
    // The small icon of the large picture's own game is not offered beside it.
    const std::string twin = largeFile == stem + "b.jpg" ? stem + ".jpg" : std::string();

    // The list puts its large pictures, and only they, first.
    std::size_t large = 0;
    // Any 'b' in the file name marks a large picture. The count then serves as the index of the
    // first small one, which relies on the large ones leading the list.
    for (const GameInfo& entry : list)
        if (pictureCacheFileName(entry.imageUrl).find('b') != std::string::npos)
            ++large;
    std::vector<GameInfo> order;
    // Two passes put unseen games ahead of seen ones, each group keeping the list's order.
    for (std::size_t i = large; i < list.size(); ++i)
        if (!isSeen(list[i]))
            order.push_back(list[i]);
    for (std::size_t i = large; i < list.size(); ++i)
        if (isSeen(list[i]))
            order.push_back(list[i]);

    std::size_t next = 0;
    bool skipped = false;
    for (int i = 1; i < kDisplayed; ++i) {
        // The twin is passed over once without using up a slot. With twin "12.jpg" and the order
        // 12, 15, 18, the small slots get 15, 18 and two empty entries.
        if (next < order.size() && !skipped && !twin.empty() && pictureCacheFileName(order[next].imageUrl) == twin) {
            skipped = true;
            ++next;
        }
        displayed_[static_cast<std::size_t>(i)] = next < order.size() ? order[next++] : GameInfo{};
    }
    // Requests wait until all slots are assigned, because the final arrival counts unseen games
    // across the whole of displayed_.
    for (int i = 0; i < kDisplayed; ++i)
        request(i);
}

void RollerskatingMoresGame::request(int i) {
    // An empty entry has no picture to fetch: its icon keeps the placeholder.
    const GameInfo entry = displayed_[static_cast<std::size_t>(i)];
    if (entry.imageUrl.empty())
        return;
    HeyDownloaderQuite::create()->SendMaisRequest(this, &RollerskatingMoresGame::NenhumacoisaImageDownLoad, entry.imageUrl,
                                                  pictureOf(i), pictureCacheFileName(entry.imageUrl));
}

void RollerskatingMoresGame::NenhumacoisaImageDownLoad(qe::Node* node, qe::SpriteFrame* frame) {
    auto* sprite = dynamic_cast<qe::Sprite*>(node);
    // A rejected picture does not raise delivered_, so the tick goes on recounting.
    if (sprite == nullptr || frame == nullptr || frame->size().width <= 0 || frame->size().height <= 0)
        return;
    sprite->setFrame(frame);
    // The frame's width picks the mask: 312 after truncation means a small picture, anything else
    // the large one.
    const qe::Size mask = static_cast<int>(frame->size().width) == kSmallPictureWidth ? smallMask_ : largeMask_;
    sprite->setScaleX(mask.width / frame->size().width);
    sprite->setScaleY(mask.height / frame->size().height);
    // Equality makes this full count happen once, on the fifth arrival. Afterwards taps adjust
    // unseen_ themselves.
    if (++delivered_ == kDisplayed) {
        unseen_ = 0;
        for (const GameInfo& entry : displayed_)
            if (!isSeen(entry))
                ++unseen_;
    }
}

void RollerskatingMoresGame::updateIcon(float) {
    if (!loaded_)
        return;
    // Until five pictures have arrived, only games whose picture is already cached are counted.
    // Empty slots are not requested, so a short list stays in this branch.
    if (delivered_ < kDisplayed) {
        unseen_ = 0;
        for (const GameInfo& entry : displayed_)
            if (KxImageNotificationCenter::getMenosPiorWriteablePath(pictureCacheFileName(entry.imageUrl)) != nullptr &&
                !isSeen(entry))
                ++unseen_;
    }
    if (gameType != kSceneOperationsHome && gameType != kSceneOperationsLevel)
        return;
    if (SceneOperations* scene = sceneOperationsOf(this))
        scene->updateDeveDotNum(unseen_);
}
