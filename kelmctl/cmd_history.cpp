// kelmctl history list|export|restore: a customer's versions without windows.
#include "archive/customer_history.h"
#include "archive/version_restore.h"
#include "base/texts.h"
#include "common/cp1252.h"
#include "config/customer_document.h"
#include "config/image.h"
#include "config/json_fields.h"
#include "kelmctl/command_registry.h"
#include "kelmctl/context.h"

#include <CLI/CLI.hpp>

#include <iostream>

namespace {

// One field of a tab-separated line: the system's names may hold anything.
std::string Field(std::string text) {
    // Replaces each tab, line feed and carriage return with a space, so a name such as "A\tB"
    // stays one field ("A B") on one row.
    for (char& c : text)
        if (c == '\t' || c == '\n' || c == '\r')
            c = ' ';
    return text;
}

void List(KelmctlContext& c, int serial) {
    c.Start();
    // The versions are read through a FailureNotingUi wrapped around the terminal UI, not through
    // c.ui itself.
    FailureNotingUi ui(c.ui);
    const auto versions = ListVersions(c.ws, ui, serial);
    // A nullopt means the versions could not be read: nothing goes to standard output, not even
    // the header, and the exit status becomes ExitFailed.
    if (!versions) {
        c.exitCode = ExitFailed;
        return;
    }
    // A header row, then one row per version in the order ListVersions returns them.
    std::cout << "Numero\tMomento\tPostazione\tUtente\tCausa\n";
    // A version without a moment gets an empty field. The cause is a language text number,
    // converted for the terminal like the program's other texts.
    for (const VersionInfo& v : *versions)
        std::cout << v.Number << '\t' << (v.Moment ? FormatMoment(*v.Moment) : "") << '\t'
                  << Field(v.Workstation) << '\t' << Field(v.User) << '\t'
                  << c.ui.ToTerminal(c.ws.Text(CauseText(v.Cause))) << '\n';
}

void Export(KelmctlContext& c, int serial, std::int64_t number) {
    c.Start();
    FailureNotingUi ui(c.ui);
    const auto version = ReadVersion(c.ws, ui, serial, number);
    if (!version) {
        c.exitCode = ExitFailed;
        return;
    }
    // Prints the same document format that customers export writes, indented by two spaces.
    std::cout << CustomerDocumentToJson(*version->Customer, version->Note, version->Image).dump(2) << '\n';
}

void Restore(KelmctlContext& c, int serial, std::int64_t number) {
    c.Start();
    // The image is reset before the chosen version is restored.
    ResetImage(c.ws, false);
    // The terminal UI is passed directly. Only RestoreVersion's result decides the exit status.
    if (!RestoreVersion(c.ws, c.ui, serial, number))
        c.exitCode = ExitFailed;
}

void Setup(CLI::App& app, KelmctlContext& c) {
    auto* history = app.add_subcommand("history", "A customer's versions: every store keeps one");
    history->require_subcommand(1);
    // One pair of statics serves all three subcommands. Each run fills them from the arguments of
    // the subcommand that was chosen.
    static int serial = 0;
    static std::int64_t number = 0;

    auto* list = history->add_subcommand(
        "list", "The versions, newest first (number, moment, workstation, user, cause)");
    // PositiveNumber rejects 0 and negative serials.
    list->add_option("SERIAL", serial, "the customer's serial")->required()->check(CLI::PositiveNumber);
    list->callback([&c] { List(c, serial); });

    auto* exportCommand =
        history->add_subcommand("export", "Print a version as JSON, as customers export does");
    exportCommand->add_option("SERIAL", serial, "the customer's serial")
        ->required()
        ->check(CLI::PositiveNumber);
    exportCommand->add_option("NUMBER", number, "the version's number")
        ->required()
        ->check(CLI::PositiveNumber);
    exportCommand->callback([&c] { Export(c, serial, number); });

    auto* restore = history->add_subcommand(
        "restore", "Make a version the customer's configuration again (stored as its newest version)");
    restore->add_option("SERIAL", serial, "the customer's serial")->required()->check(CLI::PositiveNumber);
    restore->add_option("NUMBER", number, "the version's number")->required()->check(CLI::PositiveNumber);
    restore->callback([&c] { Restore(c, serial, number); });
}

} // namespace

// Registers the history group with the command list.
KELMCTL_COMMAND_GROUP(history, Setup);
