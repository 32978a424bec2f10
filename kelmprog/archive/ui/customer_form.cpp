/*
 * The customer form. The constructor builds its rows and gives each widget an object name. On
 * every show, FillFromCustomer sets the captions through kCaptions and copies CurrentCustomer into
 * the fields. Confirm writes the fields back into CurrentCustomer and hands the note to
 * StoreCustomer, and the form is accepted only when that store succeeds. Text is converted between
 * QString and the CP1252 strings of the record both ways.
 */
#include "archive/ui/customer_form.h"

#include "archive/customer_list.h"
#include "archive/customer_store.h"
#include "base/edition.h"
#include "base/texts.h"
#include "base/ui/guarded.h"
#include "base/ui/qt_text.h"
#include "common/text.h"
#include "config/image_state.h"

#include <QApplication>
#include <QDateTime>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// These are fixed pixel widths for the short fields and for the code field.
constexpr int kNarrowEditWidth = 200;
constexpr int kCodeEditWidth = 60;

// Labels and their language texts, by the label's form name.
struct Caption {
    const char* label;
    int text;
};
// ApplyTexts looks up each label by the object name given here. The name must match the one set in
// the constructor, and a name with no label is skipped without a message.
constexpr Caption kCaptions[] = {
    {"lbNome", Texts::CustomerName},
    {"lbIndirizzo", Texts::CustomerAddress},
    {"lbCitta", Texts::CustomerTown},
    {"lbNumtel", Texts::CustomerPhone},
    {"lbDescimp", Texts::CustomerInstallation},
    {"lbNumTelsim", Texts::CustomerSimNumber},
    {"lbCodice", Texts::CustomerCode},
    {"lbUltmod", Texts::CustomerLastChange},
    {"lbTipoCentrale", Texts::DeviceTypeCaption},
    {"lbFirmRevision", Texts::FirmwareLabel},
    {"lbNote", Texts::CustomerNotes},
};

// The note travels with CR LF line ends, as every text of the program does.
std::string NoteFromMemo(const QString& text) {
    QString note = text;
    // The text is normalised to LF first and then widened to CR LF. For example, "a\r\nb\nc"
    // becomes "a\nb\nc" and then "a\r\nb\r\nc". Without the first step, an existing CR LF would
    // become CR CR LF.
    note.replace("\r\n", "\n").replace('\n', "\r\n");
    return ToCp1252(note);
}

QString MemoFromNote(const std::string& note) {
    QString text = FromCp1252(note);
    // CR LF is replaced before lone CR, so "x\r\ny\rz" becomes "x\ny\nz" with no doubled break.
    return text.replace("\r\n", "\n").replace('\r', '\n');
}

} // namespace

QString LastChangeText(std::chrono::system_clock::time_point moment) {
    // The value is milliseconds since the epoch, and fromMSecsSinceEpoch turns it into local time.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(moment.time_since_epoch()).count();
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(ms);
    const QLocale locale = QLocale::system();
    QString text = locale.toString(local.date(), QLocale::ShortFormat);
    // A change at local midnight shows only the date. A change at 14:30 shows the date and then
    // the short time.
    if (local.time() != QTime(0, 0))
        text += ' ' + locale.toString(local.time(), QLocale::ShortFormat);
    return text;
}

TfrmCliente::TfrmCliente(ImageState& ws, Ui& ui, QWidget* parent)
    : QDialog(parent), beep([] { QApplication::beep(); }), m_ws(ws), m_ui(ui) {
    setObjectName("frmCliente");
    setModal(true);
    auto* panel = new QWidget(this);
    panel->setObjectName("Panel1");
    auto* form = new QFormLayout(panel);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setLayout(new QVBoxLayout);
    layout()->addWidget(panel);

    // Each AddEdit call appends a form row, so the call order is the order of the rows. The code
    // row is added by hand because it needs the button beside it.
    txtNome = AddEdit("txtNome", "lbNome");
    txtIndirizzo = AddEdit("txtIndirizzo", "lbIndirizzo");
    txtComune = AddEdit("txtComune", "lbCitta");
    txtNumTelCliente = AddEdit("txtNumTelCliente", "lbNumtel", kNarrowEditWidth);
    txtDescrImpianto = AddEdit("txtDescrImpianto", "lbDescimp");
    txtNumTelSim = AddEdit("txtNumTelSim", "lbNumTelsim", kNarrowEditWidth);

    // The "0000" is replaced by FillFromCustomer before the form is shown.
    txtCodiceCliente = new QLineEdit("0000", panel);
    txtCodiceCliente->setObjectName("txtCodiceCliente");
    txtCodiceCliente->setMaxLength(int(kCustomerCodeLength));
    txtCodiceCliente->setFixedWidth(kCodeEditWidth);
    btnfindcode = new QPushButton(panel);
    btnfindcode->setObjectName("btnfindcode");
    // With autoDefault off, Enter in a field goes to the default button BitBtn1 and does not
    // generate a code.
    btnfindcode->setAutoDefault(false);
    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(txtCodiceCliente);
    codeRow->addWidget(btnfindcode);
    codeRow->addStretch();
    auto* codeLabel = new QLabel(panel);
    codeLabel->setObjectName("lbCodice");
    form->addRow(codeLabel, codeRow);

    txtLastChange = AddEdit("txtLastChange", "lbUltmod", kNarrowEditWidth);
    txtTipoCentrale = AddEdit("txtTipoCentrale", "lbTipoCentrale", kNarrowEditWidth);
    txtFirmware = AddEdit("txtFirmware", "lbFirmRevision", kNarrowEditWidth);
    // These three fields only show information; Confirm never reads them back.
    for (auto* disabled : {txtLastChange, txtTipoCentrale, txtFirmware})
        disabled->setEnabled(false);

    Memo1 = new QPlainTextEdit(panel);
    Memo1->setObjectName("Memo1");
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* noteLabel = new QLabel(panel);
    noteLabel->setObjectName("lbNote");
    form->addRow(noteLabel, Memo1);

    BitBtn1 = new QPushButton(this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(this);
    BitBtn2->setObjectName("BitBtn2");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    static_cast<QVBoxLayout*>(layout())->addLayout(buttons);

    // OK is not connected to accept; Confirm decides whether the form closes.
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmCliente::Confirm);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnfindcode, &QPushButton::clicked, this, &TfrmCliente::GenerateCode);
}

