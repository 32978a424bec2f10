/*
 * Adds Print and Export PDF to the File menu and carries them out. Each command first asks the
 * scope through askScope, then builds the sheet with WorkingSheet. Print passes the sheet to the
 * preview hook; Export asks for a path through askFile and writes a PDF. The three hooks default
 * to dialogs and can be replaced, so a command does nothing when a needed hook is empty.
 */
#include "app/ui/sheet_commands.h"

#include "app/ui/main_window.h"
#include "app/workspace.h"
#include "base/edition.h"
#include "base/texts.h"
#include "base/ui/guarded.h"
#include "base/ui/qt_text.h"
#include "base/ui_seam.h"
#include "common/cp1252.h"
#include "common/version.h"
#include "exchange/configuration_sources.h"
#include "sheet/ui/sheet_paper.h"

#include <QAction>
#include <QDateTime>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLocale>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <mutex>

namespace {

// What is known of the communicator's module: the polling thread's identity texts
// (maker, model, revision, IMEI) once it has read them.
std::vector<std::string> ModuleIdentity(const Workspace& ws) {
    // The polling thread fills Module, so it is read under its mutex.
    const std::lock_guard lock(ws.Polling.DataMutex);
    const ModuleInfo& m = ws.Polling.Module;
    std::vector<std::string> parts;
    // Empty slots are skipped, so the list can hold anywhere from none to four texts, in the slot
    // order 1, 0, 2, 3.
    for (const std::size_t slot : {1u, 0u, 2u, 3u})
        if (!m[slot].empty())
            parts.push_back(Cp1252ToUtf8(m[slot]));
    return parts;
}

} // namespace

SheetCommands::SheetCommands(TfrmMain& window, Workspace& ws, Ui& ui, QObject* parent)
    : QObject(parent), m_window(window), m_ws(ws), m_ui(ui) {
    QMenu* file = window.Menu().mFile1;
    m_print = new QAction(file);
    m_print->setObjectName("mStampa");
    m_export = new QAction(file);
    m_export->setObjectName("mEsportaPdf");
    // Before the separator that sets Exit apart.
    const QList<QAction*> items = file->actions();
    // With actions [Open, Save, separator, Exit], exit is 3 and the two items go before the
    // separator. When Exit is first or not found, they go before Exit itself.
    const qsizetype exit = items.indexOf(window.Menu().mEsci1);
    QAction* before = exit > 0 ? items[exit - 1] : window.Menu().mEsci1;
    file->insertAction(before, m_print);
    file->insertAction(before, m_export);
    ApplyTexts();
    // Texts are set again each time the menu opens, so a language change shows without rebuilding
    // the actions.
    connect(file, &QMenu::aboutToShow, this, &SheetCommands::ApplyTexts);
    connect(m_print, &QAction::triggered, this, [this] { Guarded(m_ui, [this] { Print(); }); });
    connect(m_export, &QAction::triggered, this, [this] { Guarded(m_ui, [this] { ExportPdf(); }); });

    askScope = [this] { return AskScope(); };
    askFile = [this](const QString& proposed) {
        return QFileDialog::getSaveFileName(&m_window, WithoutAccelerators(m_ws.Text(Texts::MenuExportPdf)),
                                            proposed, FromLanguage(m_ws.Text(Texts::PdfFileFilter)));
    };
    preview = [this](QPrinter& printer, const std::function<void(QPrinter*)>& paint) {
        QPrintPreviewDialog dialog(&printer, &m_window);
        // The dialog calls paint for each redraw, on the printer it was built with.
        connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, paint);
        dialog.exec();
    };
}

void SheetCommands::ApplyTexts() {
    m_print->setText(FromLanguage(m_ws.Text(Texts::MenuPrint)));
    m_export->setText(FromLanguage(m_ws.Text(Texts::MenuExportPdf)));
}

