/*
 * A Qt dialog that asks the installer for the SIM's PIN. The constructor builds four widgets: the
 * refusal and attempts text, the prompt, a password field that takes digits only, and the default
 * unlock button. Ask runs the dialog modally and hands back Pin only when it was accepted.
 */
#include "link/ui/sim_pin_dialog.h"

#include "base/ui/qt_text.h"

#include "base/app_state.h"
#include "base/texts.h"
#include "common/cp1252.h"
#include "link/sim_pin.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QVBoxLayout>

namespace {
constexpr int kMaxPinLength = 6;
constexpr int kMinPinLength = 4;

} // namespace

TfrmSbloccaPin::TfrmSbloccaPin(const AppState& ws, QWidget* parent, const PinQuestion& question)
    : QDialog(parent) {
    setWindowTitle(FromLanguage(ws.Text(Texts::PinDialogCaption)));
    lblAttempts = new QLabel(FromLanguage(PinQuestionText(ws, question)), this);
    lblAttempts->setObjectName("lblAttempts");
    lblAttempts->setWordWrap(true);
    // The label is hidden when PinQuestionText is empty, for example on a first question that was
    // not refused and has attempts -1.
    lblAttempts->setVisible(!lblAttempts->text().isEmpty());
    Label1 = new QLabel(FromLanguage(ws.Text(Texts::PinPrompt)), this);
    MaskEdit1 = new QLineEdit(this);
    MaskEdit1->setMaxLength(kMaxPinLength);
    MaskEdit1->setEchoMode(QLineEdit::Password);
    // The validator lets through zero to six digits, so partial input is allowed while typing. The
    // four-digit minimum is enforced only by UpdateButton.
    MaskEdit1->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,6}"), MaskEdit1));
    BitBtn1 = new QPushButton(FromLanguage(ws.Text(Texts::PinUnlockButton)), this);
    BitBtn1->setDefault(true);
    Label1->setBuddy(MaskEdit1);
    MaskEdit1->setAccessibleName(Label1->text());
    MaskEdit1->setAccessibleDescription(lblAttempts->text());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblAttempts);
    layout->addWidget(Label1);
    layout->addWidget(MaskEdit1);
    layout->addWidget(BitBtn1);
    connect(MaskEdit1, &QLineEdit::textChanged, this, [this] { UpdateButton(); });
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    // UpdateButton is called once here, so the button starts disabled for the empty field.
    UpdateButton();
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TfrmSbloccaPin::UpdateButton() {
    BitBtn1->setEnabled(MaskEdit1->text().size() >= kMinPinLength);
}

std::string TfrmSbloccaPin::Pin() const {
    return Utf8ToCp1252(MaskEdit1->text().toStdString());
}

std::optional<std::string> TfrmSbloccaPin::Ask(const AppState& ws, QWidget* parent,
                                               const PinQuestion& question) {
    TfrmSbloccaPin dialog(ws, parent, question);
    // A rejected or closed dialog gives nullopt; only the button's accept yields a PIN.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Pin();
}
