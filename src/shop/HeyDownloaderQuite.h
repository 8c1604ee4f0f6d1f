#pragma once
// One picture request: serves the picture from the image cache when it is there, else
// downloads it into the cache first (only a reply that is a picture is kept). The receiver is
// called once with the node and the frame, or never when the download fails, the reply is no
// picture or the file name is empty; a later request then tries again.

#include <string>
#include <string_view>

#include "engine/base/Object.h"
#include "shop/KxImageNotificationCenter.h"

namespace qe {
class HttpClient;
struct HttpResponse;
}  // namespace qe

class HeyDownloaderQuite : public qe::Object {
public:
    static HeyDownloaderQuite* create() { return qe::create<HeyDownloaderQuite>(); }
    bool init() { return true; }

    static constexpr const char* kRequestTag = "GET IMAGE";

    void SendMaisRequest(const void* receiver, ImageReceiver callback, std::string_view url, qe::Node* node,
                         const std::string& fileName);
    template <class T>
    void SendMaisRequest(T* receiver, void (T::*method)(qe::Node*, qe::SpriteFrame*), std::string_view url,
                         qe::Node* node, const std::string& fileName) {
        SendMaisRequest(static_cast<const void*>(receiver),
                        [receiver, method](qe::Node* n, qe::SpriteFrame* f) { (receiver->*method)(n, f); }, url,
                        node, fileName);
    }

    void MelhorRequestComplete(qe::HttpClient* client, const qe::HttpResponse* response);

    const std::string& notificationName() const { return name_; }

private:
    std::string name_;
    qe::Node* node_ = nullptr;
    std::string fileName_;
};