std::optional<bool> SheetCommands::AskScope() {
    QDialog dialog(&m_window);
    dialog.setObjectName("TfrmFoglio");
    dialog.setWindowTitle(FromLanguage(m_ws.Text(Texts::SheetOptionsCaption)));
    auto* changed = new QRadioButton(FromLanguage(m_ws.Text(Texts::SheetOnlyChanged)), &dialog);
    changed->setObjectName("rbChanged");
    // Only-changed is the default. Both radios share the dialog as parent, so Qt keeps them
    // mutually exclusive.
    changed->setChecked(true);
    auto* all = new QRadioButton(FromLanguage(m_ws.Text(Texts::SheetAll)), &dialog);
    all->setObjectName("rbAll");
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(FromLanguage(m_ws.Text(Texts::ButtonOk)));
    buttons->button(QDialogButtonBox::Cancel)->setText(FromLanguage(m_ws.Text(Texts::ButtonCancel)));
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(changed);
    layout->addWidget(all);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return changed->isChecked();
}

SheetDocument SheetCommands::WorkingSheet(bool onlyChanged) {
    // The open page writes what was typed into the working image first.
    m_window.SelectRoot();
    const std::optional<Configuration> working = LoadConfiguration(m_ws, m_ui, {});
    SheetOptions options;
    options.OnlyChanged = onlyChanged;
    options.Printed =
        QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat).toStdString();
    options.Program = VersionLine("Kelmprog");
    options.Model = Cp1252ToUtf8(ModelName(m_ws.CurrentCustomer.TipoCentrale));
    options.Module = ModuleIdentity(m_ws);
    // When loading gives nothing, the sheet falls back to the current image and customer as they
    // are.
    Configuration shown = working.value_or(Configuration{m_ws.Image, m_ws.CurrentCustomer, {}, {}});
    // The pages' footer names the customer; a new one has no name yet.
    if (shown.Customer && !shown.Customer->Nome.empty())
        shown.Label = Cp1252ToUtf8(shown.Customer->Nome.str());
    else
        shown.Label.clear();
    return BuildSheet(shown, ModelOf(m_ws.CurrentCustomer), m_ws.Language, options);
}

void SheetCommands::Print() {
    // Without a hook the scope is only-changed. An empty optional means the user cancelled, so
    // nothing is built.
    const auto onlyChanged = askScope ? askScope() : std::optional<bool>(true);
    if (!onlyChanged)
        return;
    const SheetDocument sheet = WorkingSheet(*onlyChanged);
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(PaperOfLocale(QLocale::system()));
    printer.setDocName(QString::fromStdString(sheet.Title + " - " + sheet.Footer));
    // The default preview runs its dialog modally inside this call, while sheet still exists for
    // the paint lambda's reference.
    if (preview)
        preview(printer, [&sheet](QPrinter* device) { PaintSheet(sheet, *device); });
}

void SheetCommands::ExportPdf() {
    const auto onlyChanged = askScope ? askScope() : std::optional<bool>(true);
    if (!onlyChanged)
        return;
    const SheetDocument sheet = WorkingSheet(*onlyChanged);
    // The footer names the customer, so the proposed file is <home>/<customer>.pdf, or
    // <home>/sheet.pdf without a name.
    const QString name =
        sheet.Footer.empty() ? QStringLiteral("sheet") : QString::fromStdString(sheet.Footer);
    // Without an askFile hook the path is empty, which counts as cancelled.
    const QString path = askFile ? askFile(QDir::home().filePath(name + ".pdf")) : QString();
    if (path.isEmpty())
        return;
    const std::string error = WriteSheetPdf(sheet, path.toStdString(), PaperOfLocale(QLocale::system()));
    // The messages are in the language's code page, so the UTF-8 path or error text is converted
    // before joining.
    const CodePage& page = m_ws.Language.Page();
    if (error.empty())
        m_ui.ShowMessageText(m_ws.Text(Texts::SheetWritten) + " " + page.FromUtf8(path.toStdString()),
                             MessageKind::Information, ButtonOk);
    else
        m_ui.ShowMessageText(m_ws.Text(Texts::SheetNotWritten) + " " + page.FromUtf8(error),
                             MessageKind::Warning, ButtonOk);
}
