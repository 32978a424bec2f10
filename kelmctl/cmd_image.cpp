// kelmctl image defaults --variant A|I [--firmware F]
#include "common/firmware.h"
#include "config/image.h"
#include "config/image_json.h"
#include "kelmctl/command_registry.h"
#include "kelmctl/context.h"

#include <CLI/CLI.hpp>

#include <iostream>

namespace {

// Filled by CLI11 from --variant and --firmware before PrintDefaults runs.
struct ImageOptions {
    std::string variant;
    std::string firmware;
};

void PrintDefaults(KelmctlContext& c, const ImageOptions& o) {
    c.Start();
    // An empty --firmware keeps the revision from the settings. A given one must parse with
    // FirmwareNumber, or the run ends with ExitUsage and nothing on standard output.
    if (!o.firmware.empty() && !FirmwareNumber(o.firmware)) {
        std::cerr << "--firmware " << o.firmware << ": not a firmware revision such as 1.00 or 1.10\n";
        c.exitCode = ExitUsage;
        return;
    }
    // The IsMember transform has already turned the value into one of its members, so "--variant
    // i" arrives here as "I".
    c.ws.CurrentCustomer.TipoCentrale = o.variant == "I" ? kDeviceTypeI : kDeviceTypeA;
    if (!o.firmware.empty())
        c.ws.CurrentCustomer.Rel_firmware = o.firmware;
    // The labels are the current language's, as in the program.
    ResetImage(c.ws, false);
    // The reset image, built for the variant and firmware chosen above, printed as JSON.
    std::cout << ImageToJsonText(c.ws.Image);
}

void Setup(CLI::App& app, KelmctlContext& c) {
    // Static, so the fields that CLI11 writes stay alive until the callback runs.
    static ImageOptions options;
    auto* image = app.add_subcommand("image", "The configuration image");
    image->require_subcommand(1);
    auto* defaults = image->add_subcommand("defaults", "Print the image a reset gives, as JSON");
    defaults->add_option("--variant", options.variant, "communicator variant")
        ->required()
        ->transform(CLI::IsMember({"A", "I"}, CLI::ignore_case));
    defaults->add_option("--firmware", options.firmware, "firmware revision, e.g. 1.00 or 1.10");
    defaults->callback([&c] { PrintDefaults(c, options); });
}

} // namespace

// Registers the image group with the command list.
KELMCTL_COMMAND_GROUP(image, Setup);
