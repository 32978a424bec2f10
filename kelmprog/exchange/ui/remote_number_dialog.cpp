/*
 * Asks for the remote unit's phone number in a small modal dialog. The field proposes the current
 * customer's TelCentrale number with unusable characters dropped. It accepts only digits, +, * and
 * #, up to 35 characters, and keeps Send disabled while empty. Ask runs the dialog and returns the
 * typed number only when Send was pressed.
 */
#include "exchange/ui/remote_number_dialog.h"

#include "base/app_state.h"
#include "base/texts.h"
#include "base/ui/qt_text.h"
#include "exchange/remote_programming.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Must agree with the validator's {0,35} bound, since both limit the same field.
constexpr int kMaxNumberLength = 35;
} // namespace

// Keeps, in order, each character that ValidRemoteNumber accepts on its own, then cuts to
// kMaxNumberLength so the proposal fits the field.
std::string ProposedRemoteNumber(const std::string& customerNumber) {
    std::string number;
    std::copy_if(customerNumber.begin(), customerNumber.end(), std::back_inserter(number),
                 [](char c) { return ValidRemoteNumber(std::string(1, c)); });
    return number.substr(0, kMaxNumberLength);
}

TfrmChiamataRemota::TfrmChiamataRemota(const AppState& ws, QWidget* parent) : QDialog(parent) {
    setObjectName("TfrmChiamataRemota");
    setWindowTitle(FromLanguage(ws.Text(Texts::RemoteCaption)));
    Label1 = new QLabel(FromLanguage(ws.Text(Texts::CustomerPhone)), this);
    MaskEdit1 = new QLineEdit(this);
    MaskEdit1->setObjectName("MaskEdit1");
    MaskEdit1->setMaxLength(kMaxNumberLength);
    MaskEdit1->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9+*#]{0,35}"), MaskEdit1));
    MaskEdit1->setText(FromCp1252(ProposedRemoteNumber(ws.CurrentCustomer.TelCentrale.str())));
    Label1->setBuddy(MaskEdit1);
    BitBtn1 = new QPushButton(FromLanguage(ws.Text(Texts::RemoteStartSending)), this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn1->setDefault(true);
    BitBtn3 = new QPushButton(FromLanguage(ws.Text(Texts::ButtonClose)), this);
    BitBtn3->setObjectName("BitBtn3");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn3);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(MaskEdit1);
    layout->addLayout(buttons);
    connect(MaskEdit1, &QLineEdit::textChanged, this, [this] { UpdateButton(); });
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
    // Called once here so Send starts disabled when nothing was proposed.
    UpdateButton();
    adjustSize();
    setMinimumWidth(320);
    // Centres on the primary screen's free area; with no primary screen, the dialog stays where Qt
    // put it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TfrmChiamataRemota::UpdateButton() {
    BitBtn1->setEnabled(!MaskEdit1->text().isEmpty());
}

// Converted back to Windows-1252 for the module command.
std::string TfrmChiamataRemota::Number() const {
    return ToCp1252(MaskEdit1->text());
}

std::optional<std::string> TfrmChiamataRemota::Ask(const AppState& ws, QWidget* parent) {
    TfrmChiamataRemota dialog(ws, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Number();
}
