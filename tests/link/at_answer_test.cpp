// The whole answer to a command, byte by byte as a line delivers it: pieces with silences
// in between, a line cut off, a message text that reads like a result code, the line end
// left over from the answer before.
#include "app/workspace.h"
#include "link/at_answer.h"
#include "link/at_transport.h"
#include "link/virtual_clock.h"
#include "tests/support/recording_ui.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>

namespace {

using namespace std::chrono_literals;

// What the device answers to each write, in pieces that come after a pause of their own.
struct Piece {
    // The delay is counted from the end of the previous piece. For the first piece it runs from
    // the write or from the last byte still queued, whichever is later.
    Clock::Duration after;
    std::string bytes;
};
using Answer = std::vector<Piece>;

// The provider and every device it opens share this script. answers holds one reply per write,
// next is the reply the following write takes, and due holds the queued bytes, each stamped with
// the virtual time it becomes readable.
struct Script {
    std::vector<Answer> answers;
    std::size_t next = 0;
    std::deque<std::pair<Clock::TimePoint, char>> due;
};

class ScriptDevice final : public CommDevice {
public:
    ScriptDevice(std::shared_ptr<Script> script, Clock& clock)
        : m_script(std::move(script)), m_clock(clock) {}
    // Counts only the bytes whose time has come; it never moves the clock.
    int InQueue() override {
        int n = 0;
        for (const auto& [at, c] : m_script->due)
            n += at <= m_clock.Now();
        return n;
    }
    // Hands over the bytes that are due without waiting; bytes still in the future stay queued.
    int Read(char* buffer, int count) override {
        int n = 0;
        while (n < count && !m_script->due.empty() && m_script->due.front().first <= m_clock.Now()) {
            buffer[n++] = m_script->due.front().second;
            m_script->due.pop_front();
        }
        return n;
    }
    // Sleeps the virtual clock until the next byte's time. If no byte comes before the deadline,
    // it sleeps until the deadline and returns -1.
    int ReadByteUntil(Clock& clock, Clock::TimePoint deadline) override {
        if (m_script->due.empty() || m_script->due.front().first > deadline) {
            clock.SleepUntil(deadline);
            return -1;
        }
        clock.SleepUntil(m_script->due.front().first);
        // The cast through unsigned char makes a 255 byte come back as 255, not as the -1 of a
        // timeout.
        const auto c = static_cast<unsigned char>(m_script->due.front().second);
        m_script->due.pop_front();
        return c;
    }
    // Any write, whatever its bytes, schedules the next scripted reply; writes past the end of the
    // script are answered by nothing.
    bool Write(const char*, int) override {
        if (m_script->next >= m_script->answers.size())
            return true;
        // Never starting before the last queued byte keeps the replies in write order, so a late
        // remainder is still read ahead of the next reply.
        auto t = std::max(m_clock.Now(), m_script->due.empty() ? m_clock.Now() : m_script->due.back().first);
        for (const auto& piece : m_script->answers[m_script->next++]) {
            t += piece.after;
            for (const char c : piece.bytes) {
                m_script->due.emplace_back(t, c);
                // Each byte takes one millisecond, so the bytes of a piece arrive spread out.
                t += 1ms;
            }
        }
        return true;
    }
    bool SetDtr(bool) override { return true; }
    bool Close() override { return true; }
    std::intptr_t NativeHandle() const override { return 1; }
    LineSettings ReadBack() const override { return {}; }
    std::string ErrorText() const override { return {}; }

private:
    std::shared_ptr<Script> m_script;
    Clock& m_clock;
};

class ScriptProvider final : public DeviceProvider {
public:
    explicit ScriptProvider(std::shared_ptr<Script> script) : m_script(std::move(script)) {}
    // The path and settings are ignored, and every opened device reads the same script.
    std::unique_ptr<CommDevice> Open(const std::string&, const LineSettings&, Clock& clock,
                                     std::string&) override {
        return std::make_unique<ScriptDevice>(m_script, clock);
    }

private:
    std::shared_ptr<Script> m_script;
};

struct ScriptFixture {
    VirtualClock clock;
    RecordingUi ui;
    Workspace ws;
    std::shared_ptr<Script> script = std::make_shared<Script>();

