#include "link/unsolicited.h"

#include "common/text.h"

#include <algorithm>

namespace {

struct UnsolicitedCode {
    std::string_view text;    // the whole line, or its start when it ends in ':'
    int following;            // lines of its own that carry the code's text
    std::string_view askedBy; // a command holding this asks for the code: it is the answer
};

// The codes modules send unasked (27.007, 27.005 and the makers' own), as AT clients cut them.
constexpr UnsolicitedCode kCodes[] = {
    {"RING", 0, {}},        {"NO CARRIER", 0, "ATD"}, {"+CRING:", 0, {}},     {"+CLIP:", 0, "+CLIP"},
    {"+CCWA:", 0, "+CCWA"}, {"+CMTI:", 0, {}},        {"+CMT:", 1, {}},       {"+CBM:", 1, {}},
    {"+CDS:", 0, {}},       {"+CDSI:", 0, {}},        {"+CREG:", 0, "+CREG"}, {"+CGREG:", 0, "+CGREG"},
    {"+CUSD:", 0, "+CUSD"}, {"^SYSSTART", 0, {}},     {"^SCKS:", 0, "^SCKS"}, {"*EBCA:", 0, "*EBCA"},
    {"+MBAN:", 0, {}},
};

// Bytes no module puts in a text reply. NUL is left alone: some modules pad their replies with it.
bool IsNoise(unsigned char c) {
    return (c >= 0x01 && c <= 0x08) || c == 0x0B || c == 0x0C || (c >= 0x0E && c <= 0x1F) || c == 0x7F;
}

bool Matches(const UnsolicitedCode& code, std::string_view line) {
    if (code.text.ends_with(':'))
        return line.starts_with(code.text);
    return TrimSpaces(line) == code.text;
}

const UnsolicitedCode* CodeOf(std::string_view line, std::string_view upperCommand) {
    for (const auto& code : kCodes)
        if (Matches(code, line))
            return !code.askedBy.empty() && upperCommand.find(code.askedBy) != std::string_view::npos
                       ? nullptr
                       : &code;
    return nullptr;
}

bool Noisy(std::string_view line) {
    return std::any_of(line.begin(), line.end(),
                       [](char c) { return IsNoise(static_cast<unsigned char>(c)); });
}

} // namespace

void UnsolicitedFilter::Expect(std::string_view command) {
    m_command = UpperAscii(command);
    m_following = 0;
}

bool UnsolicitedFilter::Cut(std::string_view line) {
    bool cut = true;
    if (m_following > 0) {
        --m_following;
    } else if (!Noisy(line)) {
        const UnsolicitedCode* code = CodeOf(line, m_command);
        cut = code != nullptr;
        if (code)
            m_following = code->following;
    }
    m_cuts += cut;
    return cut;
}

bool IsUnsolicitedLine(std::string_view line, std::string_view command) {
    return Noisy(line) || CodeOf(line, UpperAscii(command)) != nullptr;
}
