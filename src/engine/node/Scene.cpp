/*
 * Builds scenes and layers sized to the director's visible area, with an optional physics world or
 * fill colour. A scene holds its own reference to the world from initWithPhysics() until its
 * destructor.
 */
#include "engine/node/Scene.h"

#include "engine/director/Director.h"
#include "engine/node/Layer.h"
#include "engine/physics/PhysicsWorld.h"

namespace qe {

Scene* Scene::create() { return qe::create<Scene>(); }

Scene* Scene::createWithPhysics() {
    auto* scene = new Scene();
    if (!scene->initWithPhysics()) {
        // Not yet autoreleased at this point, so the failed scene has to be released by hand.
        scene->release();
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool Scene::initWithPhysics() {
    if (!init()) return false;
    physics_ = PhysicsWorld::create(this);
    if (!physics_) return false;
    physics_->retain();
    return true;
}

Scene::~Scene() {
    if (physics_) {
        // Others may still hold the world after this release, so its pointer back to the dying
        // scene is cleared first.
        physics_->scene_ = nullptr;
        physics_->release();
    }
}

bool Scene::init() {
    setIgnoreAnchorForPosition(true);
    setAnchor({0.5f, 0.5f});
    setContentSize(Director::instance().visibleSize());
    return true;
}

Layer* Layer::create() { return qe::create<Layer>(); }

bool Layer::init() {
    setIgnoreAnchorForPosition(true);
    setAnchor({0.5f, 0.5f});
    setContentSize(Director::instance().visibleSize());
    return true;
}

ColorLayer* ColorLayer::create(Color4 color) { return qe::create<ColorLayer>(color); }

ColorLayer* ColorLayer::create(Color4 color, float width, float height) {
    return qe::create<ColorLayer>(color, width, height);
}

// Fully transparent by default, at the visible size.
bool ColorLayer::init() { return init(Color4{0, 0, 0, 0}); }

bool ColorLayer::init(Color4 color) {
    Size s = Director::instance().visibleSize();
    return init(color, s.width, s.height);
}

bool ColorLayer::init(Color4 color, float width, float height) {
    // The qualified call matters: a plain init() would pick ColorLayer's own version, which leads
    // back here without end.
    if (!Layer::init()) return false;
    setFillColor(color);
    // Replaces the visible size that Layer::init() has just set.
    setContentSize(width, height);
    return true;
}

}  // namespace qe
