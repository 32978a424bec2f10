#include "exchange/sms_write.h"

#include "common/text.h"
#include "exchange/exchange_state.h"
#include "exchange/exchange_steps.h"
#include "link/at_transport.h"

namespace {

constexpr std::size_t kPromptLimit = 32;
constexpr char kCtrlZ = 26;

// The text without the blanks before it: the echo follows the rest of the prompt "> ",
// whose blank may still be arriving when the text is sent.
std::string_view AfterLeadingBlanks(std::string_view text) {
    const auto start = text.find_first_not_of(' ');
    return start == std::string_view::npos ? std::string_view() : text.substr(start);
}

bool IsTextEcho(const std::string& line, const std::string& text) {
    const std::string echo = WithoutLineBreaks(text);
    const std::string_view seen = AfterLeadingBlanks(line);
    return seen == AfterLeadingBlanks(echo) || seen == AfterLeadingBlanks(echo + kCtrlZ);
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

// Character by character: the prompt ends no line, so a line reader would only see it
// after the line has been silent for the character time-out.
PromptWait AwaitPrompt(AtLink& link, int seconds) {
    std::string line;
    const auto start = link.clock().Now();
    while (link.clock().WholeSecondsSince(start) <= seconds && !link.Abandoned()) {
        const int c = AtReadChar(link);
        if (c < 0)
            continue;
        if (c == '>')
            return PromptWait::Prompt;
        if (c == '\r' || c == '\n') {
            if (HasError(line))
                return PromptWait::Error;
            line.clear();
            continue;
        }
        line += char(c);
    }
    return HasError(line) ? PromptWait::Error : PromptWait::None;
}

SmsWriteResult SendSmsText(AtLink& link, const std::string& text) {
    const std::string body = SmsBodyText(text);
    AtSendCtrlZ(link, body);
    SmsWriteResult result;
    const LinesRead read = ReadLinesUntil(link, AtReadLongLine, 10, [&](const std::string& line) {
        if (IsTextEcho(line, body))
            return false;
        const auto cmgw = line.find("+CMGW:");
        if (cmgw != std::string::npos) {
            result.cmgw = true;
            result.index = ParseIntOr(TrimSpaces(line.substr(cmgw + 6)), -1);
            return false;
        }
        return HasOkOrError(line);
    });
    result.ok = read.taken && HasOk(read.last) && !HasError(read.last);
    return result;
}
