#include "link/at_answer.h"

#include "common/text.h"
#include "link/at_transport.h"

namespace {

constexpr char kEsc = 27;
// No module sends a line this long; bytes running on without a line break are noise.
constexpr std::size_t kAnswerLineLimit = 1024;
// How long the line feed after a final result's carriage return is waited for: it comes a
// byte's time later, unless the module ends its lines with a carriage return alone.
constexpr double kLineEndSeconds = 0.1;

// The final result codes of V.250 and 27.007, and those some makers use instead.
constexpr std::string_view kFinalWords[] = {"OK",        "ERROR",       "NO CARRIER",         "BUSY",
                                            "NO ANSWER", "NO DIALTONE", "COMMAND NOT SUPPORT"};
constexpr std::string_view kFinalPrefixes[] = {"+CME ERROR:", "+CMS ERROR:", "MODEM ERROR:"};

// Cuts the answer into lines character by character, so that it can tell a silence inside
// a line from one between lines.
class AnswerReader {
public:
    AnswerReader(AtLink& link, std::string_view command, const AnswerRules& rules)
        : m_link(link), m_command(WithoutLineBreaks(command)), m_rules(rules), m_start(link.clock().Now()) {}

    AtAnswer Read() {
        std::string line;
        for (;;) {
            if (m_link.Abandoned())
                return End(AtAnswer::End::Lost);
            if (TimeUp())
                return End(!line.empty() ? AtAnswer::End::Broken
                           : m_anything  ? AtAnswer::End::TimeUp
                                         : AtAnswer::End::Silent);
            // Inside a line only the character time-out is waited; between lines, up to the
            // answer's time limit, a character time-out at a time.
            const std::string c = CommReadChar(m_link.comm, kCharTimeoutSeconds, m_link.interrupted);
            if (c.empty()) {
                if (!line.empty())
                    return End(AtAnswer::End::Broken);
                if (!m_anything && m_rules.quickSilence)
                    return End(AtAnswer::End::Silent);
                continue;
            }
            // A line end left over from the answer before (its final LF) is no answer.
            m_anything = m_anything || (c[0] != '\r' && c[0] != '\n');
            if (m_textNext) {
                TextCharacter(c[0], line);
                continue;
            }
            if (c[0] == '\r' || c[0] == '\n') {
                if (!line.empty() && TakeLine(line))
                    return Finish();
                line.clear();
                continue;
            }
            line += c[0];
            if (m_rules.prompt && TrimSpaces(line) == ">") {
                // The blank after the prompt belongs to it, not to the text's echo.
                CommReadChar(m_link.comm, kLineEndSeconds, m_link.interrupted);
                return End(AtAnswer::End::Prompt);
            }
            if (line.size() > kAnswerLineLimit)
                return End(AtAnswer::End::Broken);
        }
    }

private:
    bool TimeUp() const { return m_link.clock().WholeSecondsSince(m_start) > m_rules.limitSeconds; }

    // The text line after a message header: it ends at its line break, even right away.
    void TextCharacter(char c, std::string& line) {
        if (c == '\n' && m_skipLineFeed) {
            m_skipLineFeed = false;
            return;
        }
        m_skipLineFeed = false;
        if (c != '\r' && c != '\n') {
            line += c;
            return;
        }
        ProgressStep(m_link);
        m_answer.lines.push_back(line);
        line.clear();
        m_textNext = false;
        if (m_rules.pauseAfterLineMs > 0)
            m_link.Pause(m_rules.pauseAfterLineMs);
    }

    static bool IsMessageHeader(const std::string& line) {
        return line.starts_with("+CMGL:") ||
               (line.starts_with("+CMGR:") && line.find('"') != std::string::npos);
    }

    // True when the line ended the answer.
    bool TakeLine(const std::string& line) {
        ProgressStep(m_link);
        if (m_link.unsolicited.Cut(line)) {
            m_answer.noise = m_answer.noise || HasControl(line);
            return false;
        }
        if (m_answer.lines.empty() && !m_echoPassed && IsEchoOf(line)) {
            m_echoPassed = true;
            return false;
        }
        m_echoPassed = true;
        if (IsFinalResult(line)) {
            m_answer.final = line;
            return true;
        }
        m_answer.lines.push_back(line);
        if (m_rules.messageTexts && IsMessageHeader(line))
            m_textNext = m_skipLineFeed = true;
        if (m_rules.pauseAfterLineMs > 0)
            m_link.Pause(m_rules.pauseAfterLineMs);
        return false;
    }

