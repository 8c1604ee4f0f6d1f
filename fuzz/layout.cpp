// Layouts and timelines: the layout reader, the tree it builds, and its timeline played over
// that tree for a bounded number of frames (ten at 1/60 s, then one long step).

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzQuiet.h"
#include "engine/director/Director.h"
#include "engine/layout/Layout.h"
#include "engine/layout/Timeline.h"
#include "engine/node/Scene.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quiet();
    qe::FormatError error;
    auto document = qe::parseLayout(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.csb", &error);
    if (!document) {
        (void)error.text();
        return 0;
    }
    auto shared = std::make_shared<const qe::LayoutDocument>(std::move(*document));
    auto& director = qe::Director::instance();
    qe::Scene* scene = qe::Scene::create();
    director.runScene(scene);
    qe::Node* root = qe::buildLayout(*shared);
    scene->addChild(root);
    qe::Timeline* timeline = qe::Timeline::create(shared);
    timeline->setEventHandler([](const std::string&, int) {});
    root->runAction(timeline);
    timeline->playAll(true);
    for (int i = 0; i < 10; ++i) director.step(1.0 / 60.0);
    director.step(10.0);
    director.reset();
    return 0;
}
