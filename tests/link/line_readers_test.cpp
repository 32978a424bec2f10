/*
 * Tests the readers that turn a byte source into reply lines, raw lines, text up to a final OK or
 * controller bytes, and the filter that cuts unsolicited codes out of a reply. Most tests play a
 * scripted Feed, where -1 marks a moment the line was silent, through a CharSource. A line reader
 * that meets silence returns false and leaves what arrived to the caller; the next call goes on
 * from the following byte.
 */
#include "link/line_readers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int kSilence = -1;

// Bytes as they arrive, with silences (-1) where the line went quiet; silence after the end.
struct Feed {
    std::vector<int> items;
    std::size_t at = 0;
    Feed& Text(const std::string& s) {
        // Bytes are stored as unsigned char, so a 255 byte stays 255 and is never taken for the -1
        // of silence.
        for (unsigned char c : s)
            items.push_back(c);
        return *this;
    }
    Feed& Quiet() {
        items.push_back(kSilence);
        return *this;
    }
    CharSource Source() {
        // The lambda captures this, so the Feed must outlive the source and must not be moved.
        // Past the end, every call returns silence.
        return [this] { return at < items.size() ? items[at++] : kSilence; };
    }
};

struct LineCase {
    const char* name;
    std::string input;
    std::size_t limit;
    std::vector<std::string> lines; // what successive calls return until the first silence
};

class ReplyLines : public testing::TestWithParam<LineCase> {};

TEST_P(ReplyLines, CutAsTheRuleSays) {
    const auto& c = GetParam();
    Feed feed;
    feed.Text(c.input);
    auto source = feed.Source();
    std::vector<std::string> got;
    std::string line;
    // Runs until the first silence; each input ends in CR or CR LF, so that silence is the end of
    // the feed.
    while (ReadReplyLine(source, c.limit, line))
        got.push_back(line);
    EXPECT_EQ(got, c.lines);
}

// A CR ends a line and a line feed is never stored, so "A\nB\r" gives "AB"; CRs met before any
// text, the echo's second CR included, give no empty lines. A line is cut at the limit, so 70 x at
// 65 give 65 and 5, and a line of exactly the limit gives no extra empty line. A NUL byte is kept.
INSTANTIATE_TEST_SUITE_P(
    Rules, ReplyLines,
    testing::Values(
        LineCase{"CrLfOkCrLf", "\r\nOK\r\n", 65, {"OK"}},
        LineCase{"BlankLinesSkipped", "\r\r\n\r\n+CSQ: 17,99\r\n\r\nOK\r\n", 65, {"+CSQ: 17,99", "OK"}},
        LineCase{"EchoEndsWithBareCr", "at+csq\r\r\n+CSQ: 5,99\r\n", 65, {"at+csq", "+CSQ: 5,99"}},
        LineCase{"LineFeedNeverStored", "A\nB\rC\n\nD\r", 65, {"AB", "CD"}},
        LineCase{"SeventyLettersAt65",
                 std::string(70, 'x') + "\r",
                 65,
                 {std::string(65, 'x'), std::string(5, 'x')}},
        LineCase{"ExactlyTheLimit", std::string(65, 'y') + "\r\nOK\r", 65, {std::string(65, 'y'), "OK"}},
        LineCase{
            "LongLineAt161", std::string(170, 'z') + "\r", 161, {std::string(161, 'z'), std::string(9, 'z')}},
        LineCase{"NulByteKept", std::string("A\0B\r", 4), 65, {std::string("A\0B", 3)}}),
    [](const auto& info) { return info.param.name; });

TEST(ReplyLines, SilenceMidLineGivesWhatArrivedAndTheRestFollows) {
    Feed feed;
    feed.Text("+CS").Quiet().Text("Q: 1\r");
    auto source = feed.Source();
    std::string line = "before";
    // The partial text replaces what line held before, and the next call starts a new line instead
    // of adding to it.
    EXPECT_FALSE(ReadReplyLine(source, 65, line));
    EXPECT_EQ(line, "+CS");
    EXPECT_TRUE(ReadReplyLine(source, 65, line));
    EXPECT_EQ(line, "Q: 1");
}