    // The port is opened here on the fixture's virtual clock, for a device of type A.
    explicit ScriptFixture(std::vector<Answer> answers) {
        script->answers = std::move(answers);
        ws.CommPort.Clock = &clock;
        ws.CommPort.DevicePath = "script";
        ws.CommPort.Provider = std::make_shared<ScriptProvider>(script);
        ws.CurrentCustomer.TipoCentrale = kDeviceTypeA;
        EXPECT_TRUE(CommOpen(ws.CommPort));
    }
    AtLink Link() { return AtLink(ws, ui); }
};

struct AnswerCase {
    const char* name;
    Answer answer;
    AtAnswer::End end;
    std::vector<std::string> lines;
    std::string final;
};

class WholeAnswers : public testing::TestWithParam<AnswerCase> {};

// Message texts and quick silence are on in every case. The command is not looked at: the script
// answers any write.
TEST_P(WholeAnswers, EndAsTheirFramingSays) {
    const auto& c = GetParam();
    ScriptFixture f({c.answer});
    AtLink link = f.Link();
    AnswerRules rules;
    rules.messageTexts = true;
    rules.quickSilence = true;
    const AtAnswer a = AtTransact(link, "at+cmgr=2", rules);
    EXPECT_EQ(int(a.end), int(c.end));
    EXPECT_EQ(a.lines, c.lines);
    EXPECT_EQ(a.final, c.final);
}

// The echo and blank lines are dropped. Pauses of 1500 and 1900 ms between whole lines are waited
// out, while 3000 ms inside a line breaks the answer and keeps no lines. After a +CMGR header, the
// next line is message text even when it reads OK or is empty. RING and +CREG are cut, and +CMS
// ERROR is a final result with no lines. No bytes at all end as Silent; lines with no final result
// end as TimeUp.
INSTANTIATE_TEST_SUITE_P(
    Framing, WholeAnswers,
    testing::Values(
        AnswerCase{"EchoLinesAndFinal",
                   {{0ms, "at+cmgr=2\r\r\n+CMGR: \"STO UNSENT\",\"\",\r\nAV1=1;\r\n\r\nOK\r\n"}},
                   AtAnswer::End::Final,
                   {"+CMGR: \"STO UNSENT\",\"\",", "AV1=1;"},
                   "OK"},
        AnswerCase{
            "PiecesWithPausesBetweenLines",
            {{0ms, "\r\n+CMGR: \"STO UNSENT\",\"\",\r\n"}, {1500ms, "AV1=1;\r\n"}, {1900ms, "\r\nOK\r\n"}},
            AtAnswer::End::Final,
            {"+CMGR: \"STO UNSENT\",\"\",", "AV1=1;"},
            "OK"},
        AnswerCase{"ATextThatReadsLikeAResultIsTheText",
                   {{0ms, "\r\n+CMGR: \"STO UNSENT\",\"\",\r\nOK\r\n\r\nOK\r\n"}},
                   AtAnswer::End::Final,
                   {"+CMGR: \"STO UNSENT\",\"\",", "OK"},
                   "OK"},
        AnswerCase{"AnEmptyTextIsAnEmptyLine",
                   {{0ms, "\r\n+CMGR: \"STO UNSENT\",\"\",\r\n\r\n\r\nOK\r\n"}},
                   AtAnswer::End::Final,
                   {"+CMGR: \"STO UNSENT\",\"\",", ""},
                   "OK"},
        AnswerCase{"ASilenceInsideALineBreaksTheAnswer",
                   {{0ms, "\r\n+CMGR: \"STO UN"}, {3000ms, "SENT\",\"\",\r\nAV1=1;\r\n\r\nOK\r\n"}},
                   AtAnswer::End::Broken,
                   {},
                   ""},
        AnswerCase{"UnsolicitedCodesAreCutOut",
                   {{0ms, "\r\nRING\r\n\r\n+CMGR: 0,,0\r\n\r\n+CREG: 1\r\n\r\nOK\r\n"}},
                   AtAnswer::End::Final,
                   {"+CMGR: 0,,0"},
                   "OK"},
        AnswerCase{"ErrorCodesAreFinal",
                   {{0ms, "\r\n+CMS ERROR: 321\r\n"}},
                   AtAnswer::End::Final,
                   {},
                   "+CMS ERROR: 321"},
        AnswerCase{"NothingAtAll", {}, AtAnswer::End::Silent, {}, ""},
        AnswerCase{
            "NoFinalResult", {{0ms, "\r\n+CMGR: 0,,0\r\n"}}, AtAnswer::End::TimeUp, {"+CMGR: 0,,0"}, ""}),
    [](const auto& info) { return info.param.name; });

// The final result's line feed is read with it: left on the line, it would be the first
// byte a controller's one-byte answer is looked for in.
TEST(WholeAnswers, TheFinalLineFeedGoesWithItsAnswer) {
    // The first reply's line feed comes 20 ms after "OK\r". The second reply, a single 255 byte,
    // answers AtSendByte's write.
    ScriptFixture f({{{0ms, "\r\nOK\r"}, {20ms, "\n"}}, {{0ms, std::string(1, char(255))}}});
    AtLink link = f.Link();
    EXPECT_TRUE(AtTransact(link, "AT").Ok());
    AtSendByte(link, 255);
    // Reading 255 here shows that AtTransact took the late line feed.
    EXPECT_EQ(AtReadChar(link), 255);
}

TEST(WholeAnswers, APromptEndsTheAnswerWithItsBlank) {
    ScriptFixture f({{{0ms, "\r\n> "}}});
    AtLink link = f.Link();
    AnswerRules rules;
    rules.prompt = true;
    EXPECT_EQ(AtTransact(link, "at+cmgw", rules).end, AtAnswer::End::Prompt);
    EXPECT_EQ(CommInQueue(f.ws.CommPort), 0);
}

// After a step that failed, what is still on its way is waited out and thrown away, so it
// is not taken for the next command's answer.
TEST(WholeAnswers, ResyncWaitsOutTheRestOfALateAnswer) {
    // The first reply breaks inside a line, and its rest arrives 3000 ms later. The second write
    // gets no reply, and the third reply is a complete answer.
    ScriptFixture f({{{0ms, "\r\n+CPBR: 1,\"02"}, {3000ms, "12\",129,\"A\"\r\n\r\nOK\r\n"}},
                     {},
                     {{0ms, "\r\n+CPBR: 1,\"0212\",129,\"A\"\r\n\r\nOK\r\n"}}});
    AtLink link = f.Link();
    EXPECT_EQ(AtTransact(link, "at+cpbr=1").end, AtAnswer::End::Broken);
    AtResync(link); // its line end is the script's second write, answered by nothing
    // The old remainder is queued ahead of this reply, so without AtResync's wait it would be read
    // first.
    const AtAnswer again = AtTransact(link, "at+cpbr=1");
    EXPECT_TRUE(again.Ok());
    EXPECT_EQ(again.lines, std::vector<std::string>{"+CPBR: 1,\"0212\",129,\"A\""});
}

} // namespace
