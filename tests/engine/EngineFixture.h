#pragma once
// A running scene of 720 x 1280 for engine tests; the harness resets the director afterwards.

#include <gtest/gtest.h>

#include "engine/Engine.h"

// A node that sets *gone when it is destroyed.
struct GoneProbe : qe::Node {
    bool* gone = nullptr;
    ~GoneProbe() override {
        if (gone) *gone = true;
    }
};

class EngineTest : public testing::Test {
protected:
    void SetUp() override {
        director().setDesignResolution(720, 1280, qe::FitPolicy::ExactFit);
        scene = qe::Scene::create();
        scene->setName("Test");
        director().runScene(scene);
    }

    static qe::Director& director() { return qe::Director::instance(); }
    static qe::InputDispatcher& input() { return qe::Director::instance().input(); }

    // A plain node of the given size added to the scene.
    qe::Node* addNode(float w = 0.f, float h = 0.f, int z = 0) {
        qe::Node* n = qe::Node::create();
        n->setContentSize(w, h);
        scene->addChild(n, z);
        return n;
    }

    qe::Ref<qe::Scene> scene;
};
