/*
 * Maps a finished AT answer to a ReadOutcome and wraps one command in ReadWithTries.
 */
#include "link/read_tries.h"

ReadOutcome OutcomeOf(const AtAnswer& a) {
    switch (a.end) {
    case AtAnswer::End::Final:
        return a.Ok() ? ReadOutcome::Value : ReadOutcome::Refused;
    case AtAnswer::End::Silent:
        return ReadOutcome::Silent;
    case AtAnswer::End::Lost:
        return ReadOutcome::Lost;
    case AtAnswer::End::Prompt:
    case AtAnswer::End::Broken:
    case AtAnswer::End::TimeUp:
        // A prompt, a broken answer or a time-up ending all count as Garbled, so ReadWithTries
        // resyncs the line and asks again.
        return ReadOutcome::Garbled;
    }
    return ReadOutcome::Garbled;
}

CommandRead CommandWithTries(AtLink& link, const std::string& command, bool askAgainWhenRefused,
                             const AnswerRules& rules) {
    return ReadWithTries<CommandRead>(
        link,
        [&] {
            AnswerRules r = rules;
            // Set on every try, so a retry after FallBackToStandard no longer asks for quick
            // silence.
            r.quickSilence = link.Fast();
            const AtAnswer a = AtTransact(link, command, r);
            return CommandRead{OutcomeOf(a), a.noise, a};
        },
        askAgainWhenRefused);
}
