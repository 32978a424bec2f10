#include "kelmctl/port_options.h"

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
}

void SelectDevice(KelmctlContext& c, const PortOptions& o) {
    c.Start();
    InitCommPort(c.ws);
    c.ws.CurrentCustomer.TipoCentrale = o.variant == "I" ? kDeviceTypeI : kDeviceTypeA;
    if (!o.firmware.empty())
        c.ws.CurrentCustomer.Rel_firmware = o.firmware;
}

bool Connect(KelmctlContext& c, const PortOptions& o) {
    SelectDevice(c, o);
    if (IsSimulatorPath(o.port)) {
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
