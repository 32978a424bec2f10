#pragma once
#include "link/port_names.h"

#include <QDialog>

#include <string>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QSettings;
class Ui;
struct Workspace;

// The serial ports this machine has, as libserialport names them (/dev/ttyUSB0, COM5).
std::vector<std::string> SystemSerialPorts();

// The port choice: COM 1 to COM 4, then the ports found on the machine, each named by its
// /dev/serial/by-id/ link when it has one (that name survives replugging, so it is the one
// stored), and the stored device when it is none of those (an adapter now unplugged, a
// link of the installer's own); below it, how the transfers pace themselves and whether
// they read again what they transferred. OK stores the choice; the window then uses the
// port at once, the transfer settings from the next transfer.
class TfrmSerial : public QDialog {
    Q_OBJECT
public:
    TfrmSerial(Workspace& ws, QSettings& store, Ui& ui, const std::vector<std::string>& systemPorts,
               QWidget* parent = nullptr, const std::string& byIdFolder = kSerialByIdFolder);

    // Item index: 0 to 3 are COM 1 to COM 4, then the system ports in their order.
    void Select(int item);
    int Selected() const;
    void Confirm();

private:
    Workspace& m_ws;
    QSettings& m_store;
    Ui& m_ui;
    std::vector<PortName> m_ports;
    QButtonGroup* m_group;
    QComboBox* m_timing;
    QCheckBox* m_verify;
    QDialogButtonBox* m_buttons;
};
