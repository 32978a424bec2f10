#include "lexmend/ui/find_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

void SetSearchText(SearchOptions& options, const QString& text, const CodePage& origin,
                   const CodePage& destination) {
    options.Text = origin.FromUtf8(text.toStdString());
    options.DestinationText.reset();
    if (&destination != &origin)
        options.DestinationText = destination.FromUtf8(text.toStdString());
}

Tfrmfindtext::Tfrmfindtext(const SearchOptions& options, QWidget* parent, const CodePage& origin,
                           const CodePage& destination)
    : QDialog(parent), m_origin(origin), m_destination(destination) {
    setWindowTitle("Find Text");
    setObjectName("Tfrmfindtext");
    Edit1 = new QLineEdit(QString::fromStdString(origin.ToUtf8(options.Text)), this);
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
    SetSearchText(options, Edit1->text(), m_origin, m_destination);
    options.IgnoreCase = !CaseSensitive->isChecked();
    options.WholeCell = WholeWord->isChecked();
    options.Forward = Forward->isChecked();
    return options;
}
