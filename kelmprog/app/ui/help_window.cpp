/*
 * Shows the PDF manual in a dialog: ManualPath picks the language's own copy or the English one,
 * OpenManual loads it at a page and adds a note when English stands in for another language, and
 * ShowManual runs it maximized and modal. A manual that fails to load, or any exception while it
 * is shown, is reported through Ui.
 */
#include "app/ui/help_window.h"

#include "app/workspace.h"
#include "base/edition.h"
#include "base/texts.h"
#include "base/ui/qt_text.h"
#include "base/ui_seam.h"
#include "common/files.h"
#include "common/text.h"

#include <QLabel>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QVBoxLayout>

#include <algorithm>

TfrmHelp::TfrmHelp(QWidget* parent)
    : QDialog(parent), m_note(new QLabel(this)), m_document(new QPdfDocument(this)), m_view(new QPdfView(this)) {
    setObjectName("TfrmHelp");
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    m_view->setObjectName("Pdf1");
    m_view->setPageMode(QPdfView::PageMode::MultiPage);
    m_view->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    m_note->setObjectName("lblNote");
    m_note->setWordWrap(true);
    m_note->setContentsMargins(8, 6, 8, 6);
    m_note->hide();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_note);
    layout->addWidget(m_view);
    resize(900, 700);
}

// The view draws pages on a thread of its own straight from the document until the view
// is gone; children go in the order they were made, which would free the document first.
TfrmHelp::~TfrmHelp() {
    delete m_view;
}

bool TfrmHelp::Open(const QString& path, int page) {
    setWindowTitle(path);
    // A file that loads but has no pages is refused as well, so the jump below always has a page.
    if (m_document->load(path) != QPdfDocument::Error::None || m_document->pageCount() <= 0)
        return false;
    m_view->setDocument(m_document);
    // The page is clamped into range: with 10 pages, 25 opens page 9 and -3 opens page 0.
    m_view->pageNavigator()->jump(std::clamp(page, 0, m_document->pageCount() - 1), {}, 0);
    return true;
}

void TfrmHelp::SetNote(const QString& note) {
    m_note->setText(note);
    // An empty note hides the label, so no blank strip is left above the view.
    m_note->setVisible(!note.isEmpty());
}

QString TfrmHelp::Note() const {
    return m_note->text();
}

namespace {
std::string EnglishManualPath(const Workspace& ws) {
    return JoinNative(ws.Paths.HelpDir, Edition::ManualFile);
}
} // namespace

std::string ManualPath(const Workspace& ws) {
    // The own copy is at HelpDir/<LanguageName>/<manual file>.
    const std::string own =
        JoinNative(JoinNative(ws.Paths.HelpDir, ws.Settings.LanguageName), Edition::ManualFile);
    // An empty language name or a missing own copy falls back to HelpDir/<manual file>.
    return !ws.Settings.LanguageName.empty() && FileExists(own) ? own : EnglishManualPath(ws);
}

std::unique_ptr<TfrmHelp> OpenManual(const Workspace& ws, Ui& ui, int page, QWidget* parent) {
    const std::string path = ManualPath(ws);
    // A missing manual gives null without a message; only a file that fails to open is reported.
    if (!FileExists(path))
        return nullptr;
    auto window = std::make_unique<TfrmHelp>(parent);
    if (!window->Open(QString::fromStdString(path), page)) {
        ui.ShowMessageText(ws.Text(Texts::ManualNotShown), MessageKind::Error, ButtonOk);
        return nullptr;
    }
    // The note appears only when the English copy serves a language whose name is not English,
    // compared without case.
    if (path == EnglishManualPath(ws) && !EqualsNoCase(ws.Settings.LanguageName, "English"))
        window->SetNote(FromLanguage(ws.Text(Texts::ManualInEnglish)));
    return window;
}

void ShowManual(const Workspace& ws, Ui& ui, int page, QWidget* parent) {
    try {
        // exec blocks until the window closes; the unique_ptr then deletes it.
        if (auto window = OpenManual(ws, ui, page, parent)) {
            window->setWindowState(Qt::WindowMaximized);
            window->exec();
        }
    } catch (...) {
        ui.ShowMessageText(ws.Text(Texts::ManualNotShown), MessageKind::Error, ButtonOk);
    }
}
