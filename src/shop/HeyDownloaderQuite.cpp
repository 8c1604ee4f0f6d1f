#include "shop/HeyDownloaderQuite.h"

#include "engine/base/Log.h"
#include "engine/services/Files.h"
#include "engine/services/HttpClient.h"

void HeyDownloaderQuite::SendMaisRequest(const void* receiver, ImageReceiver callback, std::string_view url,
                                         qe::Node* node, const std::string& fileName) {
    KxImageNotificationCenter* centre = KxImageNotificationCenter::sharedImageNotificationCenter();
    // The name comes from the server: only a plain file name may become a file of the profile.
    const std::string path = qe::Files::shared().writableFile(fileName);
    if (path.empty()) {
        qe::logf("picture not cached, unusable file name \"%s\"", fileName.c_str());
        return;
    }
    const bool cached = qe::Files::isFile(path);
    node_ = node;
    fileName_ = fileName;
    name_ = centre->addObserver(fileName, node, false, receiver, std::move(callback));
    if (node == nullptr || cached) {
        centre->postNotification(name_);
        return;
    }
    qe::HttpClient& client = qe::HttpClient::shared();
    qe::Ref<HeyDownloaderQuite> self = this;
    client.get(url, kRequestTag, [self, &client](const qe::HttpResponse& response) {
        self->MelhorRequestComplete(&client, &response);
    });
}

void HeyDownloaderQuite::MelhorRequestComplete(qe::HttpClient*, const qe::HttpResponse* response) {
    KxImageNotificationCenter* centre = KxImageNotificationCenter::sharedImageNotificationCenter();
    if (response == nullptr || !response->succeeded) {
        centre->discard(name_);
        return;
    }
    const std::string path = qe::Files::shared().writableFile(fileName_);
    // Written whole or not at all: a cut file would stay in the cache as a broken picture.
    if (path.empty() || !qe::Files::writeFileAtomic(path, response->body)) {
        qe::logf("picture \"%s\" could not be cached", fileName_.c_str());
        centre->discard(name_);
        return;
    }
    centre->postNotification(name_);
}
