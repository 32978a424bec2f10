#pragma once
#include <QDialog>

class QPlainTextEdit;
class QLabel;

// A message too long for a message box (a load that names hundreds of lines): the first
// line stands above the rest, which scrolls, so the OK button is always on the screen.
class TfrmMessages : public QDialog {
    Q_OBJECT
public:
    TfrmMessages(const QString& caption, const QString& text, bool warning, QWidget* parent = nullptr);

    QLabel* Summary;
    QPlainTextEdit* Details;
};

// Whether a text is long enough to need the scrolling dialog.
bool NeedsScrolling(const QString& text);
