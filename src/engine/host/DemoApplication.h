#pragma once

#include "engine/director/Application.h"

namespace qe {

// What a session runs while the game has registered no application: one scene, "HostDemo",
// that exercises the host channel and the settings store, so that a host can be tested
// end to end.
//   launch:         value 1; level 1; event "demo_launch" <launch count, from the settings
//                   store>; event "demo_value" <the answer to value 1>; event "demo_text"
//                   with non-ASCII text
//   after 1 s:      statistics "demo_second"
//   a touch ended:  message 21; statistics "demo_touch"
//   a key released: url "demo:key/<code>"
class DemoApplication final : public Application {
public:
    bool launch() override;
};

} // namespace qe
