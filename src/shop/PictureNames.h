#pragma once

#include <string>
#include <string_view>

// The cache file name of a picture URL: its last path segment (after the last '/'), query
// included; the whole URL when it has no '/'.
std::string pictureCacheFileName(std::string_view imageUrl);
// The picture name that tap counters are keyed by: the cache file name cut before its first '.'.
std::string pictureName(std::string_view imageUrl);
