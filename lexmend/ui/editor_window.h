#pragma once
#include "common/branding.h"
#include "lexmend/document.h"
#include "lexmend/edit_history.h"
#include "lexmend/language_folders.h"
#include "lexmend/memory.h"
#include "lexmend/products.h"
#include "lexmend/row_state.h"
#include "lexmend/search.h"
#include "lexmend/settings.h"

#include <QMainWindow>

#include <memory>

class QAction;
class QFileSystemWatcher;
class QActionGroup;
class QComboBox;
class QLabel;
class QMenu;
class QSettings;
class EditorPrompts;
class DialogPrompts;
class RowTableModel;
class RowPanel;
class TStringAlignGrid;

// Where the tool finds its files: the folder it starts in holds LANGUAGE, LEXMEND.INI,
// PERSONAL.INI, the maker's programs, the Auto text files and the master report.
struct EditorEnvironment {
    std::string Root = ".";          // PERSONAL.INI, BITMAP
    std::string LanguageRoot;        // holds the LANGUAGE worked on, Auto's files, the report; empty: Root
    std::string ShippedLanguageRoot; // an installed LANGUAGE read beneath it; empty: none
    std::string ProgramsDir;         // where the programs are when not in Root (an installed copy)
    std::vector<std::string> InstallationIni; // where the installation's setting may be
    std::string HelpDir;                      // where the manuals are
    std::string ProgramPath;                  // the tool's own file, for the About title
    // The settings; without them LEXMEND.INI in Root is read.
    std::optional<LexmendSettings> Settings;
    QSettings* Store = nullptr; // where the user's choices are kept; nullptr: nowhere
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
    // An installed copy's languages cannot be written: offers the user's own copy.
    void OfferWorkingCopy();
    void Find();
    bool SearchAgain();
    void Replace();
    void CopyExisting();
    void Auto();
    void HelpContents();
    void About();
    void Undo();
    void Redo();
    // Marks the current row reviewed (when translated) and goes to the next row left to
    // translate or review.
    void DoneAndNext();
    // Fills untranslated rows from the memory's exact matches, marked to review.
    void Pretranslate();
    // Puts suggestion n (from 0) of the current row in its destination text.
    void TakeSuggestion(int n);
    const TranslationMemory& Memory() const { return m_memory; }
    bool NextUntranslated();
    bool PreviousUntranslated();
    void SetFilter(RowFilter filter);
    // Reads the languages again, keeping the user's edits over what the files now hold.
    void ReloadKeepingEdits();
    // Looks whether another program changed the files read, and offers to reload.
    void CheckFilesOnDisk();

    // Unsaved work: a click into the destination column (as the tool always counted
    // it) or an edit not yet saved.
    bool Modified() const { return m_modified || m_notesModified || !m_edits.Clean(); }
    bool MasterMode() const { return m_masterMode; }
    const std::string& HelpFile() const { return m_helpFile; }
    const std::vector<ProductRow>& Products() const { return m_products; }
    LanguageDocument& Document() { return m_doc; }
    DocumentEdits& Edits() { return m_edits; }
    RowTableModel* Model() { return m_model; }
    SearchOptions& Search() { return m_search; }
    // The document row of the grid's current cell.
    std::optional<std::size_t> CurrentRow() const;

    TStringAlignGrid* StringGrid1;
    QAction* OpenOrigin1;
    QAction* OpenDestination1;
    QAction* Salva1;
    QAction* SalvaConNome1;
    QAction* Esci1;
    QAction* Undo1;
    QAction* Redo1;
    QAction* Find1;
    QAction* SearchAgain1;
    QAction* Replace1;
    QAction* NextUntranslated1;
    QAction* PreviousUntranslated1;
    QAction* Copyexistingstrings1;
    QMenu* UnderlineLcdstrings1;
    QAction* Contents1;
    QAction* About1;
    QAction* Auto1;
    QAction* DoneAndNext1;
    QAction* Pretranslate1;
    RowPanel* Panel;
    QActionGroup* FilterActions;
    QComboBox* FilterBox;
    QLabel* CountsLabel;
    QLabel* ContextLabel;
    QLabel* WidthLabel;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenus();
    void BuildFilterMenu(QMenu* view);
    void BuildStatusBar();
    void BuildHighlightMenus();
    void ApplyGridSizes();
    void FitNumberColumn();
    SaveOutcome SaveUnder(bool askName);
    SaveOutcome WriteLanguage(const std::string& language);
    // Asks what to do with unsaved changes; true when the caller may go on.
    bool ConfirmDiscard();
    void ShowMessages(const std::vector<std::string>& messages);
    void ShowNotices(const std::vector<std::string>& notices);
    void MoveTo(std::size_t row);
    void AfterLoad();
    // Shows changed rows and the counts; moves to the first changed row when asked.
    void AfterEdit(const std::vector<std::size_t>& rows, bool move);
    void ApplyStep(const std::string& label, std::vector<RowChange> changes);
    void UpdateStatus();
    void UpdateUndoActions();
    void ShowWidth(std::optional<std::size_t> row, const QString& text);
    void Tell(const QString& text);
    void ShowRowPanel();
    void WatchFiles();
    // The files another program changed, one per line.
    QString ChangedFilesText(const std::vector<std::string>& files) const;

    EditorEnvironment m_env;
    std::unique_ptr<DialogPrompts> m_ownPrompts;
    EditorPrompts& m_prompts;
    LanguageFolders m_folders;
    LanguageDocument m_doc;
    DocumentEdits m_edits;
    Branding m_branding;
    LexmendSettings m_settings;
    std::vector<ProductRow> m_products;
    RowTableModel* m_model;
    SearchOptions m_search;
    SearchOptions m_replaceOptions;
    QString m_replacement;
    std::string m_helpFile;
    bool m_masterMode = false;
    bool m_modified = false;
    bool m_closingAfterExit = false;
    ProductSelection m_lastProducts;
    TranslationMemory m_memory;
    bool m_notesModified = false;
    QFileSystemWatcher* m_watcher = nullptr;
    std::vector<std::string> m_diskAsked; // the changes already asked about
};
