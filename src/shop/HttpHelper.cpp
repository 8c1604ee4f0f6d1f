/*
 * Fetches five text lists over HTTP and announces each through the notification centre. A request
 * method passes its path and handler to send; the handler lets usable filter the response, splits
 * the body into tokens, fills its static list and posts. The lists are process-wide and refilled
 * by later replies, so an observer should read them when notified and not keep references into
 * them.
 */
#include "shop/HttpHelper.h"

#include <cstdio>
#include <string>

#include "core/ProcessState.h"
#include "engine/base/Log.h"
#include "engine/services/HttpClient.h"
#include "engine/services/NotificationCenter.h"
#include "shop/ReplyTokens.h"

std::vector<GameInfo> HttpHelper::GamesInfo;
std::vector<GameInfo> HttpHelper::MoresGamesInfo;
std::vector<GameInfo> HttpHelper::BigMoresGamesInfo;
std::vector<GameInfo> HttpHelper::SettingMoresGamesInfo;
std::vector<GameInfo> HttpHelper::NetTimeDataInfo;

namespace {
// Empties the lists on a process reset, so that replies from before it are not taken for current
// ones.
const bool registered = (registerProcessReset([] {
                             for (auto* list : {&HttpHelper::GamesInfo, &HttpHelper::MoresGamesInfo,
                                                &HttpHelper::BigMoresGamesInfo, &HttpHelper::SettingMoresGamesInfo,
                                                &HttpHelper::NetTimeDataInfo})
                                 list->clear();
                         }),
                         true);
}

namespace {

using Handler = void (*)(qe::HttpClient*, const qe::HttpResponse*);

// The handler is a plain function and the captured client is the shared one, so a reply does not
// depend on the requesting object still being there.
void send(const std::string& path, Handler handler) {
    qe::HttpClient& client = qe::HttpClient::shared();
    client.get(path, HttpHelper::kRequestTag,
               [&client, handler](const qe::HttpResponse& response) { handler(&client, &response); });
}

// Each handler asks this first, so a refused reply touches neither list nor observers. A body of
// exactly 262144 bytes still passes; one byte more is logged and dropped.
bool usable(const qe::HttpResponse* response) {
    if (response == nullptr || !response->succeeded)
        return false;
    if (response->body.size() > HttpHelper::kMaxReplyBytes) {
        qe::logf("server reply of %zu bytes ignored: %s", response->body.size(), response->url.c_str());
        return false;
    }
    return true;
}

}  // namespace

void HttpHelper::sendSelectGamesInfoRequest() { send(kGamesPath, onSelectGamesInfoRequestCompleted); }

void HttpHelper::sendSelectMoresGamesInfoRequest() {
    send(kMoresGamesPath, onSelectMoresGamesInfoRequestCompleted);
}

void HttpHelper::sendSelectBigMoresGamesInfoRequest() {
    send(kBigMoresGamesPath, onSelectBigMoresGamesInfoRequestCompleted);
}

void HttpHelper::sendSelectSettingMoresGamesInfoRequest() {
    send(kSettingMoresGamesPath, onSelectSettingMoresGamesInfoRequestCompleted);
}

void HttpHelper::sendSelectNetTimeDataInfoRequest(int package) {
    char path[96];
    // The fixed part of the path has 36 characters and an int needs at most 11, so 96 bytes hold
    // any package; 62 gives "/game_config/get_config.php?package=62".
    std::snprintf(path, sizeof path, kNetTimeDataPathFormat, package);
    send(path, onSelectSelectNetTimeDataInfoRequestCompleted);
}

void HttpHelper::onSelectGamesInfoRequestCompleted(qe::HttpClient*, const qe::HttpResponse* response) {
    if (!usable(response))
        return;
    fillGamesList(headerStarTokens(response->body), GamesInfo);
    // Posted after the list is filled, since observers read it once notified. The post does not
    // depend on what was filled in, so observers have to cope with an empty list.
    qe::NotificationCenter::shared().post(kGamesRefresh);
}

void HttpHelper::onSelectMoresGamesInfoRequestCompleted(qe::HttpClient*, const qe::HttpResponse* response) {
    if (!usable(response))
        return;
    // Token rule and pair order belong to this reply's format; the next two lists use
    // separatorTokens and fillLinkImagePairs, so the calls are not interchangeable.
    fillImageLinkPairs(skip8StarTokens(response->body), MoresGamesInfo);
    qe::NotificationCenter::shared().post(kMoresGamesRefresh);
}

void HttpHelper::onSelectBigMoresGamesInfoRequestCompleted(qe::HttpClient*, const qe::HttpResponse* response) {
    if (!usable(response))
        return;
    fillLinkImagePairs(separatorTokens(response->body), BigMoresGamesInfo);
    qe::NotificationCenter::shared().post(kBigMoresGamesRefresh);
}

void HttpHelper::onSelectSettingMoresGamesInfoRequestCompleted(qe::HttpClient*,
                                                               const qe::HttpResponse* response) {
    if (!usable(response))
        return;
    fillLinkImagePairs(separatorTokens(response->body), SettingMoresGamesInfo);
    qe::NotificationCenter::shared().post(kSettingMoresGamesRefresh);
}

void HttpHelper::onSelectSelectNetTimeDataInfoRequestCompleted(qe::HttpClient*,
                                                               const qe::HttpResponse* response) {
    if (!usable(response))
        return;
    fillConfigValues(separatorTokens(response->body), NetTimeDataInfo);
    // FlowerTimeData listens under its own constant with the same text and reads the first entry's
    // configValue; a change of the name has to be made in both places.
    qe::NotificationCenter::shared().post(kNetTimeDataRefresh);
}
