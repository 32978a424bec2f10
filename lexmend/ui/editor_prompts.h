#pragma once
#include "lexmend/search.h"
#include "lexmend/ui/language_dialog.h"

#include <QString>

#include <memory>
#include <optional>
#include <string>

class TfrmNewName;
class QWidget;

// Every question the editor window asks and every message it shows goes through here:
// the program answers with dialogs, tests with a script.
class EditorPrompts {
public:
    enum class Kind { Information, Warning };
    virtual ~EditorPrompts() = default;

    // An empty text shows nothing.
    virtual void ShowMessage(const QString& text, Kind kind) = 0;
    virtual bool AskYesNo(const QString& text) = 0;
    virtual std::optional<QString> AskNewName() = 0;
    // The language dialog; originMode enables the product list.
    virtual std::optional<LanguageChoice> ChooseLanguage(bool originMode,
                                                         const std::vector<std::string>& languages) = 0;
    // The find dialog over the stored options; false on Cancel.
    virtual bool AskFind(SearchOptions& options) = 0;

    enum class SaveChoice { Save, Discard, Cancel };
    // Unsaved changes are about to be replaced (another language opened, the window closed).
    virtual SaveChoice AskSaveChanges(const QString& text) = 0;

    enum class DiskChoice { Reload, Overwrite, Cancel };
    // Files a save would replace (or the rows come from) were changed by another program.
    virtual DiskChoice AskChangedOnDisk(const QString& text) = 0;

    enum class ReplaceChoice { Cancel, Replace, ReplaceAll };
    // The replace dialog: the stored options and replacement text, changed on Replace
    // (the next row holding the text) and Replace all.
    virtual ReplaceChoice AskReplace(SearchOptions& options, QString& replacement) = 0;
    virtual void ShowManual(const QString& pdfPath) = 0;
    virtual void ShowAbout(const std::string& title, const std::string& logoPath,
                           const std::string& firm) = 0;
};

class DialogPrompts : public EditorPrompts {
public:
    explicit DialogPrompts(QWidget* owner);
    ~DialogPrompts() override;

    void SetProducts(const std::vector<ProductRow>& rows);
    // The columns' code pages, for the texts of the find and replace dialogs.
    void SetCodePages(const CodePage& origin, const CodePage& destination);

    void ShowMessage(const QString& text, Kind kind) override;
    bool AskYesNo(const QString& text) override;
    std::optional<QString> AskNewName() override;
    std::optional<LanguageChoice> ChooseLanguage(bool originMode,
                                                 const std::vector<std::string>& languages) override;
    bool AskFind(SearchOptions& options) override;
    SaveChoice AskSaveChanges(const QString& text) override;
    DiskChoice AskChangedOnDisk(const QString& text) override;
    ReplaceChoice AskReplace(SearchOptions& options, QString& replacement) override;
    void ShowManual(const QString& pdfPath) override;
    void ShowAbout(const std::string& title, const std::string& logoPath, const std::string& firm) override;

private:
    QWidget* m_owner;
    TfrmSceltaLingua* m_languageDialog;
    TfrmNewName* m_newNameDialog;
    const CodePage* m_originPage = &CodePage::Windows1252();
    const CodePage* m_destinationPage = &CodePage::Windows1252();
};
