#pragma once
// Requests to the game's web server and the lists their replies fill. Each succeeded reply
// replaces its list as its record rule allows and then posts the list's notification on the
// shared notification centre; a failed one changes nothing and posts nothing.

#include <cstddef>
#include <vector>

#include "shop/GameInfo.h"

namespace qe {
class HttpClient;
struct HttpResponse;
}  // namespace qe

class HttpHelper {
public:
    static std::vector<GameInfo> GamesInfo;
    static std::vector<GameInfo> MoresGamesInfo;
    static std::vector<GameInfo> BigMoresGamesInfo;
    static std::vector<GameInfo> SettingMoresGamesInfo;
    static std::vector<GameInfo> NetTimeDataInfo;

    static constexpr const char* kGamesPath = "/ad/get_games_from_tavro2d.php?id=0&lang=zh";
    static constexpr const char* kMoresGamesPath = "/ad/new_more/new_more.php?id=0&lang=zh";
    static constexpr const char* kBigMoresGamesPath = "/newgame/bigad.php?id=0&lang=en";
    static constexpr const char* kSettingMoresGamesPath = "/left_ad/left_ad.php?id=1&lang=en";
    static constexpr const char* kNetTimeDataPathFormat = "/game_config/get_config.php?package=%d";
    static constexpr const char* kRequestTag = "GET test";

    static constexpr const char* kGamesRefresh = "gamesInfoRefresh";
    static constexpr const char* kMoresGamesRefresh = "moresGamesInfoRefresh";
    static constexpr const char* kBigMoresGamesRefresh = "bigMoresGamesInfoRefresh";
    static constexpr const char* kSettingMoresGamesRefresh = "settingMoresGamesInfoRefresh";
    static constexpr const char* kNetTimeDataRefresh = "NetTimeDataInfoRefresh";

    // A list is a few kilobytes; a longer reply is taken for a broken server and ignored like
    // a failed request, so it can neither exhaust memory nor wipe the list.
    static constexpr std::size_t kMaxReplyBytes = 256 * 1024;

    static void sendSelectGamesInfoRequest();
    static void sendSelectMoresGamesInfoRequest();
    static void sendSelectBigMoresGamesInfoRequest();
    static void sendSelectSettingMoresGamesInfoRequest();
    static void sendSelectNetTimeDataInfoRequest(int package);

    static void onSelectGamesInfoRequestCompleted(qe::HttpClient* client, const qe::HttpResponse* response);
    static void onSelectMoresGamesInfoRequestCompleted(qe::HttpClient* client, const qe::HttpResponse* response);
    static void onSelectBigMoresGamesInfoRequestCompleted(qe::HttpClient* client, const qe::HttpResponse* response);
    static void onSelectSettingMoresGamesInfoRequestCompleted(qe::HttpClient* client,
                                                              const qe::HttpResponse* response);
    static void onSelectSelectNetTimeDataInfoRequestCompleted(qe::HttpClient* client,
                                                              const qe::HttpResponse* response);
};
