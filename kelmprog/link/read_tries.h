#pragma once
#include "link/at_answer.h"
#include "link/at_link.h"

#include <functional>
#include <string>

// What one read of the communicator came to, whatever was read.
enum class ReadOutcome {
    Value,   // what was asked for came whole and passed its checks (for a command: OK)
    Unclear, // a bare "ERROR" to a message read, from a module without error codes: an empty
             // slot or a refusal, which only the module's count of messages can tell
    Refused, // the module refused it
    Garbled, // an answer came, but not whole, or not of the form asked for
    Silent,  // nothing came at all
    Lost,    // the port failed or the program is closing
};

// How an answer counts when only its final result matters (OK: Value).
ReadOutcome OutcomeOf(const AtAnswer& answer);

// How often one read is made before an exchange gives up on it: once, and twice more when
// what came failed its checks.
inline constexpr int kReadTries = 3;

// Reads until what came is whole and passed its checks, at most kReadTries times. After a
// read that came garbled the line is brought back to silence first, so that the rest of its
// answer, still on the way, cannot pass for the next answer. A refusal is asked again only
// when `askAgainWhenRefused` (a garbled command is refused too). A fast read the device did
// not answer at all (a device still busy after its last answer) is made once more at
// Standard timing, and when that works the rest of the exchange stays at Standard.
template <class Read>
Read ReadWithTries(AtLink& link, const std::function<Read()>& read, bool askAgainWhenRefused = true) {
    Read r = read();
    for (int tries = 1; tries < kReadTries && !link.Abandoned(); ++tries) {
        if (r.outcome == ReadOutcome::Silent && link.Fast()) {
            AtResync(link);
            link.FallBackToStandard();
            return read();
        }
        // A bare ERROR is also what a command garbled on its way gets.
        const bool refused = r.outcome == ReadOutcome::Refused || r.outcome == ReadOutcome::Unclear;
        const bool again = r.outcome == ReadOutcome::Garbled || (refused && askAgainWhenRefused);
        if (!again)
            return r;
        if (r.outcome == ReadOutcome::Garbled)
            AtResync(link);
        r = read();
    }
    return r;
}

// A command and its whole answer, made again as ReadWithTries says.
struct CommandRead {
    ReadOutcome outcome = ReadOutcome::Silent;
    bool suspect = false;
    AtAnswer answer;
};
CommandRead CommandWithTries(AtLink& link, const std::string& command, bool askAgainWhenRefused = true,
                             const AnswerRules& rules = {});
