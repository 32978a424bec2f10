#pragma once
#include <string>
#include <string_view>

// Lines a module sends on its own at any moment, even between the lines of a reply: a call
// coming in, a registration change, a message received, a vendor's banner. A reply is
// matched by what it says, so these are cut out of it before any line rule looks at it;
// line noise (control characters no text reply holds) goes the same way.
class UnsolicitedFilter {
public:
    // A command was sent and its reply is pending. A code the command asks for is its
    // answer ("+CREG: 0,1" to "AT+CREG?"), not a line to cut.
    void Expect(std::string_view command);
    // Whether a complete line (without its CR and LF) is to be cut. A code whose text comes
    // on a line of its own has that next line cut too.
    bool Cut(std::string_view line);
    // Lines cut so far.
    unsigned Cuts() const { return m_cuts; }

private:
    std::string m_command; // upper-cased
    int m_following = 0;
    unsigned m_cuts = 0;
};

// The line is an unsolicited code (one `command` does not ask for) or line noise.
bool IsUnsolicitedLine(std::string_view line, std::string_view command);
