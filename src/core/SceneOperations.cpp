#include "core/SceneOperations.h"

#include <array>

#include "core/SceneGlobals.h"
#include "engine/node/Node.h"

namespace {
// Indexed by the scene kind; kinds outside the table have no slot.
std::array<SceneOperations*, 8> slots{};

bool hasSlot(int sceneType) { return sceneType >= 0 && sceneType < static_cast<int>(slots.size()); }
}  // namespace

void registerSceneOperations(int sceneType, SceneOperations* scene) {
    if (hasSlot(sceneType)) slots[static_cast<std::size_t>(sceneType)] = scene;
}

void unregisterSceneOperations(SceneOperations* scene) {
    for (auto& slot : slots)
        if (slot == scene) slot = nullptr;
}

SceneOperations* sceneOperations(int sceneType) {
    return hasSlot(sceneType) ? slots[static_cast<std::size_t>(sceneType)] : nullptr;
}

SceneOperations* currentSceneOperations() { return sceneOperations(gameSceneType); }

SceneOperations* sceneOperationsOf(const qe::Node* dialog) {
    if (!dialog || !dialog->parent()) return nullptr;
    return dynamic_cast<SceneOperations*>(dialog->parent());
}
