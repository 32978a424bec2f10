// kelmctl identify --port DEVICE --variant A|I [--trace]
#include "base/texts.h"
#include "kelmctl/command_registry.h"
#include "kelmctl/context.h"
#include "link/at_transport.h"
#include "link/board.h"
#include "link/link_setup.h"
#include "link/module_queries.h"
#include "link/numbers.h"
#include "link/polling.h"

#include <CLI/CLI.hpp>

#include <iostream>

namespace {

// The variant defaults to "A" when --variant is left out.
struct IdentifyOptions {
    std::string port;
    std::string variant = "A";
    bool trace = false;
};

// One key=value line. PrintAnsi converts it from Windows-1252 to UTF-8.
void Print(const char* key, const std::string& value) {
    PrintAnsi(std::string(key) + "=" + value + "\n");
}

// Turns the result of FirmwareCheck into words. Any value outside the three named cases reads "no
// answer".
const char* FirmwareVerdict(int result) {
    switch (result) {
    case FirmwareSame:
        return "same family";
    case FirmwareOther:
        return "other family";
    case FirmwareForeign:
        return "not the communicator's answer";
    }
    return "no answer";
}

void IdentifyA(KelmctlContext& c, AtLink& link) {
    ModuleInfo info;
    // The callback given here always returns false.
    ReadModuleIdentityA(link, info, [] { return false; });
    // An empty first field counts as no answer from the module: nothing is printed and the run
    // fails.
    if (info[0].empty()) {
        c.Fail(Texts::DownloadNoAnswer);
        return;
    }
    Print("Model", info[0]);
    Print("Manufacturer", info[1]);
    Print("Revision", info[2]);
    Print("IMEI", info[3]);
    Print("SIM", info[4]);
    const int firmware = FirmwareCheck(link);
    // The revision shown is the one from the settings, followed by the verdict of the check.
    Print("Firmware", c.ws.CurrentCustomer.Rel_firmware.str() + " (" + FirmwareVerdict(firmware) + ")");
    const PollResult network = ReadSignalAndOperator(link, [] { return false; });
    Print("Signal", network.SignalLine);
    Print("Operator", BetweenFirstTwoQuotes(network.OperatorLine));
    // A firmware of the other family only gives a warning and keeps the exit status. A foreign
    // answer or no answer makes the run fail, but only after all the lines above have been
    // printed.
    if (firmware == FirmwareOther)
        c.ui.ShowMessageText(c.ws.Text(Texts::FirmwareMismatch), MessageKind::Warning, ButtonOk);
    else if (firmware != FirmwareSame)
        c.Fail(Texts::DownloadNoAnswer);
}

void IdentifyI(KelmctlContext& c, AtLink& link) {
    std::string version;
    // A controller version that is not supported still lets identification go on; it only adds
    // "(not supported)" to the Controller line.
    const bool supported = BoardVersion(link, version, false);
    ModuleInfo info;
    // If identification fails, no line is printed, including the controller version read above.
    if (!ModuleIdentify(link, info, true, false)) {
        c.Fail(Texts::CommunicatorNotReady);
        return;
    }
    Print("Controller", version + (supported ? "" : " (not supported)"));
    Print("Manufacturer", info[0]);
    Print("Model", info[1]);
    Print("Revision", info[2]);
    Print("IMEI", info[3]);
    Print("IMSI", info[4]);
    Print("Operator", info[5]);
}

void Identify(KelmctlContext& c, const IdentifyOptions& o) {
    c.Start();
    InitCommPort(c.ws);
    c.ws.CommPort.DevicePath = o.port;
    c.ws.CurrentCustomer.TipoCentrale = o.variant == "I" ? kDeviceTypeI : kDeviceTypeA;
    // With --trace, each line sent gets the prefix "> " and each line received gets "< ", all on
    // standard error so standard output stays key=value only.
    if (o.trace)
        c.ws.CommPort.Trace = [](TraceDirection d, const std::string& line) {
            std::cerr << (d == TraceDirection::Sent ? "> " : "< ") << line << '\n';
        };
    AtLink link(c.ws, c.ui);
    // When the port cannot be opened the link has already shown the reason, so only the exit
    // status is set.
    if (!AtEnsureOpen(link)) {
        c.exitCode = ExitFailed; // the port message has been shown
        return;
    }
    // The choice goes by the open link's IsVariantI, not by the option string.
    if (link.IsVariantI())
        IdentifyI(c, link);
    else
        IdentifyA(c, link);
    // Reached after either identify path, also when that path failed, so the port is closed. It is
    // not reached when the port never opened.
    CommClose(c.ws.CommPort);
}

void Setup(CLI::App& app, KelmctlContext& c) {
    static IdentifyOptions options;
    auto* identify = app.add_subcommand("identify", "Identify the communicator's GSM module on a port");
    identify->add_option("--port", options.port, "device path, or sim:A, sim:I-motorola, sim:I-ericsson")
        ->required();
    // This check is case-sensitive, unlike the ignore-case transform used by image and records.
    identify->add_option("--variant", options.variant, "A or I")->check(CLI::IsMember({"A", "I"}));
    identify->add_flag("--trace", options.trace, "print every line sent and received on standard error");
    identify->callback([&c] { Identify(c, options); });
}

} // namespace

KELMCTL_COMMAND_GROUP(link, Setup);
