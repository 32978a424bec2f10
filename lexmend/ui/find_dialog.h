#pragma once
#include "lexmend/search.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QRadioButton;

// The find dialog, created for each use: it shows the stored options (Forward each
// time) and on OK gives them back changed.
class Tfrmfindtext : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmfindtext(const SearchOptions& options, QWidget* parent = nullptr);
    SearchOptions Options() const;

    QLineEdit* Edit1;
    QCheckBox* CaseSensitive;
    QCheckBox* WholeWord;
    QRadioButton* Forward;
    QRadioButton* Backward;
};
