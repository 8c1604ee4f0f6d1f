/*
 * Checks the life of particle systems made from plist definitions: they emit for a duration, fade
 * while the last particles live, and then finish. The tests step the director and compare each
 * state with the frame on which it should change. Definitions come from files or from a copied
 * dictionary, and bad ones must give systems that end at once.
 */
#include "MediaFixture.h"

#include "engine/media/ParticleSystem.h"

using namespace qe;

namespace {

// Particles live 0.5 s, or 30 frames, in each definition made here. The extra text is inserted as
// raw plist entries.
std::string definition(const std::string& duration, const std::string& extra = "") {
    return "<plist><dict><key>duration</key><real>" + duration + "</real>" +
           "<key>life</key><real>0.5</real>" + extra + "</dict></plist>";
}

}  // namespace

TEST_F(MediaTest, ParticlesEmitForTheirDurationThenFadeAndRemoveThemselves) {
    write("motion/pt_star.plist", definition("1.0", "<key>texture</key><string>star.png</string>"));
    ParticleSystem* p = ParticleSystem::create("motion/pt_star.plist");
    p->setRemoveWhenFinished(true);
    scene->addChild(p, 100);
    // The system removes itself from the scene, so this Ref is needed to ask for its state
    // afterwards.
    Ref<ParticleSystem> keep(p);
    EXPECT_EQ(p->texture(), "star.png");
    EXPECT_FLOAT_EQ(p->life(), 0.5f);

    // One second is 60 frames: frame 59 still emits, frame 60 does not.
    director().stepFrames(59);
    EXPECT_TRUE(p->isEmitting());
    director().stepFrames(1);
    EXPECT_FALSE(p->isEmitting());
    EXPECT_FALSE(p->isFinished()) << "the last particles still live";
    // 60 + 29 = 89 frames, one short of the 90 at which the last particles die and the node leaves
    // the scene.
    director().stepFrames(29);
    EXPECT_EQ(p->parent(), scene.get());
    director().stepFrames(1);
    EXPECT_TRUE(p->isFinished());
    EXPECT_EQ(p->parent(), nullptr);
}

TEST_F(MediaTest, EndlessParticlesEndWhenGivenAShortDuration) {
    write("pt_smoke.plist", definition("-1"));
    ParticleSystem* p = ParticleSystem::create("pt_smoke.plist");
    scene->addChild(p);
    director().run(10.0);
    EXPECT_TRUE(p->isEmitting());
    // The new duration is compared with the time already spent emitting, so the state changes
    // without another step.
    p->setDuration(0.01f);
    EXPECT_FALSE(p->isEmitting()) << "ends at once: it emitted longer already";
    // The particles emitted last still need their 0.5 s before the system is finished.
    director().run(0.5);
    EXPECT_TRUE(p->isFinished());
    EXPECT_EQ(p->parent(), scene.get()) << "kept without auto-remove";

    // Movable by actions like any node.
    p->runAction(act::moveTo(0.5, {100, 50}));
    director().run(0.5);
    EXPECT_EQ(p->position(), Vec2(100, 50));
}

TEST_F(MediaTest, ParticlesFromAKeptDictionary) {
    write("pt_lantern.plist", definition("-1"));
    const Value* def = particleDefinition("pt_lantern.plist");
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(particleDefinition("pt_lantern.plist"), def) << "read once";
    // The pointer leads to the kept definition that later callers share, so the system is made
    // from a copy.
    Value copy = *def;
    ParticleSystem* p = ParticleSystem::createWithDefinition(copy, "lantern");
    // Overrides the endless -1 of the definition before the system starts to run.
    p->setDuration(1.2f);
    scene->addChild(p);
    director().run(1.2);
    EXPECT_FALSE(p->isEmitting());
}

TEST_F(MediaTest, MissingOrFaultyParticleDefinitionsEndAtOnce) {
    write("pt_bad.plist", "<plist><dict><key>life</key><real>1</real></dict></plist>");
    write("pt_neg.plist", definition("-2"));
    auto& misses = ResourceMisses::instance();
    misses.expect("particle", "pt_none.plist");
    misses.expect("particle", "pt_bad.plist");
    misses.expect("particle", "pt_neg.plist");
    // A definition without a file is reported under the name passed with it.
    misses.expect("particle", "inline");
    LogCapture log;
    // Creation never gives null here: each of the four is a real node that can be configured and
    // added.
    for (ParticleSystem* p : {ParticleSystem::create("pt_none.plist"), ParticleSystem::create("pt_bad.plist"),
                              ParticleSystem::create("pt_neg.plist"),
                              ParticleSystem::createWithDefinition(Value(Value::Map{}), "inline")}) {
        p->setRemoveWhenFinished(true);
        scene->addChild(p);
    }
    EXPECT_TRUE(log.contains("pt_bad.plist: duration is a required number"));
    EXPECT_TRUE(log.contains("pt_neg.plist: duration is -1 or not negative"));
    // A single step is enough, as there is neither emission nor a last particle to wait for.
    director().step();
    EXPECT_EQ(scene->childCount(), 0u);
}
