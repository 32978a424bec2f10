/*
 * Answers the editor window's questions with real dialogs and message boxes. Every box shown holds
 * an arrow cursor for as long as it is open. The find and replace dialogs need the column code
 * pages, which SetCodePages supplies after each load; until then both pages are Windows-1252. The
 * language and new-name dialogs are made once and reused, while find, replace and message dialogs
 * are built anew for each call.
 */
#include "lexmend/ui/editor_prompts.h"

#include "lexmend/ui/find_dialog.h"
#include "lexmend/ui/help_viewer.h"
#include "lexmend/ui/message_dialog.h"
#include "lexmend/ui/new_name_dialog.h"
#include "lexmend/ui/replace_dialog.h"
#include "lexmend/ui/ui_texts.h"
#include "vexal/vexal.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {
// The About box gets each text with one more zero after it, as the library expects.
std::string WithExtraZero(const std::string& text) {
    // c_str() of the result ends in two zero bytes: the one appended here and the string's own
    // terminator.
    return text + '\0';
}

// Message boxes show the arrow whatever the window was showing.
class ArrowCursor {
public:
    // Overrides the application's cursor while the object lives and restores it at scope exit, so
    // every return path puts the previous cursor back.
    ArrowCursor() { QApplication::setOverrideCursor(Qt::ArrowCursor); }
    ~ArrowCursor() { QApplication::restoreOverrideCursor(); }
};
} // namespace

DialogPrompts::DialogPrompts(QWidget* owner)
    : m_owner(owner), m_languageDialog(new TfrmSceltaLingua(owner)), m_newNameDialog(new TfrmNewName(owner)) {
    // The language dialog's help request opens an information box through this same object.
    QObject::connect(m_languageDialog, &TfrmSceltaLingua::HelpRequested, m_languageDialog,
                     [this] { ShowMessage(Tq(LexTexts::LanguageDialogHelp), Kind::Information); });
}

DialogPrompts::~DialogPrompts() = default;

void DialogPrompts::SetProducts(const std::vector<ProductRow>& rows) {
    m_languageDialog->SetProducts(rows);
}

// Only the addresses are kept, so both pages must outlive their use by the find and replace
// dialogs.
void DialogPrompts::SetCodePages(const CodePage& origin, const CodePage& destination) {
    m_originPage = &origin;
    m_destinationPage = &destination;
}

void DialogPrompts::ShowMessage(const QString& text, Kind kind) {
    if (text.isEmpty())
        return;
    ArrowCursor arrow;
    // Texts that NeedsScrolling picks go in a scrolling dialog with the same caption; shorter ones
    // go in a standard box.
    if (NeedsScrolling(text)) {
        TfrmMessages box(Tq(kind == Kind::Warning ? LexTexts::WarningCaption : LexTexts::InformationCaption),
                         text, kind == Kind::Warning, m_owner);
        box.exec();
        return;
    }
    if (kind == Kind::Warning)
        QMessageBox::warning(m_owner, Tq(LexTexts::WarningCaption), text);
    else
        QMessageBox::information(m_owner, Tq(LexTexts::InformationCaption), text);
}

bool DialogPrompts::AskYesNo(const QString& text) {
    ArrowCursor arrow;
    return QMessageBox::information(m_owner, Tq(LexTexts::InformationCaption), text,
                                    QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

std::optional<QString> DialogPrompts::AskNewName() {
    return m_newNameDialog->Ask();
}

EditorPrompts::SaveChoice DialogPrompts::AskSaveChanges(const QString& text) {
    ArrowCursor arrow;
    const auto button = QMessageBox::question(m_owner, Tq(LexTexts::UnsavedChangesCaption), text,
                                              QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                                              QMessageBox::Save);
    // Closing the box by any means other than Save or Discard counts as Cancel. Save is the
    // default button.
    return button == QMessageBox::Save      ? SaveChoice::Save
           : button == QMessageBox::Discard ? SaveChoice::Discard
                                            : SaveChoice::Cancel;
}

EditorPrompts::DiskChoice DialogPrompts::AskChangedOnDisk(const QString& text) {
    ArrowCursor arrow;
    QMessageBox box(QMessageBox::Warning, Tq(LexTexts::ChangedOnDiskCaption), text, QMessageBox::NoButton,
                    m_owner);
    QPushButton* reload = box.addButton(Tq(LexTexts::ReloadButton), QMessageBox::AcceptRole);
    QPushButton* overwrite = box.addButton(Tq(LexTexts::OverwriteButton), QMessageBox::DestructiveRole);
    box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(reload);
    box.exec();
    // Any way out other than the two added buttons, closing the box included, is taken as Cancel.
    // Reload is the default.
    return box.clickedButton() == reload      ? DiskChoice::Reload
           : box.clickedButton() == overwrite ? DiskChoice::Overwrite
                                              : DiskChoice::Cancel;
}

EditorPrompts::ReplaceChoice DialogPrompts::AskReplace(SearchOptions& options, QString& replacement) {
    TfrmReplace dialog(options, replacement, *m_originPage, *m_destinationPage, m_owner);
    const ReplaceChoice choice = dialog.Ask();
    // A cancelled dialog leaves the caller's options and replacement as they were.
    if (choice != ReplaceChoice::Cancel) {
        options = dialog.Options();
        replacement = dialog.Replacement();
    }
    return choice;
}

std::optional<LanguageChoice> DialogPrompts::ChooseLanguage(bool originMode,
                                                            const std::vector<std::string>& languages) {
    m_languageDialog->Prepare(originMode, languages);
    if (m_languageDialog->exec() != QDialog::Accepted)
        return std::nullopt;
    return m_languageDialog->Choice();
}

bool DialogPrompts::AskFind(SearchOptions& options) {
    Tfrmfindtext dialog(options, m_owner, *m_originPage, *m_destinationPage);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The options are written back only on acceptance.
    options = dialog.Options();
    return true;
}

void DialogPrompts::ShowManual(const QString& pdfPath) {
    // When the manual window cannot be shown, the path is given in a warning instead.
    if (!ShowManualWindow(pdfPath, m_owner))
        ShowMessage(Tq(LexTexts::ManualCannotBeShown, {pdfPath}), Kind::Warning);
}

void DialogPrompts::ShowAbout(const std::string& title, const std::string& logoPath,
                              const std::string& firm) {
    const std::string t = WithExtraZero(title), l = WithExtraZero(logoPath), f = WithExtraZero(firm);
    DoABout(t.c_str(), l.c_str(), f.c_str());
}
