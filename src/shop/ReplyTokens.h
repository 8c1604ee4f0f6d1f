#pragma once
// Cutting the server's text replies into tokens and tokens into list entries. Tokens are views
// into the reply body, which must outlive them.

#include <string_view>
#include <vector>

#include "shop/GameInfo.h"

using ReplyTokens = std::vector<std::string_view>;

// Games list: text before the first '*' is a header and dropped; every later '*' ends a token.
ReplyTokens headerStarTokens(std::string_view body);
// More-games list: the first 8 bytes are ignored; every '*' ends a token.
ReplyTokens skip8StarTokens(std::string_view body);
// Tab, line feed and '*' each end a token (empty ones too).
ReplyTokens separatorTokens(std::string_view body);

// Each rule writes `list` only when the reply has enough tokens for it and returns whether it
// did; the configuration rule always rewrites it.
bool fillGamesList(const ReplyTokens& tokens, std::vector<GameInfo>& list);
bool fillImageLinkPairs(const ReplyTokens& tokens, std::vector<GameInfo>& list);
bool fillLinkImagePairs(const ReplyTokens& tokens, std::vector<GameInfo>& list);
bool fillConfigValues(const ReplyTokens& tokens, std::vector<GameInfo>& list);