    // The echo is the command as sent; a byte of it garbled on the way is still no answer.
    // A message text's echo may follow the blank of the prompt before it.
    bool IsEchoOf(const std::string& line) const {
        const std::string_view seen = WithoutLeadingBlanks(line);
        return seen == WithoutLeadingBlanks(m_command) ||
               (m_command.size() >= 2 && StartsWithNoCase(seen, "AT") && StartsWithNoCase(m_command, "AT"));
    }

    static std::string_view WithoutLeadingBlanks(std::string_view text) {
        const auto start = text.find_first_not_of(' ');
        return start == std::string_view::npos ? std::string_view() : text.substr(start);
    }

    static bool HasControl(const std::string& line) {
        for (unsigned char c : line)
            if ((c >= 0x01 && c <= 0x1F) || c == 0x7F)
                return true;
        return false;
    }

    AtAnswer Finish() {
        // The final result's line feed follows its carriage return: it is part of this
        // answer, and left on the line it would be the first byte the next exchange reads
        // (a controller's reply, say). Nothing else can follow a final result but an
        // unsolicited code, whose leading line end is all this could take of it.
        CommReadChar(m_link.comm, kLineEndSeconds, m_link.interrupted);
        if (m_rules.untilSilence) {
            // Nothing may follow the final result: the line must fall silent.
            const std::string c = CommReadChar(m_link.comm, kCharTimeoutSeconds, m_link.interrupted);
            if (!c.empty())
                return End(AtAnswer::End::Broken);
        }
        return End(AtAnswer::End::Final);
    }

    AtAnswer End(AtAnswer::End end) {
        m_answer.end = end;
        return std::move(m_answer);
    }

    AtLink& m_link;
    std::string m_command;
    const AnswerRules& m_rules;
    Clock::TimePoint m_start;
    AtAnswer m_answer;
    bool m_anything = false;
    bool m_echoPassed = false;
    bool m_textNext = false;     // the next line is a message's text
    bool m_skipLineFeed = false; // the line feed of the header's line end is still to come
};

} // namespace

bool AtAnswer::Ok() const {
    return end == End::Final && EqualsNoCase(final, "OK");
}

bool IsFinalResult(std::string_view line) {
    const std::string text = TrimSpaces(line);
    for (const auto word : kFinalWords)
        if (EqualsNoCase(text, word))
            return true;
    for (const auto prefix : kFinalPrefixes)
        if (StartsWithNoCase(text, prefix))
            return true;
    return false;
}

AtAnswer AtReadFullAnswer(AtLink& link, std::string_view command, const AnswerRules& rules) {
    return AnswerReader(link, command, rules).Read();
}

AtAnswer AtTransact(AtLink& link, std::string_view command, const AnswerRules& rules) {
    AtSend(link, command);
    return AtReadFullAnswer(link, command, rules);
}

void AtResync(AtLink& link, bool abandonText, int limitSeconds) {
    // A line end first: a command whose own line end was lost on the way is ended (and its
    // answer thrown away below), so it does not run into the next command. Esc before it
    // abandons a message text the module may still be collecting. A module in command mode
    // takes the bare line end as an empty line and leaves it unanswered.
    const char bytes[] = {kEsc, '\r'};
    CommPurgeInput(link.comm);
    CommWrite(link.comm, abandonText ? std::string_view(bytes, 2) : std::string_view(bytes + 1, 1));
    const auto start = link.clock().Now();
    while (!link.Abandoned() && link.clock().WholeSecondsSince(start) <= limitSeconds &&
           !CommReadChar(link.comm, kCharTimeoutSeconds, link.interrupted).empty()) {
    }
    CommPurgeInput(link.comm);
    link.unsolicited.Expect({});
}
