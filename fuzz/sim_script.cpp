// Simulator scripts: the whole script reader, board lines included. Nothing is run, so every
// input stays quick whatever its waits say.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzQuiet.h"
#include "Script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quiet();
    sim::ScriptError error;
    sim::parseScript(std::string_view(reinterpret_cast<const char*>(data), size), &error);
    return 0;
}
