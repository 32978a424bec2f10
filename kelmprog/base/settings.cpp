/*
 * Reads and writes the per-user settings through QSettings as text values in two groups,
 * Communication and Miscellaneous. ReadSettings starts from the AppSettings defaults and replaces
 * each one only with a stored value that parses, so a missing or malformed entry keeps its
 * default. WriteSettingsGroup writes the values of one named group as text and syncs the store
 * after each call. Where an empty value stands for the default, it removes the entry instead of
 * writing it. Timing is kept as the names "fast" and "standard", and booleans as "1" and "0".
 */
#include "base/settings.h"

#include <QSettings>

namespace {

constexpr const char* kCommunication = "Communication";
constexpr const char* kMiscellaneous = "Miscellaneous";
constexpr int kFirmwareCapacity = 16;

// Values are text; anything that does not read as a number gives the default.
int ReadInt(QSettings& store, const char* key, int fallback) {
    bool ok = false;
    // A missing key reads as empty text, which toInt refuses, so it gives the fallback; trimming
    // lets " 3 " read as 3.
    const int value = store.value(key).toString().trimmed().toInt(&ok);
    return ok ? value : fallback;
}

// Only exactly "1" or "0" count after trimming, so "true", "yes" or "2" give the fallback.
bool ReadBool(QSettings& store, const char* key, bool fallback) {
    const QString text = store.value(key).toString().trimmed();
    if (text == "1")
        return true;
    if (text == "0")
        return false;
    return fallback;
}

std::string ReadText(QSettings& store, const char* key, const std::string& fallback) {
    // Without this check a missing key would come back as empty text rather than the default, so
    // DataPath would lose its ".\DATA".
    if (!store.contains(key))
        return fallback;
    const QVariant value = store.value(key);
    // A hand-written INI value holding a comma (a URI naming two servers, say) comes back
    // as a list: it is still the one text that was written.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(',').toStdString();
    return value.toString().toStdString();
}

QString BoolText(bool value) {
    return value ? "1" : "0";
}

} // namespace

std::optional<ExchangeTiming> ParseExchangeTiming(std::string_view text) {
    if (text == "fast")
        return ExchangeTiming::Fast;
    if (text == "standard")
        return ExchangeTiming::Standard;
    return std::nullopt;
}

const char* ExchangeTimingName(ExchangeTiming timing) {
    switch (timing) {
    case ExchangeTiming::Fast:
        return "fast";
    case ExchangeTiming::Standard:
        return "standard";
    }
    // Reached only for a value outside the enumerators; it answers with the name of the default,
    // Fast.
    return "fast";
}

AppSettings ReadSettings(QSettings& store) {
    AppSettings s;
    store.beginGroup(kCommunication);
    // Decided by presence alone, so even an unreadable LocalPort counts as a chosen port.
    s.PortChosen = store.contains("LocalPort") || store.contains("Device");
    s.PortNumber = ReadInt(store, "LocalPort", s.PortNumber);
    // The stored copies start as what was read, so writing the Port group unchanged puts back the
    // same values, whatever PortNumber becomes during this run.
    s.StoredPort = s.PortNumber;
    s.Device = ReadText(store, "Device", s.Device);
    s.StoredDevice = s.Device;
    // The default's name is the fallback text, and case and spaces are ignored: " Standard " reads
    // as Standard, while "slow" keeps Fast.
    s.Timing =
        ParseExchangeTiming(QString::fromStdString(ReadText(store, "Timing", ExchangeTimingName(s.Timing)))
                                .trimmed()
                                .toLower()
                                .toStdString())
            .value_or(s.Timing);
    s.VerifyTransfers = ReadBool(store, "Verify", s.VerifyTransfers);
    store.endGroup();

    store.beginGroup(kMiscellaneous);
    s.LanguageName = ReadText(store, "Language", s.LanguageName);
    s.DataPath = ReadText(store, "DataPath", s.DataPath);
    // The value is kept as read here; LoadSettings clamps it to 0..255 for the current customer.
    s.TipoCentrale = ReadInt(store, "TipoCentrale", s.TipoCentrale);
    // The cut counts QString characters (UTF-16 units), not bytes.
    s.Firmware =
        QString::fromStdString(ReadText(store, "Firmware", s.Firmware)).left(kFirmwareCapacity).toStdString();
    // The variant I controller has a single firmware family.
    if (s.TipoCentrale == 22)
        s.Firmware = "1.00";
    s.ShowFolders = ReadBool(store, "Show1", s.ShowFolders);
    s.ShowCustomers = ReadBool(store, "Show2", s.ShowCustomers);
    s.FoldersHeight = ReadInt(store, "Show3", s.FoldersHeight);
    s.Archive = ReadText(store, "Archive", s.Archive);
    store.endGroup();
    return s;
}

void WriteSettingsGroup(QSettings& store, const AppSettings& s, SettingsGroup group) {
    switch (group) {
    case SettingsGroup::Language:
        // Each key carries its group as a "group/key" prefix, so the store must not be inside a
        // beginGroup when this is called.
        store.setValue(QString(kMiscellaneous) + "/Language", QString::fromStdString(s.LanguageName));
        break;
    case SettingsGroup::Layout:
        store.setValue(QString(kMiscellaneous) + "/Show1", BoolText(s.ShowFolders));
        store.setValue(QString(kMiscellaneous) + "/Show2", BoolText(s.ShowCustomers));
        store.setValue(QString(kMiscellaneous) + "/Show3", QString::number(s.FoldersHeight));
        break;
    case SettingsGroup::Port:
        store.setValue(QString(kCommunication) + "/LocalPort", QString::number(s.StoredPort));
        // An empty device means "use COM n": no value at all, as on a clean machine.
        if (s.StoredDevice.empty())
            store.remove(QString(kCommunication) + "/Device");
        else
            store.setValue(QString(kCommunication) + "/Device", QString::fromStdString(s.StoredDevice));
        break;
    case SettingsGroup::Device:
        store.setValue(QString(kMiscellaneous) + "/TipoCentrale", QString::number(s.TipoCentrale));
        store.setValue(QString(kMiscellaneous) + "/Firmware", QString::fromStdString(s.Firmware));
        break;
    case SettingsGroup::Transfers:
        store.setValue(QString(kCommunication) + "/Timing", ExchangeTimingName(s.Timing));
        store.setValue(QString(kCommunication) + "/Verify", BoolText(s.VerifyTransfers));
        break;
    case SettingsGroup::Archive:
        // Empty means the data folder: no value at all, as on a clean machine.
        if (s.Archive.empty())
            store.remove(QString(kMiscellaneous) + "/Archive");
        else
            store.setValue(QString(kMiscellaneous) + "/Archive", QString::fromStdString(s.Archive));
        break;
    }
    // Syncing after every group sends each change to the store at once, rather than leaving it for
    // when the QSettings object is destroyed.
    store.sync();
}

std::unique_ptr<QSettings> OpenUserSettings() {
    // No application name is given, so every program that opens the store shares one per-user set
    // of values under "Kelm".
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, "Kelm");
}
