#pragma once
// The game library's file, found through one of its own functions: a data symbol would not do,
// as the executable may hold its own copy of the variable.

#include <dlfcn.h>
#include <sys/stat.h>

#include "engine/director/Director.h"

namespace bench {

inline double gameLibraryBytes() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&qe::Director::instance), &info) == 0 || info.dli_fname == nullptr) return 0;
    struct stat st{};
    return stat(info.dli_fname, &st) == 0 ? static_cast<double>(st.st_size) : 0;
}

}  // namespace bench
