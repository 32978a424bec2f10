/*
 * Turns the bytes crossing the link into readable trace lines, with the secrets of PIN commands
 * masked. Sent bytes are masked and escaped at once. Received bytes collect in the record's
 * TraceReceived buffer until a line feed, then go out masked and escaped as one line, so a PIN
 * echo split over several reads is still caught whole. Sending first flushes any partial received
 * line, so the trace keeps the order in which things happened.
 */
#include "link/trace.h"

#include "common/text.h"
#include "link/comm.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace {

struct Named {
    unsigned char byte;
    const char* name;
};
constexpr Named kNames[] = {{13, "<CR>"}, {10, "<LF>"}, {26, "<SUB>"}, {27, "<ESC>"}, {0, "<NUL>"}};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsLetter(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

// Searches case-insensitively and returns the earliest position just past any of the three keys.
// Each key is six characters long, hence the +6. Returns npos when the line holds none of them.
std::size_t SecretStart(std::string_view line) {
    const std::string upper = UpperAscii(line);
    std::size_t start = std::string::npos;
    for (const char* key : {"+CPIN=", "+CLCK=", "+CPWD="}) {
        const auto at = upper.find(key);
        if (at != std::string::npos)
            start = std::min(start, at + 6);
    }
    return start;
}

} // namespace

std::string EscapeTrace(std::string_view bytes) {
    std::string out;
    for (char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 32 && c < 127) {
            out += ch;
            continue;
        }
        const char* name = nullptr;
        for (const auto& n : kNames)
            if (n.byte == c)
                name = n.name;
        if (name) {
            out += name;
        } else {
            char hex[8];
            // A byte with no name is shown as two hex digits, for example 0x07 as "<07>".
            std::snprintf(hex, sizeof hex, "<%02X>", c);
            out += hex;
        }
    }
    return out;
}

std::string MaskSecrets(std::string_view line) {
    const std::size_t start = SecretStart(line);
    if (start == std::string::npos)
        return std::string(line);
    std::string out(line.substr(0, start));
    std::size_t i = start;
    while (i < line.size()) {
        // A quoted value becomes **** unless it is two letters. So AT+CLCK="SC",0,"1234" keeps
        // "SC" and shows "****" for the PIN. A quote that is never closed masks everything to the
        // end of the line.
        if (line[i] == '"') {
            const auto close = line.find('"', i + 1);
            const std::size_t end = close == std::string_view::npos ? line.size() : close;
            const std::string_view value = line.substr(i + 1, end - i - 1);
            const bool facility = value.size() == 2 && IsLetter(value[0]) && IsLetter(value[1]);
            out += '"';
            out += facility ? std::string(value) : std::string("****");
            if (close != std::string_view::npos)
                out += '"';
            i = end + 1;
        } else if (IsDigit(line[i])) {
            std::size_t end = i;
            while (end < line.size() && IsDigit(line[end]))
                ++end;
            // Runs of two or more digits are masked, while single digits such as the mode 0 in
            // +CLCK stay readable.
            out += end - i >= 2 ? std::string("****") : std::string(line.substr(i, end - i));
            i = end;
        } else {
            out += line[i++];
        }
    }
    return out;
}

void TraceSent(TComm& comm, std::string_view bytes) {
    if (!comm.Trace)
        return;
    FlushTrace(comm);
    comm.Trace(TraceDirection::Sent, EscapeTrace(MaskSecrets(bytes)));
}

void TraceReceived(TComm& comm, std::string_view bytes) {
    if (!comm.Trace)
        return;
    for (char c : bytes) {
        comm.TraceReceived += c;
        if (c == '\n')
            FlushTrace(comm);
    }
}

void FlushTrace(TComm& comm) {
    if (!comm.Trace || comm.TraceReceived.empty())
        return;
    // The buffer is cleared after the move, so the next line always starts empty whatever the
    // moved-from string holds.
    const std::string line = std::move(comm.TraceReceived);
    comm.TraceReceived.clear();
    comm.Trace(TraceDirection::Received, EscapeTrace(MaskSecrets(line)));
}
