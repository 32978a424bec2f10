#include "app/ui/help_window.h"

#include "app/workspace.h"
#include "base/edition.h"
#include "base/texts.h"
#include "base/ui_seam.h"
#include "common/files.h"
#include "common/text.h"

#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QVBoxLayout>

#include <algorithm>

TfrmHelp::TfrmHelp(QWidget* parent)
    : QDialog(parent), m_document(new QPdfDocument(this)), m_view(new QPdfView(this)) {
    setObjectName("TfrmHelp");
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    m_view->setObjectName("Pdf1");
    m_view->setPageMode(QPdfView::PageMode::MultiPage);
    m_view->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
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
    if (m_document->load(path) != QPdfDocument::Error::None || m_document->pageCount() <= 0)
        return false;
    m_view->setDocument(m_document);
    m_view->pageNavigator()->jump(std::clamp(page, 0, m_document->pageCount() - 1), {}, 0);
    return true;
}

std::string ManualPath(const Workspace& ws) {
    return JoinNative(ws.Paths.HelpDir, Edition::ManualFile);
}

std::unique_ptr<TfrmHelp> OpenManual(const Workspace& ws, Ui& ui, int page, QWidget* parent) {
    const std::string path = ManualPath(ws);
    if (!FileExists(path))
        return nullptr;
    auto window = std::make_unique<TfrmHelp>(parent);
    if (!window->Open(QString::fromStdString(path), page)) {
        ui.ShowMessageText(ws.Text(Texts::ManualNotShown), MessageKind::Error, ButtonOk);
        return nullptr;
    }
    return window;
}

void ShowManual(const Workspace& ws, Ui& ui, int page, QWidget* parent) {
    try {
        if (auto window = OpenManual(ws, ui, page, parent)) {
            window->setWindowState(Qt::WindowMaximized);
            window->exec();
        }
    } catch (...) {
        ui.ShowMessageText(ws.Text(Texts::ManualNotShown), MessageKind::Error, ButtonOk);
    }
}
