#include "archive/archive_errors.h"

#include "common/cp1252.h"

void ShowArchiveFailure(Ui& ui, const std::exception& error, MessageKind kind) {
    // SQLite and the file system speak UTF-8; the seam takes the language files' bytes.
    ui.ShowMessageText(Utf8ToCp1252(error.what()), kind, ButtonOk);
}
