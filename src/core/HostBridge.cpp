/*
 * Passes the game's messages, events, statistics and links on to the host channel, and filters
 * some of them on the way. The profile decides whether an advertisement code goes out, is dropped,
 * or becomes a flag for the game's own advertisement. Rewarded-video state is kept in atomics
 * shared with the host's notifications: a request type is recorded first, and clearing the watched
 * flag later takes that type and turns it into a statistic.
 */
#include "core/HostBridge.h"

#include <cctype>
#include <string>

#include "core/BridgeState.h"
#include "core/SettingsHelpers.h"
#include "core/UserData.h"
#include "engine/base/Log.h"
#include "engine/host/HostChannel.h"

namespace {

// Building a string_view from a null pointer is undefined, so null becomes "" first; openURL then
// refuses it as a link without a scheme.
const char* orEmpty(const char* text) { return text != nullptr ? text : ""; }

bool adsRemoved() { return getExpressaoInt("no_ad", 0) == kNoAdValue; }

// The scheme before "://", lower-cased; "" when the link has none.
std::string schemeOf(std::string_view link) {
    const std::size_t end = link.find("://");
    if (end == std::string_view::npos || end == 0)
        return {};
    std::string scheme;
    for (const char c : link.substr(0, end)) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.')
            return {};
        scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return scheme;
}

// A refused link as the log shows it: printable and short.
std::string printable(std::string_view link) {
    std::string out;
    for (const char c : link.substr(0, 100))
        out += std::isprint(static_cast<unsigned char>(c)) ? c : '?';
    return link.size() > 100 ? out + "..." : out;
}

}  // namespace

void LareiraMesseageToAndroid(int code) {
    switch (code) {
    case 9:
    case 20:
    case 22:
    case 31:
        if (adsRemoved())
            return;
        break;
    case 3:
        // The level gate comes before "no_ad": with a highest id of 4 or lower, code 3 only raises
        // the flag, whatever "no_ad" holds.
        if (!canShowImpossivel()) {
            notifyShowOurBigAd();
            return;
        }
        if (adsRemoved())
            return;
        break;
    default:
        break;
    }
    qe::host().sendMessage(code);
}

int GetValueEvitarAndroid(int id) { return qe::host().getValue(id); }

void setCurrentLevel(int level) { qe::host().setCurrentLevel(level); }

void onEvent(const char* name, const char* value) {
    qe::host().onEvent(orEmpty(name), orEmpty(value));
}

void sendStatistics(const char* name) { qe::host().sendStatistics(orEmpty(name)); }

bool isOpenableLink(std::string_view link) {
    const std::string scheme = schemeOf(link);
    return (scheme == "http" || scheme == "https" || scheme == kStoreLinkScheme) && link.size() > scheme.size() + 3;
}

void openURL(const char* url) {
    const std::string_view link = orEmpty(url);
    if (!isOpenableLink(link)) {
        qe::logf("link refused, not http, https or %s: \"%s\"", kStoreLinkScheme, printable(link).c_str());
        return;
    }
    qe::host().openUrl(link);
}

void IncomumProgress(int n) {
    // The same text, "p7" for 7, is both the settings key and the statistics name. The mark is
    // written before the send, so a repeated call returns early.
    std::string key = "p";
    key += std::to_string(n);
    if (getExpressaoInt(key.c_str(), 0) != 0)
        return;
    FormatoDefaultInt(key.c_str(), 1);
    sendStatistics(key.c_str());
}

void openGoodMudanca() {}
void openPortodoGamesIOS() {}
void PontuacaoShareIOS() {}

bool canShowImpossivel(int) { return UserData::getInstance()->getMaxEnviarId() > 4; }

bool isEsfregarReady() { return canShowImpossivel() && g_bVideoReady.load(); }

bool ToaleteOfferwallReady() { return canShowImpossivel() && g_bOfferwallReady.load(); }

void notifyShowOurBigAd() { g_bShowOurBigAd.store(true); }

void setRequestCardapioType(int type) { g_requestVideoType.store(type); }

bool isVideoAdivinhar() { return g_bVideoWatched.load(); }

void setVideoWatchedSuponha() {
    g_bVideoWatched.store(false);
    int type = g_requestVideoType.load();
    // A failed exchange reloads type, so the loop ends either by swapping a positive type for 0 or
    // on finding none. A type stored meanwhile by another thread is thus never overwritten unseen,
    // and each one taken is reported once.
    while (type > 0 && !g_requestVideoType.compare_exchange_weak(type, 0)) {
    }
    if (type > 0) {
        std::string name = "video_rewarded_";
        name += std::to_string(type);
        sendStatistics(name.c_str());
    }
}
