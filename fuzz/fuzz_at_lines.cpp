// The AT line readers over any bytes, with silences anywhere (byte 0xFE stands for one)
// and the unsolicited-code filter on or off. The first byte picks the reader and the
// command whose reply is pending. Every reader keeps its limits and never takes more than
// arrived; a line ended by its CR is never one the filter cuts.
#include "link/line_readers.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

constexpr unsigned char kSilence = 0xFE;
constexpr const char* kCommands[] = {"",        "AT+CPBR=1,10", "AT+CREG?",    "AT+CUSD=1, \"*123#\"",
                                     "ATD112;", "at+cmgr=2",    "AT+CMGL=ALL", "AT+CLIP?"};

void Require(bool ok) {
    if (!ok)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    const int reader = data[0] & 3;
    const bool filtered = data[0] & 4;
    const char* command = kCommands[(data[0] >> 3) % std::size(kCommands)];
    const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
    std::size_t at = 0, taken = 0;
    const CharSource next = [&]() -> int {
        if (at >= input.size())
            return -1;
        const auto c = static_cast<unsigned char>(input[at++]);
        if (c == kSilence)
            return -1;
        ++taken;
        return c;
    };
    UnsolicitedFilter filter;
    filter.Expect(command);
    UnsolicitedFilter* f = filtered ? &filter : nullptr;
    std::size_t kept = 0;
    // Every call consumes at least one item or ends at the end of the input.
    for (std::size_t calls = 0; at < input.size() && calls <= input.size(); ++calls) {
        std::string text;
        switch (reader) {
        case 0:
        case 1: {
            const std::size_t limit = reader == 0 ? kReplyLineLimit : kLongLineLimit;
            const bool complete = ReadReplyLine(next, limit, text, f);
            Require(text.size() <= limit && text.find_first_of("\r\n") == std::string::npos);
            if (complete && f && text.size() < limit)
                Require(!IsUnsolicitedLine(text, command));
            break;
        }
        case 2:
            ReadRawLine(next, text, f);
            Require(text.size() < kRawLineLimit && text.find('\r') == std::string::npos);
            break;
        default:
            ReadUntilOk(
                next, [] { return false; }, text, f);
            Require(text.size() <= kUntilOkLimit + 1);
            break;
        }
        kept += text.size();
    }
    // What the readers hand over all arrived (CR and LF of reply lines are dropped, a
    // cut line is gone): never more than was received.
    Require(kept <= taken);
    return 0;
}