// A silence right after a line's text: the text comes back as partial, and the CR that
// follows is then a CR before any text, so it is skipped and the next line is read.
TEST(ReplyLines, SilenceBeforeTheCrLeavesThePartialTextToTheCaller) {
    Feed feed;
    feed.Text("OK").Quiet().Text("\r\nRING\r\n");
    auto source = feed.Source();
    std::string line;
    EXPECT_FALSE(ReadReplyLine(source, 65, line));
    EXPECT_EQ(line, "OK");
    EXPECT_TRUE(ReadReplyLine(source, 65, line));
    EXPECT_EQ(line, "RING");
}

TEST(RawLines, KeepLineFeedsDropTheCrAndThe161stCharacter) {
    Feed feed;
    feed.Text("\n+CMGR: \"STO UNSENT\",\"\",\r\nbody\r" + std::string(200, 'q') + "\r");
    auto source = feed.Source();
    std::string line;
    ASSERT_TRUE(ReadRawLine(source, line));
    // The leading line feed is part of the raw line; the CR that ends it is not.
    EXPECT_EQ(line, "\n+CMGR: \"STO UNSENT\",\"\",");
    ASSERT_TRUE(ReadRawLine(source, line));
    EXPECT_EQ(line, "\nbody");
    ASSERT_TRUE(ReadRawLine(source, line));
    // A raw line holds at most 160 characters, and the 161st is read and dropped, so 200 q give
    // 160 and then 39.
    EXPECT_EQ(line, std::string(160, 'q')); // the 161st is lost
    ASSERT_TRUE(ReadRawLine(source, line));
    EXPECT_EQ(line, std::string(39, 'q'));
    EXPECT_FALSE(ReadRawLine(source, line));
    EXPECT_EQ(line, "");
}

TEST(UntilOk, StopsAtOkInAnyCaseAtTheLimitOrWhenTimeIsUp) {
    {
        Feed feed;
        feed.Text("+CPBR: 1,\"123\",129,\"A\"\r\n\r\noK\r\nmore");
        auto source = feed.Source();
        std::string text;
        ASSERT_TRUE(ReadUntilOk(
            source, [] { return false; }, text));
        // The OK, matched in any case, ends the text without its CR LF, and "more" is never read.
        EXPECT_EQ(text, "+CPBR: 1,\"123\",129,\"A\"\r\n\r\noK");
    }
    {
        Feed feed; // "ok" inside a line is not the final result
        feed.Text("+CPBR: 1,\"123\",129,\"Brook\"\r\n+CPBR: 2,\"4\",129,\"OK\"\r\n\r\nOK\r\n");
        auto source = feed.Source();
        std::string text;
        ASSERT_TRUE(ReadUntilOk(
            source, [] { return false; }, text));
        // The second row's "OK" sits inside a quoted field, so only the OK on a line of its own
        // ends the reading.
        EXPECT_EQ(text, "+CPBR: 1,\"123\",129,\"Brook\"\r\n+CPBR: 2,\"4\",129,\"OK\"\r\n\r\nOK");
    }
    {
        Feed feed;
        feed.Text(std::string(600, 'a'));
        auto source = feed.Source();
        std::string text;
        ASSERT_TRUE(ReadUntilOk(
            source, [] { return false; }, text));
        // The text stops at 501 characters, and the call still returns true.
        EXPECT_EQ(text.size(), 501u);
    }
    {
        Feed feed;
        feed.Text("abcdef");
        auto source = feed.Source();
        std::string text;
        int calls = 0;
        ASSERT_TRUE(ReadUntilOk(
            source, [&] { return ++calls == 3; }, text));
        // The predicate turns true on its third call, which stops the reading after three bytes,
        // again returning true.
        EXPECT_EQ(text, "abc");
    }
    {
        Feed feed;
        feed.Text("no final");
        auto source = feed.Source();
        std::string text;
        EXPECT_FALSE(ReadUntilOk(
            source, [] { return false; }, text));
        EXPECT_EQ(text, "no final");
    }
}

