/*
 * Declares the options of commands that talk to a communicator and turns the parsed values into
 * workspace state. SelectDevice runs the program's start and applies variant, timing, verification
 * and firmware. Connect calls it, then picks a simulator or a device path, installs an optional
 * trace, marks the module ready and resets the image. ReadImage loads a JSON image into the
 * working image.
 */
#include "kelmctl/port_options.h"

#include "base/settings.h"
#include "config/image.h"
#include "config/image_json.h"
#include "kelmctl/context.h"
#include "link/link_setup.h"
#include "link/sim_device.h"

#include <CLI/CLI.hpp>

#include <iostream>

void AddPortOptions(CLI::App* command, PortOptions& o, bool variantOption, bool portRequired) {
    command->add_option("--port", o.port, "device path, or sim:A, sim:I-motorola, sim:I-ericsson")
        ->required(portRequired);
    if (variantOption)
        command->add_option("--variant", o.variant, "A or I")->check(CLI::IsMember({"A", "I"}));
    command->add_option("--firmware", o.firmware,
                        "selected firmware revision of a variant A communicator (1.00, 1.10)");
    command->add_flag("--trace", o.trace, "print every line sent and received on standard error");
    command
        ->add_option("--timing", o.timing,
                     "fast: go on as soon as the communicator has answered; standard: the fixed waits, "
                     "for slow communicators (default: the setting Communication/Timing, fast)")
        ->check(CLI::IsMember({"fast", "standard"}));
}

void AddVerifyOption(CLI::App* command, PortOptions& o) {
    command->add_flag("--no-verify", o.noVerify,
                      "do not read the transfer again (a download believes its first read, an upload "
                      "does not read back what it wrote; default: the setting Communication/Verify)");
}

void SelectDevice(KelmctlContext& c, const PortOptions& o) {
    c.Start();
    InitCommPort(c.ws);
    // Anything but "I" selects variant A, so the default "A" needs no test of its own.
    c.ws.CurrentCustomer.TipoCentrale = o.variant == "I" ? kDeviceTypeI : kDeviceTypeA;
    // Empty keeps the timing that Start loaded; any other value has already passed the IsMember
    // check of --timing.
    if (!o.timing.empty())
        c.ws.Settings.Timing = *ParseExchangeTiming(o.timing);
    if (o.noVerify)
        c.ws.Settings.VerifyTransfers = false;
    if (!o.firmware.empty())
        c.ws.CurrentCustomer.Rel_firmware = o.firmware;
}

bool Connect(KelmctlContext& c, const PortOptions& o) {
    SelectDevice(c, o);
    if (IsSimulatorPath(o.port)) {
        // substr(4) drops the "sim:" prefix, so "sim:I-motorola" asks for the "I-motorola"
        // simulator.
        if (!UseSimulator(c.ws, o.port.substr(4))) {
            std::cerr << "Unknown simulator " << o.port << '\n';
            c.exitCode = ExitUsage;
            return false;
        }
    } else {
        c.ws.CommPort.DevicePath = o.port;
    }
    if (o.trace)
        c.ws.CommPort.Trace = [](TraceDirection d, const std::string& line) {
            std::cerr << (d == TraceDirection::Sent ? "> " : "< ") << line << '\n';
        };
    c.ws.ModuleReady = true;
    ResetImage(c.ws, false);
    return true;
}

bool ReadImage(KelmctlContext& c, const std::string& path) {
    const std::string error = ReadImageJsonFile(path, c.ws.Image);
    if (error.empty())
        return true;
    std::cerr << error << '\n';
    c.exitCode = ExitUsage;
    return false;
}
