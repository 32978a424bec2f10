#pragma once
#include "common/code_page.h"
#include "lexmend/search.h"
#include "lexmend/ui/editor_prompts.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class SearchOptionsBox;
class QPushButton;
class QRadioButton;

// Find and replace in the destination texts: Replace changes the next row that holds
// the text (in the chosen direction), Replace all every row. Created for each use.
class TfrmReplace : public QDialog {
    Q_OBJECT
public:
    TfrmReplace(const SearchOptions& options, const QString& replacement, const CodePage& origin,
                const CodePage& destination, QWidget* parent = nullptr);

    EditorPrompts::ReplaceChoice Ask();
    SearchOptions Options() const;
    QString Replacement() const;

    QLineEdit* FindEdit;
    QLineEdit* ReplaceEdit;
    SearchOptionsBox* Box;
    QPushButton* ReplaceButton;
    QPushButton* ReplaceAllButton;

private:
    const CodePage& m_origin;
    const CodePage& m_destination;
    EditorPrompts::ReplaceChoice m_choice = EditorPrompts::ReplaceChoice::Cancel;
};