QLineEdit* TfrmCliente::AddEdit(const char* name, const char* labelName, int width) {
    // AddEdit needs Panel1 and its QFormLayout, which the constructor creates before the first
    // call.
    auto* panel = findChild<QWidget*>("Panel1");
    auto* edit = new QLineEdit(panel);
    edit->setObjectName(name);
    if (width > 0)
        edit->setFixedWidth(width);
    auto* label = new QLabel(panel);
    label->setObjectName(labelName);
    static_cast<QFormLayout*>(panel->layout())->addRow(label, edit);
    return edit;
}

void TfrmCliente::showEvent(QShowEvent* event) {
    // The fields are filled before the base showEvent, so they are up to date each time the form
    // appears.
    FillFromCustomer();
    QDialog::showEvent(event);
}

void TfrmCliente::ApplyTexts() {
    // A missing text leaves an empty caption; a failure leaves the form usable.
    Guarded(m_ui, [this] {
        setWindowTitle(FromLanguage(m_ws.Text(Texts::CustomerFormCaption)));
        for (const auto& caption : kCaptions)
            if (auto* label = findChild<QLabel*>(caption.label))
                label->setText(WithoutAccelerators(m_ws.Text(caption.text)));
        btnfindcode->setText(FromLanguage(m_ws.Text(Texts::GenerateCodeButton)));
        BitBtn1->setText(FromLanguage(m_ws.Text(Texts::ButtonOk)));
        BitBtn2->setText(FromLanguage(m_ws.Text(Texts::ButtonCancel)));
    });
}

void TfrmCliente::FillFromCustomer() {
    ApplyTexts();
    // This is a reference, so the fields show the workspace's current customer itself.
    const CustomerRecord& c = m_ws.CurrentCustomer;
    txtNome->setText(FromCp1252(c.Nome));
    txtIndirizzo->setText(FromCp1252(c.Indirizzo));
    txtComune->setText(FromCp1252(c.Comune));
    txtNumTelCliente->setText(FromCp1252(c.Telefono));
    txtDescrImpianto->setText(FromCp1252(c.DescrImpianto));
    txtNumTelSim->setText(FromCp1252(c.TelCentrale));
    txtCodiceCliente->setText(FromCp1252(c.CodiceCliente));
    txtFirmware->setText(FromCp1252(c.Rel_firmware));
    txtLastChange->setText(LastChangeText(c.DataUltModifica));
    txtTipoCentrale->setText(FromCp1252(ModelName(c.TipoCentrale)));
    // The memo is cleared first so that an earlier customer's note does not stay when this one has
    // none or its note fails to load.
    Memo1->clear();
    if (c.HasNote)
        if (const auto note = LoadCustomerNote(m_ws, m_ui))
            Memo1->setPlainText(MemoFromNote(*note));
}

void TfrmCliente::Confirm() {
    Guarded(m_ui, [this] {
        // An empty name only beeps. Nothing is written, and the form stays open.
        if (txtNome->text().isEmpty()) {
            beep();
            return;
        }
        // The edits go straight into CurrentCustomer before the store, so after a refusal they
        // remain both in the workspace and in the form.
        CustomerRecord& c = m_ws.CurrentCustomer;
        c.Nome = ToCp1252(txtNome->text());
        c.CodiceCliente = CustomerCodeText(ToCp1252(txtCodiceCliente->text()));
        c.Indirizzo = ToCp1252(txtIndirizzo->text());
        c.Comune = ToCp1252(txtComune->text());
        c.Telefono = ToCp1252(txtNumTelCliente->text());
        c.TelCentrale = ToCp1252(txtNumTelSim->text());
        c.DescrImpianto = ToCp1252(txtDescrImpianto->text());
        const QString note = Memo1->toPlainText();
        // Only the has-note flag goes into the record; the note text goes to StoreCustomer
        // separately, with CR LF line ends.
        c.HasNote = !note.isEmpty();
        if (StoreCustomer(m_ws, m_ui, NoteFromMemo(note)))
            accept();
    });
}

void TfrmCliente::GenerateCode() {
    // The new code is only shown in the field; it reaches the record when Confirm runs.
    Guarded(m_ui, [this] { txtCodiceCliente->setText(FromCp1252(NewCustomerCode(m_ws, m_ui))); });
}
