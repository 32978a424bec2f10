#pragma once
#include "common/branding.h"
#include "lexmend/document.h"
#include "lexmend/language_folders.h"
#include "lexmend/products.h"
#include "lexmend/search.h"
#include "lexmend/settings.h"

#include <QMainWindow>

#include <memory>

class QAction;
class QMenu;
class EditorPrompts;
class DialogPrompts;
class RowTableModel;
class TStringAlignGrid;

// Where the tool finds its files: the folder it starts in holds LANGUAGE, LEXMEND.INI,
// PERSONAL.INI, the maker's programs, the Auto text files and the master report.
struct EditorEnvironment {
    std::string Root = ".";
    std::string ProgramsDir;     // where the programs are when not in Root (an installed copy)
    std::string InstallationIni; // the installation's settings, beside the program
    std::string HelpDir;         // where the manuals are
    std::string ProgramPath;     // the tool's own file, for the About title
};

// The language-file tool's main window: origin and destination texts side by side.
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    // prompts: nullptr for the dialogs; tests give a script.
    explicit TForm1(EditorEnvironment environment, EditorPrompts* prompts = nullptr,
                    QWidget* parent = nullptr);
    ~TForm1() override;

    enum class SaveOutcome { Saved, NotWritten, Cancelled, Failed };

    void OpenOrigin();
    void OpenDestination();
    SaveOutcome Save();
    SaveOutcome SaveAs();
    void Exit();
    void Find();
    bool SearchAgain();
    void CopyExisting();
    void Auto();
    void HelpContents();
    void About();

    bool Modified() const { return m_modified; }
    bool MasterMode() const { return m_masterMode; }
    const std::string& HelpFile() const { return m_helpFile; }
    const std::vector<ProductRow>& Products() const { return m_products; }
    LanguageDocument& Document() { return m_doc; }
    RowTableModel* Model() { return m_model; }
    SearchOptions& Search() { return m_search; }

    TStringAlignGrid* StringGrid1;
    QAction* OpenOrigin1;
    QAction* OpenDestination1;
    QAction* Salva1;
    QAction* SalvaConNome1;
    QAction* Esci1;
    QAction* Find1;
    QAction* SearchAgain1;
    QAction* Copyexistingstrings1;
    QMenu* UnderlineLcdstrings1;
    QAction* Contents1;
    QAction* About1;
    QAction* Auto1;

private:
    void BuildMenus();
    void BuildHighlightMenus();
    void ApplyGridSizes();
    void FitNumberColumn();
    SaveOutcome SaveUnder(bool askName);
    void ShowMessages(const std::vector<std::string>& messages);
    void MoveTo(std::size_t row);
    std::optional<std::size_t> CurrentRow() const;

    EditorEnvironment m_env;
    std::unique_ptr<DialogPrompts> m_ownPrompts;
    EditorPrompts& m_prompts;
    LanguageFolders m_folders;
    LanguageDocument m_doc;
    Branding m_branding;
    LexmendSettings m_settings;
    std::vector<ProductRow> m_products;
    RowTableModel* m_model;
    SearchOptions m_search;
    std::string m_helpFile;
    bool m_masterMode = false;
    bool m_modified = false;
};
