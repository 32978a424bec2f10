#pragma once
#include "lexmend/products.h"

#include <QDialog>

#include <optional>
#include <string>

class QListWidget;
class QPushButton;

struct LanguageChoice {
    std::string Language; // the folder's own name
    ProductSelection Products;
};

// The language dialog: the installed products (ticked; only when opening an origin)
// and the language folders, upper-cased and sorted. Created once and reused; its
// caption names the column being opened.
class TfrmSceltaLingua : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSceltaLingua(QWidget* parent = nullptr);

    // Built once, when the editor window starts: every row ticked.
    void SetProducts(const std::vector<ProductRow>& rows);
    void Prepare(bool originMode, const std::vector<std::string>& languages);
    LanguageChoice Choice() const;

    QListWidget* CheckListBox1;
    QListWidget* ListBox1;
    QPushButton* OkButton;

signals:
    void HelpRequested();
};
