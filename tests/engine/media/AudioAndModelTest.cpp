/*
 * Checks that sound calls reach the recording backend in order and that missing files are refused,
 * then that 3D models take size and texture from a text descriptor. The audio object is shared by
 * the whole process, so the test watches it through an observer that it removes again.
 */
#include "MediaFixture.h"

#include "engine/media/Model3D.h"

using namespace qe;

TEST_F(MediaTest, AudioRecordsEffectsAndMusicOfExistingFiles) {
    // A few bytes are enough, as the calls are only recorded here.
    write("pc_click.wav", "RIFF");
    write("sfx/pc_open.ogg", "OggS");
    write("bg1.mp3", "ID3");
    Audio& audio = Audio::shared();
    RecordingAudioBackend* rec = audio.recorder();
    ASSERT_NE(rec, nullptr);
    std::vector<std::string> heard;
    // The observer refers to the local list, so it has to be cleared before the test returns.
    rec->setObserver([&](const AudioCall& c) { heard.push_back(c.describe()); });

    int a = audio.playEffect("pc_click.wav");
    int b = audio.playEffect("sfx/pc_open.ogg");
    EXPECT_GT(a, 0);
    EXPECT_NE(a, b);
    EXPECT_FALSE(audio.isMusicPlaying());
    EXPECT_TRUE(audio.playMusic("bg1.mp3"));
    EXPECT_TRUE(audio.isMusicPlaying());
    EXPECT_EQ(audio.music(), "bg1.mp3");
    audio.stopMusic();
    audio.stopMusic();  // a second stop records nothing
    EXPECT_FALSE(audio.isMusicPlaying());
    EXPECT_EQ(audio.music(), "bg1.mp3") << "kept loaded";

    ResourceMisses::instance().expect("sound", "pc_none.wav");
    ResourceMisses::instance().expect("sound", "none.mp3");
    // 0 stands for no sound; the handles of started effects are above it.
    EXPECT_EQ(audio.playEffect("pc_none.wav"), 0);
    EXPECT_TRUE(audio.playMusic("bg1.mp3"));
    EXPECT_FALSE(audio.playMusic("none.mp3"));
    EXPECT_TRUE(audio.isMusicPlaying()) << "the music before a miss goes on";

    // Neither the misses nor the second stop leave an entry. The second music line comes from
    // starting bg1.mp3 again after the stop.
    EXPECT_EQ(heard, (std::vector<std::string>{"sound pc_click.wav", "sound sfx/pc_open.ogg", "music bg1.mp3",
                                               "music-stop", "music bg1.mp3"}));
    EXPECT_EQ(rec->effects(), (std::vector<std::string>{"pc_click.wav", "sfx/pc_open.ogg"}));
    rec->setObserver({});
}

TEST_F(MediaTest, ModelsTakeTheirDescriptorAndRotateIn3D) {
    write("tea_macro.c3b", "model 1\nsize 40 30 8\ntexture coin.png\n");
    Model3D* m = Model3D::create("tea_macro.c3b");
    EXPECT_EQ(m->contentSize(), Size(40, 30));
    EXPECT_FLOAT_EQ(m->depth(), 8.f);
    EXPECT_EQ(m->texture(), "coin.png");
    scene->addChild(m);
    m->setGlobalZ(5);
    m->runAction(act::rotateBy3D(1.0, {0, 360, 0}));
    director().run(0.5);
    // Half of a 360 degree turn that takes one second; the margin allows for rounding in the
    // steps.
    EXPECT_NEAR(m->rotation3D().y, 180.f, 0.01f);

    // The size line lacks its third number, the depth.
    write("bad.c3b", "model 1\nsize 1 2\n");
    ResourceMisses::instance().expect("model", "bad.c3b");
    ResourceMisses::instance().expect("model", "none.c3b");
    LogCapture log;
    // A faulty descriptor still gives a model that can be used, with size 0 by 0.
    EXPECT_EQ(Model3D::create("bad.c3b")->contentSize(), Size(0, 0));
    EXPECT_TRUE(log.contains("bad.c3b:2: missing depth"));
    Model3D::create("none.c3b");
}
