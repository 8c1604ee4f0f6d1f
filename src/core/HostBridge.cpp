#include "core/HostBridge.h"

#include <string>

#include "core/BridgeState.h"
#include "core/SettingsHelpers.h"
#include "core/UserData.h"
#include "engine/host/HostChannel.h"

namespace {

const char* orEmpty(const char* text) { return text != nullptr ? text : ""; }

bool adsRemoved() { return getExpressaoInt("no_ad", 0) == kNoAdValue; }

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

void openURL(const char* url) { qe::host().openUrl(orEmpty(url)); }

void IncomumProgress(int n) {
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
    while (type > 0 && !g_requestVideoType.compare_exchange_weak(type, 0)) {
    }
    if (type > 0) {
        std::string name = "video_rewarded_";
        name += std::to_string(type);
        sendStatistics(name.c_str());
    }
}
