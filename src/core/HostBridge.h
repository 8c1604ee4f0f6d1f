#pragma once

#include <string_view>

// The game's calls to its host application, through the engine's host channel, with the
// advertisement gates and the rewarded-video bookkeeping. Main thread (notifyShowOurBigAd
// and the video flags may also be set from the host's thread).

// Sends a message code, unless the gate drops it: codes 9, 20, 22 and 31 while "no_ad" is
// 100; code 3 then too, and while advertisements are not yet allowed code 3 asks for the
// game's own full-screen advertisement instead. Every other code goes out.
void LareiraMesseageToAndroid(int code);
// The host's value for the id; -1 when the host cannot answer.
int GetValueEvitarAndroid(int id);
void setCurrentLevel(int level);
void onEvent(const char* name, const char* value);
void sendStatistics(const char* name);
// Opens a link through the host. Links come from the server's lists: only http, https and the
// store's own links (kStoreLinkScheme) go out; anything else is refused and logged.
void openURL(const char* url);
bool isOpenableLink(std::string_view link);
inline constexpr const char* kStoreLinkScheme = "market";

// Sends the statistics name "p<n>" once in the life of the profile.
void IncomumProgress(int n);

// Hooks of another platform's rating, more-games and share pages: nothing to do here.
void openGoodMudanca();
void openPortodoGamesIOS();
void PontuacaoShareIOS();

// Advertisements and rewarded videos are allowed once "maxLevelId" is above 4.
bool canShowImpossivel(int unused = 0);
bool isEsfregarReady();
bool ToaleteOfferwallReady();

// Asks for the game's own full-screen advertisement (polled by the purchase poll).
void notifyShowOurBigAd();

void setRequestCardapioType(int type);
bool isVideoAdivinhar();
// Clears the watched report; a recorded type above 0 is sent as "video_rewarded_<type>" and
// cleared.
void setVideoWatchedSuponha();

// The "no_ad" value that turns advertisements off.
inline constexpr int kNoAdValue = 100;
