#include "shop/HeyDownloaderQuite.h"

#include <cstdio>

#include "engine/base/Log.h"
#include "engine/services/Files.h"
#include "engine/services/HttpClient.h"

namespace {
// A promotion picture is a few hundred kilobytes; a reply far beyond that is cut off, and only
// a few download at once, so a list of big pictures cannot fill the memory.
constexpr qe::RequestLimits kPictureLimits{2u << 20, 4};

// A cached file that is no picture (cut, or written before pictures were checked) is dropped,
// so that it is fetched again.
bool isCachedPicture(const std::string& path) {
    if (!qe::Files::isFile(path))
        return false;
    const std::optional<std::string> bytes = qe::Files::readWholeFile(path);
    if (bytes && KxImageNotificationCenter::isPicture(*bytes))
        return true;
    std::remove(path.c_str());
    return false;
}
}  // namespace

void HeyDownloaderQuite::SendMaisRequest(const void* receiver, ImageReceiver callback, std::string_view url,
                                         qe::Node* node, const std::string& fileName) {
    KxImageNotificationCenter* centre = KxImageNotificationCenter::sharedImageNotificationCenter();
    const std::string path = KxImageNotificationCenter::cachedFilePath(fileName);
    if (path.empty()) {
        qe::logf("picture not cached, no file name for \"%s\"", std::string(url).c_str());
        return;
    }
    const bool cached = isCachedPicture(path);
    node_ = node;
    fileName_ = fileName;
    name_ = centre->addObserver(fileName, node, false, receiver, std::move(callback));
    if (node == nullptr || cached) {
        centre->postNotification(name_);
        return;
    }
    qe::HttpClient& client = qe::HttpClient::shared();
    qe::Ref<HeyDownloaderQuite> self = this;
    client.get(
        url, kRequestTag,
        [self, &client](const qe::HttpResponse& response) { self->MelhorRequestComplete(&client, &response); },
        kPictureLimits);
}

void HeyDownloaderQuite::MelhorRequestComplete(qe::HttpClient*, const qe::HttpResponse* response) {
    KxImageNotificationCenter* centre = KxImageNotificationCenter::sharedImageNotificationCenter();
    // A failure keeps no file, so the next request for the picture downloads it again.
    if (response == nullptr || !response->succeeded) {
        centre->discard(name_);
        return;
    }
    if (!KxImageNotificationCenter::isPicture(response->body)) {
        qe::logf("picture \"%s\" not cached: the reply is no picture", fileName_.c_str());
        centre->discard(name_);
        return;
    }
    const std::string path = KxImageNotificationCenter::cachedFilePath(fileName_);
    // Written whole or not at all: a cut file would stay in the cache as a broken picture.
    if (path.empty() || !qe::Files::makeDirectories(KxImageNotificationCenter::cacheFolder()) ||
        !qe::Files::writeFileAtomic(path, response->body)) {
        qe::logf("picture \"%s\" could not be cached", fileName_.c_str());
        centre->discard(name_);
        return;
    }
    centre->postNotification(name_);
}
