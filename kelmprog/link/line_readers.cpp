/*
 * Cuts received bytes into reply lines, raw lines, whole answers ending in a final ok, and
 * fixed-length controller replies with a checksum. Each reader pulls one byte at a time from a
 * CharSource and returns false when it yields -1. When a filter is given, it removes each finished
 * unsolicited line before the caller sees it.
 */
#include "link/line_readers.h"

#include "common/text.h"

#include <algorithm>
#include <cctype>

namespace {
constexpr int kCr = 13;
constexpr int kLf = 10;

// Only lines with text are looked at: the blank ones between lines are framing.
bool Cut(UnsolicitedFilter* filter, std::string_view line) {
    return filter && !line.empty() && filter->Cut(line);
}

} // namespace

bool ReadReplyLine(const CharSource& next, std::size_t limit, std::string& line, UnsolicitedFilter* filter) {
    line.clear();
    for (;;) {
        const int c = next();
        if (c < 0)
            return false;
        if (c == kCr) {
            if (line.empty())
                continue;
            // A cut line is cleared and reading goes on, so one call returns the next real line.
            if (Cut(filter, line)) {
                line.clear();
                continue;
            }
            return true;
        }
        if (c == kLf)
            continue;
        line += char(c);
        // With limit 65, a 70-character line comes back as its first 65 characters, and the last 5
        // arrive with the next call.
        if (line.size() >= limit)
            return true;
    }
}

bool ReadRawLine(const CharSource& next, std::string& line, UnsolicitedFilter* filter) {
    line.clear();
    for (;;) {
        const int c = next();
        if (c < 0)
            return false;
        line += char(c);
        // The filter sees the line without its CR and without any LFs kept in it.
        if (c == kCr && Cut(filter, WithoutLineBreaks(line))) {
            line.clear();
            continue;
        }
        // The 161st character raises the size to 161 and is popped, so at most 160 characters are
        // returned; a CR is popped the same way.
        if (c == kCr || line.size() >= kRawLineLimit) {
            line.pop_back();
            return true;
        }
    }
}

bool ReadUntilOk(const CharSource& next, const std::function<bool()>& timeUp, std::string& text,
                 UnsolicitedFilter* filter) {
    text.clear();
    std::size_t lineStart = 0;
    for (;;) {
        const int c = next();
        if (c < 0)
            return false;
        if (c == kCr || c == kLf) {
            // At each CR or LF, the line since lineStart is offered to the filter and removed when
            // cut; the break character itself is kept.
            if (Cut(filter, std::string_view(text).substr(lineStart)))
                text.resize(lineStart);
            text += char(c);
            lineStart = text.size();
            // The size is checked after appending, so the text can reach 501 characters.
            if (text.size() > kUntilOkLimit || timeUp())
                return true;
            continue;
        }
        text += char(c);
        const std::size_t n = text.size();
        // The final result starts a line: an "ok" inside a name ("Brook") is not the end.
        if (n >= 2 && std::tolower(static_cast<unsigned char>(text[n - 2])) == 'o' &&
            std::tolower(static_cast<unsigned char>(text[n - 1])) == 'k' &&
            (n == 2 || text[n - 3] == kCr || text[n - 3] == kLf))
            return true;
        if (n > kUntilOkLimit || timeUp())
            return true;
    }
}

std::size_t ReadBoardBytes(const CharSource& next, int count, BoardBuffer& buffer) {
    buffer.fill(0);
    // A count of 10 asks for 11 bytes, data and checksum; the buffer caps the total at 101.
    const std::size_t wanted = std::min<std::size_t>(std::size_t(count) + 1, buffer.size());
    std::size_t received = 0;
    while (received < wanted) {
        const int c = next();
        if (c < 0)
            break;
        buffer[received++] = std::uint8_t(c);
    }
    return received;
}

bool BoardChecksumOk(const BoardBuffer& buffer, std::size_t received) {
    if (received == 0)
        return false;
    std::uint8_t sum = 0;
    for (std::size_t i = 0; i + 1 < received; ++i)
        sum = std::uint8_t(sum + buffer[i]);
    return sum == buffer[received - 1];
}

std::string BoardBytesToText(const BoardBuffer& buffer, int from, int count) {
    std::string text;
    // A negative from ends the loop at once and gives an empty text. Bytes below 32 are left out,
    // including the zeros of an unfilled tail.
    for (int i = from; i < from + count && i >= 0 && std::size_t(i) < buffer.size(); ++i)
        if (buffer[std::size_t(i)] >= 32)
            text += char(buffer[std::size_t(i)]);
    return TrimSpaces(text);
}

std::string WithoutLineBreaks(std::string_view text) {
    std::string out;
    for (char c : text)
        if (c != '\r' && c != '\n')
            out += c;
    return out;
}
