/*
 * Keeps each customer's numbered configuration versions in the Versioni table, using statements
 * picked for the archive's engine. Inside a store's transaction, KeepEarlierConfiguration must run
 * before the detail rows are rewritten: it saves what a customer stored before the history began
 * as version 1. WriteVersion then appends the next number and trims the oldest versions, and
 * DeleteVersions clears a customer's history. ListVersions and ReadVersion open their own session
 * on the existing archive and show failures as warnings instead of throwing. Each version holds
 * one JSON customer document, and its cause is stored as a word mapped through kCauses.
 */
#include "archive/customer_history.h"

#include "archive/archive_errors.h"
#include "archive/archive_session.h"
#include "archive/customer_details.h"
#include "base/app_state.h"
#include "base/texts.h"
#include "base/workstation.h"
#include "common/cp1252.h"
#include "config/customer_document.h"
#include "config/date_time.h"
#include "config/image.h"
#include "config/image_json.h"

#include <algorithm>
#include <array>

namespace {

// The history's statements, in each engine's spelling (the table lives beside the detail
// tables: in Archive.db on SQLite).
struct HistorySql {
    // Both engines' statements take the same parameters in the same order, so callers bind them
    // the same way whichever set Sql returns.
    const char* LastNumber;
    const char* Insert;
    const char* DropOlder;
    const char* List;
    const char* Read;
    const char* DeleteAll;
    // Counts the serial's rows in Opzioni; KeepEarlierConfiguration reads zero as a customer that
    // was never stored before.
    const char* CountStoredRows;
};

constexpr HistorySql kSqlite = {
    "SELECT COALESCE(MAX(Numero), 0) FROM arc.Versioni WHERE SerialCli = ?1",
    "INSERT INTO arc.Versioni (SerialCli, Numero, Momento, Postazione, Utente, Causa, Configurazione) "
    "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)",
    "DELETE FROM arc.Versioni WHERE SerialCli = ?1 AND Numero <= ?2",
    "SELECT Numero, Momento, Postazione, Utente, Causa FROM arc.Versioni WHERE SerialCli = ?1 ORDER BY "
    "Numero DESC",
    "SELECT Configurazione FROM arc.Versioni WHERE SerialCli = ?1 AND Numero = ?2",
    "DELETE FROM arc.Versioni WHERE SerialCli = ?1",
    "SELECT COUNT(*) FROM arc.Opzioni WHERE SerialCli = ?1",
};

constexpr HistorySql kPostgres = {
    "SELECT COALESCE(MAX(Numero), 0) FROM Versioni WHERE SerialCli = $1",
    "INSERT INTO Versioni (SerialCli, Numero, Momento, Postazione, Utente, Causa, Configurazione) "
    "VALUES ($1, $2, $3, $4, $5, $6, $7)",
    "DELETE FROM Versioni WHERE SerialCli = $1 AND Numero <= $2",
    "SELECT Numero, Momento, Postazione, Utente, Causa FROM Versioni WHERE SerialCli = $1 ORDER BY Numero "
    "DESC",
    "SELECT Configurazione FROM Versioni WHERE SerialCli = $1 AND Numero = $2",
    "DELETE FROM Versioni WHERE SerialCli = $1",
    "SELECT COUNT(*) FROM Opzioni WHERE SerialCli = $1",
};

// Picks the statement set for the archive's engine; the trailing return is reached only for a
// value outside the enumeration.
const HistorySql& Sql(const ArchiveDb& db) {
    switch (db.Engine()) {
    case ArchiveEngine::Sqlite:
        return kSqlite;
    case ArchiveEngine::Postgres:
        return kPostgres;
    }
    return kSqlite;
}

// How a cause is kept in the table: a word, so the table reads without this program.
struct CauseName {
    VersionCause Cause;
    const char* Name;
    int Text;
};
// Each VersionCause has an entry here, so Named's unchecked dereference always finds one. The
// names are what the Causa column holds, so renaming one makes older rows read back as edits.
constexpr std::array<CauseName, 6> kCauses = {{
    {VersionCause::Edit, "edit", Texts::CauseEdit},
    {VersionCause::Download, "download", Texts::CauseDownload},
    {VersionCause::Upload, "upload", Texts::CauseUpload},
    {VersionCause::Import, "import", Texts::CauseImport},
    {VersionCause::Restore, "restore", Texts::CauseRestore},
    {VersionCause::Earlier, "earlier", Texts::CauseEarlier},
}};

const CauseName& Named(VersionCause cause) {
    return *std::find_if(kCauses.begin(), kCauses.end(),
                         [cause](const CauseName& c) { return c.Cause == cause; });
}

// A word written by another program's version is shown as an edit.
VersionCause CauseNamed(std::string_view name) {
    const auto found =
        std::find_if(kCauses.begin(), kCauses.end(), [name](const CauseName& c) { return c.Name == name; });
    return found == kCauses.end() ? VersionCause::Edit : found->Cause;
}

// Reading the rows a store replaces says nothing to the installer: a group that cannot be
// read keeps its defaults in the earlier version, as a load would show it.
class SilentUi final : public Ui {
public:
    // Every message is answered Ok and no PIN is given, so ReadDetailRows' report of a failed
    // group goes nowhere and the remaining groups are still read.
    MessageButton ShowMessageText(const std::string&, MessageKind, unsigned) override { return ButtonOk; }
    void ShowProgress(ProgressKind, int) override {}
    void SetProgressRange(int, const std::string&) override {}
    void HideProgress() override {}
    void SetBusy(bool) override {}
    bool Busy() const override { return false; }
    void Pump() override {}
    std::optional<std::string> AskPin() override { return std::nullopt; }
};

void Insert(ArchiveDb& db, int serial, std::int64_t number, const Configuration& configuration,
            VersionCause cause, const VersionStamp& stamp) {
    // A configuration without particulars is stored with a default CustomerRecord, so the document
    // is still built.
    const CustomerRecord customer = configuration.Customer.value_or(CustomerRecord{});
    const std::string document =
        CustomerDocumentToJson(customer, configuration.Note, configuration.Image).dump();
    Statement insert = db.Prepare(Sql(db).Insert);
    insert.BindInt(1, serial).BindInt(2, number);
    // A default time_point, as KeepEarlierConfiguration passes with its empty stamp, is stored as
    // NULL; ListVersions reads that back as an unknown moment.
    if (stamp.Moment == std::chrono::system_clock::time_point{})
        insert.BindNull(3);
    else
        insert.BindUtf8(3, FormatMoment(stamp.Moment));
    // Causa gets the cause's word, not its enum value, so reordering VersionCause does not change
    // stored rows.
    insert.BindUtf8(4, stamp.Workstation).BindUtf8(5, stamp.User).BindUtf8(6, Named(cause).Name);
    insert.BindUtf8(7, document).Run();
}

std::int64_t LastNumber(ArchiveDb& db, int serial) {
    Statement last = db.Prepare(Sql(db).LastNumber);
    last.BindInt(1, serial);
    // COALESCE makes the query give 0 for a serial with no versions; the Step check also gives 0
    // if no row comes back.
    return last.Step() ? last.Int(0) : 0;
}

} // namespace

