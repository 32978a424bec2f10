// kelmctl lang N, kelmctl settings, kelmctl branding check-value FILE
#include "common/branding.h"
#include "kelmctl/command_registry.h"
#include "kelmctl/context.h"

#include <CLI/CLI.hpp>

#include <iostream>

namespace {

void PrintSettings(KelmctlContext& c) {
    const auto& s = c.ws.Settings;
    const auto& p = c.ws.Paths;
    const std::pair<const char*, std::string> rows[] = {
        {"Communication/LocalPort", std::to_string(s.PortNumber)},
        {"Communication/Device", s.Device},
        {"Miscellaneous/Language", s.LanguageName},
        {"Miscellaneous/DataPath", s.DataPath},
        {"Miscellaneous/TipoCentrale", std::to_string(c.ws.CurrentCustomer.TipoCentrale)},
        {"Miscellaneous/Firmware", c.ws.CurrentCustomer.Rel_firmware},
        {"Miscellaneous/Show1", s.ShowFolders ? "1" : "0"},
        {"Miscellaneous/Show2", s.ShowCustomers ? "1" : "0"},
        {"Miscellaneous/Show3", std::to_string(s.FoldersHeight)},
        {"StartDir", p.StartDir},
        {"DataPath", p.DataPath},
        {"ArchiveDir", p.ArchiveDir},
        {"LanguageDir", p.LanguageDir},
        {"BitmapDir", p.BitmapDir},
        {"HelpDir", p.HelpDir},
        {"SettingsFile", c.store->fileName().toStdString()},
        {"Branding", c.ws.Brand.Accepted ? "accepted" : "defaults"},
    };
    for (const auto& [name, value] : rows)
        std::cout << name << '=' << value << '\n';
}

void Setup(CLI::App& app, KelmctlContext& c) {
    auto* lang = app.add_subcommand("lang", "Print language text N of the current language");
    static int number = 0;
    lang->add_option("N", number, "text number")->required()->check(CLI::Range(1, 99999));
    lang->callback([&c] {
        c.Start();
        const std::string text = c.ws.Text(number);
        if (text.empty()) {
            std::cerr << "Language text " << number << " is not in language " << c.ws.Settings.LanguageName
                      << '\n';
            c.exitCode = ExitFailed;
            return;
        }
        PrintLanguageText(c.ws.Language, text + "\n");
    });

    app.add_subcommand("settings", "Print the effective settings and the folders derived from them")
        ->callback([&c] {
            c.Start();
            PrintSettings(c);
        });

    auto* branding = app.add_subcommand("branding", "Branding file tools");
    branding->require_subcommand(1);
    auto* check =
        branding->add_subcommand("check-value", "Print the Password value that makes FILE accepted");
    static std::string file;
    check->add_option("FILE", file, "branding file")->required()->check(CLI::ExistingFile);
    check->callback([] {
        const Branding b = ReadBrandingFile(file, nullptr);
        std::cout << int(BrandingCheckValue(b.DeviceTypeNames, b.Texts.Logo, b.Texts.Firm, b.Texts.Modem))
                  << '\n';
    });
}

} // namespace

KELMCTL_COMMAND_GROUP(frame, Setup);
