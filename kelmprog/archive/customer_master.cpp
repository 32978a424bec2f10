#include "archive/customer_master.h"

#include "archive/archive_dates.h"
#include "archive/archive_errors.h"
#include "archive/archive_retry.h"
#include "archive/archive_session.h"
#include "archive/archive_sql.h"
#include "archive/customer_version.h"
#include "base/texts.h"
#include "config/image_state.h"

#include <optional>

namespace {

constexpr std::size_t kTypeNameLength = 20;

struct RowKey {
    int SerialCli = 0;
    int TipoCentrale = 0;
};

// First row (lowest serial) whose column equals the value; the lookups ignore letter
// case because the columns are declared COLLATE NOCASE.
std::optional<RowKey> FindBy(ArchiveDb& db, const char* sql, const std::string& value) {
    Statement find = db.Prepare(sql);
    find.BindAnsi(1, value);
    if (!find.Step())
        return std::nullopt;
    return RowKey{int(find.Int(0)), int(find.Int(1))};
}

// What the master table says about a record, before anything is written.
struct MasterDecision {
    enum class Kind { Append, Overwrite, RefuseName, RefuseCode };
    Kind kind = Kind::Append;
    int rowSerial = 0;         // the row to overwrite
    std::string ownerTypeName; // device type of the code's owner
    friend bool operator==(const MasterDecision&, const MasterDecision&) = default;
};

std::string TypeName(const DeviceTypeNameTable& names, int code) {
    if (code < 0 || code >= int(names.size()))
        return {};
    return names[std::size_t(code)].substr(0, kTypeNameLength);
}

MasterDecision Decide(ArchiveDb& db, const CustomerRecord& record, const DeviceTypeNameTable& names) {
    const auto owner = FindBy(db, db.Sql().FindByCode, record.CodiceCliente.str());
    const auto named = FindBy(db, db.Sql().FindByName, record.Nome.str());
    MasterDecision d;
    if (owner)
        d.ownerTypeName = TypeName(names, owner->TipoCentrale);
    if (named) {
        // The row to update is found by name: a renamed customer keeping its code finds
        // its own old row as the code's owner and is refused, never silently duplicated.
        if (named->TipoCentrale != record.TipoCentrale)
            d.kind = MasterDecision::Kind::RefuseName;
        else if (owner && owner->SerialCli != named->SerialCli)
            d.kind = MasterDecision::Kind::RefuseCode;
        else {
            d.kind = MasterDecision::Kind::Overwrite;
            d.rowSerial = named->SerialCli;
        }
    } else {
        d.kind = owner ? MasterDecision::Kind::RefuseCode : MasterDecision::Kind::Append;
    }
    return d;
}

void BindMasterFields(Statement& s, const CustomerRecord& r, const std::string& date,
                      const std::string& note) {
    s.BindAnsi(1, r.CodiceCliente.str())
        .BindAnsi(2, r.Nome.str())
        .BindAnsi(3, r.Indirizzo.str())
        .BindAnsi(4, r.Comune.str())
        .BindAnsi(5, r.Telefono.str())
        .BindAnsi(6, r.TelCentrale.str())
        .BindInt(7, r.TipoCentrale)
        .BindAnsi(8, r.DescrImpianto.str())
        .BindAnsi(9, r.Rel_firmware.str())
        .BindAnsi(10, date)
        .BindAnsi(11, note);
}

int WriteMasterRow(ArchiveDb& db, const MasterDecision& d, const CustomerRecord& r, const std::string& date,
                   const std::string& note) {
    if (d.kind == MasterDecision::Kind::Overwrite) {
        Statement update = db.Prepare(db.Sql().UpdateMaster);
        BindMasterFields(update, r, date, note);
        update.BindInt(12, d.rowSerial).Run();
        return d.rowSerial;
    }
    Statement insert = db.Prepare(db.Sql().InsertMaster);
    BindMasterFields(insert, r, date, note);
    if (!insert.Step())
        throw ArchiveError("the new customer row got no serial");
    const int serial = int(insert.Int(0));
    insert.Reset();
    return serial;
}

// The refusals are answers, not failures: the form stays open for another name or code.
std::optional<StoreOutcome> Refuse(const ImageState& ws, Ui& ui, const MasterDecision& d) {
    switch (d.kind) {
    case MasterDecision::Kind::RefuseName:
        ui.ShowMessageText(ws.Text(Texts::NameUsedByOtherType), MessageKind::Warning, ButtonOk);
        return StoreOutcome::NameOfOtherType;
    case MasterDecision::Kind::RefuseCode:
        ui.ShowMessageText(ws.Text(Texts::CodeInUse) + " \"" + d.ownerTypeName + "\"", MessageKind::Error,
                           ButtonOk);
        return StoreOutcome::CodeInUse;
    case MasterDecision::Kind::Append:
    case MasterDecision::Kind::Overwrite:
        return std::nullopt;
    }
    return std::nullopt;
}

// Another program may change the table between our look and our write; each change
// means one more look, and a table that never holds still is reported as a failure.
constexpr int kStoreAttempts = 5;

// Inside the write transaction: whether the table still says what the installer's answers
// were about. The row to overwrite is locked first, so no other writer changes it (or its
// detail rows) until this transaction ends, and what is then read of it is its latest.
bool StillDecided(ArchiveDb& db, const CustomerRecord& record, const DeviceTypeNameTable& names,
                  const MasterDecision& decision) {
    if (decision.kind == MasterDecision::Kind::Overwrite)
        db.Prepare(db.Sql().LockCustomer).BindInt(1, decision.rowSerial).Run();
    return Decide(db, record, names) == decision;
}

} // namespace

