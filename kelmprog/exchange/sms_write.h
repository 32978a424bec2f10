#pragma once
#include "link/at_link.h"
#include "link/read_tries.h"

#include <string>

// Storing (or sending) an SMS text after the module's write command.

// Collects what arrives, CR and LF left out, until the prompt ">" has come, more than 32
// characters are collected, or no character arrives within the character time-out.
std::string ReadPrompt(AtLink& link);

// The module's answer to a text ended by Ctrl-Z.
struct SmsWriteResult {
    bool ok = false;   // the answer came whole and its final result was OK
    int index = -1;    // the message index of a "+CMGW: n" line, -1 when none or not a number
    bool cmgw = false; // a "+CMGW:" line came
    ReadOutcome outcome = ReadOutcome::Silent; // what the answer came to
};
// Sends the text ended by Ctrl-Z and reads its answer whole (10 seconds at most). The
// module's echo of the text is passed over, so a text that itself reads "OK" or "error"
// is not mistaken for the answer.
SmsWriteResult SendSmsText(AtLink& link, const std::string& text);

// The original sequences' waits around a message write (Standard timing only).
struct StorePacing {
    int beforeCommandMs = 0;
    int beforePromptMs = 0;
    int beforeTextMs = 0;
};

// One message stored: the write command, its prompt, the text. A write whose prompt did
// not come (garbled, refused, or nothing) is abandoned (Esc) and made again, up to three
// times; once the text has gone, it is not repeated, as the module may have stored it.
SmsWriteResult StoreMessage(AtLink& link, const std::string& writeCommand, const std::string& text,
                            const StorePacing& pacing);