// Codes a module sends on its own, and noise, come out of the reply wherever they fall;
// a code the pending command asks for is its answer.
TEST(Unsolicited, CutOutOfThePendingReply) {
    // A code is kept when the command asks for it (+CREG for AT+CREG? in either case, NO CARRIER
    // after ATD, +CUSD after AT+CUSD) and cut otherwise. Whole lines are compared, so RINGO stays,
    // and so does RING inside a quoted field. The +MBAN, ^SYSSTART and *EBCA lines and the binary
    // noise are cut; a name answer, a leading NUL and tab-separated text stay.
    struct Case {
        const char* command;
        std::string line;
        bool cut;
    } cases[] = {
        {"AT+CGMI", "RING", true},
        {"AT+CGMI", "+CREG: 1", true},
        {"AT+CGMI", "+CREG: 000,001", true},
        {"AT+CREG?", "+CREG: 0,1", false},
        {"at+creg?", "+CREG: 0,1", false},
        {"AT+CPBR=1,10", "+CMTI: \"SM\",3", true},
        {"AT+CPBR=1,10", "NO CARRIER", true},
        {"ATD0212345678;", "NO CARRIER", false},
        {"AT+CUSD=1, \"*123#\"", "+CUSD: 0,\"Credito 5 EUR\",15", false},
        {"AT+CMGR=1", "+CUSD: 0,\"Promo\",15", true},
        {"AT+CGMI", "+MBAN: Copyright 2000-2002 Motorola, Inc.", true},
        {"AT+CGMI", "^SYSSTART", true},
        {"AT+CGMI", "*EBCA: 0,0", true},
        {"AT+CGMI", std::string("\xF8\x1C\x7F#\x80\x00~", 7), true},
        {"AT+CGMI", "ERICSSON", false},
        {"AT+CGMI", "RINGO", false},
        {"AT+CPBR=1,10", "+CPBR: 1,\"0212\",129,\"RING\"", false},
        {"AT+CPBR=1,10", std::string("\0OK", 3), false}, // padding some modules send
        {"AT+CMGR=2", "Alarm\tzone 3", false},
    };
    // The filter, once told the pending command, and the stand-alone IsUnsolicitedLine must agree
    // on each case.
    for (const auto& c : cases) {
        UnsolicitedFilter filter;
        filter.Expect(c.command);
        EXPECT_EQ(filter.Cut(c.line), c.cut) << c.command << " / " << c.line;
        EXPECT_EQ(IsUnsolicitedLine(c.line, c.command), c.cut) << c.command << " / " << c.line;
    }
}

TEST(Unsolicited, EveryReaderDropsThemAndKeepsTheRest) {
    const std::string reply = "\r\nRING\r\n\r\n+CPBR: 1,\"0212\",129,\"Home\"\r\n\r\n+CREG: 1\r\n"
                              "\r\n+CMT: \"+39333\",,\"24/01/02,10:00:00+04\"\r\nhello\r\n\r\nOK\r\n";
    {
        Feed feed;
        feed.Text(reply);
        auto source = feed.Source();
        UnsolicitedFilter filter;
        filter.Expect("AT+CPBR=1,10");
        std::vector<std::string> lines;
        for (std::string line; ReadReplyLine(source, 65, line, &filter);)
            lines.push_back(line);
        // RING and +CREG are dropped, and so are the +CMT line and the "hello" line after it; the
        // other two readers give the same result.
        EXPECT_EQ(lines, (std::vector<std::string>{"+CPBR: 1,\"0212\",129,\"Home\"", "OK"}));
    }
    {
        Feed feed;
        feed.Text(reply);
        auto source = feed.Source();
        UnsolicitedFilter filter;
        filter.Expect("AT+CPBR=1,10");
        std::vector<std::string> lines;
        for (std::string line; ReadRawLine(source, line, &filter);)
            if (!WithoutLineBreaks(line).empty())
                lines.push_back(WithoutLineBreaks(line));
        EXPECT_EQ(lines, (std::vector<std::string>{"+CPBR: 1,\"0212\",129,\"Home\"", "OK"}));
    }
    {
        Feed feed;
        feed.Text(reply);
        auto source = feed.Source();
        UnsolicitedFilter filter;
        filter.Expect("AT+CPBR=1,10");
        std::string text;
        ASSERT_TRUE(ReadUntilOk(
            source, [] { return false; }, text, &filter));
        // ReadUntilOk keeps the line breaks around the lines it keeps, so they are stripped before
        // comparing.
        EXPECT_EQ(WithoutLineBreaks(text), "+CPBR: 1,\"0212\",129,\"Home\"OK");
    }
}

