#include "core/SceneOperations.h"

#include <array>

#include "core/SceneGlobals.h"
#include "engine/base/Faults.h"
#include "engine/node/Node.h"

namespace {
struct Slot {
    SceneOperations* scene = nullptr;
    const qe::Node* node = nullptr;
};
// Indexed by the scene kind; kinds outside the table have no slot.
std::array<Slot, 8> slots{};

bool hasSlot(int sceneType) { return sceneType >= 0 && sceneType < static_cast<int>(slots.size()); }
}  // namespace

void registerSceneOperations(int sceneType, SceneOperations* scene, const qe::Node* node) {
    if (hasSlot(sceneType)) slots[static_cast<std::size_t>(sceneType)] = {scene, node};
}

void unregisterSceneOperations(SceneOperations* scene) {
    for (auto& slot : slots)
        if (slot.scene == scene) slot = {};
}

SceneOperations* sceneOperations(int sceneType) {
    return hasSlot(sceneType) ? slots[static_cast<std::size_t>(sceneType)].scene : nullptr;
}

SceneOperations* currentSceneOperations() { return sceneOperations(gameSceneType); }

SceneOperations* sceneOperationsOf(const qe::Node* dialog) {
    if (!dialog || !dialog->parent()) return nullptr;
    for (const auto& slot : slots)
        if (slot.scene && slot.node == dialog->parent()) return slot.scene;
    // Scenes add shared dialogs to their own layer, which registers itself as it is built.
    qe::reportFaultf("dialog %s: its parent is no registered scene", dialog->typeName().c_str());
    return nullptr;
}
