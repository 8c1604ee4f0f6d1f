#pragma once

#include <string>

// One entry of a server list. Each list fills only some of the fields.
struct GameInfo {
    std::string info0;
    std::string imageUrl;
    std::string linkUrl;
    std::string configValue;
    std::string info4;

    bool operator==(const GameInfo&) const = default;
};
