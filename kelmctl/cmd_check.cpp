// kelmctl check: a configuration checked before it is sent, as the window's upload does.
#include "base/texts.h"
#include "exchange/config_check.h"
#include "exchange/module_limits.h"
#include "kelmctl/command_registry.h"
#include "kelmctl/context.h"
#include "kelmctl/port_options.h"
#include "link/port_problem.h"

#include <CLI/CLI.hpp>

#include <iostream>

namespace {

// Exit status 1 when an error stands (the upload would refuse), 0 otherwise; every
// problem is printed, errors and warnings alike.
void Check(KelmctlContext& c, const PortOptions& o, const std::string& in) {
    // Default limits stand when no --port is given or the module's limits cannot be read; the
    // check still runs, and a note says the phone-book limits are unknown.
    CheckLimits limits;
    if (o.port.empty()) {
        SelectDevice(c, o);
    } else {
        if (!Connect(c, o))
            return;
        // A failed read is reported only when the port itself could not be opened; otherwise it
        // passes silently and the check goes on.
        if (const auto read = ReadCheckLimits(c.ws, c.ui))
            limits = *read;
        else if (c.ws.CommPort.OpenProblem.Fault != PortFault::None)
            std::cerr << c.ui.ToTerminal(OpenFailureText(c.ws, c.ws.CommPort)) << '\n';
    }
    // Nothing is checked when the JSON image cannot be read.
    if (!ReadImage(c, in))
        return;
    if (!limits.PhoneBook)
        std::cerr << c.ui.ToTerminal(c.ws.Text(Texts::CheckLimitsUnknown)) << '\n';
    const auto problems = CheckConfiguration(c.ws, limits);
    // With no problems only a note on standard error is written; standard output stays empty and
    // the exit status 0.
    if (problems.empty()) {
        std::cerr << c.ui.ToTerminal(c.ws.Text(Texts::CheckNoProblems)) << '\n';
        return;
    }
    std::cout << c.ui.ToTerminal(ProblemListText(c.ws, problems));
    // Warnings alone leave the exit status at 0.
    if (HasErrors(problems))
        c.exitCode = ExitFailed;
}

void Setup(CLI::App& app, KelmctlContext& c) {
    // Static because CLI11 fills them while parsing, after Setup has returned.
    static PortOptions port;
    static std::string file;
    auto* check = app.add_subcommand("check", "Check a configuration (JSON image) before sending it: against "
                                              "the communicator, and with --port against its module too");
    AddPortOptions(check, port, true, false);
    check->add_option("--in", file, "JSON image")->required()->check(CLI::ExistingFile);
    check->callback([&c] { Check(c, port, file); });
}

} // namespace

KELMCTL_COMMAND_GROUP(check, Setup);
