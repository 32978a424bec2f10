#pragma once
#include "common/code_page.h"
#include "lexmend/search.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QRadioButton;

// The find dialog, created for each use: it shows the stored options (Forward each
// time) and on OK gives them back changed. The text is the origin column's bytes,
// with the destination's own bytes beside it when its code page differs.
class Tfrmfindtext : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmfindtext(const SearchOptions& options, QWidget* parent = nullptr,
                          const CodePage& origin = CodePage::Windows1252(),
                          const CodePage& destination = CodePage::Windows1252());
    SearchOptions Options() const;

    QLineEdit* Edit1;
    QCheckBox* CaseSensitive;
    QCheckBox* WholeWord;
    QRadioButton* Forward;
    QRadioButton* Backward;

private:
    const CodePage& m_origin;
    const CodePage& m_destination;
};

// The search text typed in a dialog as the options' bytes for the two columns.
void SetSearchText(SearchOptions& options, const QString& text, const CodePage& origin,
                   const CodePage& destination);
