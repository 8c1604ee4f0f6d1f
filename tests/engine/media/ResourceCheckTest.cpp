/*
 * Runs the resource checker over whole folders and reads its report, a count of files and a list
 * of problem texts. One test expects no problems in the game's own resources. The other writes a
 * small tree in which good files stand beside broken ones and compares the problems, in order,
 * with a fixed list.
 */
#include "MediaFixture.h"

#include "engine/media/ResourceCheck.h"

using namespace qe;

TEST(ResourceCheck, TheGamesResourcesAllParse) {
    ResourceReport report =
        checkResources({QUILLORA_SOURCE_RESOURCES "/res", QUILLORA_BUILD_RESOURCES "/res"});
    // Without this, folders with nothing in them would pass as having no problems.
    EXPECT_GT(report.files, 0u);
    for (const std::string& p : report.problems) ADD_FAILURE() << p;
}

TEST_F(MediaTest, ResourceCheckReportsFaultsAndDanglingNames) {
    write("ok.png", pngHeader(4, 4));
    // The sheet serves twice: its frame f.png satisfies good.csb, and the file itself is the wrong
    // kind of plist for the Particle in bad.csb.
    write("sheet.plist", "<plist><dict><key>frames</key><dict><key>f.png</key><dict><key>w</key><integer>2</integer>"
                         "<key>h</key><integer>2</integer></dict></dict></dict></plist>");
    write("pt.plist", "<plist><dict><key>duration</key><real>1</real></dict></plist>");
    write("figures/a.skel", "skeleton 1\nanimation idle 1\n");
    write("figures/a.atlas", "atlas 1\n");
    // Every name in here resolves, including the animation and the timeline's node, so good.csb
    // must not appear among the problems.
    write("good.csb", "layout 1\nnode Node\n  node Sprite name=s frame=f.png\n  node Sprite name=t image=ok.png\n"
                      "  node Skeleton name=k file=figures/a animation=idle\ntimeline 10\n  key s 0 pos=1,1\n");
    write("sub.csb", "layout 1\nnode Node\n  node Sprite frame=gone.png\n");
    write("bad.csb",
          "layout 1\nnode Node\n  node Sprite image=none.png\n  node Button normal=nf.png source=frame\n"
          "  node ProjectNode file=sub.csb\n  node ProjectNode file=nowhere.csb\n  node Particle file=sheet.plist\n"
          "  node Skeleton file=figures/a animation=run\n  node Skeleton file=figures/b\n  node Model file=m.c3b\n"
          "timeline 5\n  key ghost 0 visible=0\n");
    write("self.csb", "layout 1\nnode Node\n  node ProjectNode file=self.csb\n");
    write("broken.csb", "layout 1\nnode Node size=1\n");
    write("bad_sheet.plist", "<plist><dict><key>frames</key><dict><key>x.png</key><dict></dict></dict></dict></plist>");
    write("bad_particle.plist", "<plist><dict><key>duration</key><string>1</string></dict></plist>");
    write("daytime/hundred_1.xml", "<plist><dict><key>a</key></dict></plist>");
    // The three figures differ in what is wrong: c has both files but a bad descriptor, d lacks
    // its atlas and e lacks its descriptor.
    write("figures/c.skel", "skeleton 1\nanimation idle\n");
    write("figures/c.atlas", "atlas 1\n");
    write("figures/d.skel", "skeleton 1\n");
    write("figures/e.atlas", "atlas 1\n");
    write("m2.c3b", "model 1\nmesh x\n");
    write("fake.jpg", "jpeg?");
    write("bg1.mp3", "");

    ResourceReport report = checkResources({dir / "res", dir / "no-such-folder"});
    // All 20 files written above count, even the empty bg1.mp3, which causes no problem. The
    // folder that does not exist adds neither a file nor a problem.
    EXPECT_EQ(report.files, 20u);
    // Problems come sorted by file name, and within bad.csb by line with the timeline last. A file
    // that cannot be read gives "name:line:", while a bad reference in a readable layout gives
    // "name: line N:".
    std::vector<std::string> expected = {
        "bad.csb: line 3: no image none.png",
        "bad.csb: line 4: no sheet has the frame nf.png",
        "bad.csb: line 6: no layout nowhere.csb",
        "bad.csb: line 7: sheet.plist is not a particle definition",
        "bad.csb: line 8: figures/a.skel has no animation run",
        "bad.csb: line 9: no figures/b.skel",
        "bad.csb: line 10: no model m.c3b",
        "bad.csb: timeline key on a node not in the layout: ghost",
        "bad_particle.plist: duration is a required number",
        "bad_sheet.plist: frame 'x.png': needs w and h",
        "broken.csb:2: size: expected a size w,h (not negative), got '1'",
        "daytime/hundred_1.xml: ",
        "fake.jpg: not a PNG or JPEG image with a readable size",
        "figures/c.skel:2: missing duration in seconds",
        "figures/d.skel: no figures/d.atlas",
        "figures/e.atlas: no figures/e.skel beside it",
        "m2.c3b:2: unexpected record 'mesh'",
        "self.csb: line 3: self.csb includes itself",
        "sub.csb: line 3: no sheet has the frame gone.png",
    };
    // Stops the test on a different count, since the loop below indexes both lists together.
    ASSERT_EQ(report.problems.size(), expected.size()) << ::testing::PrintToString(report.problems);
    // Each fault starts as expected (the property-list reader words its own).
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(report.problems[i].rfind(expected[i], 0), 0u) << report.problems[i] << "\nwanted " << expected[i];
}