VersionCause CauseOf(ConfigurationCause cause) {
    switch (cause) {
    case ConfigurationCause::Edit:
        return VersionCause::Edit;
    case ConfigurationCause::Download:
        return VersionCause::Download;
    case ConfigurationCause::Upload:
        return VersionCause::Upload;
    case ConfigurationCause::Import:
        return VersionCause::Import;
    case ConfigurationCause::Restore:
        return VersionCause::Restore;
    }
    // Reached only for a ConfigurationCause value outside the listed ones.
    return VersionCause::Edit;
}

int CauseText(VersionCause cause) {
    return Named(cause).Text;
}

VersionStamp StampNow() {
    return {std::chrono::system_clock::now(), WorkstationName(), UserName()};
}

bool HasVersions(ArchiveDb& db, int serial) {
    // Version numbers start at 1, so a positive highest number means at least one version exists.
    return LastNumber(db, serial) > 0;
}

void KeepEarlierConfiguration(ArchiveDb& db, int serial, const Configuration& stored,
                              const LanguageTable& language) {
    // This runs at most once per customer: nothing is written once a version exists, or when
    // Opzioni holds no row for the serial.
    if (HasVersions(db, serial))
        return;
    Statement rows = db.Prepare(Sql(db).CountStoredRows);
    rows.BindInt(1, serial);
    if (!rows.Step() || rows.Int(0) == 0)
        return; // a new customer: nothing came before
    // The particulars and note come from the configuration being stored. The image is first reset
    // to defaults and then overlaid with the current detail rows, so entries without a row keep
    // their defaults, as a load would show them.
    Configuration earlier = stored;
    ResetImage(earlier.Image, language, NowDateTime());
    SilentUi quiet;
    ReadDetailRows(db, quiet, serial, earlier.Image);
    // Number 1 is free because HasVersions was false. The empty stamp gives a NULL moment and
    // empty workstation and user.
    Insert(db, serial, 1, earlier, VersionCause::Earlier, {});
}

