#pragma once
// The global options that set up a run (--profile, --seed, --tall, --lang, --clock, --set,
// --max-time, --trace, --hide), all checked before anything is written.

#include <optional>

#include "Options.h"
#include "SimRun.h"

namespace sim {

// Nothing, with the reason on stderr, when an option is wrong.
std::optional<RunSetup> runSetupFromOptions(const Options& o);

}  // namespace sim
