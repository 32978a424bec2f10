/*
 * Decides when a message needs scrolling and builds the dialog that shows such a message. The
 * text's first line becomes a wrapping label beside a warning or information icon. Everything
 * after it goes, trimmed, into a read-only text area. The dialog is then sized from the screen it
 * opens on.
 */
#include "lexmend/ui/message_dialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace {
constexpr int kLinesInABox = 12;
constexpr int kCharactersInABox = 1200;
} // namespace

// Either limit is enough: 12 or more line breaks, or over 1200 characters. For example, eleven
// short lines (ten breaks) need no scrolling, but a single 1500-character line does.
bool NeedsScrolling(const QString& text) {
    return text.count('\n') >= kLinesInABox || text.size() > kCharactersInABox;
}

TfrmMessages::TfrmMessages(const QString& caption, const QString& text, bool warning, QWidget* parent)
    : QDialog(parent) {
    setObjectName("TfrmMessages");
    setWindowTitle(caption);
    const qsizetype end = text.indexOf('\n');
    auto* icon = new QLabel(this);
    const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(
        style()
            ->standardIcon(warning ? QStyle::SP_MessageBoxWarning : QStyle::SP_MessageBoxInformation)
            .pixmap(size, size));
    // With no line break the whole text is the summary and the details area stays empty.
    Summary = new QLabel(end < 0 ? text : text.left(end), this);
    Summary->setWordWrap(true);
    Details = new QPlainTextEdit(end < 0 ? QString() : text.mid(end + 1).trimmed(), this);
    Details->setReadOnly(true);
    Details->setAccessibleName(Summary->text());
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addWidget(Summary, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(Details, 1);
    layout->addWidget(buttons);
    // Never taller or wider than the screen it opens on.
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    // Without a screen an 800 by 600 area is assumed. The starting size is two thirds of the area,
    // capped at 900 by 600. For example, a 1920 by 1080 area gives 900 by 600, and a 1200 by 800
    // area gives 800 by 533.
    const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
    resize(std::min(room.width() * 2 / 3, 900), std::min(room.height() * 2 / 3, 600));
    setMaximumSize(room.size());
}