StoreOutcome StoreCustomerRows(const ImageState& ws, Ui& ui, CustomerRecord& record, const std::string& note,
                               const DetailRowsWriter& details) {
    try {
        ArchiveSession session(ArchiveLocationOf(ws), ArchiveSession::Open::Create);
        ArchiveDb& db = session.Db();
        int approvedSerial = -1;
        std::uint64_t approvedVersion = 0;
        // The rows this record was loaded from, when it is that row that will be overwritten.
        const auto ownRowChanged = [&](const MasterDecision& d, std::uint64_t& version) {
            if (d.kind != MasterDecision::Kind::Overwrite || d.rowSerial != record.SerialCli ||
                record.StoredVersion == 0)
                return false;
            version = CustomerVersion(db, d.rowSerial);
            return version != record.StoredVersion && version != approvedVersion;
        };
        int contention = 0;
        for (int attempt = 0; attempt < kStoreAttempts; ++attempt) {
            // The questions are asked with no lock held, so the other programs and
            // workstations are not kept waiting while the installer thinks; what they
            // are about is read as of one moment.
            MasterDecision decision;
            std::uint64_t version = 0;
            bool changed = false;
            {
                ArchiveTransaction look(db, ArchiveTransaction::Kind::Read);
                decision = Decide(db, record, ws.Brand.DeviceTypeNames);
                changed = ownRowChanged(decision, version);
                look.Commit();
            }
            if (const auto refusal = Refuse(ws, ui, decision))
                return *refusal;
            if (changed) {
                const MessageButton answer =
                    ui.ShowMessageText(ws.Text(Texts::AskOverwriteChangedCustomer), MessageKind::Warning,
                                       ButtonYes | ButtonNo | ButtonCancel);
                if (answer == ButtonNo)
                    return StoreOutcome::KeptOther;
                if (answer != ButtonYes)
                    return StoreOutcome::OverwriteDeclined;
                approvedVersion = version;
                approvedSerial = decision.rowSerial;
            }
            if (decision.kind == MasterDecision::Kind::Overwrite && decision.rowSerial != approvedSerial) {
                if (ui.ShowMessageText(ws.Text(Texts::AskOverwriteCustomer), MessageKind::Warning,
                                       ButtonYes | ButtonNo) != ButtonYes)
                    return StoreOutcome::OverwriteDeclined;
                approvedSerial = decision.rowSerial;
            }
            try {
                ArchiveTransaction transaction = session.BeginWrite();
                if (!StillDecided(db, record, ws.Brand.DeviceTypeNames, decision) ||
                    ownRowChanged(decision, version))
                    continue;
                const auto today = std::chrono::system_clock::now();
                const int serial = WriteMasterRow(db, decision, record, IsoDate(today), note);
                if (details)
                    details(db, serial);
                const std::uint64_t stored = CustomerVersion(db, serial);
                transaction.Commit();
                record.SerialCli = serial;
                record.DataUltModifica = StartOfDay(today);
                record.StoredVersion = stored;
                return StoreOutcome::Stored;
            } catch (const ArchiveError& e) {
                // The transaction has rolled back: nothing of this attempt is left.
                switch (e.Retry()) {
                case ArchiveRetry::Never:
                    throw;
                case ArchiveRetry::LookAgain:
                    break;
                case ArchiveRetry::AfterPause:
                    if (++contention >= kContentionAttempts)
                        throw;
                    PauseBeforeRetry(contention);
                    --attempt; // another writer was in the way; the table itself held still
                    break;
                }
            }
        }
        throw ArchiveError("the customer table kept changing while storing; try again");
    } catch (const std::exception& e) {
        ShowArchiveFailure(ui, e, MessageKind::Warning);
        return StoreOutcome::Failed;
    }
}

StoreOutcome StoreCustomerMaster(const ImageState& ws, Ui& ui, CustomerRecord& record,
                                 const std::string& note) {
    return StoreCustomerRows(ws, ui, record, note, {});
}

bool ReadMasterRow(ArchiveDb& db, int serial, CustomerRecord& record) {
    Statement find = db.Prepare(db.Sql().ReadMaster);
    find.BindInt(1, serial);
    if (!find.Step())
        return false;
    // Filled aside first: a failure half way must not leave a mix of two customers.
    CustomerRecord loaded = record;
    loaded.SerialCli = serial;
    loaded.Nome = find.Ansi(0);
    loaded.Indirizzo = find.Ansi(1);
    loaded.Comune = find.Ansi(2);
    loaded.Telefono = find.Ansi(3);
    loaded.TelCentrale = find.Ansi(4);
    loaded.DescrImpianto = find.Ansi(5);
    loaded.CodiceCliente = find.Ansi(6);
    loaded.Rel_firmware = find.Ansi(7);
    const std::int64_t tipo = find.Int(8);
    if (tipo < 0 || tipo > 255)
        throw ArchiveError("Clienti.TipoCentrale: " + std::to_string(tipo) + " outside 0..255 (SerialCli " +
                           std::to_string(serial) + ")");
    loaded.TipoCentrale = std::uint8_t(tipo);
    loaded.DataUltModifica = FromIsoDate(find.Ansi(9));
    loaded.HasNote = find.Int(10) != 0;
    loaded.StoredVersion = 0;
    record = loaded;
    return true;
}

bool LoadCustomerMaster(ImageState& ws, Ui& ui, int serial) {
    try {
        ArchiveSession session(ArchiveLocationOf(ws), ArchiveSession::Open::Existing);
        return ReadMasterRow(session.Db(), serial, ws.CurrentCustomer);
    } catch (const std::exception& e) {
        ShowArchiveFailure(ui, e, MessageKind::Warning);
        return false;
    }
}
