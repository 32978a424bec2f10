/*
 * A modal dialog that picks the communicator model and firmware family from two combo boxes.
 * DeviceTypeChoices, seeded with the customer's current type and firmware, holds the selection.
 * Each combo change goes to it, and ShowChoices sets both combos back to what it reports, so one
 * pick can move the other list. Ask builds the dialog, runs it and returns the choice only on OK.
 */
#include "pages/ui/device_type_dialog.h"

#include "base/app_state.h"
#include "base/texts.h"
#include "base/ui/qt_text.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// The choice lists are CP1252 text, converted for Qt.
QStringList Items(const std::vector<std::string>& texts) {
    QStringList items;
    for (const std::string& text : texts)
        items << FromCp1252(text);
    return items;
}

} // namespace

TfrmCodInst::TfrmCodInst(const AppState& app, QWidget* parent)
    : QDialog(parent), m_choices(app.CurrentCustomer.TipoCentrale, app.CurrentCustomer.Rel_firmware.str()),
      m_model(new QComboBox(this)), m_firmware(new QComboBox(this)), m_help(new QPushButton(this)) {
    setObjectName("TfrmCodInst");
    setWindowTitle(WithoutAccelerators(app.Text(Texts::DeviceTypeCaption)));
    m_model->setObjectName("cbPanel");
    m_firmware->setObjectName("cbFirmware");
    m_model->addItems(Items(DeviceTypeChoices::Models()));
    m_firmware->addItems(Items(DeviceTypeChoices::Firmwares()));

    auto* modelLabel = new QLabel(WithoutAccelerators(app.Text(Texts::DeviceModelLabel)), this);
    auto* firmwareLabel = new QLabel(WithoutAccelerators(app.Text(Texts::FirmwareLabel)), this);
    modelLabel->setBuddy(m_model);
    firmwareLabel->setBuddy(m_firmware);
    m_model->setAccessibleName(modelLabel->text());
    m_firmware->setAccessibleName(firmwareLabel->text());
    auto* fields = new QFormLayout;
    fields->addRow(modelLabel, m_model);
    fields->addRow(firmwareLabel, m_firmware);

    auto* ok = new QPushButton(WithoutAccelerators(app.Text(Texts::ButtonOk)), this);
    auto* cancel = new QPushButton(WithoutAccelerators(app.Text(Texts::ButtonCancel)), this);
    ok->setObjectName("tbOk");
    cancel->setObjectName("tbCancel");
    m_help->setObjectName("tbHelp");
    m_help->setText(WithoutAccelerators(app.Text(Texts::MenuHelp)));
    m_help->setVisible(false);
    ok->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(m_help);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    // Fixed to the layout's own size, at least 320 pixels wide.
    setFixedSize(sizeHint().expandedTo(QSize(320, 0)));

    // Connected after the lists are filled, so the index moves made by addItems never reach
    // m_choices.
    connect(m_model, &QComboBox::currentIndexChanged, this, [this](int index) {
        m_choices.ChooseModel(index);
        ShowChoices();
    });
    connect(m_firmware, &QComboBox::currentIndexChanged, this, [this](int index) {
        m_choices.ChooseFirmware(index);
        ShowChoices();
    });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_help, &QPushButton::clicked, this, [this] {
        if (m_onHelp)
            m_onHelp();
    });
    // Shows the seeded selection at once; without this call the combos would stay on their first
    // items.
    ShowChoices();
}

void TfrmCodInst::ShowChoices() {
    // Setting the lists back is not a choice of the installer's.
    const QSignalBlocker modelBlocker(m_model);
    const QSignalBlocker firmwareBlocker(m_firmware);
    m_model->setCurrentIndex(m_choices.SelectedModel());
    m_firmware->setCurrentIndex(m_choices.SelectedFirmware());
}

void TfrmCodInst::SetHelp(std::function<void()> help) {
    m_onHelp = std::move(help);
    // An empty function hides the button again.
    m_help->setVisible(bool(m_onHelp));
}

std::optional<DeviceTypeChoice> TfrmCodInst::Ask(const AppState& app, QWidget* parent,
                                                 std::function<void()> help) {
    TfrmCodInst dialog(app, parent);
    dialog.SetHelp(std::move(help));
    // Cancel and closing the window both reject, so both give no choice.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Choice();
}
