#pragma once
#include "link/at_link.h"
#include "link/line_readers.h"

#include <string>
#include <string_view>

// Sending. AtSend ends the text with CR for variant A; variant I callers put the CR in
// their literals (an empty text goes as a lone CR). Both throw waiting input away first.
bool AtEnsureOpen(AtLink& link);
void AtSend(AtLink& link, std::string_view text);
// Sends a message text and the Ctrl-Z that ends it, as SmsBodyText gives it.
void AtSendCtrlZ(AtLink& link, std::string_view text);
// A message text as it may go to the module: a Ctrl-Z inside would end it early and
// leave the rest to be taken as a command, an Esc would abandon it, so neither is sent.
std::string SmsBodyText(std::string_view text);
// One byte of the controller's command set (sent as it is in either variant).
void AtSendByte(AtLink& link, std::uint8_t byte);

// Reading, with the 2-second character time-out. See line_readers.h for the rules.
bool AtReadLine(AtLink& link, std::string& out);     // 65 characters; `out` kept on silence
bool AtReadLongLine(AtLink& link, std::string& out); // 161 characters; partial text on silence
bool AtReadRawLine(AtLink& link, std::string& out);
bool AtReadUntilOk(AtLink& link, std::string& out);
bool AtReadBytes(AtLink& link, BoardBuffer& buffer, int count, bool check);
// One character with the 2-second time-out: the byte, or -1.
int AtReadChar(AtLink& link);

// Exchanges.
bool AtCommand(AtLink& link, std::string_view command);
// AtCommand's reading after its send: lines until one holds "ok" or "error" (the echo of
// `command` passed over) or more than 10 seconds have passed; true when it holds "ok".
bool AtReadResult(AtLink& link, std::string_view command);
bool AtQuery(AtLink& link, std::string_view command, std::string& out);
void AtWake(AtLink& link);
bool AtWaitQuiet(AtLink& link);

// The module's echo of a command: the line equals the command without its line breaks.
bool IsEcho(std::string_view line, std::string_view command);
// Reads reply lines (65 characters) until accept() takes one or more than `seconds`
// whole seconds have passed, passing over the echo of `command`. Returns the last line
// read that was not the echo (empty when none).
std::string AtReadAnswer(AtLink& link, std::string_view command, int seconds,
                         const std::function<bool(const std::string&)>& accept);

// One step of the progress gauge while a window shows it.
void ProgressStep(AtLink& link);

inline constexpr double kCharTimeoutSeconds = 2.0;
