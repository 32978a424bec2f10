#pragma once
#include "common/code_page.h"
#include "lexmend/search.h"

#include <QDialog>
#include <QWidget>

class QCheckBox;
class QLineEdit;
class QRadioButton;

// The options the find and replace dialogs share: case, whole words, whole text, regular
// expression and direction (Forward each time a dialog opens).
class SearchOptionsBox : public QWidget {
    Q_OBJECT
public:
    explicit SearchOptionsBox(const SearchOptions& options, QWidget* parent = nullptr);
    // The options other than the text.
    void Fill(SearchOptions& options) const;

    QCheckBox* CaseSensitive;
    QCheckBox* WholeWords;
    QCheckBox* WholeText;
    QCheckBox* RegularExpression;
    QRadioButton* Forward;
    QRadioButton* Backward;
};

// The find dialog, created for each use: it shows the stored options and on OK gives
// them back changed. The text is the origin column's bytes, with the destination's own
// bytes beside it when its code page differs.
class Tfrmfindtext : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmfindtext(const SearchOptions& options, QWidget* parent = nullptr,
                          const CodePage& origin = CodePage::Windows1252(),
                          const CodePage& destination = CodePage::Windows1252());
    SearchOptions Options() const;

    QLineEdit* Edit1;
    SearchOptionsBox* Box;
    QCheckBox* CaseSensitive;
    QCheckBox* WholeWords;
    QCheckBox* WholeText;
    QCheckBox* RegularExpression;
    QRadioButton* Forward;
    QRadioButton* Backward;

private:
    const CodePage& m_origin;
    const CodePage& m_destination;
};

// The search text typed in a dialog as the options' bytes for the two columns.
void SetSearchText(SearchOptions& options, const QString& text, const CodePage& origin,
                   const CodePage& destination);
