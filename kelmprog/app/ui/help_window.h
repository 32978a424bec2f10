#pragma once
#include <QDialog>

#include <memory>
#include <string>

class QPdfDocument;
class QPdfView;
class QWidget;
class Ui;
struct Workspace;

// The manual's window: the whole client area is the PDF view.
class TfrmHelp : public QDialog {
    Q_OBJECT
public:
    explicit TfrmHelp(QWidget* parent = nullptr);
    ~TfrmHelp() override;
    // Loads the document and shows the page (0 is the first); false when it cannot be read as a PDF.
    bool Open(const QString& path, int page);

    QPdfView* View() const { return m_view; }
    QPdfDocument* Document() const { return m_document; }

private:
    QPdfDocument* m_document;
    QPdfView* m_view;
};

// The path of the edition's manual.
std::string ManualPath(const Workspace& ws);

// The manual window at the given page (0 is the first), not yet shown. A missing
// manual gives nothing and says nothing; one that cannot be shown says text 1124.
std::unique_ptr<TfrmHelp> OpenManual(const Workspace& ws, Ui& ui, int page, QWidget* parent);

// OpenManual, then the window modally and maximised.
void ShowManual(const Workspace& ws, Ui& ui, int page, QWidget* parent);
