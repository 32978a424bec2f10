#pragma once
#include <QDialog>

#include <memory>
#include <string>

class QLabel;
class QPdfDocument;
class QPdfView;
class QWidget;
class Ui;
struct Workspace;

// The manual's window: the whole client area is the PDF view, below a note when the
// manual is not in the language of the windows.
class TfrmHelp : public QDialog {
    Q_OBJECT
public:
    explicit TfrmHelp(QWidget* parent = nullptr);
    ~TfrmHelp() override;
    // Loads the document and shows the page (0 is the first); false when it cannot be read as a PDF.
    bool Open(const QString& path, int page);

    // A line above the manual; empty hides it.
    void SetNote(const QString& note);
    QString Note() const;

    QPdfView* View() const { return m_view; }
    QPdfDocument* Document() const { return m_document; }

private:
    QLabel* m_note;
    QPdfDocument* m_document;
    QPdfView* m_view;
};

// The path of the edition's manual in the current language (HELP/<language>/), or of
// the English one (HELP/) when the language has none.
std::string ManualPath(const Workspace& ws);

// The manual window at the given page (0 is the first), not yet shown. A missing
// manual gives nothing and says nothing; one that cannot be shown says text 1124. The
// English manual shown for another language says so above it (text 1706).
std::unique_ptr<TfrmHelp> OpenManual(const Workspace& ws, Ui& ui, int page, QWidget* parent);

// OpenManual, then the window modally and maximised.
void ShowManual(const Workspace& ws, Ui& ui, int page, QWidget* parent);
