// Layouts and timelines: the input is the layout file "fuzz.csb" of a resource folder of its
// own, loaded as the game loads a layout (so a nested layout may name the file itself), its
// timeline played over the tree for a bounded number of frames (ten at 1/60 s, then one long
// step).

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzQuiet.h"
#include "engine/director/Director.h"
#include "engine/layout/Layout.h"
#include "engine/layout/Timeline.h"
#include "engine/node/Scene.h"

namespace {

// Trivially destroyed, so the removal at exit still finds the name.
char folderName[4096];

const char* folder() {
    if (folderName[0] == '\0') {
        const std::string pattern = (std::filesystem::temp_directory_path() / "quillora-fuzz-layout-XXXXXX").string();
        if (pattern.size() >= sizeof folderName) std::abort();
        pattern.copy(folderName, pattern.size());
        if (mkdtemp(folderName) == nullptr) std::abort();
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(folderName, ignored);
        });
    }
    return folderName;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quiet();
    static const bool rooted = (qe::Files::shared().setResourceRoots({folder()}), true);
    (void)rooted;
    {
        std::ofstream out(std::string(folder()) + "/fuzz.csb", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    qe::Layout::clearCache();
    auto& director = qe::Director::instance();
    qe::Scene* scene = qe::Scene::create();
    director.runScene(scene);
    qe::Node* root = qe::Layout::load("fuzz.csb");
    scene->addChild(root);
    qe::Timeline* timeline = qe::Timeline::load("fuzz.csb");
    timeline->setEventHandler([](const std::string&, int) {});
    root->runAction(timeline);
    timeline->playAll(true);
    for (int i = 0; i < 10; ++i) director.step(1.0 / 60.0);
    director.step(10.0);
    director.reset();
    return 0;
}
