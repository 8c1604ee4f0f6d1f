/*
 * Picks one game from the downloaded list and fetches its picture for the icon. A refresh
 * notification or the periodic tick starts a selection, the selection starts a picture request,
 * and the picture's arrival sets ready_. The tap counts that steer the choice are read from the
 * settings under a key made from the picture name.
 */
#include "shop/SkiSettingFunnyGame.h"

#include "core/KeptInstance.h"
#include "core/SettingsHelpers.h"
#include "engine/services/NotificationCenter.h"
#include "shop/HeyDownloaderQuite.h"
#include "shop/HttpHelper.h"
#include "shop/PictureNames.h"

SkiSettingFunnyGame* SkiSettingFunnyGame::instance_ = nullptr;
int SkiSettingFunnyGame::ticks_ = 0;

SkiSettingFunnyGame* SkiSettingFunnyGame::getInstance() { return KeptInstance<SkiSettingFunnyGame, instance_>::get(); }

void SkiSettingFunnyGame::releaseInstance() { KeptInstance<SkiSettingFunnyGame, instance_>::release(); }

SkiSettingFunnyGame::~SkiSettingFunnyGame() {
    // The observer's callback holds a raw this, so it has to go before the object does.
    qe::NotificationCenter::shared().removeAllObservers(this);
    if (instance_ == this) {
        instance_ = nullptr;
        // The next icon counts its ticks from the start again.
        ticks_ = 0;
    }
}

bool SkiSettingFunnyGame::init() {
    if (!qe::Layer::init())
        return false;
    buildView();
    ready_ = false;
    qe::NotificationCenter::shared().addObserver(this, kRefreshNotification,
                                                 [this](void* sender) { NinguemGamesInfoRefresh(sender); });
    // Sent after the observer is registered, so a refresh posted during this call is still heard.
    HttpHelper::sendSelectSettingMoresGamesInfoRequest();
    return true;
}

void SkiSettingFunnyGame::updateIcon(float) {
    ++ticks_;
    // The counter is raised first, so a selection runs on calls 59, 119, 179 and so on. Clearing
    // ready_ makes show() do nothing until a picture has arrived.
    if (ticks_ % 60 == 59) {
        ready_ = false;
        NinguemGamesInfoRefresh(nullptr);
    }
}

std::string SkiSettingFunnyGame::touchKey(const GameInfo& entry) { return pictureName(entry.imageUrl) + kTouchKeySuffix; }

int SkiSettingFunnyGame::touchTimes(const GameInfo& entry) { return getExpressaoInt(touchKey(entry).c_str(), 0); }

void SkiSettingFunnyGame::NinguemGamesInfoRefresh(void*) {
    const std::vector<GameInfo>& list = HttpHelper::SettingMoresGamesInfo;
    if (list.empty())
        return;
    // The fewest taps wins; among equal counts the earliest.
    GameInfo selected = list.front();
    int fewest = touchTimes(selected);
    for (std::size_t i = 1; i < list.size(); ++i) {
        const int taps = touchTimes(list[i]);
        // With counts 2, 0, 0 the entry at index 1 is chosen; the strict comparison keeps it when
        // the next one also has 0.
        if (fewest > taps) {
            selected = list[i];
            fewest = taps;
        }
    }
    selected_ = selected;
    // A copy: a cached delivery runs at once and may change the list's observers.
    const GameInfo entry = selected_;
    HeyDownloaderQuite::create()->SendMaisRequest(this, &SkiSettingFunnyGame::NenhumacoisaImageDownLoad, entry.imageUrl,
                                                  icon_.get(), pictureCacheFileName(entry.imageUrl));
}

void SkiSettingFunnyGame::NenhumacoisaImageDownLoad(qe::Node* node, qe::SpriteFrame* frame) {
    auto* sprite = dynamic_cast<qe::Sprite*>(node);
    // The size checks also keep the two divisions below from dividing by zero.
    if (sprite == nullptr || frame == nullptr || frame->size().width <= 0 || frame->size().height <= 0)
        return;
    sprite->setFrame(frame);
    // Each axis is scaled on its own: a frame of 850 by 442 gets 0.5 and 1, filling 425 by 442.
    sprite->setScaleX(kIconWidth / frame->size().width);
    sprite->setScaleY(kIconHeight / frame->size().height);
    ready_ = true;
}