// Input split anywhere: a code arriving in pieces is still one line, cut once complete.
TEST(Unsolicited, CodeArrivingInPiecesIsCutOnceComplete) {
    Feed feed;
    feed.Text("\r\nRI").Quiet().Text("NG\r\n\r\nOK\r\n");
    auto source = feed.Source();
    UnsolicitedFilter filter;
    filter.Expect("AT");
    std::string line;
    EXPECT_FALSE(ReadReplyLine(source, 65, line, &filter));
    EXPECT_EQ(line, "RI") << "a silence mid-line leaves the piece to the caller";
    ASSERT_TRUE(ReadReplyLine(source, 65, line, &filter));
    EXPECT_EQ(line, "NG") << "the rest is no code of its own";
}

TEST(BoardBytes, ChecksumIsTheSumOfTheDataModulo256) {
    // The data bytes are followed by one checksum byte, the sum of the data modulo 256. When fewer
    // bytes arrive, the last one read is still checked as the checksum.
    struct Case {
        std::string bytes;
        bool ok;
    } cases[] = {
        {std::string("PRG") + char(233), true}, // 80 + 82 + 71 = 233
        {std::string("PRG") + char(234), false},
        {std::string("\xFF\xFF\x03") + char(1), true}, // 255 + 255 + 3 = 513 = 1 (mod 256)
        {"PR", false},                                 // two bytes: the "checksum" R is not P
    };
    for (const auto& c : cases) {
        Feed feed;
        feed.Text(c.bytes);
        auto source = feed.Source();
        BoardBuffer buffer;
        // The buffer is filled with 0xAA so that a zero at buffer[n] proves ReadBoardBytes clears
        // it before reading.
        buffer.fill(0xAA);
        const std::size_t n = ReadBoardBytes(source, 3, buffer);
        EXPECT_EQ(n, c.bytes.size());
        EXPECT_EQ(BoardChecksumOk(buffer, n), c.ok) << c.bytes;
        EXPECT_EQ(buffer[n], 0) << "the buffer is zeroed first";
    }
}

TEST(BoardBytes, ReadsAtMostCountPlusOneAndStopsAtSilence) {
    Feed feed;
    feed.Text("ABCDEF");
    auto source = feed.Source();
    BoardBuffer buffer{};
    // With count 3, six bytes give four (three data and one checksum) on the first call, E and F
    // on the second and none on the third.
    EXPECT_EQ(ReadBoardBytes(source, 3, buffer), 4u);
    EXPECT_EQ(ReadBoardBytes(source, 3, buffer), 2u); // E, F, then silence
    EXPECT_EQ(ReadBoardBytes(source, 3, buffer), 0u);
}

TEST(BoardBytes, TextKeepsPrintableBytesTrimmed) {
    BoardBuffer buffer{};
    const std::string bytes = std::string(" P\x01R G \x10", 8);
    std::copy(bytes.begin(), bytes.end(), buffer.begin());
    // Bytes below the space are dropped and blanks at both ends are trimmed. The arguments are a
    // start offset and a byte count, so (1, 3) covers P, the 0x01 byte and R.
    EXPECT_EQ(BoardBytesToText(buffer, 0, 8), "PR G");
    EXPECT_EQ(BoardBytesToText(buffer, 1, 3), "PR");
}

} // namespace
