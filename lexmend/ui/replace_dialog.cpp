#include "lexmend/ui/replace_dialog.h"

#include "lexmend/ui/find_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TfrmReplace::TfrmReplace(const SearchOptions& options, const QString& replacement, const CodePage& origin,
                         const CodePage& destination, QWidget* parent)
    : QDialog(parent), m_origin(origin), m_destination(destination) {
    setWindowTitle("Replace Text");
    setObjectName("TfrmReplace");
    const std::string& shown = options.DestinationText ? *options.DestinationText : options.Text;
    FindEdit = new QLineEdit(
        QString::fromStdString((options.DestinationText ? destination : origin).ToUtf8(shown)), this);
    ReplaceEdit = new QLineEdit(replacement, this);
    CaseSensitive = new QCheckBox("&Case sensitive", this);
    CaseSensitive->setChecked(!options.IgnoreCase);
    WholeWord = new QCheckBox("&Whole text only", this);
    WholeWord->setChecked(options.WholeCell);
    auto* direction = new QGroupBox("Direction", this);
    Forward = new QRadioButton("&Forward", direction);
    Backward = new QRadioButton("&Backward", direction);
    Forward->setChecked(true);
    auto* directionLayout = new QHBoxLayout(direction);
    directionLayout->addWidget(Forward);
    directionLayout->addWidget(Backward);

    auto* buttons = new QDialogButtonBox(this);
    ReplaceButton = buttons->addButton("&Replace", QDialogButtonBox::ActionRole);
    ReplaceAllButton = buttons->addButton("Replace &All", QDialogButtonBox::ActionRole);
    buttons->addButton(QDialogButtonBox::Cancel);
    ReplaceButton->setDefault(true);
    connect(ReplaceButton, &QPushButton::clicked, this, [this] {
        m_choice = EditorPrompts::ReplaceChoice::Replace;
        accept();
    });
    connect(ReplaceAllButton, &QPushButton::clicked, this, [this] {
        m_choice = EditorPrompts::ReplaceChoice::ReplaceAll;
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    const auto enable = [this] {
        const bool any = !FindEdit->text().isEmpty();
        ReplaceButton->setEnabled(any);
        ReplaceAllButton->setEnabled(any);
    };
    connect(FindEdit, &QLineEdit::textChanged, this, enable);
    enable();

    auto* form = new QFormLayout;
    form->addRow("Text to &find:", FindEdit);
    form->addRow("Replace &with:", ReplaceEdit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(CaseSensitive);
    layout->addWidget(WholeWord);
    layout->addWidget(direction);
    layout->addWidget(buttons);
}

EditorPrompts::ReplaceChoice TfrmReplace::Ask() {
    m_choice = EditorPrompts::ReplaceChoice::Cancel;
    return exec() == QDialog::Accepted ? m_choice : EditorPrompts::ReplaceChoice::Cancel;
}

SearchOptions TfrmReplace::Options() const {
    SearchOptions options;
    SetSearchText(options, FindEdit->text(), m_origin, m_destination);
    options.IgnoreCase = !CaseSensitive->isChecked();
    options.WholeCell = WholeWord->isChecked();
    options.Forward = Forward->isChecked();
    return options;
}

QString TfrmReplace::Replacement() const {
    return ReplaceEdit->text();
}
