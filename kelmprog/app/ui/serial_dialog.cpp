/*
 * Builds and runs the port dialog: a radio group of fixed COM 1 to COM 4 items followed by the
 * named system ports, plus the timing and verify controls. The constructor works out which item
 * the stored settings point at. Confirm writes the transfer group of settings, then the port
 * group, and accepts. Item ids run in step with button order, so id 4 and above index m_ports.
 */
#include "app/ui/serial_dialog.h"

#include "app/workspace.h"
#include "base/texts.h"
#include "base/ui/guarded.h"
#include "base/ui/qt_text.h"
#include "base/ui_seam.h"
#include "link/serial_device.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int kComPorts = 4;
}

std::vector<std::string> SystemSerialPorts() {
    return ListSerialPorts();
}

TfrmSerial::TfrmSerial(Workspace& ws, QSettings& store, Ui& ui, const std::vector<std::string>& systemPorts,
                       QWidget* parent, const std::string& byIdFolder)
    : QDialog(parent), m_ws(ws), m_store(store), m_ui(ui), m_ports(NamePorts(systemPorts, byIdFolder)),
      m_group(new QButtonGroup(this)), m_timing(new QComboBox(this)), m_verify(new QCheckBox(this)),
      m_buttons(new QDialogButtonBox(this)) {
    // The device in the settings stays a choice even when it is not found now.
    const std::string& device = m_ws.Settings.StoredDevice;
    // A port counts as listed when its path is the stored device itself or SamePort matches them,
    // as in a by-id link and the device it leads to.
    const auto listed = [&] {
        return std::any_of(m_ports.begin(), m_ports.end(),
                           [&](const PortName& p) { return p.Path == device || SamePort(p.Path, device); });
    };
    // An unlisted stored device gets its own item, labelled with its raw path, so the current
    // choice can still be shown and kept.
    if (!device.empty() && !listed())
        m_ports.push_back({device, device, device});
    setObjectName("TfrmSerial");
    setWindowTitle(FromLanguage(ws.Text(Texts::PortDialogCaption)));

    auto* box = new QGroupBox(WithoutAccelerators(ws.Text(Texts::PortDialogGroup)), this);
    box->setObjectName("RadioGroup1");
    auto* boxLayout = new QVBoxLayout(box);
    auto addItem = [&](const QString& caption) {
        auto* radio = new QRadioButton(caption, box);
        // The button count before adding is the new item's id, so ids run 0, 1, 2… in the order of
        // the captions.
        radio->setObjectName(QString("port%1").arg(m_group->buttons().size()));
        m_group->addButton(radio, int(m_group->buttons().size()));
        boxLayout->addWidget(radio);
    };
    // These four always come first, so for example system port m_ports[2] has item id 6.
    for (int n = 1; n <= kComPorts; ++n)
        addItem(QString("COM %1").arg(n));
    for (const auto& port : m_ports)
        addItem(QString::fromStdString(port.Label));

    auto* ok =
        m_buttons->addButton(WithoutAccelerators(ws.Text(Texts::ButtonOk)), QDialogButtonBox::AcceptRole);
    ok->setObjectName("BitBtn1");
    auto* cancel =
        m_buttons->addButton(WithoutAccelerators(ws.Text(Texts::ButtonClose)), QDialogButtonBox::RejectRole);
    cancel->setObjectName("BitBtn2");
    connect(m_buttons, &QDialogButtonBox::accepted, this, [this] { Guarded(m_ui, [this] { Confirm(); }); });
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A checkedId of -1 means nothing is checked, so OK stays disabled until some item is chosen.
    connect(m_group, &QButtonGroup::idToggled, this, [ok, this] { ok->setEnabled(Selected() >= 0); });

    // The timing choices in the order of ExchangeTiming.
    auto* transfers = new QGroupBox(FromLanguage(ws.Text(Texts::TimingGroup)), this);
    transfers->setObjectName("TimingGroup");
    auto* transfersLayout = new QVBoxLayout(transfers);
    m_timing->setObjectName("Timing");
    m_timing->addItem(FromLanguage(ws.Text(Texts::TimingFast)));
    m_timing->addItem(FromLanguage(ws.Text(Texts::TimingStandard)));
    // The combo's indexes follow ExchangeTiming, so the enum value maps directly onto an index.
    m_timing->setCurrentIndex(int(m_ws.Settings.Timing));
    m_timing->setAccessibleName(FromLanguage(ws.Text(Texts::TimingGroup)));
    m_verify->setObjectName("Verify");
    m_verify->setText(FromLanguage(ws.Text(Texts::VerifyTransfers)));
    m_verify->setChecked(m_ws.Settings.VerifyTransfers);
    transfersLayout->addWidget(m_timing);
    transfersLayout->addWidget(m_verify);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->addWidget(transfers);
    layout->addWidget(m_buttons);
    setMinimumWidth(280);

    // The device setting names the current choice (by its by-id name or by the device it
    // leads to); without one it is COM n.
    int current = m_ws.Settings.StoredPort - 1;
    // A matching device overrides StoredPort. For example, StoredPort 2 gives item 1 (COM 2), but
    // a stored device found at m_ports[1] gives item 5. With StoredPort 0 and no device, -1 checks
    // nothing.
    for (std::size_t i = 0; i < m_ports.size() && !device.empty(); ++i)
        if (m_ports[i].Path == device || SamePort(m_ports[i].Path, device))
            current = kComPorts + int(i);
    // Select ignores an id with no button, leaving nothing checked.
    Select(current);
    ok->setEnabled(Selected() >= 0);
}

void TfrmSerial::Select(int item) {
    if (QAbstractButton* button = m_group->button(item))
        button->setChecked(true);
}

int TfrmSerial::Selected() const {
    return m_group->checkedId();
}

void TfrmSerial::Confirm() {
    // Only the Standard index yields Standard; any other index, including -1, falls back to Fast.
    m_ws.Settings.Timing = m_timing->currentIndex() == int(ExchangeTiming::Standard)
                               ? ExchangeTiming::Standard
                               : ExchangeTiming::Fast;
    m_ws.Settings.VerifyTransfers = m_verify->isChecked();
    // The transfer settings are written even when the port check below returns without accepting.
    WriteSettingsGroup(m_store, m_ws.Settings, SettingsGroup::Transfers);
    const int item = Selected();
    // Nothing chosen (a stored port beyond COM 4): no port to store.
    if (item < 0)
        return;
    if (item < kComPorts) {
        // Choosing a COM number clears the stored device, otherwise the constructor's device match
        // would select the old device again next time.
        m_ws.Settings.StoredPort = item + 1;
        m_ws.Settings.StoredDevice.clear();
    } else {
        // A system port stores only its path; StoredPort keeps its old value.
        m_ws.Settings.StoredDevice = m_ports[std::size_t(item - kComPorts)].Path;
    }
    m_ws.Settings.PortChosen = true;
    WriteSettingsGroup(m_store, m_ws.Settings, SettingsGroup::Port);
    accept();
}
