#pragma once
#include "pages/device_type.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class ConfigurationCommands;
class CustomerPanelController;
class SheetCommands;
class QAction;
class QtUi;
class PortWatch;
class TfrmCheck;
struct TransferReport;
class QWidget;
class TfrmMain;
class Ui;
struct ExchangeState;
struct Workspace;

// Plugs the archive, the transfers and the module polling into the main window: its
// command handlers, its hooks and the poll notification. Create it after the window and
// before the window is first shown; it lives as the window's child.
class MainWiring : public QObject {
public:
    MainWiring(TfrmMain& window, Workspace& ws, Ui& ui);
    // Ends a polling thread that still runs, so that no notification reaches a window
    // that is going away.
    ~MainWiring() override;

    CustomerPanelController& Customers() const { return *m_customers; }
    ConfigurationCommands& Configurations() const { return *m_configurations; }
    SheetCommands& Sheets() const { return *m_sheets; }

    // Lines added below a transfer's closing message, in one box with it (the comparison
    // with the archive adds its word here). Each gets the transfer's report; an empty line
    // adds nothing.
    std::vector<std::function<std::string(const TransferReport&)>> closingNotes;

    // The device type dialog, modal: the choice confirmed with OK, nothing on cancel.
    // Tests answer it themselves.
    std::function<std::optional<DeviceTypeChoice>()> askDeviceType;

private:
    void SetCommands();
    void SetHooks();
    // File/New: unsaved edits offered for storing, the device type asked, then a new
    // configuration of that type. Cancel in the dialog changes nothing.
    void Init();
    // Settings/Device type: a new type starts a new configuration (unsaved edits are
    // offered for storing first); a new firmware family alone keeps the configuration.
    void ChangeDeviceType();
    void Save();
    void Transfer(bool (*command)(ExchangeState&, Ui&, const std::string&), const QAction& item);
    void BindArchiveOnce();
    void AddArchiveSettings();
    void ChooseArchive();
    void ShowPollResult();
    // Programming > Check configuration: the check's window, opened (or raised) and run.
    void ShowCheck();
    // A port that did not open: the message, or at a first start the offer of the port dialog.
    void TellPortProblem(const std::string& problem, bool atStartUp);
    // The connection state: the status bar and, for variant A, the LCD; the port watch.
    void WatchConnection();
    void ShowConnection();
    void PortBack();
    // The port dialog stored a new port: used from now on.
    void UseChosenPort();

    TfrmMain& m_window;
    Workspace& m_ws;
    Ui& m_ui;
    CustomerPanelController* m_customers;
    QPointer<TfrmCheck> m_check;
    std::unique_ptr<PortWatch> m_watch;
    ConfigurationCommands* m_configurations;
    SheetCommands* m_sheets;
    bool m_archiveBound = false;
    // The archive could not be bound at start: the rest of the start goes on without it,
    // so the reason is shown once; each later command tries the archive again.
    bool m_startingWithoutArchive = false;
};

// The SIM PIN question of the link answered with the PIN dialog.
void ConnectPinDialog(QtUi& ui, const Workspace& ws, QWidget* parent);
