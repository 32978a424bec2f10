/*
 * Builds the language dialog, which lists product rows with ticks and language folders, and reads
 * the user's pick back as a LanguageChoice. SetProducts fills the product list. Prepare runs
 * before each showing: it sets the caption, enables or disables the products, and refills the
 * languages. Choice then reads the current language row and the ticked product codes. What each
 * row shows differs from what Choice returns, so the real values are kept in item data under two
 * custom roles.
 */
#include "lexmend/ui/language_dialog.h"

#include "lexmend/ui/ui_texts.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Product rows keep their code here, and language rows keep the folder's own name, because the
// text they show is upper-cased.
constexpr int kCodeRole = Qt::UserRole;
constexpr int kFolderRole = Qt::UserRole + 1;
} // namespace

TfrmSceltaLingua::TfrmSceltaLingua(QWidget* parent) : QDialog(parent) {
    setWindowTitle(Tq(LexTexts::LanguageDialogCaption));
    setObjectName("TfrmSceltaLingua");
    CheckListBox1 = new QListWidget(this);
    CheckListBox1->setObjectName("CheckListBox1");
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName("ListBox1");
    // With sorting on, rows appear in text order whatever order Prepare receives them in.
    ListBox1->setSortingEnabled(true);
    auto* buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    OkButton = buttons->button(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this, &TfrmSceltaLingua::HelpRequested);
    // A double-click accepts only while OK is enabled, which Prepare ties to the list having rows.
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] {
        if (OkButton->isEnabled())
            accept();
    });
    auto* productsLabel = new QLabel(Tq(LexTexts::ProductsLabel), this);
    productsLabel->setBuddy(CheckListBox1);
    auto* languagesLabel = new QLabel(Tq(LexTexts::LanguagesLabel), this);
    languagesLabel->setBuddy(ListBox1);
    // The accessible names drop the '&' mnemonic marker and the colon from the label texts.
    CheckListBox1->setAccessibleName(Tq(LexTexts::ProductsLabel).remove('&').remove(':'));
    ListBox1->setAccessibleName(Tq(LexTexts::LanguagesLabel).remove('&').remove(':'));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(productsLabel);
    layout->addWidget(CheckListBox1);
    layout->addWidget(languagesLabel);
    layout->addWidget(ListBox1, 1);
    layout->addWidget(buttons);
    setSizeGripEnabled(false);
}

void TfrmSceltaLingua::SetProducts(const std::vector<ProductRow>& rows) {
    CheckListBox1->clear();
    for (const auto& row : rows) {
        auto* item = new QListWidgetItem(QString::fromStdString(row.Text), CheckListBox1);
        // Rows are checkable and enabled but not selectable, so only their tick state matters.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
        item->setData(kCodeRole, row.Code);
    }
}

void TfrmSceltaLingua::Prepare(bool originMode, const std::vector<std::string>& languages) {
    // One dialog serves both commands: its caption says which column the choice fills.
    setWindowTitle(Tq(originMode ? LexTexts::OpenOriginCaption : LexTexts::OpenDestinationCaption));
    // Products can be changed only when opening an origin. For a destination the list keeps its
    // last ticks, disabled, and Choice still reads it.
    CheckListBox1->setEnabled(originMode);
    ListBox1->clear();
    for (const auto& language : languages) {
        const QString folder = QString::fromStdString(language);
        // The folder name is shown upper-cased, but the original is kept for Choice. For example,
        // folder "de" shows as "DE" and returns "de".
        auto* item = new QListWidgetItem(folder.toUpper(), ListBox1);
        item->setData(kFolderRole, folder);
    }
    // Row 0 is the first in sorted order. On an empty list there is no current item, OK stays
    // disabled, and Choice would give an empty Language.
    ListBox1->setCurrentRow(0);
    OkButton->setEnabled(ListBox1->count() > 0);
}

LanguageChoice TfrmSceltaLingua::Choice() const {
    LanguageChoice choice;
    if (const auto* item = ListBox1->currentItem())
        choice.Language = item->data(kFolderRole).toString().toStdString();
    // A code is on when the first row carrying it is ticked.
    std::set<int> seen;
    for (int i = 0; i < CheckListBox1->count(); ++i) {
        const auto* item = CheckListBox1->item(i);
        const int code = item->data(kCodeRole).toInt();
        // insert(...).second is true only for the first row carrying a code, so a later
        // duplicate's tick is ignored. For example, rows (5 unticked, 5 ticked) leave code 5 off.
        if (seen.insert(code).second && item->checkState() == Qt::Checked)
            choice.Products.insert(code);
    }
    return choice;
}
