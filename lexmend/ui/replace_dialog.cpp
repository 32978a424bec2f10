/*
 * Builds the replace dialog from the last search options and replacement, and reports which button
 * closed it. Ask runs the dialog modally. Afterwards, Options turns the edited find text back into
 * search text through both code pages, and Replacement gives the replacement as typed. The code
 * pages are held by reference, so they must outlive the dialog.
 */
#include "lexmend/ui/replace_dialog.h"

#include "lexmend/ui/find_dialog.h"
#include "lexmend/ui/ui_texts.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmReplace::TfrmReplace(const SearchOptions& options, const QString& replacement, const CodePage& origin,
                         const CodePage& destination, QWidget* parent)
    : QDialog(parent), m_origin(origin), m_destination(destination) {
    setWindowTitle(Tq(LexTexts::ReplaceCaption));
    setObjectName("TfrmReplace");
    // When the options hold a destination text, that text is shown, decoded with the destination
    // page. Otherwise the origin text is shown, decoded with the origin page.
    const std::string& shown = options.DestinationText ? *options.DestinationText : options.Text;
    FindEdit = new QLineEdit(
        QString::fromStdString((options.DestinationText ? destination : origin).ToUtf8(shown)), this);
    ReplaceEdit = new QLineEdit(replacement, this);
    Box = new SearchOptionsBox(options, this);

    auto* buttons = new QDialogButtonBox(this);
    ReplaceButton = buttons->addButton(Tq(LexTexts::ReplaceButton), QDialogButtonBox::ActionRole);
    ReplaceAllButton = buttons->addButton(Tq(LexTexts::ReplaceAllButton), QDialogButtonBox::ActionRole);
    buttons->addButton(QDialogButtonBox::Cancel);
    ReplaceButton->setDefault(true);
    // Both action buttons set m_choice before accept(), so Ask can tell them apart. Cancel goes
    // through rejected and leaves m_choice as Cancel.
    connect(ReplaceButton, &QPushButton::clicked, this, [this] {
        m_choice = EditorPrompts::ReplaceChoice::Replace;
        accept();
    });
    connect(ReplaceAllButton, &QPushButton::clicked, this, [this] {
        m_choice = EditorPrompts::ReplaceChoice::ReplaceAll;
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The two replace buttons are enabled only while the find text is non-empty. Calling enable
    // once below sets the state before any typing.
    const auto enable = [this] {
        const bool any = !FindEdit->text().isEmpty();
        ReplaceButton->setEnabled(any);
        ReplaceAllButton->setEnabled(any);
    };
    connect(FindEdit, &QLineEdit::textChanged, this, enable);
    enable();

    auto* form = new QFormLayout;
    form->addRow(Tq(LexTexts::ReplaceFindLabel), FindEdit);
    form->addRow(Tq(LexTexts::ReplaceWithLabel), ReplaceEdit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(Box);
    layout->addWidget(buttons);
}

EditorPrompts::ReplaceChoice TfrmReplace::Ask() {
    // Reset before exec so a choice from an earlier run of the same dialog cannot leak into this
    // one.
    m_choice = EditorPrompts::ReplaceChoice::Cancel;
    return exec() == QDialog::Accepted ? m_choice : EditorPrompts::ReplaceChoice::Cancel;
}

SearchOptions TfrmReplace::Options() const {
    SearchOptions options;
    SetSearchText(options, FindEdit->text(), m_origin, m_destination);
    Box->Fill(options);
    return options;
}

QString TfrmReplace::Replacement() const {
    return ReplaceEdit->text();
}
