/*
 * Reads one customer's master row, note and detail groups into a new Configuration.
 * ReadArchivedConfiguration opens its own session and read transaction around
 * ReadConfigurationRows, which a caller already inside a transaction uses directly. A missing
 * master row gives nullopt; a failing detail group is shown and the others still load.
 */
#include "archive/archived_configuration.h"

#include "archive/archive_errors.h"
#include "archive/archive_session.h"
#include "archive/archive_sql.h"
#include "archive/customer_details.h"
#include "archive/customer_master.h"
#include "base/app_state.h"
#include "common/cp1252.h"
#include "config/date_time.h"
#include "config/image.h"

std::optional<Configuration> ReadConfigurationRows(ArchiveDb& db, Ui& ui, int serial,
                                                   const LanguageTable& language) {
    Configuration configuration;
    CustomerRecord customer;
    if (!ReadMasterRow(db, serial, customer))
        return std::nullopt;
    Statement note = db.Prepare(db.Sql().ReadNote);
    note.BindInt(1, serial);
    if (note.Step())
        configuration.Note = note.Ansi(0);
    // The image is reset before the detail rows go in, so an entry with no row keeps the
    // language's defaults.
    ResetImage(configuration.Image, language, NowDateTime());
    ReadDetailRows(db, ui, serial, configuration.Image);
    configuration.Label = Cp1252ToUtf8(customer.Nome.str());
    configuration.Customer = std::move(customer);
    return configuration;
}

std::optional<Configuration> ReadArchivedConfiguration(const AppState& app, Ui& ui, int serial) {
    try {
        ArchiveSession session(ArchiveLocationOf(app), ArchiveSession::Open::Existing);
        ArchiveTransaction read(session.Db(), ArchiveTransaction::Kind::Read);
        return ReadConfigurationRows(session.Db(), ui, serial, app.Language);
    } catch (const std::exception& e) {
        ShowArchiveFailure(ui, e, MessageKind::Warning);
        return std::nullopt;
    }
}
