// Draws the Lexmend window for the documentation: a small language set half translated,
// the filter showing the untranslated rows, and the status bar with its counters.
//
//     QT_QPA_PLATFORM=offscreen build/debug/tools/lexmend-screenshot docs/lexmend-editor.png
#include "common/files.h"
#include "lexmend/ui/editor_prompts.h"
#include "lexmend/ui/editor_window.h"
#include "lexmend/ui/row_table_model.h"
#include "lexmend/ui/string_grid.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPixmap>
#include <QTemporaryDir>

#include <cstdio>

namespace {
// Answers the window's two questions (the languages) and stays silent otherwise.
class FixedPrompts : public EditorPrompts {
public:
    void ShowMessage(const QString&, Kind) override {}
    // Each question other than the language choice gets its refusing answer (no, nothing, cancel
    // or discard), so the window never waits on a real dialog.
    bool AskYesNo(const QString&) override { return false; }
    std::optional<QString> AskNewName() override { return std::nullopt; }
    // Answers English in origin mode and Italiano otherwise, the two languages that WriteSample
    // creates.
    std::optional<LanguageChoice> ChooseLanguage(bool originMode, const std::vector<std::string>&) override {
        return LanguageChoice{originMode ? "English" : "Italiano", {21, 23}};
    }
    bool AskFind(SearchOptions&) override { return false; }
    SaveChoice AskSaveChanges(const QString&) override { return SaveChoice::Discard; }
    DiskChoice AskChangedOnDisk(const QString&) override { return DiskChoice::Cancel; }
    ReplaceChoice AskReplace(SearchOptions&, QString&) override { return ReplaceChoice::Cancel; }
    void ShowManual(const QString&) override {}
    void ShowAbout(const std::string&, const std::string&, const std::string&) override {}
};

// Writes the lines joined with CRLF to root/LANGUAGE/file, creating the language folder first.
void Write(const QString& root, const QString& file, const std::vector<std::string>& lines) {
    const QString path = root + "/LANGUAGE/" + file;
    QDir().mkpath(QFileInfo(path).path());
    WriteFileBytes(path.toStdString(), JoinLinesCrLf(lines));
}

void WriteSample(const QString& root) {
    Write(root, "English/English.ln3",
          {"00001=&File", "00002=&Open customer", "00003=&Save customer", "// messages",
           "00119=Port not available", "00120=The communicator did not answer", "00121=Upload complete",
           "00122=Download complete", "00123=Wrong firmware: %s", "00124=SIM card waits for its PIN",
           "00125=Signal level", "00126=Network operator"});
    // The Italian file leaves out 00120, 00122, 00124 and 00126 and has no comment line, so the
    // untranslated filter has rows to show.
    Write(root, "Italiano/Italiano.ln3",
          {"00001=&File", "00002=&Apri cliente", "00003=Salva cliente", "00119=Porta non disponibile",
           "00121=Trasferimento completato", "00123=Firmware errato: %s", "00125=Livello del segnale"});
    Write(root, "English/English_K8_1.00.lcd1",
          {"L16Alarm", "C16Zone open", "R16Battery low", "L16Tamper", "C16Armed"});
    // Two lines of the Italian LCD file are bare prefixes with no text after them.
    Write(root, "Italiano/Italiano_K8_1.00.lcd1",
          {"L16Allarme", "C16Zona aperta", "R16Batteria", "L16", "C16"});
    WriteFileBytes((root + "/KELMPROG.EXE").toStdString(), "");
    WriteFileBytes((root + "/QYX_UNIT.EXE").toStdString(), "");
}
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: lexmend-screenshot OUTPUT.png\n", stderr);
        return 2;
    }
    // The sample lives in a temporary folder that is removed when main returns, and the window's
    // Root points at it.
    QTemporaryDir dir;
    WriteSample(dir.path());
    EditorEnvironment environment;
    environment.Root = dir.path().toStdString();
    FixedPrompts prompts;
    TForm1 window(environment, &prompts);
    window.resize(1000, 470);
    window.show();
    // Both sides are opened through FixedPrompts' answers before the view is filtered down to
    // untranslated rows.
    window.OpenOrigin();
    window.OpenDestination();
    window.SetFilter(RowFilter::Untranslated);

    // A translator at work: one row done, the next one being typed on an LCD line.
    RowTableModel& model = *window.Model();
    // With the filter on, row 0 is the first untranslated row shown, and it gets a finished
    // translation through setData.
    window.StringGrid1->setCurrentIndex(model.index(0, RowTableModel::DestinationColumn));
    model.setData(model.index(0, RowTableModel::DestinationColumn), "Il comunicatore non ha risposto",
                  Qt::EditRole);
    model.setData(model.IndexOf(15, RowTableModel::DestinationColumn), "Manomissione rilevata", Qt::EditRole);
    const QModelIndex typing = model.IndexOf(16, RowTableModel::DestinationColumn);
    window.StringGrid1->setCurrentIndex(typing);
    window.StringGrid1->edit(typing);
    // When the grid exposes the open editor as the cell's index widget, the text is set and
    // textEdited is emitted by hand, because setText alone does not emit textEdited.
    if (auto* editor = qobject_cast<QLineEdit*>(window.StringGrid1->indexWidget(typing))) {
        editor->setText("Inserito");
        emit editor->textEdited(editor->text());
    }
    // Pending events are handled so that the edits and the layout are painted before grab.
    QApplication::processEvents();
    // A failed save prints the path and returns 1, while a wrong argument count returns 2.
    if (!window.grab().save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