void WriteVersion(ArchiveDb& db, int serial, const Configuration& stored, VersionCause cause,
                  const VersionStamp& stamp, int keep) {
    // One past the highest number present, so a new version always sorts after every version kept.
    const std::int64_t number = LastNumber(db, serial) + 1;
    Insert(db, serial, number, stored, cause, stamp);
    Statement drop = db.Prepare(Sql(db).DropOlder);
    // With keep 3 and number 10, rows numbered up to 7 are dropped, leaving 8, 9 and 10. A keep of
    // 0 or less is treated as 1, so only the new version stays.
    drop.BindInt(1, serial).BindInt(2, number - std::max(keep, 1)).Run();
}

void DeleteVersions(ArchiveDb& db, int serial) {
    db.Prepare(Sql(db).DeleteAll).BindInt(1, serial).Run();
}

std::optional<std::vector<VersionInfo>> ListVersions(const AppState& app, Ui& ui, int serial) {
    try {
        // A session of its own on the existing archive; any exception becomes a warning and
        // nullopt, which tells a failure apart from an empty history.
        ArchiveSession session(ArchiveLocationOf(app), ArchiveSession::Open::Existing);
        ArchiveDb& db = session.Db();
        Statement list = db.Prepare(Sql(db).List);
        list.BindInt(1, serial);
        std::vector<VersionInfo> versions;
        while (list.Step()) {
            VersionInfo v;
            v.Number = list.Int(0);
            // A NULL Momento leaves Moment unset, which marks the Earlier version.
            if (!list.IsNull(1))
                v.Moment = ParseMoment(list.Utf8(1));
            v.Workstation = std::string(list.Utf8(2));
            v.User = std::string(list.Utf8(3));
            // An unknown word reads back as Edit rather than failing the list.
            v.Cause = CauseNamed(list.Utf8(4));
            versions.push_back(std::move(v));
        }
        return versions;
    } catch (const std::exception& e) {
        ShowArchiveFailure(ui, e, MessageKind::Warning);
        return std::nullopt;
    }
}

std::optional<Configuration> ReadVersion(const AppState& app, Ui& ui, int serial, std::int64_t number) {
    try {
        ArchiveSession session(ArchiveLocationOf(app), ArchiveSession::Open::Existing);
        ArchiveDb& db = session.Db();
        Statement read = db.Prepare(Sql(db).Read);
        read.BindInt(1, serial).BindInt(2, number);
        // A number no longer present, for instance one already trimmed, gives a VersionGone
        // warning rather than an exception.
        if (!read.Step()) {
            ui.ShowMessageText(app.Text(Texts::VersionGone), MessageKind::Warning, ButtonOk);
            return std::nullopt;
        }
        std::string error;
        // A text that does not parse leaves json empty with error set; a parsed text that does not
        // decode sets error through CustomerDocumentFromJson. Either case becomes an ArchiveError
        // naming the serial and number, which the catch below shows.
        const auto json = ParseJsonText(read.Utf8(0), error);
        CustomerDocument document;
        if (json)
            error = CustomerDocumentFromJson(*json, document);
        if (!error.empty())
            throw ArchiveError("Versioni (SerialCli " + std::to_string(serial) + ", Numero " +
                               std::to_string(number) + "): " + error);
        Configuration version;
        version.Image = std::move(document.Image);
        version.Note = std::move(document.Note);
        version.Customer = std::move(document.Customer);
        // The label is the customer's name converted from CP1252, followed by the version number,
        // as in "Name (4)".
        version.Label = Cp1252ToUtf8(version.Customer->Nome.str()) + " (" + std::to_string(number) + ")";
        return version;
    } catch (const std::exception& e) {
        ShowArchiveFailure(ui, e, MessageKind::Warning);
        return std::nullopt;
    }
}
