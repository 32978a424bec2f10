// kelmctl diff A B: the comparison of two configurations, as the compare window shows it.
#include "base/texts.h"
#include "compare/comparison.h"
#include "exchange/configuration_sources.h"
#include "kelmctl/command_registry.h"
#include "kelmctl/context.h"
#include "kelmctl/port_options.h"

#include <CLI/CLI.hpp>

#include <iostream>

namespace {

// Exit codes of diff, as diff(1) has them: 0 the same, 1 different, 2 trouble.
constexpr int kSame = 0;
constexpr int kDifferent = 1;
constexpr int kTrouble = 2;

// The command line of diff. port carries --firmware and --trace; Start fills port.variant and, for
// a unit side, port.port.
struct DiffOptions {
    std::string first;
    std::string second;
    bool json = false;
    std::string variant;
    PortOptions port;
};

// Parses one side. A malformed reference and the working configuration are both printed as errors
// and give nullopt, since kelmctl keeps no working configuration.
std::optional<SourceRef> Parse(const std::string& text) {
    std::string error;
    auto ref = ParseSourceRef(text, error);
    if (!ref)
        std::cerr << error << '\n';
    else if (ref->Kind == SourceKind::Working)
        std::cerr << "kelmctl has no working configuration: name a customer, a version, a file or a unit\n";
    else
        return ref;
    return std::nullopt;
}

// The program's start, on the port of a communicator when a side is one.
bool Start(KelmctlContext& c, DiffOptions& o, const SourceRef& a, const SourceRef& b) {
    // The side that names a communicator, if any. Two unit sides are refused because only one port
    // is opened.
    const SourceRef* unit = a.Kind == SourceKind::Unit ? &a : b.Kind == SourceKind::Unit ? &b : nullptr;
    if (a.Kind == SourceKind::Unit && b.Kind == SourceKind::Unit) {
        std::cerr << "one side only can be a communicator\n";
        return false;
    }
    // Without --variant the port is opened as variant A.
    o.port.variant = o.variant.empty() ? "A" : o.variant;
    // Connecting takes the place of c.Start(); the unit side's Path becomes the port to open.
    if (unit) {
        o.port.port = unit->Path;
        return Connect(c, o.port);
    }
    // Only here, with no unit side, do --variant and --firmware change the current customer, which
    // ModelFor then falls back on.
    c.Start();
    // A bare image is read as the given model, else as the one the settings choose.
    if (!o.variant.empty())
        c.ws.CurrentCustomer.TipoCentrale = o.variant == "I" ? kDeviceTypeI : kDeviceTypeA;
    if (!o.port.firmware.empty())
        c.ws.CurrentCustomer.Rel_firmware = o.port.firmware;
    return true;
}

// The model both sides are read as: the one named, else the first side's customer's, else
// the second's, else the current one.
ModelKey ModelFor(const KelmctlContext& c, const DiffOptions& o, const Configuration& a,
                  const Configuration& b) {
    const ModelKey current = ModelOf(c.ws.CurrentCustomer);
    // Start has already written --variant into the current customer, so a named variant wins over
    // whatever model either side carries.
    if (!o.variant.empty())
        return current;
    // Each ModelOf yields the configuration's own model, else the fallback given: a bare image
    // against variant I's customer compares as variant I.
    return ModelOf(a, ModelOf(b, current));
}

void Diff(KelmctlContext& c, DiffOptions& o) {
    // Set to trouble first, so every early return exits 2; only a finished comparison sets 0 or 1.
    c.exitCode = kTrouble;
    const auto a = Parse(o.first);
    // The second side is parsed only when the first parsed, so a bad first side is the only error
    // shown.
    const auto b = a ? Parse(o.second) : std::nullopt;
    if (!a || !b || !Start(c, o, *a, *b))
        return;
    FailureNotingUi ui(c.ui);
    const auto first = LoadConfiguration(c.ws, ui, *a);
    const auto second = first ? LoadConfiguration(c.ws, ui, *b) : std::nullopt;
    // ui.failed also catches a warning or error shown while loading, such as an archive table that
    // could not be read, even when both configurations came back.
    if (!first || !second || ui.failed)
        return;
    const Comparison comparison = CompareConfigurations(*first, *second, ModelFor(c, o, *first, *second));
    const LanguageTable& language = c.ws.Language;
    if (o.json) {
        std::cout << ComparisonToJson(comparison, language).dump(2) << '\n';
    } else {
        for (const Difference& d : comparison.Differences)
            std::cout << DifferenceLine(Describe(d, language), language) << '\n';
        // Texts come from the language table in its code page and are converted to UTF-8 for the
        // terminal.
        const auto text = [&](int n) { return language.Page().ToUtf8(language.Text(n)); };
        // Counted leaves out the differences in fields the communicator does not keep; those are
        // marked and their number given on a line of its own.
        std::cout << text(Texts::FieldsDiffer) << ' ' << comparison.Counted() << '\n';
        if (comparison.Marked() > 0)
            std::cout << text(Texts::FieldsNotKept) << ' ' << comparison.Marked() << '\n';
    }
    // The exit code follows Same() in JSON mode as well as in text mode.
    c.exitCode = comparison.Same() ? kSame : kDifferent;
}

void Setup(CLI::App& app, KelmctlContext& c) {
    // Static because the callback runs after Setup has returned, when CLI11 parses.
    static DiffOptions o;
    auto* diff = app.add_subcommand(
        "diff", "Compare two configurations field by field (exit 0 the same, 1 different, 2 trouble)");
    diff->footer("A and B: customer:SERIAL, version:SERIAL:NUMBER (kelmctl history lists them), a JSON file\n"
                 "(an image or a customer export; file:PATH for a name that looks like the others), or\n"
                 "unit:PORT (what the communicator there holds: PORT is a device path or sim:A ...).\n"
                 "Differences in fields the communicator does not keep are listed, marked, and not counted.");
    diff->add_option("A", o.first, "the first configuration")->required();
    diff->add_option("B", o.second, "the second configuration")->required();
    diff->add_flag("--json", o.json, "print the differences as JSON");
    // Only an exact "A" or "I" passes.
    diff->add_option("--variant", o.variant, "read the configurations as variant A or I")
        ->check(CLI::IsMember({"A", "I"}));
    diff->add_option("--firmware", o.port.firmware,
                     "firmware revision of a variant A communicator (1.00, 1.10)");
    diff->add_flag("--trace", o.port.trace, "print the communicator's traffic on standard error");
    diff->callback([&c] { Diff(c, o); });
}

} // namespace

KELMCTL_COMMAND_GROUP(diff, Setup);
