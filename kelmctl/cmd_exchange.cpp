// kelmctl download | upload | calls | status | remote: the exchanges with a communicator.
#include "archive/customer_master.h"
#include "base/texts.h"
#include "common/cp1252.h"
#include "common/files.h"
#include "config/image.h"
#include "config/image_json.h"
#include "exchange/call_lists.h"
#include "exchange/download.h"
#include "exchange/exchange_steps.h"
#include "exchange/remote_programming.h"
#include "exchange/status_view.h"
#include "exchange/status_worker.h"
#include "exchange/upload.h"
#include "kelmctl/command_registry.h"
#include "kelmctl/context.h"
#include "kelmctl/port_options.h"
#include "link/link_setup.h"
#include "link/sim_device.h"
#include "link/sim_pin.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <mutex>

namespace {

// A Ui that answers Yes to the upload's questions (--yes); everything else as the terminal.
class AnswerYesUi final : public ForwardingUi {
public:
    // The terminal is kept with its own type as well, so a question answered here can still be
    // echoed through ToTerminal.
    explicit AnswerYesUi(TerminalUi& terminal) : ForwardingUi(terminal), m_terminal(terminal) {}
    MessageButton ShowMessageText(const std::string& text, MessageKind kind, unsigned buttons) override {
        // Any question that offers Yes is answered Yes, not only Yes/No pairs; the question and
        // the answer are echoed on standard error, so a log shows what was accepted. Other
        // messages go to the terminal.
        if (buttons & ButtonYes) {
            std::cerr << m_terminal.ToTerminal(text) << "\n(yes)\n";
            return ButtonYes;
        }
        return m_inner.ShowMessageText(text, kind, buttons);
    }

private:
    TerminalUi& m_terminal;
};

void Download(KelmctlContext& c, const PortOptions& o, const std::string& out) {
    if (!Connect(c, o))
        return;
    // A failed download writes nothing, neither to standard output nor to --out.
    if (!DownloadConfiguration(c.ws, c.ui, ProgressCaption(c.ws.Text(Texts::MenuLoad)))) {
        c.exitCode = ExitFailed;
        return;
    }
    const std::string json = ImageToJsonText(c.ws.Image) + "\n";
    // Without --out the JSON goes to standard output, ending in a line feed.
    if (out.empty()) {
        std::cout << json;
        return;
    }
    const auto written = WriteFileBytes(out, json);
    if (!written.ok) {
        std::cerr << written.error << '\n';
        c.exitCode = ExitFailed;
    }
}

void Upload(KelmctlContext& c, const PortOptions& o, const std::string& in, bool yes) {
    // Nothing is sent unless both the connection and the image are ready.
    if (!Connect(c, o) || !ReadImage(c, in))
        return;
    AnswerYesUi answerYes(c.ui);
    // Without --yes the upload's questions reach the terminal.
    Ui& ui = yes ? static_cast<Ui&>(answerYes) : c.ui;
    if (!UploadConfiguration(c.ws, ui, ProgressCaption(c.ws.Text(Texts::MenuSend))))
        c.exitCode = ExitFailed;
}

// Rows whose Number is empty are unused slots of the grid and are skipped. Each printed line is
// tab-separated: list name, row number, label, number.
void PrintGrid(const char* name, const CallGrid& grid) {
    for (const auto& row : grid)
        if (!row.Number.empty())
            PrintAnsi(std::string(name) + "\t" + row.RowNumber + "\t" + row.Label + "\t" + row.Number + "\n");
}

void Calls(KelmctlContext& c, const PortOptions& o) {
    if (!Connect(c, o))
        return;
    CallLists lists;
    if (!LoadCallLists(c.ws, c.ui, lists)) {
        c.exitCode = ExitFailed;
        return;
    }
    PrintGrid("received", lists.Received);
    PrintGrid("missed", lists.Missed);
    // The dialled list is printed only when the module reported it as shown.
    if (lists.DialledShown)
        PrintGrid("dialled", lists.Dialled);
}

// One line per message code, read from the worker's snapshot at printing time, so the values may
// be newer than the message. A code outside these cases prints nothing.
void PrintSnapshot(KelmctlContext& c, const StatusMessage& m, const StatusSnapshot& s) {
    switch (m.code) {
    case StatusPicture:
        std::cout << "state=" << m.value << '\n';
        break;
    case StatusFirmware:
        // A non-zero value marks a controller firmware that is not supported.
        PrintAnsi("controller=" + s.Status.FirmwareText + (m.value ? " (not supported)\n" : "\n"));
        break;
    case StatusWarnings:
        std::cout << "signal=" << int(s.Status.SignalLevel) << " warnings=" << int(s.Status.WarningBits)
                  << " supply=" << SupplyHint(s.Status.SupplyLevel).value_or("-") << '\n';
        break;
    case StatusOutputsChanged:
        std::cout << "outputs=" << int(s.Outputs.OutputStateBits)
                  << " timed=" << int(s.Outputs.OutputTimedBits) << '\n';
        break;
    case StatusInputsChanged:
        std::cout << "inputs=" << int(s.Inputs.InputLevelBits)
                  << " polarity=" << int(s.Inputs.InputPolarityBits)
                  << " service=" << int(s.Inputs.ServiceBits) << '\n';
        break;
    case StatusModule:
        PrintAnsi("module=" + s.Module[0] + " " + s.Module[1] + " operator=" + s.Module[5] + "\n");
        break;
    case StatusTimers:
        std::cout << "sms-minutes=" << s.Status.SmsMinutes << " report-minutes=" << s.Status.ReportMinutes
                  << '\n';
        break;
    }
    (void)c;
}

void Status(KelmctlContext& c, PortOptions o, int cycles, bool pinFromStdin) {
    o.variant = "I";
    if (!Connect(c, o))
        return;
    c.ui.pinFromStdin = pinFromStdin;
    AtLink gate(c.ws, c.ui);
    // The SIM's PIN is settled before polling starts; when it cannot be, the command fails without
    // starting the worker.
    if (!SimPinGate(gate)) {
        c.Fail(Texts::CommunicatorNotReady);
        return;
    }
    // The worker's callback and this loop share the queue under this lock.
    std::mutex lock;
    std::vector<StatusMessage> queue;
    StatusWorker* self = nullptr;
    StatusWorker worker(c.ws, [&](StatusMessage m) {
        std::lock_guard g(lock);
        queue.push_back(m);
    });
    self = &worker;
    worker.Start();
    Clock& clock = *c.ws.CommPort.Clock;
    int seen = 0;
    bool unsupported = false;
    // Cycles are counted by StatusPicture messages; the loop also ends when the worker stops by
    // itself.
    while (seen < cycles && self->Running()) {
        // Waits at most one second on the port's clock, waking early once a message is queued.
        clock.WaitUntil(clock.Now() + std::chrono::seconds(1), [&] {
            std::lock_guard g(lock);
            return !queue.empty();
        });
        std::vector<StatusMessage> taken;
        {
            std::lock_guard g(lock);
            // Swapped out under the lock and printed outside it, so terminal output never holds
            // the lock the worker's callback needs.
            taken.swap(queue);
        }
        for (const auto& m : taken) {
            PrintSnapshot(c, m, worker.Snapshot());
            if (m.code == StatusPicture)
                ++seen;
            // The worker stops by itself on such a controller: nothing more will be seen.
            if (m.code == StatusFirmware && m.value != 0)
                unsupported = true;
        }
        std::cout.flush();
    }
    // Stopped whichever way the loop ended, including when the cycles ran out while the worker was
    // still running.
    worker.Stop(c.ui);
    if (unsupported)
        c.Fail(Texts::ControllerVersionUnsupported);
}

// Whether the archive holds a customer of that serial; the current customer stays as it is.
// Compared with a serial that names no one, nothing would differ and nothing be sent.
bool CustomerStored(KelmctlContext& c, int serial) {
    const CustomerRecord current = c.ws.CurrentCustomer;
    // LoadCustomerMaster overwrites the current customer, so it is saved before and put back
    // afterwards, whatever the result.
    const bool found = LoadCustomerMaster(c.ws, c.ui, serial);
    c.ws.CurrentCustomer = current;
    return found;
}

void Remote(KelmctlContext& c, const PortOptions& o, const std::string& to, const std::string& in,
            std::optional<int> compare) {
    PortOptions io = o;
    io.variant = "I";
    if (!Connect(c, io) || !ReadImage(c, in))
        return;
    // The number is checked only after connecting and reading the image; a bad one is a usage
    // error.
    if (!ValidRemoteNumber(to)) {
        std::cerr << "Not a phone number: " << to << '\n';
        c.exitCode = ExitUsage;
        return;
    }
    if (compare && !CustomerStored(c, *compare)) {
        std::cerr << "No customer has the serial " << *compare << '\n';
        c.exitCode = ExitFailed;
        return;
    }
    // Without --compare the commands are built from the image alone. They are printed before
    // sending; an empty list sends nothing and exits 0.
    const auto commands = BuildRemoteCommands(c.ws, c.ui, compare);
    for (const auto& line : commands)
        PrintAnsi(line + "\n");
    if (commands.empty())
        return;
    // Any result other than Sent fails the command.
    if (SendRemoteCommands(c.ws, c.ui, commands, to) != RemoteSendResult::Sent)
        c.exitCode = ExitFailed;
}

void Setup(CLI::App& app, KelmctlContext& c) {
    // Static and shared by every subcommand; one run executes a single subcommand, and CLI11 fills
    // them after Setup returns.
    static PortOptions port;
    static std::string file;
    static bool yes = false;
    // Three polling cycles unless --cycles gives 1 to 100000.
    static int cycles = 3;
    static bool pinFromStdin = false;
    static std::string to;
    static std::optional<int> compare;

    auto* download =
        app.add_subcommand("download", "Read the configuration stored in a communicator (JSON image)");
    AddPortOptions(download, port);
    AddVerifyOption(download, port);
    download->add_option("--out", file, "JSON file to write (standard output when absent)");
    download->callback([&c] { Download(c, port, file); });

    auto* upload = app.add_subcommand("upload", "Write a configuration (JSON image) into a communicator");
    AddPortOptions(upload, port);
    AddVerifyOption(upload, port);
    upload->add_option("--in", file, "JSON image")->required()->check(CLI::ExistingFile);
    upload->add_flag("--yes", yes, "answer Yes when asked about output functions that no output carries");
    upload->callback([&c] { Upload(c, port, file, yes); });

    auto* calls = app.add_subcommand("calls", "Print the module's call lists");
    AddPortOptions(calls, port);
    calls->callback([&c] { Calls(c, port); });

    auto* status = app.add_subcommand("status", "Watch a variant I communicator's live state");
    AddPortOptions(status, port);
    status->add_option("--cycles", cycles, "polling cycles to watch")->check(CLI::Range(1, 100000));
    status->add_flag("--pin-stdin", pinFromStdin,
                     "a SIM waiting for its PIN: read the PIN from the first line of standard input "
                     "(otherwise it is asked on the terminal, without echo)");
    status->callback([&c] { Status(c, port, cycles, pinFromStdin); });

    auto* remote =
        app.add_subcommand("remote", "Reprogram a variant I communicator by SMS through the connected one");
    AddPortOptions(remote, port, false);
    remote->add_option("--to", to, "phone number of the remote communicator")->required();
    remote->add_option("--in", file, "JSON image to send")->required()->check(CLI::ExistingFile);
    // Left as nullopt when --compare is absent, which builds the commands without a comparison.
    remote->add_option("--compare", compare,
                       "serial of the archived customer the remote unit was programmed with");
    remote->callback([&c] { Remote(c, port, to, file, compare); });
}

} // namespace

KELMCTL_COMMAND_GROUP(exchange, Setup);
