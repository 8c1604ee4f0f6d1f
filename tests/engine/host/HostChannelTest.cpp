/*
 * Covers the ways engine calls reach a host: a recorder that turns them into readable lines, the
 * replaceable current host, the JNI channel in a process without a Java VM, and the conversion
 * between UTF-8 and UTF-16. The channels take the same calls, so the tests differ in what they
 * expect back: recorded text from one, no effect and -1 from the other.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/host/JniHostChannel.h"
#include "engine/host/RecordingHostChannel.h"
#include "engine/host/Utf16.h"

namespace {

using qe::RecordingHostChannel;

TEST(RecordingHostChannel, RecordsEveryCallInOrderAsReadableLines) {
    RecordingHostChannel host;
    // Setting an answer is not itself recorded; asking for it is, together with the value
    // returned.
    host.setValue(1, 1);
    host.sendMessage(20001);
    EXPECT_EQ(host.getValue(1), 1);
    EXPECT_EQ(host.getValue(2), -1);  // not set: the answer of a host without the call
    host.setCurrentLevel(5);
    host.onEvent("game_start", "3");
    host.sendStatistics("coins_store_dialog_open");
    // Quotes and control characters are escaped in the line, so one call stays one line: the
    // newline becomes \x0A.
    host.openUrl("https://example.invalid/?a=\"b\"\n");
    host.sendMessage(21);
    EXPECT_EQ(host.lines(), (std::vector<std::string>{
                                "message 20001",
                                "value 1 -> 1",
                                "value 2 -> -1",
                                "level 5",
                                "event \"game_start\" \"3\"",
                                "statistics \"coins_store_dialog_open\"",
                                "url \"https://example.invalid/?a=\\\"b\\\"\\x0A\"",
                                "message 21",
                            }));
    EXPECT_EQ(host.messages(), (std::vector<int>{20001, 21}));
    // Indexes count from 0 over calls of every kind: the eight calls above end with message 21 at
    // 7, and the event is at 4.
    EXPECT_EQ(host.linesFrom(7), (std::vector<std::string>{"message 21"}));
    EXPECT_EQ(host.calls()[4].value, "3");

    // Forgets the prepared answers but not the recorded calls, which the later clear removes.
    host.clearValues();
    EXPECT_EQ(host.getValue(1), -1);
    host.clear();
    EXPECT_EQ(host.size(), 0u);
}

TEST(CurrentHost, IsReplaceableAndFallsBackToARecorder) {
    auto mine = std::make_shared<RecordingHostChannel>();
    qe::setCurrentHost(mine);
    qe::host().sendStatistics("p2");
    EXPECT_EQ(mine->lines(), (std::vector<std::string>{"statistics \"p2\""}));
    // Passing null does not leave the engine without a host: a different recorder takes over, so
    // host() can still return a reference.
    qe::setCurrentHost(nullptr);
    EXPECT_NE(qe::currentHost(), mine);
    EXPECT_NE(dynamic_cast<RecordingHostChannel*>(&qe::host()), nullptr);
}

TEST(JniHostChannel, OutsideAVmEveryCallIsANoOpAndValuesAreMinusOne) {
    qe::JniHostChannel jni;
    // With no class found, no methods are bound, and the calls below must return without touching
    // Java.
    EXPECT_FALSE(qe::JniHostChannel::hasHostClass());
    EXPECT_EQ(qe::JniHostChannel::boundMethodCount(), 0);
    jni.sendMessage(3);
    jni.setCurrentLevel(1);
    jni.onEvent("a", "b");
    jni.sendStatistics("s");
    jni.openUrl("u");
    EXPECT_EQ(jni.getValue(0), -1);
    EXPECT_EQ(jni.getValue(1), -1);
}

TEST(Utf16, RoundTripsEveryPlaneAndReplacesMalformedInput) {
    // Covers one to four byte sequences. The last, U+1F388, needs a surrogate pair: minus 0x10000
    // it is 0xF388, which splits into 0xD83C and 0xDF88. The zero byte is added as a string of its
    // own because a literal would end there; it must survive both ways.
    const std::string text = "a\xC3\xA9\xE2\x9C\x93\xF0\x9F\x8E\x88" + std::string(1, '\0') + "z";
    std::u16string u = qe::utf8ToUtf16(text);
    EXPECT_EQ(u, (std::u16string{u'a', 0x00E9, 0x2713, 0xD83C, 0xDF88, 0, u'z'}));
    EXPECT_EQ(qe::utf16ToUtf8(u), text);

    // Each rejected byte gives one U+FFFD and decoding resumes at the next byte, so valid text
    // after it is kept: C3 followed by "(" loses just the C3.
    struct Case {
        std::string in;
        std::u16string out;
    } bad[] = {
        {"\xFF", u"\uFFFD"},
        {"\xC3", u"\uFFFD"},                 // cut short at the end
        {"\xC3(", u"\uFFFD("},               // cut short before ASCII
        {"\xC0\xAF", u"\uFFFD\uFFFD"},       // overlong lead bytes are invalid
        {"\xE0\x80\xAFz", u"\uFFFD\uFFFD\uFFFDz"},         // overlong three-byte form
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},           // an encoded surrogate
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // beyond U+10FFFF
        {"\xE5\x85", u"\uFFFD\uFFFD"},                     // cut short: one per byte
    };
    for (const auto& c : bad) EXPECT_EQ(qe::utf8ToUtf16(c.in), c.out) << c.in;
    // A lone high or low surrogate becomes U+FFFD, which is EF BF BD in UTF-8, and the x after it
    // is kept.
    EXPECT_EQ(qe::utf16ToUtf8(std::u16string{0xD800, u'x'}), "\xEF\xBF\xBDx");  // unpaired
    EXPECT_EQ(qe::utf16ToUtf8(std::u16string{0xDC00}), "\xEF\xBF\xBD");
}

} // namespace
