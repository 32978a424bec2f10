/*
 * Builds the find dialog and turns what it shows back into SearchOptions. Tfrmfindtext shows the
 * stored text in a line edit, converted to UTF-8 with the origin code page, and passes the flags
 * to a SearchOptionsBox, which ticks its boxes from them. The dialog also keeps copies of the
 * box's widget pointers under its own names. Options() builds a fresh SearchOptions: SetSearchText
 * turns the typed text back into bytes, and Fill copies the ticks and the direction. The dialog
 * holds references to both code pages, so they must outlive it.
 */
#include "lexmend/ui/find_dialog.h"

#include "lexmend/ui/ui_texts.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

// Text gets the origin page's bytes and Pattern keeps the UTF-8 as typed. DestinationText is
// cleared first and set again only when the two pages are different objects. The test compares
// addresses, so two separate objects holding the same page still get a destination copy.
void SetSearchText(SearchOptions& options, const QString& text, const CodePage& origin,
                   const CodePage& destination) {
    options.Text = origin.FromUtf8(text.toStdString());
    options.Pattern = text.toStdString();
    options.DestinationText.reset();
    if (&destination != &origin)
        options.DestinationText = destination.FromUtf8(text.toStdString());
}

// The case box shows the inverse of IgnoreCase, and WholeText mirrors WholeCell. The stored
// Forward flag is not read, so the direction always starts at Forward.
SearchOptionsBox::SearchOptionsBox(const SearchOptions& options, QWidget* parent) : QWidget(parent) {
    CaseSensitive = new QCheckBox(Tq(LexTexts::FindCaseSensitive), this);
    CaseSensitive->setChecked(!options.IgnoreCase);
    WholeWords = new QCheckBox(Tq(LexTexts::FindWholeWords), this);
    WholeWords->setChecked(options.WholeWords);
    WholeText = new QCheckBox(Tq(LexTexts::FindWholeText), this);
    WholeText->setChecked(options.WholeCell);
    RegularExpression = new QCheckBox(Tq(LexTexts::FindRegularExpression), this);
    RegularExpression->setChecked(options.Regex);
    auto* direction = new QGroupBox(Tq(LexTexts::FindDirection), this);
    Forward = new QRadioButton(Tq(LexTexts::FindForward), direction);
    Backward = new QRadioButton(Tq(LexTexts::FindBackward), direction);
    Forward->setChecked(true);
    auto* directionLayout = new QHBoxLayout(direction);
    directionLayout->addWidget(Forward);
    directionLayout->addWidget(Backward);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget* w :
         std::initializer_list<QWidget*>{CaseSensitive, WholeWords, WholeText, RegularExpression, direction})
        layout->addWidget(w);
}

// Only the flags and the direction are written; the text fields are left to SetSearchText.
// Backward needs no read, since the two radio buttons in one group box are exclusive: Forward
// unchecked means backward.
void SearchOptionsBox::Fill(SearchOptions& options) const {
    options.IgnoreCase = !CaseSensitive->isChecked();
    options.WholeWords = WholeWords->isChecked();
    options.WholeCell = WholeText->isChecked();
    options.Regex = RegularExpression->isChecked();
    options.Forward = Forward->isChecked();
}

Tfrmfindtext::Tfrmfindtext(const SearchOptions& options, QWidget* parent, const CodePage& origin,
                           const CodePage& destination)
    : QDialog(parent), m_origin(origin), m_destination(destination) {
    setWindowTitle(Tq(LexTexts::FindCaption));
    setObjectName("Tfrmfindtext");
    // The stored Text is decoded with the origin page, the reverse of the conversion that
    // Options() applies.
    Edit1 = new QLineEdit(QString::fromStdString(origin.ToUtf8(options.Text)), this);
    Box = new SearchOptionsBox(options, this);
    // These are aliases to widgets owned by the box, so callers can reach the controls through the
    // dialog itself.
    CaseSensitive = Box->CaseSensitive;
    WholeWords = Box->WholeWords;
    WholeText = Box->WholeText;
    RegularExpression = Box->RegularExpression;
    Forward = Box->Forward;
    Backward = Box->Backward;
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* form = new QFormLayout;
    form->addRow(Tq(LexTexts::FindTextLabel), Edit1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(Box);
    layout->addWidget(buttons);
}

// The options start from their defaults, so any field that neither SetSearchText nor Fill writes
// loses the value the dialog was opened with.
SearchOptions Tfrmfindtext::Options() const {
    SearchOptions options;
    SetSearchText(options, Edit1->text(), m_origin, m_destination);
    Box->Fill(options);
    return options;
}
