#include "exchange/sms_write.h"

#include "common/text.h"
#include "link/at_answer.h"
#include "link/at_transport.h"

namespace {

constexpr std::size_t kPromptLimit = 32;

// Whether the prompt came: ReadOutcome::Value when it did.
ReadOutcome AwaitPrompt(AtLink& link, const std::string& command) {
    AnswerRules rules;
    rules.prompt = true;
    rules.quickSilence = link.Fast();
    const AtAnswer a = AtReadFullAnswer(link, command, rules);
    return a.end == AtAnswer::End::Prompt ? ReadOutcome::Value : OutcomeOf(a);
}

} // namespace

// The prompt is "> " with no line end after it, so the collection stops at the prompt
// rather than waiting for the line to fall silent.
std::string ReadPrompt(AtLink& link) {
    std::string collected;
    while (collected.size() <= kPromptLimit) {
        const int c = AtReadChar(link);
        if (c < 0)
            break;
        if (c == '\r' || c == '\n')
            continue;
        collected += char(c);
        if (c == '>')
            break;
    }
    return collected;
}

SmsWriteResult SendSmsText(AtLink& link, const std::string& text) {
    const std::string body = SmsBodyText(text);
    AtSendCtrlZ(link, body);
    const AtAnswer a = AtReadFullAnswer(link, body);
    SmsWriteResult result;
    result.outcome = OutcomeOf(a);
    for (const auto& line : a.lines) {
        const auto cmgw = line.find("+CMGW:");
        if (cmgw == std::string::npos)
            continue; // the echo of the text
        result.cmgw = true;
        result.index = ParseIntOr(TrimSpaces(line.substr(cmgw + 6)), -1);
    }
    result.ok = a.Ok();
    return result;
}

SmsWriteResult StoreMessage(AtLink& link, const std::string& writeCommand, const std::string& text,
                            const StorePacing& pacing) {
    SmsWriteResult result;
    for (int tries = 0; tries < kReadTries && !link.Abandoned(); ++tries) {
        link.Pause(pacing.beforeCommandMs);
        AtSend(link, writeCommand);
        link.Pause(pacing.beforePromptMs);
        const ReadOutcome prompt = AwaitPrompt(link, writeCommand);
        if (prompt == ReadOutcome::Value) {
            link.Pause(pacing.beforeTextMs);
            link.Guard(GuardGap::BeforeMessageText);
            return SendSmsText(link, text);
        }
        result.outcome = prompt;
        if (prompt == ReadOutcome::Lost || (prompt == ReadOutcome::Silent && !link.Fast()))
            return result;
        // A prompt garbled on the way leaves the module waiting for a text: abandon it.
        AtResync(link, true);
        if (prompt == ReadOutcome::Silent)
            link.FallBackToStandard();
    }
    return result;
}
