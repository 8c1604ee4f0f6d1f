#pragma once
// Delivers downloaded pictures to the panels that wait for them. Each request registers one
// observer under its own name on a private centre; the post of that name loads the cached
// file and calls the receiver once, then the observer goes.

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/base/Object.h"
#include "engine/node/Node.h"
#include "engine/node/SpriteFrame.h"
#include "engine/services/NotificationCenter.h"

// The receiver's callback; the frame is null when the cached file is missing or no picture.
using ImageReceiver = std::function<void(qe::Node* node, qe::SpriteFrame* frame)>;

// What travels with one request from its registration to its delivery.
class imgstruct : public qe::Object {
public:
    bool init() { return true; }

    std::string fileName;
    std::string name;
    qe::Ref<qe::Node> node;  // held until delivery, so a node dropped meanwhile stays valid
    bool flag = false;
    const void* receiver = nullptr;
    ImageReceiver callback;
};

class KxImageNotificationCenter : public qe::NotificationCenter {
public:
    static KxImageNotificationCenter* sharedImageNotificationCenter();

    // Returns the request's name: the request counter in decimal.
    std::string addObserver(const std::string& fileName, qe::Node* node, bool flag, const void* receiver,
                            ImageReceiver callback);
    void imageLoaded(imgstruct* record);
    void removeObserver(std::string_view name);
    void postNotification(std::string_view name, void* object = nullptr);
    // Drops a request that will never be delivered (its download failed).
    void discard(std::string_view name);

    // The cached picture of that file name as a sprite frame (autoreleased), or null when the
    // file is missing, unreadable or not a picture, or the name is empty.
    static qe::SpriteFrame* getMenosPiorWriteablePath(std::string_view fileName);

    // The image cache: its own folder in the profile, so that a picture's name never reaches
    // the profile's other files. With a trailing '/'; "" while there is no profile.
    static std::string cacheFolder();
    // Where the picture of a cache file name is kept (under pictureStoredName), or "".
    static std::string cachedFilePath(std::string_view fileName);
    // The bytes are a picture the image decoder takes.
    static bool isPicture(std::string_view bytes);

    // Requests registered and not yet delivered.
    std::size_t pendingCount() const { return records_.size(); }

private:
    qe::NotificationCenter inner_;
    std::map<std::string, qe::Ref<imgstruct>, std::less<>> records_;
    int requestCounter_ = 0;
};
