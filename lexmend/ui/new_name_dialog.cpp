/*
 * Asks for a new name in a dialog that stays open until the name passes IsSafeLanguageName or the
 * user cancels. Ask focuses the field, runs the dialog modally, and returns the trimmed name that
 * accept stored, or nothing on cancel.
 */
#include "lexmend/ui/new_name_dialog.h"

#include "lexmend/safe_name.h"
#include "lexmend/ui/ui_texts.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

TfrmNewName::TfrmNewName(QWidget* parent) : QDialog(parent) {
    setWindowTitle(Tq(LexTexts::NewNameCaption));
    setObjectName("TfrmNewName");
    auto* label = new QLabel(Tq(LexTexts::NewNameLabel), this);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    // At most eight characters can be typed, and the limit counts the untrimmed text, so spaces
    // use it up too.
    Edit1->setMaxLength(8);
    label->setBuddy(Edit1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    // OK goes to this class's accept override rather than QDialog's, so an invalid name never
    // closes the dialog.
    connect(buttons, &QDialogButtonBox::accepted, this, &TfrmNewName::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(Edit1);
    layout->addWidget(buttons);
    // accept calls ShowInvalid on a rejected name; by default it opens an information box titled
    // like the dialog.
    ShowInvalid = [this](const QString& text) { QMessageBox::information(this, windowTitle(), text); };
}

// Surrounding spaces are removed before the check, so " ab " is judged and returned as "ab".
std::optional<QString> TfrmNewName::AcceptableName(const QString& text) {
    const QString trimmed = text.trimmed();
    if (!IsSafeLanguageName(trimmed.toStdString()))
        return std::nullopt;
    return trimmed;
}

void TfrmNewName::accept() {
    const auto name = AcceptableName(Edit1->text());
    if (!name) {
        ShowInvalid(Tq(LexTexts::InvalidName));
        return;
    }
    m_name = *name;
    QDialog::accept();
}

// m_name is returned only when accept stored it and closed the dialog; a cancelled or closed
// dialog gives nullopt.
std::optional<QString> TfrmNewName::Ask() {
    Edit1->setFocus();
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return m_name;
}
