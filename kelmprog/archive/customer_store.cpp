/*
 * Stores, loads and deletes a whole customer: the master row through StoreCustomerRows or
 * ReadMasterRow, and the detail rows, history and versions through the archive's other groups. A
 * store hands StoreCustomerRows a callback that writes the earlier configuration, the detail rows
 * and a history version under the serial the master row received, inside the same write
 * transaction. A load reads master row, fingerprint and detail rows inside one read transaction. A
 * delete runs its table deletions under RetryAfterContention, so a writer that is in the way makes
 * the whole transaction run again.
 */
#include "archive/customer_store.h"

#include "archive/archive_errors.h"
#include "archive/archive_retry.h"
#include "archive/archive_session.h"
#include "archive/customer_history.h"
#include "archive/customer_version.h"
#include "common/files.h"
#include "config/image.h"
#include "config/image_state.h"

StoreOutcome StoreCustomerWithOutcome(ImageState& ws, Ui& ui, const std::string& note,
                                      const DetailRowProbe& probe) {
    const Tag_GlobalBuffer& image = ws.Image;
    const std::uint8_t tipo = ws.CurrentCustomer.TipoCentrale;
    const VersionCause cause = CauseOf(CauseOfStore(ws));
    const VersionStamp stamp = StampNow();
    // The customer's history is written in the store's transaction: the version and the
    // rows it describes commit together, or neither does.
    const auto details = [&](ArchiveDb& db, int serial) {
        // The serial, date and note flag are set here because a first store learns its serial only
        // from the master row written just before this callback runs.
        Configuration stored{image, ws.CurrentCustomer, note, {}};
        stored.Customer->SerialCli = serial;
        stored.Customer->DataUltModifica = stamp.Moment;
        stored.Customer->HasNote = !note.empty();
        // Called before WriteDetailRows, while the serial's detail rows are still those of the
        // previous store.
        KeepEarlierConfiguration(db, serial, stored, ws.Language);
        WriteDetailRows(db, serial, image, tipo, probe);
        WriteVersion(db, serial, stored, cause, stamp, ws.Settings.HistoryVersions);
    };
    const StoreOutcome outcome = StoreCustomerRows(ws, ui, ws.CurrentCustomer, note, details);
    // StoreCustomerRows sets the serial only on Stored, so on KeptOther it is still the serial
    // this customer was loaded from. The image is reset without its customer flag, so entries
    // without a row get defaults, as LoadCustomer expects.
    if (outcome == StoreOutcome::KeptOther) {
        const int serial = ws.CurrentCustomer.SerialCli;
        ResetImage(ws, false);
        // Nothing was written, but a failed reload is reported as Failed.
        if (!LoadCustomer(ws, ui, serial))
            return StoreOutcome::Failed;
    }
    return outcome;
}

bool StoreCustomer(ImageState& ws, Ui& ui, const std::string& note, const DetailRowProbe& probe) {
    // Only Stored counts: KeptOther, refusals and failures all give false.
    return StoreCustomerWithOutcome(ws, ui, note, probe) == StoreOutcome::Stored;
}

bool LoadCustomer(ImageState& ws, Ui& ui, int serial) {
    try {
        ArchiveSession session(ArchiveLocationOf(ws), ArchiveSession::Open::Existing);
        // One read transaction: master and details as of one moment, even while
        // another program or workstation writes.
        ArchiveTransaction read(session.Db(), ArchiveTransaction::Kind::Read);
        // Filled on a copy, so when there is no row or the read throws, ws.CurrentCustomer stays
        // as it was.
        CustomerRecord customer = ws.CurrentCustomer;
        if (!ReadMasterRow(session.Db(), serial, customer))
            return false;
        // ReadMasterRow leaves StoredVersion at 0; the fingerprint taken in this same transaction
        // is what a later store compares against the archive.
        customer.StoredVersion = CustomerVersion(session.Db(), serial);
        ws.CurrentCustomer = customer;
        ws.AssignedFunctionCount = ReadDetailRows(session.Db(), ui, serial, ws.Image);
        return true;
    } catch (const std::exception& e) {
        ShowArchiveFailure(ui, e, MessageKind::Warning);
        return false;
    }
}

bool DeleteCustomer(ImageState& ws, Ui& ui, int serial) {
    const ArchiveLocation location = ArchiveLocationOf(ws);
    // An SQLite archive whose data directory exists but holds neither file has nothing to delete,
    // so this returns true without opening a session.
    if (location.Engine == ArchiveEngine::Sqlite && location.Problem.empty() &&
        DirectoryExists(location.DataPath) && !FileExists(MasterFilePath(location)) &&
        !FileExists(DetailFilePath(location)))
        return true;
    try {
        ArchiveSession session(location, ArchiveSession::Open::Existing);
        // BeginWrite is inside the lambda, so every retry gets a fresh transaction.
        RetryAfterContention([&] {
            ArchiveTransaction transaction = session.BeginWrite();
            for (const ArchiveTable table : WriteOrder())
                DeleteRows(session.Db(), table, serial);
            // After the nine tables, as a store writes it.
            DeleteVersions(session.Db(), serial);
            transaction.Commit();
        });
        return true;
    } catch (const std::exception& e) {
        ShowArchiveFailure(ui, e, MessageKind::Warning);
        return false;
    }
}
