#pragma once
#include "sheet/sheet_document.h"

#include <QObject>

#include <functional>
#include <optional>

class QAction;
class QPrinter;
class QString;
class TfrmMain;
class Ui;
struct Workspace;

// File > Print... and Export PDF...: the working configuration's sheet, with only the
// settings that differ from the defaults or all of them (asked each time), on the locale's
// paper, in the chosen language; printed through the print preview, or written as a PDF.
class SheetCommands : public QObject {
    Q_OBJECT
public:
    SheetCommands(TfrmMain& window, Workspace& ws, Ui& ui, QObject* parent);

    // The sheet of the working configuration as it is now.
    SheetDocument WorkingSheet(bool onlyChanged);

    void Print();
    void ExportPdf();

    // What the commands ask, answered by dialogs unless tests answer them: which settings
    // (true: only those that differ from the defaults; nullopt: cancelled), the file to
    // write (empty: cancelled), and the preview that prints (it calls paint to draw).
    std::function<std::optional<bool>()> askScope;
    std::function<QString(const QString& proposed)> askFile;
    std::function<void(QPrinter& printer, const std::function<void(QPrinter*)>& paint)> preview;

    QAction* PrintAction() const { return m_print; }
    QAction* ExportAction() const { return m_export; }

private:
    void ApplyTexts();
    std::optional<bool> AskScope();

    TfrmMain& m_window;
    Workspace& m_ws;
    Ui& m_ui;
    QAction* m_print = nullptr;
    QAction* m_export = nullptr;
};
