// kelmctl lang N, kelmctl settings, kelmctl branding check-value FILE
#include "archive/archive_location.h"
#include "common/branding.h"
#include "common/text.h"
#include "kelmctl/command_registry.h"
#include "kelmctl/context.h"

#include <CLI/CLI.hpp>

#include <iostream>

namespace {

// Where the archive is, and why it cannot be used when the setting is wrong.
std::string ArchiveText(const KelmctlContext& c) {
    // ArchiveLocationOf works the location out from the workspace's settings; its Problem string
    // is empty when the location can be used.
    const ArchiveLocation location = ArchiveLocationOf(c.ws);
    const std::string where = DescribeArchive(location);
    // With a Problem the reason follows the description, as in "WHERE (not used: REASON)"; without
    // one only the description is shown.
    return location.Problem.empty() ? where : where + " (not used: " + location.Problem + ")";
}

// Prints one name=value line per row, in the order of the table below: the settings, then the
// folders derived from them, the archive, the settings file and whether the branding was accepted.
// It reads c.store, so Start must have run first.
void PrintSettings(KelmctlContext& c) {
    const auto& s = c.ws.Settings;
    const auto& p = c.ws.Paths;
    const std::pair<const char*, std::string> rows[] = {
        {"Communication/LocalPort", std::to_string(s.PortNumber)},
        {"Communication/Device", s.Device},
        {"Communication/Timing", ExchangeTimingName(s.Timing)},
        {"Communication/Verify", s.VerifyTransfers ? "1" : "0"},
        {"Miscellaneous/Language", s.LanguageName},
        {"Miscellaneous/DataPath", s.DataPath},
        {"Miscellaneous/TipoCentrale", std::to_string(c.ws.CurrentCustomer.TipoCentrale)},
        {"Miscellaneous/Firmware", c.ws.CurrentCustomer.Rel_firmware},
        {"Miscellaneous/Show1", s.ShowFolders ? "1" : "0"},
        {"Miscellaneous/Show2", s.ShowCustomers ? "1" : "0"},
        {"Miscellaneous/Show3", std::to_string(s.FoldersHeight)},
        // A password typed into the setting by hand is never printed, in any form.
        {"Miscellaneous/Archive", ShownArchiveSetting(s.Archive)},
        {"StartDir", p.StartDir},
        {"DataPath", p.DataPath},
        {"ArchiveDir", p.ArchiveDir},
        {"LanguageDir", p.LanguageDir},
        {"BitmapDir", p.BitmapDir},
        {"HelpDir", p.HelpDir},
        {"Archive", ArchiveText(c)},
        {"SettingsFile", c.store->fileName().toStdString()},
        {"Branding", c.ws.Brand.Accepted ? "accepted" : "defaults"},
    };
    // A hand-edited value may hold anything: it is shown, never obeyed by the terminal.
    for (const auto& [name, value] : rows)
        std::cout << name << '=' << EscapeControls(value, false) << '\n';
}

void Setup(CLI::App& app, KelmctlContext& c) {
    auto* lang = app.add_subcommand("lang", "Print language text N of the current language");
    // Static because CLI11 writes the parsed value through a reference after Setup has returned; a
    // local would be gone by then.
    static int number = 0;
    // CLI11 refuses 0 and anything above 99999 before the callback runs.
    lang->add_option("N", number, "text number")->required()->check(CLI::Range(1, 99999));
    lang->callback([&c] {
        // Start loads the settings and the language, so it must come before ws.Text.
        c.Start();
        const std::string text = c.ws.Text(number);
        // An empty text counts as a number the language does not have: the message goes to
        // standard error and the exit status becomes ExitFailed.
        if (text.empty()) {
            std::cerr << "Language text " << number << " is not in language " << c.ws.Settings.LanguageName
                      << '\n';
            c.exitCode = ExitFailed;
            return;
        }
        // The line end is added before the language's code page converts the text to UTF-8.
        PrintLanguageText(c.ws.Language, text + "\n");
    });

    app.add_subcommand("settings", "Print the effective settings and the folders derived from them")
        ->callback([&c] {
            c.Start();
            PrintSettings(c);
        });

    auto* branding = app.add_subcommand("branding", "Branding file tools");
    // A bare "branding" with no tool after it is a usage error.
    branding->require_subcommand(1);
    auto* check =
        branding->add_subcommand("check-value", "Print the Password value that makes FILE accepted");
    static std::string file;
    check->add_option("FILE", file, "branding file")->required()->check(CLI::ExistingFile);
    // This callback never calls Start: it reads only the named file, not the user's settings.
    check->callback([] {
        const Branding b = ReadBrandingFile(file, nullptr);
        // The int cast makes the check value print as a number, whatever integral type
        // BrandingCheckValue returns.
        std::cout << int(BrandingCheckValue(b.DeviceTypeNames, b.Texts.Logo, b.Texts.Firm, b.Texts.Modem))
                  << '\n';
    });
}

} // namespace

// Puts Setup into CommandGroups during static initialisation, before main parses the command line.
KELMCTL_COMMAND_GROUP(frame, Setup);
