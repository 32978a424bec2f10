#include "lexmend/ui/help_viewer.h"

#include <QDesktopServices>
#include <QDialog>
#include <QFileInfo>
#include <QPdfDocument>
#include <QPdfView>
#include <QUrl>
#include <QVBoxLayout>

bool ShowManualWindow(const QString& pdfPath, QWidget* owner) {
    if (!QFileInfo::exists(pdfPath))
        return false;
    // The view renders pages on a thread of its own, straight from the document, until
    // the view is gone; a document freed first (as the window's first child would be)
    // can be read by a page still being drawn. So the document is made before the
    // window and outlives it.
    QPdfDocument document;
    if (document.load(pdfPath) != QPdfDocument::Error::None)
        return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(pdfPath).absoluteFilePath()));
    QDialog window(owner);
    window.setWindowTitle(pdfPath);
    auto* view = new QPdfView(&window);
    view->setDocument(&document);
    view->setPageMode(QPdfView::PageMode::MultiPage);
    view->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    window.setWindowState(Qt::WindowMaximized);
    window.exec();
    return true;
}
