#pragma once
#include "link/at_link.h"

#include <string>
#include <string_view>
#include <vector>

// The whole answer to one command, as V.250 frames it: information lines, each ended by
// its line break, up to the final result code (or the prompt of a message text). A line is
// taken only once its line break came: a silence inside a line breaks the answer, so the
// rest of that line, arriving late, is never read as the start of another answer.
struct AtAnswer {
    enum class End {
        Final,  // the final result code came
        Prompt, // the prompt ">" of a message text came
        Silent, // nothing came at all
        Broken, // the line fell silent inside a line, or the answer ran on past any sane length
        TimeUp, // lines came, but no final result code within the time limit
        Lost,   // the port failed, the program is closing or the exchange was interrupted
    };
    End end = End::Silent;
    // Information lines in order; the echo of the command, blank lines and unsolicited
    // codes left out.
    std::vector<std::string> lines;
    std::string final;
    // A line of control bytes was cut out of it: what is left may lack a line that got garbled.
    bool noise = false;

    bool Complete() const { return end == End::Final || end == End::Prompt; }
    bool Ok() const;
    // A final result code other than OK: the module refused the command.
    bool Refused() const { return end == End::Final && !Ok(); }
};

// The final result codes that end an answer ("OK", "ERROR", "+CME ERROR: <n>", ...).
bool IsFinalResult(std::string_view line);

struct AnswerRules {
    // The whole answer must be complete within this many whole seconds (counted truncated).
    int limitSeconds = 10;
    // A prompt ">" for a message text ends the answer (after +CMGW and +CMGS).
    bool prompt = false;
    // Standard timing: the original sequence's wait after each information line it read.
    int pauseAfterLineMs = 0;
    // Standard timing: the original listings read on until the line fell silent after the
    // final result. Anything that comes in that silence breaks the answer.
    bool untilSilence = false;
    // A module that sends nothing at all, not even its echo, within the character time-out
    // has missed the command (Silent) instead of being waited for up to the time limit.
    // For fast steps that are tried again at Standard when they fail.
    bool quickSilence = false;
    // A message header ("+CMGR: \"STO UNSENT\",..." or "+CMGL: 3,...") is followed by the
    // message's text on the next line, taken as it is: empty, or "OK", it is still the text.
    bool messageTexts = false;
};

// Reads the answer to `command` (already sent).
AtAnswer AtReadFullAnswer(AtLink& link, std::string_view command, const AnswerRules& rules = {});
// AtSend, then AtReadFullAnswer.
AtAnswer AtTransact(AtLink& link, std::string_view command, const AnswerRules& rules = {});

// After a step that failed: a line end is sent (Esc first with `abandonText`, for a message
// text the module may still be collecting), then whatever the device is still sending is
// read and thrown away until the line has been silent for the character time-out (at most
// `limitSeconds`), so the rest of a late answer cannot pass for the answer of the next
// command.
void AtResync(AtLink& link, bool abandonText = false, int limitSeconds = 10);
