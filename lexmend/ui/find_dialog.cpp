#include "lexmend/ui/find_dialog.h"

#include "common/cp1252.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

Tfrmfindtext::Tfrmfindtext(const SearchOptions& options, QWidget* parent) : QDialog(parent) {
    setWindowTitle("Find Text");
    setObjectName("Tfrmfindtext");
    Edit1 = new QLineEdit(QString::fromStdString(Cp1252ToUtf8(options.Text)), this);
    CaseSensitive = new QCheckBox("Case sensitive", this);
    CaseSensitive->setChecked(!options.IgnoreCase);
    WholeWord = new QCheckBox("Whole word only", this);
    WholeWord->setChecked(options.WholeCell);
    auto* direction = new QGroupBox("Direction", this);
    Forward = new QRadioButton("Forward", direction);
    Backward = new QRadioButton("Backward", direction);
    Forward->setChecked(true);
    auto* directionLayout = new QHBoxLayout(direction);
    directionLayout->addWidget(Forward);
    directionLayout->addWidget(Backward);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* form = new QFormLayout;
    form->addRow("Text to find:", Edit1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(CaseSensitive);
    layout->addWidget(WholeWord);
    layout->addWidget(direction);
    layout->addWidget(buttons);
}

SearchOptions Tfrmfindtext::Options() const {
    SearchOptions options;
    options.Text = Utf8ToCp1252(Edit1->text().toStdString());
    options.IgnoreCase = !CaseSensitive->isChecked();
    options.WholeCell = WholeWord->isChecked();
    options.Forward = Forward->isChecked();
    return options;
}
