#pragma once
// The engine demo: scene "Demo" runs a few actions and after 1 s replaces itself with scene
// "DemoNext" through a 0.5 s fade.

namespace qe {
class Scene;
}

namespace sim {

qe::Scene* createDemoScene();

// Runs the demo for the given game time at 1/60 s per frame; returns the exit code.
int runDemo(double maxTime);

}  // namespace sim
