#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class QSettings;

// How an exchange with the communicator paces itself. Fast goes on as soon as an answer is
// complete, keeping only the gaps a device needs after a change of its state; Standard
// keeps every fixed wait of the original sequences, for a device too slow for Fast.
enum class ExchangeTiming { Fast, Standard };
// "fast" / "standard"; nullopt for any other text.
std::optional<ExchangeTiming> ParseExchangeTiming(std::string_view text);
const char* ExchangeTimingName(ExchangeTiming timing);

// The per-user settings, kept as text values under the organisation "Kelm"
// (the registry on Windows, ~/.config/Kelm.conf elsewhere).
struct AppSettings {
    int PortNumber = 1;       // the port the running program uses
    int StoredPort = 1;       // the port written back; changed only by the port dialog
    std::string Device;       // "Communication/Device": a device path that overrides COM n
    std::string StoredDevice; // the device written back with StoredPort; changed only by the port dialog
    // A port was ever chosen (a value stored under "Communication"): a first start offers
    // the port dialog instead of only saying that the default port is not there.
    bool PortChosen = false;
    ExchangeTiming Timing = ExchangeTiming::Fast; // "Communication/Timing"
    // "Communication/Verify": a download reads until two reads agree, an upload reads back
    // what it wrote. Off only when the installer says so.
    bool VerifyTransfers = true;
    std::string LanguageName; // as stored; LoadSettings fills in the default
    std::string DataPath = R"(.\DATA)";
    int TipoCentrale = 21;
    std::string Firmware = "1.00";
    bool ShowFolders = true;
    bool ShowCustomers = true;
    int FoldersHeight = -1;
    // "Miscellaneous/Archive": a PostgreSQL connection URI for a shared archive; empty
    // means the SQLite files in the data folder. Never holds a password.
    std::string Archive;
};

enum class SettingsGroup { Language, Layout, Port, Device, Archive, Transfers };

// Reads every value; a missing or unreadable one gives its default. Applies the
// firmware rules: at most 16 characters kept, and type 22 always starts at "1.00".
AppSettings ReadSettings(QSettings& store);
// Writes one group of values, as text.
void WriteSettingsGroup(QSettings& store, const AppSettings& settings, SettingsGroup group);

// The store the programs use. Tests point XDG_CONFIG_HOME (or a QSettings path) elsewhere.
std::unique_ptr<QSettings> OpenUserSettings();
