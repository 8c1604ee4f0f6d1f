/*
 * Parses server replies in two stages: a cutter splits the body into string views, then a fill
 * rule groups those views into GameInfo entries. The cutters differ in where they start and which
 * bytes end a token, and share one splitting loop. The fill rules check the token count before
 * clearing the list, except the configuration rule, which clears it regardless.
 */
#include "shop/ReplyTokens.h"

#include <cstddef>
#include <string>

namespace {

// Appends the tokens of body[from..] ended by any byte that isEnd accepts, then the rest.
template <class IsEnd>
void cut(std::string_view body, std::size_t from, IsEnd isEnd, ReplyTokens& out) {
    std::size_t start = from;
    for (std::size_t i = from; i < body.size(); ++i) {
        if (isEnd(body[i])) {
            out.push_back(body.substr(start, i - start));
            start = i + 1;
        }
    }
    // The remainder is added even when empty, so "a*b*" gives "a", "b" and "". The start must not
    // exceed the body's size, or substr throws.
    out.push_back(body.substr(start));
}

bool isStar(char c) { return c == '*'; }

}  // namespace

ReplyTokens headerStarTokens(std::string_view body) {
    ReplyTokens out;
    if (body.empty())
        return out;
    const std::size_t header = body.find('*');
    // "h*a*b" gives "a" and "b"; without a '*' the whole body becomes one token. A '*' as the last
    // byte leaves one empty token.
    cut(body, header == std::string_view::npos ? 0 : header + 1, isStar, out);
    return out;
}

ReplyTokens skip8StarTokens(std::string_view body) {
    ReplyTokens out;
    // Keeps the start offset of 8 inside the body, with at least one byte after it.
    if (body.size() <= 8)
        return out;
    cut(body, 8, isStar, out);
    return out;
}

ReplyTokens separatorTokens(std::string_view body) {
    ReplyTokens out;
    if (body.empty())
        return out;
    cut(body, 0, [](char c) { return c == '\t' || c == '\n' || c == '*'; }, out);
    return out;
}

bool fillGamesList(const ReplyTokens& tokens, std::vector<GameInfo>& list) {
    const std::size_t n = tokens.size();
    if (n <= 4)
        return false;
    list.clear();
    // Only complete groups of five are used: 11 tokens give two entries and the eleventh is
    // ignored.
    for (std::size_t k = 0; 5 * k + 4 < n; ++k) {
        const std::string_view* t = &tokens[5 * k];
        list.push_back({std::string(t[0]), std::string(t[1]), std::string(t[2]), std::string(t[3]),
                        std::string(t[4])});
    }
    return true;
}

bool fillImageLinkPairs(const ReplyTokens& tokens, std::vector<GameInfo>& list) {
    const std::size_t n = tokens.size();
    if (n <= 1)
        return false;
    list.clear();
    // A pair counts only if another token follows it, such as the empty one after a closing
    // separator. Five tokens give two pairs, four give one, and two give an emptied list with a
    // true result.
    for (std::size_t k = 0; 2 * k + 2 < n; ++k) {
        GameInfo entry;
        entry.imageUrl = tokens[2 * k];
        entry.linkUrl = tokens[2 * k + 1];
        list.push_back(std::move(entry));
    }
    return true;
}

bool fillLinkImagePairs(const ReplyTokens& tokens, std::vector<GameInfo>& list) {
    const std::size_t n = tokens.size();
    if (n <= 1)
        return false;
    list.clear();
    for (std::size_t k = 0; 2 * k + 2 < n; ++k) {
        // A pair with either half empty is dropped, yet the result stays true even if no pair is
        // left.
        if (tokens[2 * k].empty() || tokens[2 * k + 1].empty())
            continue;
        GameInfo entry;
        entry.linkUrl = tokens[2 * k];
        entry.imageUrl = tokens[2 * k + 1];
        list.push_back(std::move(entry));
    }
    return true;
}

// The values follow the reply's last "true"/"false" flag (the server time first), or start
// at the first token when there is none.
bool fillConfigValues(const ReplyTokens& tokens, std::vector<GameInfo>& list) {
    std::size_t start = 0;
    // The scan runs to the end so that the last flag wins: "true", "5", "false", "17" starts at
    // index 3 and keeps just "17". A flag in last place leaves the list empty.
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i] == "true" || tokens[i] == "false")
            start = i + 1;
    }
    list.clear();
    for (std::size_t i = start; i < tokens.size(); ++i) {
        if (tokens[i].empty())
            continue;
        GameInfo entry;
        entry.configValue = tokens[i];
        list.push_back(std::move(entry));
    }
    return true;
}
