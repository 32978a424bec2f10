/*
 * Builds the SMS commands that reprogram an installed communicator and sends them through the
 * module of the connected one. BuildRemoteCommandList turns the working image, and optionally an
 * archived customer's image, into command texts. SendRemoteCommands checks the typed number, opens
 * and identifies the port, then sends each command in turn. Between commands it pauses for ten
 * seconds while keeping the windows responsive and checking for a cancel. RemoteSentText turns the
 * result and the count of sent messages into the text shown to the installer.
 */
#include "exchange/remote_programming.h"

#include "archive/archived_configuration.h"
#include "base/texts.h"
#include "common/text.h"
#include "config/phone_book_i.h"
#include "config/records_i.h"
#include "exchange/exchange_state.h"
#include "exchange/exchange_steps.h"
#include "exchange/sms_write.h"
#include "link/at_transport.h"
#include "link/board.h"
#include "link/module_queries.h"

#include <algorithm>
#include <chrono>

namespace {

constexpr int kSmsPauseMs = 10000;
constexpr int kPumpStepMs = 100;

struct RemoteTexts {
    PxTexts records;
    std::array<std::string, kRemoteEntries> entries;
};

RemoteTexts TextsOf(const Tag_GlobalBuffer& image) {
    return {BuildPxRecords(image), BuildRemotePhoneEntries(image)};
}

// Records are sent with their letter: record 0 gives "#*a*text*" and record 2 gives "#*c*text*". A
// record with no text is never sent. A phone-book entry is sent even when it is empty (giving
// "#*r**"), unless it equals the compared entry.
std::vector<std::string> CommandList(const RemoteTexts& current, const std::optional<RemoteTexts>& compared) {
    std::vector<std::string> lines;
    for (int n = 0; n < kPxRecords; ++n) {
        const std::string& text = current.records[std::size_t(n)];
        if (!text.empty() && (!compared || text != compared->records[std::size_t(n)]))
            lines.push_back(std::string("#*") + char('a' + n) + "*" + text + "*");
    }
    for (int n = 0; n < kRemoteEntries; ++n) {
        const std::string& entry = current.entries[std::size_t(n)];
        if (!compared || entry != compared->entries[std::size_t(n)])
            lines.push_back("#*r*" + entry + "*");
    }
    return lines;
}

// Waits for the prompt, reading again while characters keep coming, for up to 10 seconds.
bool WaitForPrompt(AtLink& link) {
    const auto start = link.clock().Now();
    do {
        if (ReadPrompt(link).find('>') != std::string::npos)
            return true;
    } while (link.clock().WholeSecondsSince(start) <= 10 && !link.Abandoned());
    return false;
}

bool Cancelled(const RemoteSendWatch& watch) {
    return watch.cancelled && watch.cancelled();
}

// The pause between two messages, in short steps that keep the windows alive (the
// cancel button is pressed during them). False when the installer cancelled.
bool PauseUnlessCancelled(AtLink& link, const RemoteSendWatch& watch) {
    Clock& clock = link.clock();
    const auto end = clock.Now() + std::chrono::milliseconds(kSmsPauseMs);
    while (clock.Now() < end && !link.ws.AppClosing) {
        if (Cancelled(watch))
            return false;
        // Each step waits at most 100 ms and ends early when the application starts closing. The
        // following Pump keeps the windows, and the cancel button, responsive.
        clock.WaitUntil(std::min(end, clock.Now() + std::chrono::milliseconds(kPumpStepMs)),
                        [&link] { return link.ws.AppClosing.load(); });
        link.ui.Pump();
    }
    // The cancel is checked once more after the pause, so a press during the last step still stops
    // the sending.
    return !Cancelled(watch);
}

} // namespace

// An empty list comes back both when the archive could not be read and when an exception was
// shown. With no compareWith, Compared stays empty and every command is built.
RemoteCommandList BuildRemoteCommandList(ExchangeState& ws, Ui& ui, std::optional<int> compareWith) {
    try {
        RemoteCommandList list;
        std::optional<RemoteTexts> compared;
        if (compareWith) {
            // The archive has told the user why the customer could not be read.
            const std::optional<Configuration> archived = ReadArchivedConfiguration(ws, ui, *compareWith);
            if (!archived)
                return {};
            list.Compared = CompareImages(archived->Image, ws.Image, ModelOf(ws.CurrentCustomer));
            compared = TextsOf(archived->Image);
        }
        list.Commands = CommandList(TextsOf(ws.Image), compared);
        return list;
    } catch (const std::exception& e) {
        ui.ShowMessageText(e.what(), MessageKind::Information, ButtonOk);
        return {};
    }
}

