#pragma once
#include "link/at_link.h"

#include <string>

// Storing an SMS text after the module's write command.

// Collects what arrives, CR and LF left out, until the prompt ">" has come, more than 32
// characters are collected, or no character arrives within the character time-out.
std::string ReadPrompt(AtLink& link);

// Waits up to `seconds` for the prompt ">" or a reply line holding "error".
enum class PromptWait { Prompt, Error, None };
PromptWait AwaitPrompt(AtLink& link, int seconds);

// The module's answer to a text ended by Ctrl-Z.
struct SmsWriteResult {
    bool ok = false;   // the final result was OK
    int index = -1;    // the message index of a "+CMGW: n" line, -1 when none or not a number
    bool cmgw = false; // a "+CMGW:" line came
};
// Sends the text ended by Ctrl-Z and reads the answer until OK or an error, or more than
// 10 seconds have passed. The module's echo of the text is passed over, so a text that
// itself holds "ok" or "error" is not mistaken for the answer.
SmsWriteResult SendSmsText(AtLink& link, const std::string& text);
