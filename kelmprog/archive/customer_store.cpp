#include "archive/customer_store.h"

#include "archive/archive_errors.h"
#include "archive/archive_session.h"
#include "archive/customer_master.h"
#include "common/files.h"
#include "config/image_state.h"

bool StoreCustomer(ImageState& ws, Ui& ui, const std::string& note, const DetailRowProbe& probe) {
    const Tag_GlobalBuffer& image = ws.Image;
    const std::uint8_t tipo = ws.CurrentCustomer.TipoCentrale;
    const auto details = [&](SqliteDb& db, int serial) { WriteDetailRows(db, serial, image, tipo, probe); };
    return StoreCustomerRows(ws, ui, ws.CurrentCustomer, note, details) == StoreOutcome::Stored;
}

bool LoadCustomer(ImageState& ws, Ui& ui, int serial) {
    try {
        ArchiveSession session(ws.Paths);
        // One read transaction: master and details as of one moment, even while
        // another program writes.
        SqliteTransaction read(session.Db(), SqliteTransaction::Kind::Read);
        if (!ReadMasterRow(session.Db(), serial, ws.CurrentCustomer))
            return false;
        ws.AssignedFunctionCount = ReadDetailRows(session.Db(), ui, serial, ws.Image);
        return true;
    } catch (const std::exception& e) {
        ShowArchiveFailure(ui, e, MessageKind::Warning);
        return false;
    }
}

bool DeleteCustomer(ImageState& ws, Ui& ui, int serial) {
    if (!FileExists(MasterFilePath(ws.Paths)) && !FileExists(DetailFilePath(ws.Paths)))
        return true;
    try {
        ArchiveSession session(ws.Paths);
        session.RequireAtomicCommit();
        SqliteTransaction transaction(session.Db(), SqliteTransaction::Kind::Write);
        for (const auto& tableDef : ArchiveTables())
            DeleteRows(session.Db(), tableDef.Table, serial);
        transaction.Commit();
        return true;
    } catch (const std::exception& e) {
        ShowArchiveFailure(ui, e, MessageKind::Warning);
        return false;
    }
}
