#pragma once
#include "compare/comparison.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct AppState;
struct ExchangeState;
class Ui;

// Reprogramming an installed variant I communicator by SMS, sent through the module of
// the connected one: one command per PX record ("#*a*...*") and per phone-book entry
// ("#*r*...*").

// The commands for the working image: every one (compareWith empty) or only those that
// differ from the archived customer of that serial. The working image and the current
// customer are not touched; an error is shown.
std::vector<std::string> BuildRemoteCommands(ExchangeState& ws, Ui& ui, std::optional<int> compareWith);

// The same with what differs: the archived customer and the working configuration
// compared field by field, as the compare window does. A record or phone-book entry is
// sent again when its text differs, so a difference in a label sends its entry.
struct RemoteCommandList {
    std::vector<std::string> Commands;
    std::optional<Comparison> Compared; // with the archived customer, when compared
};
RemoteCommandList BuildRemoteCommandList(ExchangeState& ws, Ui& ui, std::optional<int> compareWith);

// The number typed for the remote unit as it goes to the module: without the separators
// people write into numbers (blanks, "-", ".", "/", parentheses).
std::string RemoteNumberText(const std::string& typed);
// Whether what is left holds only what a phone number may hold (digits, "+", "*", "#"):
// it is put into a module command.
bool ValidRemoteNumber(const std::string& typed);

enum class RemoteSendResult {
    Sent,         // every command went out
    NotSupported, // the module is not one that sends these messages: nothing sent (text 236 shown)
    Stopped,      // the module refused a message: the ones before it went out
    Failed,       // a prompt was missing: the ones before it went out (text 122 shown)
    NotReached,   // port or module not reachable, nothing sent (text 237 shown)
    BadNumber,    // the number is not a phone number; nothing was done
    Cancelled,    // the installer stopped between two messages: the ones before it went out
};

// What the sending tells and asks while it goes: a whole list takes about twenty
// minutes, so the installer sees which command goes out and may stop between messages.
struct RemoteSendWatch {
    // Before each message: its position in the list and its text.
    std::function<void(std::size_t index, const std::string& command)> sending;
    // Asked while waiting between messages (the windows are kept alive meanwhile).
    std::function<bool()> cancelled;
    // After a message the module took: its position in the list.
    std::function<void(std::size_t index)> sent;
};

// What the installer is told when the sending ends: how many of the commands went out
// (the ones before a stop, a cancel or a failure). Empty when nothing was sent because the
// sending never began (number, port, module).
std::string RemoteSentText(const AppState& app, RemoteSendResult result, std::size_t sent, std::size_t total);

// Sends the commands to `number` (as typed), one message every 10 seconds, through a "MOTOROLA"
// module (with any other module nothing is sent).
RemoteSendResult SendRemoteCommands(ExchangeState& ws, Ui& ui, const std::vector<std::string>& commands,
                                    const std::string& number, const RemoteSendWatch& watch = {});
