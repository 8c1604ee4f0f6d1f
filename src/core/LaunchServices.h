#pragma once

// The long-lived singletons of the shop and server features that the launch creates, in this
// order. Each registers its creation at library load.
enum class LaunchService : int {
    BigAdPanel = 1,       // the game's own full-screen advertisement panel
    AdParameters = 2,     // advertising parameters
    ServerClock = 3,      // server clock
    PromotionBlock = 4,   // small promotion block
};

using LaunchServiceMaker = void (*)();

void registerLaunchService(LaunchService which, LaunchServiceMaker make);
// Creates every registered service in order (a creation already made does nothing more).
void createLaunchServices();
