#pragma once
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

// The port choice: COM 1 to COM 4, then the ports found on the machine; below it, how the
// transfers pace themselves and whether they read again what they transferred. OK stores
// the port for the next start (the running program keeps its port) and the transfer
// settings for the next transfer.
class TfrmSerial : public QDialog {
    Q_OBJECT
public:
    TfrmSerial(Workspace& ws, QSettings& store, Ui& ui, const std::vector<std::string>& systemPorts,
               QWidget* parent = nullptr);

    // Item index: 0 to 3 are COM 1 to COM 4, then the system ports in their order.
    void Select(int item);
    int Selected() const;
    void Confirm();

private:
    Workspace& m_ws;
    QSettings& m_store;
    Ui& m_ui;
    std::vector<std::string> m_ports;
    QButtonGroup* m_group;
    QComboBox* m_timing;
    QCheckBox* m_verify;
    QDialogButtonBox* m_buttons;
};
