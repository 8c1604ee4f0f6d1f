#pragma once

#include <string>
#include <string_view>

// The cache file name of a picture URL: its last path segment (after the last '/'), query
// included; the whole URL when it has no '/'.
std::string pictureCacheFileName(std::string_view imageUrl);
// The picture name that tap counters are keyed by: the cache file name cut before its first '.'.
std::string pictureName(std::string_view imageUrl);
// The name a picture is stored under in the image cache folder: the cache file name itself
// when it is 1 to 64 characters of letters, digits, '.', '_' and '-' not starting with '.';
// otherwise "h" and 16 hex digits of a hash of it. "" for an empty name.
std::string pictureStoredName(std::string_view cacheFileName);
