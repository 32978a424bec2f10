// kelmctl records build|parse --variant A|I [--firmware F] [--image FILE]
// kelmctl phonebook build --variant A|I [--module motorola|ericsson|remote] [--image FILE] [--now T]
//
// Records are Windows-1252 bytes on the wire; they are printed as UTF-8 and read back from
// UTF-8, one record per line in storage order.
#include "common/cp1252.h"
#include "common/files.h"
#include "common/firmware.h"
#include "config/date_time.h"
#include "config/image.h"
#include "config/image_json.h"
#include "config/phone_book_i.h"
#include "config/records_a.h"
#include "config/records_i.h"
#include "kelmctl/command_registry.h"
#include "kelmctl/context.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <iterator>

namespace {

// One instance serves records build, records parse and phonebook build. The module defaults to
// "motorola".
struct RecordOptions {
    std::string variant;
    std::string firmware;
    std::string imageFile;
    std::string module = "motorola";
    std::string now;
};

// Bad input: the message on standard error and exit status 2.
bool Refuse(KelmctlContext& c, const std::string& message) {
    std::cerr << message << '\n';
    c.exitCode = ExitUsage;
    return false;
}

// Settings and language as the program has them, then the image: the file given, else a
// reset one. The firmware of variant A must name a family.
bool Prepare(KelmctlContext& c, const RecordOptions& o, FirmwareFamily& family) {
    c.Start();
    c.ws.CurrentCustomer.TipoCentrale = o.variant == "I" ? kDeviceTypeI : kDeviceTypeA;
    if (!o.firmware.empty())
        c.ws.CurrentCustomer.Rel_firmware = o.firmware;
    const auto known = FirmwareFamilyOf(c.ws.CurrentCustomer.Rel_firmware.str());
    if (o.variant == "A" && !known)
        return Refuse(c, "firmware " + c.ws.CurrentCustomer.Rel_firmware.str() +
                             " is neither 1.0x (1.00 to 1.09) nor 1.1x (1.10 to 1.19)");
    family = known.value_or(FirmwareFamily::V10);
    // The image is reset before any file is read into it.
    ResetImage(c.ws, false);
    if (o.imageFile.empty())
        return true;
    const std::string error = ReadImageJsonFile(o.imageFile, c.ws.Image);
    if (!error.empty())
        return Refuse(c, error);
    // Recounted only when an image file was read. The reset path leaves the count as ResetImage
    // set it.
    c.ws.AssignedFunctionCount = CountAssignedFunctions(c.ws.Image);
    return true;
}

void BuildRecords(KelmctlContext& c, const RecordOptions& o) {
    FirmwareFamily family{};
    if (!Prepare(c, o, family))
        return;
    if (o.variant == "A") {
        for (const auto& record : BuildRecordsA(c.ws.Image, family))
            PrintAnsi(record + "\n");
        return;
    }
    for (const auto& record : BuildPxRecords(c.ws.Image))
        PrintAnsi(record + "\n");
}

void ParseRecords(KelmctlContext& c, const RecordOptions& o) {
    FirmwareFamily family{};
    if (!Prepare(c, o, family))
        return;
    // All of standard input is read before any line is looked at.
    const std::string input{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
    const auto lines = SplitLines(input);
    const std::size_t count = o.variant == "A" ? std::size_t(RecordCountA(family)) : std::size_t(kPxRecords);
    // More lines than records is refused. Fewer is allowed: only the records given are parsed,
    // starting at record 1.
    if (lines.size() > count) {
        Refuse(c, std::to_string(lines.size()) + " lines given, but there are only " + std::to_string(count) +
                      " records");
        return;
    }
    std::vector<std::string> records;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        // Every line is checked before any record is parsed, so one line that Windows-1252 cannot
        // hold leaves the image untouched and prints no JSON.
        if (!FitsCp1252(lines[k])) {
            Refuse(c, "line " + std::to_string(k + 1) + ": a character that Windows-1252 cannot hold");
            return;
        }
        records.push_back(Utf8ToCp1252(lines[k]));
    }
    if (o.variant == "A") {
        // Record numbers start at 1, so line k+1 of the input is record k+1.
        for (std::size_t k = 0; k < records.size(); ++k)
            ParseRecordA(c.ws.Image, int(k) + 1, records[k], family);
    } else {
        PxRecords px;
        // Records beyond the lines given stay as a default-constructed PxRecords has them. The
        // check above keeps k within range.
        for (std::size_t k = 0; k < records.size(); ++k)
            px[k] = records[k];
        ParsePxRecords(c.ws.Image, px);
    }
    std::cout << ImageToJsonText(c.ws.Image);
}

// One line per entry: the entry number, a tab, then the text converted from Windows-1252 to UTF-8.
void PrintEntries(const std::vector<PhoneEntryText>& entries) {
    for (const auto& entry : entries)
        PrintAnsi(std::to_string(entry.Entry) + "\t" + entry.Text + "\n");
}

void BuildPhoneBook(KelmctlContext& c, const RecordOptions& o, bool moduleGiven) {
    FirmwareFamily family{};
    if (!Prepare(c, o, family))
        return;
    if (o.variant == "A") {
        // --module has a default value, so only the option's count shows whether the user actually
        // typed it.
        if (moduleGiven) {
            Refuse(c, "--module is for variant I only");
            return;
        }
        PrintEntries(BuildPhoneEntriesA(c.ws.Image));
        return;
    }
    // Remote programming numbers its entries from 1 in the order they are built.
    if (o.module == "remote") {
        const auto texts = BuildRemotePhoneEntries(c.ws.Image);
        std::vector<PhoneEntryText> entries;
        for (std::size_t n = 0; n < texts.size(); ++n)
            entries.push_back({int(n) + 1, texts[n]});
        PrintEntries(entries);
        return;
    }
    // The schedule counts from the present moment unless --now gives another one, which must parse
    // as a local date and time.
    TDateTime now = NowDateTime();
    if (!o.now.empty()) {
        const auto parsed = ParseLocalDateTime(o.now);
        if (!parsed) {
            Refuse(c, "--now " + o.now + ": expected YYYY-MM-DDTHH:MM:SS");
            return;
        }
        now = *parsed;
    }
    // After the transform the value is lower case, so every value other than "ericsson" means
    // Motorola.
    const auto module = o.module == "ericsson" ? PhoneModule::Ericsson : PhoneModule::Motorola;
    PrintEntries(BuildPhoneBookEntriesI(c.ws.Image, module, now));
}

// Options that records build, records parse and phonebook build share. --firmware is added only to
// the records commands, so phonebook uses the revision from the settings.
void AddCommonOptions(CLI::App* command, RecordOptions& o) {
    command->add_option("--variant", o.variant, "communicator variant")
        ->required()
        ->transform(CLI::IsMember({"A", "I"}, CLI::ignore_case));
    command->add_option("--image", o.imageFile, "image as JSON (default: a reset image)")
        ->check(CLI::ExistingFile);
}

void Setup(CLI::App& app, KelmctlContext& c) {
    // Static, so the fields that CLI11 writes stay alive until a callback runs.
    static RecordOptions options;
    auto* records = app.add_subcommand("records", "The communicator's configuration records");
    records->require_subcommand(1);
    auto* build = records->add_subcommand("build", "Print the records of an image, one per line");
    auto* parse = records->add_subcommand("parse", "Read records from standard input (line k is record k) "
                                                   "and print the image they give, as JSON");
    for (auto* command : {build, parse}) {
        AddCommonOptions(command, options);
        command->add_option("--firmware", options.firmware, "firmware revision (default: the settings')");
    }
    build->callback([&c] { BuildRecords(c, options); });
    parse->callback([&c] { ParseRecords(c, options); });

    auto* phonebook = app.add_subcommand("phonebook", "The communicator's phone-book entries");
    phonebook->require_subcommand(1);
    auto* entries = phonebook->add_subcommand("build", "Print the phone-book entries of an image with their "
                                                       "entry numbers");
    AddCommonOptions(entries, options);
    // The option's pointer is kept so the callback can ask whether --module was given.
    auto* module =
        entries->add_option("--module", options.module, "variant I module maker, or remote programming")
            ->transform(CLI::IsMember({"motorola", "ericsson", "remote"}, CLI::ignore_case));
    entries->add_option("--now", options.now,
                        "the moment the schedule entry counts from (YYYY-MM-DDTHH:MM:SS)");
    // The option pointer is captured by value. Its count is read only when the command runs.
    entries->callback([&c, module] { BuildPhoneBook(c, options, module->count() > 0); });
}

} // namespace

// Registers the records and phonebook group with the command list.
KELMCTL_COMMAND_GROUP(records, Setup);
