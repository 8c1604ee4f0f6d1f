#pragma once

#include <memory>

#include "engine/director/Application.h"

// The game's application object: sets up the view and the shared resources, writes the
// first-run profile, counts launches, reloads pending host credits, creates the long-lived
// shop and server singletons and shows the loading scene towards the home scene.
class GameApplication : private qe::Application {
public:
    // What the engine's application factory hands out.
    static std::unique_ptr<qe::Application> create();
    ~GameApplication() override;

    static constexpr float kDesignWidth = 720.f;
    static constexpr float kDesignHeight = 1280.f;
    static constexpr float kTallDesignHeight = 1440.f;

    // The profile of a first launch (also written by test hosts that prepare a profile).
    static void writeFirstRunProfile();

private:
    GameApplication() = default;

    bool launch() override;
    void enteredBackground() override;
    void enteringForeground() override;
    void initContextAttributes(qe::ContextAttributes& attributes) override;

    void setUpView();
    void countLaunch();
};