std::vector<std::string> BuildRemoteCommands(ExchangeState& ws, Ui& ui, std::optional<int> compareWith) {
    return BuildRemoteCommandList(ws, ui, compareWith).Commands;
}

// Every character outside the separator set is kept, for example "+39 (02) 123-45" becomes
// "+390212345". Letters pass through unchanged; they are left for ValidRemoteNumber to reject.
std::string RemoteNumberText(const std::string& typed) {
    constexpr std::string_view kSeparators = " -./()";
    std::string number;
    for (const char c : typed)
        if (kSeparators.find(c) == std::string_view::npos)
            number += c;
    return number;
}

bool ValidRemoteNumber(const std::string& typed) {
    const std::string number = RemoteNumberText(typed);
    // A number made only of separators, such as " - ", strips to nothing and is refused.
    return !number.empty() && std::all_of(number.begin(), number.end(), [](char c) {
        return (c >= '0' && c <= '9') || c == '+' || c == '*' || c == '#';
    });
}

RemoteSendResult SendRemoteCommands(ExchangeState& ws, Ui& ui, const std::vector<std::string>& commands,
                                    const std::string& typedNumber, const RemoteSendWatch& watch) {
    // The number is checked before the port is touched, so BadNumber leaves the port and the
    // module alone.
    if (!ValidRemoteNumber(typedNumber))
        return RemoteSendResult::BadNumber;
    const std::string number = RemoteNumberText(typedNumber);
    AtLink link(ws, ui, ws.CommPort, kDeviceTypeI);
    BusyCursor busy(ui);
    if (!AtEnsureOpen(link)) {
        ShowText(link, Texts::CommunicatorNotReady);
        return RemoteSendResult::NotReached;
    }
    // From here on, the port is closed when the function returns, on every path.
    PortCloser closer(link.comm);
    ModuleInfo info;
    if (!ModuleIdentify(link, info, false, false)) {
        ShowText(link, Texts::CommunicatorNotReady);
        return RemoteSendResult::NotReached;
    }
    // Only the Motorola module sends these messages; saying nothing here would pass an
    // unsent programming off as sent.
    RemoteSendResult result = RemoteSendResult::NotSupported;
    if (MakerOf(info[0]) == ModuleMaker::Motorola) {
        result = RemoteSendResult::Sent;
        for (std::size_t i = 0; i < commands.size(); ++i) {
            // No pause comes before the first message. An empty command list skips the loop and
            // still returns Sent.
            if (i > 0 && !PauseUnlessCancelled(link, watch)) {
                result = RemoteSendResult::Cancelled;
                break;
            }
            if (watch.sending)
                watch.sending(i, commands[i]);
            // For each message the order is: the sending callback, the send command, the '>'
            // prompt, the text ended by Ctrl-Z, then the sent callback. The sent callback runs
            // only when the module answered OK.
            AtSend(link, "AT+CMGS=\"" + number + "\"\r");
            if (!WaitForPrompt(link)) {
                result = RemoteSendResult::Failed;
                break;
            }
            if (!SendSmsText(link, commands[i]).ok) {
                result = RemoteSendResult::Stopped;
                break;
            }
            if (watch.sent)
                watch.sent(i);
        }
    }
    // BoardLeave runs after identification whatever the outcome. Only Failed and NotSupported show
    // a message here; Stopped and Cancelled are left for RemoteSentText.
    BoardLeave(link);
    if (result == RemoteSendResult::Failed)
        ShowText(link, Texts::TransferFailed);
    if (result == RemoteSendResult::NotSupported)
        ShowText(link, Texts::ModuleNotSupported);
    return result;
}

std::string RemoteSentText(const AppState& app, RemoteSendResult result, std::size_t sent,
                           std::size_t total) {
    switch (result) {
    case RemoteSendResult::Sent:
    case RemoteSendResult::Stopped:
    case RemoteSendResult::Failed:
    case RemoteSendResult::Cancelled:
        break;
    case RemoteSendResult::NotSupported:
    case RemoteSendResult::NotReached:
    case RemoteSendResult::BadNumber:
        return {};
    }
    // For example, sent 3 of total 5 gives the sent text followed by "3 / 5". A line saying the
    // rest was not sent is added because 3 < 5.
    std::string text =
        app.Text(Texts::RemoteMessagesSent) + " " + std::to_string(sent) + " / " + std::to_string(total);
    if (sent < total)
        text += "\n" + app.Text(Texts::RemoteRestNotSent);
    return text;
}
