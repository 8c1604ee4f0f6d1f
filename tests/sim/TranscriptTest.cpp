/*
 * Captures what a Transcript prints and checks which events are hidden, which lines get a time
 * stamp and how grants show their sign.
 */
#include <gtest/gtest.h>

#include <string>

#include "sim/PlayerLines.h"
#include "sim/Transcript.h"

namespace {

TEST(SimTranscript, HiddenKindsAndTheirFamiliesLeaveTheOutput) {
    sim::Transcript transcript;
    // A hidden kind must end at a space or a dot: host hides host.message but not hosting.
    transcript.setHidden({"sound", "host"});
    testing::internal::CaptureStdout();
    transcript.event("sound pc_exp_maravilha.wav");
    transcript.event("host.message 20001");
    transcript.event("hosting is no host line");
    transcript.event("soundtrack is no sound line");
    // Raw lines go out without the t= stamp.
    transcript.raw("settings goldCount=5");
    transcript.event(sim::grantLine("coins", 10, "free-coins"));
    transcript.event(sim::grantLine("coins", -99, "continue"));
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "t=0.000 hosting is no host line\nt=0.000 soundtrack is no sound line\nsettings goldCount=5\n"
                   "t=0.000 grant coins +10 free-coins\nt=0.000 grant coins -99 continue\n");
}

}  // namespace
