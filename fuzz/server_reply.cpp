// Server replies: the first byte picks the request, the rest is its reply body, handed to the
// request's completion as the HTTP client would. Then what the game reads from the lists: the
// picture names of every entry and the server clock's time from the configuration.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzQuiet.h"
#include "engine/services/HttpClient.h"
#include "shop/FlowerTimeData.h"
#include "shop/HttpHelper.h"
#include "shop/PictureNames.h"

namespace {

using Completion = void (*)(qe::HttpClient*, const qe::HttpResponse*);

constexpr Completion kCompletions[] = {
    HttpHelper::onSelectGamesInfoRequestCompleted,
    HttpHelper::onSelectMoresGamesInfoRequestCompleted,
    HttpHelper::onSelectBigMoresGamesInfoRequestCompleted,
    HttpHelper::onSelectSettingMoresGamesInfoRequestCompleted,
    HttpHelper::onSelectSelectNetTimeDataInfoRequestCompleted,
};

void readPictures(const std::vector<GameInfo>& list) {
    for (const GameInfo& entry : list) {
        const std::string file = pictureCacheFileName(entry.imageUrl);
        (void)pictureStoredName(file);
        (void)pictureName(entry.imageUrl);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quiet();
    if (size == 0) return 0;
    qe::HttpResponse response;
    response.succeeded = true;
    response.status = 200;
    response.body.assign(reinterpret_cast<const char*>(data) + 1, size - 1);
    kCompletions[data[0] % std::size(kCompletions)](nullptr, &response);
    for (const auto* list : {&HttpHelper::GamesInfo, &HttpHelper::MoresGamesInfo, &HttpHelper::BigMoresGamesInfo,
                             &HttpHelper::SettingMoresGamesInfo})
        readPictures(*list);
    if (!HttpHelper::NetTimeDataInfo.empty() && FlowerTimeData::parseTime(HttpHelper::NetTimeDataInfo.front().configValue))
        (void)FlowerTimeData::getNetTimeAllSecs();
    return 0;
}
