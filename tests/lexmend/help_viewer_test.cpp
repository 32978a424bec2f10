#include "lexmend/ui/help_viewer.h"
#include "tests/support/temp_dir.h"

#include <QApplication>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfView>
#include <QPdfWriter>
#include <QTimer>

#include <gtest/gtest.h>

namespace {
QString WritePdf(const TempDir& dir, int pages) {
    const QString path = QString::fromStdString(dir / "manual.pdf");
    QPdfWriter writer(path);
    QPainter painter(&writer);
    for (int i = 0; i < pages; ++i) {
        if (i > 0)
            writer.newPage();
        painter.drawText(100, 100, QString("Page %1").arg(i + 1));
    }
    return path;
}
} // namespace

// The view draws pages on a thread of its own from the document, so closing the window
// while a page is being drawn must not free the document under it: the view (and its
// thread) has to go first. Checked by the order of the two, which does not depend on
// how far the drawing got.
TEST(ManualWindow, TheDocumentOutlivesTheViewThatDrawsIt) {
    TempDir dir;
    const QString path = WritePdf(dir, 3);
    bool found = false, viewGone = false, documentGone = false, viewGoneFirst = false;
    QTimer::singleShot(0, [&] {
        QWidget* window = QApplication::activeModalWidget();
        if (!window)
            return;
        if (auto* view = window->findChild<QPdfView*>(); view && view->document()) {
            found = true;
            QObject::connect(view, &QObject::destroyed, [&] { viewGone = true; });
            QObject::connect(view->document(), &QObject::destroyed, [&] {
                documentGone = true;
                viewGoneFirst = viewGone;
            });
        }
        window->close();
    });
    EXPECT_TRUE(ShowManualWindow(path, nullptr));
    ASSERT_TRUE(found);
    EXPECT_TRUE(documentGone);
    EXPECT_TRUE(viewGoneFirst);
}
