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
    QDialog window(owner);
    window.setWindowTitle(pdfPath);
    auto* document = new QPdfDocument(&window);
    if (document->load(pdfPath) != QPdfDocument::Error::None)
        return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(pdfPath).absoluteFilePath()));
    auto* view = new QPdfView(&window);
    view->setDocument(document);
    view->setPageMode(QPdfView::PageMode::MultiPage);
    view->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    window.setWindowState(Qt::WindowMaximized);
    window.exec();
    return true;
}
