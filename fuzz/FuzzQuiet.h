#pragma once
// What every fuzz target sets up once: the readers' log lines and resource misses go nowhere
// (logging each of millions of inputs would be most of the run), and no resource folder is
// searched, so an input that names a file reads nothing from the machine.

#include <string_view>

#include "engine/base/Log.h"
#include "engine/base/ResourceMisses.h"
#include "engine/services/Files.h"

namespace fuzz {

inline void quiet() {
    static const bool once = [] {
        qe::setLogSink([](std::string_view) {});
        qe::Files::shared().setResourceRoots({});
        qe::Files::shared().setSearchPaths({});
        return true;
    }();
    (void)once;
    qe::ResourceMisses::instance().clear();
}

}  // namespace fuzz
