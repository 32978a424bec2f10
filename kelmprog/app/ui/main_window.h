#pragma once
#include "app/ui/main_menu.h"

#include <QMainWindow>

#include <functional>
#include <map>
#include <string>
#include <vector>

class ConnectionBar;
class FrameArea;
class LcdDisplay;
class PageButton;
class PageHost;
class QSettings;
class QToolBar;
class QTreeView;
class Ui;
struct Workspace;

// The programming application's main window: the page tree and the page area, the
// customer panel, the LCD and the main menu. It holds no configuration logic itself;
// the areas plug their commands and pages in.
class TfrmMain : public QMainWindow {
    Q_OBJECT
public:
    TfrmMain(Workspace& ws, QSettings& store, Ui& ui, QWidget* parent = nullptr);
    ~TfrmMain() override;

    // The main commands that other areas provide. A command's menu item stays disabled
    // until its handler is set; remote programming also needs a variant that has it.
    enum class Command {
        Init,
        Save,
        Download,
        Upload,
        CheckConfiguration,
        RemoteProgramming,
        DeviceType,
        LoadCustomer,
        DeleteCustomer
    };
    void SetCommand(Command command, std::function<void()> handler);
    // Runs a command as its menu item does (errors shown in a warning box).
    void RunCommand(Command command);

    // Steps the other areas hook into; each is optional.
    struct Hooks {
        std::function<void(bool atStartUp)> startStopPolling; // after the LCD panel is set for the variant
        std::function<void()> stopPolling;                    // at shutdown, before the settings are written
        std::function<void()> resetImage;                     // first show, before the page tree is built
        std::function<void()> takeSnapshot;                   // first show, after the page tree is built
        std::function<void()> listCustomers;                  // first show: fill the customer list
        std::function<bool()> confirmClose;                   // unsaved changes; false keeps the window open
        std::function<void()> portChosen;                     // the port dialog stored a new choice
    } hooks;

    // The language dialog; the shared library's by default. Tests answer it themselves.
    std::function<void(const char* settingsFile, char* buffer, const char* caption)> languageChooser;
    // The ports the port dialog offers beside COM 1 to COM 4.
    std::function<std::vector<std::string>()> serialPorts;

    void ApplyMainTexts();
    void UpdateCaption();
    void BuildPageTree();
    void SelectRoot();
    void ChooseLanguage();
    void ShowPortDialog();
    void ShowManual(int page);
    // Shows the LCD panel for variant A (the module is polled) and hides it for variant I.
    void StartStopPolling(bool atStartUp);
    // True (after the warning) while the status page owns the port.
    bool RefusedWhileStatusPolling();

    PageHost& Pages() const { return *m_pages; }
    // Where the settings are written (the device type dialog saves its choice there).
    QSettings& SettingsStore() const { return m_store; }
    LcdDisplay& Lcd() const;
    QTreeView& CustomerList() const;
    FrameArea& Area() const { return *m_area; }
    const MainMenu& Menu() const { return m_menu; }
    QSettings& Store() const { return m_store; }
    PageButton& PageNameButton() const { return *m_pageButton; }
    // The connection state in the status bar.
    ConnectionBar& Connection() const { return *m_connection; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // The desktop's colours changed (a switch between light and dark): the look follows.
    void changeEvent(QEvent* event) override;

private:
    void BuildToolBar();
    void ConnectMenu();
    void ConnectPanels();
    void FirstShow();
    // Qt's own texts (standard dialogs) in the chosen language, where Qt has them.
    void FollowLanguageInQt();
    bool Shutdown();
    void UpdateCommandStates();
    QAction* CommandAction(Command command) const;

    Workspace& m_ws;
    QSettings& m_store;
    Ui& m_ui;
    MainMenu m_menu;
    QToolBar* m_toolBar = nullptr;
    PageButton* m_pageButton = nullptr;
    ConnectionBar* m_connection = nullptr;
    FrameArea* m_area = nullptr;
    PageHost* m_pages = nullptr;
    std::map<Command, std::function<void()>> m_commands;
    bool m_shown = false;
    bool m_closed = false;
    bool m_restyling = false;
};
