#pragma once

namespace qe {

// Key codes as the host reports them; other host codes convert with static_cast.
enum class KeyCode : int {
    None = 0,
    Back = 6,
    Menu = 15,
    Enter = 35,
    Space = 59,
    Escape = 71,
};

}  // namespace qe
