#include "Transcript.h"

#include <cstdio>
#include <string>

#include "engine/base/Log.h"
#include "engine/director/Director.h"

namespace sim {

Transcript::Transcript() {
    qe::setLogSink([](std::string_view line) {
        std::printf("t=%.3f %.*s\n", qe::Director::instance().gameTime(), static_cast<int>(line.size()), line.data());
        std::fflush(stdout);
    });
    sceneHook_ = qe::Director::instance().addSceneStartedHook([](qe::Scene* s) {
        qe::log("scene " + (s->name().empty() ? std::string("(unnamed)") : s->name()));
    });
}

Transcript::~Transcript() {
    qe::Director::instance().removeSceneStartedHook(sceneHook_);
    qe::setLogSink({});
}

}  // namespace sim
