#pragma once
#include <string>

struct ExchangeState;
class Ui;

// The main window's transfer commands, as its menu items run them. The window selects
// the page tree's root first (so the open page has written its edits into the image)
// and passes the menu item's caption ("&Load"); the progress window is captioned with
// it minus its first character.
//
// Nothing happens while the status page polls the communicator (variant A) or while
// another command is talking to it. The result says whether the transfer completed;
// every failure has already been shown to the user. A transfer that went through leaves
// its report in ws.LastTransfer, for the closing message (ClosingText) the caller shows.
bool RunDownloadCommand(ExchangeState& ws, Ui& ui, const std::string& menuCaption);
bool RunUploadCommand(ExchangeState& ws, Ui& ui, const std::string& menuCaption);

// The status bar's button while the SIM waits for its PIN: the PIN asked for and the SIM
// unlocked (variant A through the module, variant I through the controller), as a transfer
// would. False when nothing was unlocked; what went wrong has been shown.
bool RunUnlockSimCommand(ExchangeState& ws, Ui& ui);

// A short look at the communicator after its port came back (the identification the
// variant I window has no thread for): the controller's state, which the connection state
// then shows. Shows nothing; does nothing while another command talks to the communicator.
void ProbeConnection(ExchangeState& ws);

// Holds ExchangeState::CommandRunning for the length of one command; `acquired` is false
// when another command already holds it.
class CommandGuard {
public:
    explicit CommandGuard(ExchangeState& ws);
    ~CommandGuard();
    CommandGuard(const CommandGuard&) = delete;
    CommandGuard& operator=(const CommandGuard&) = delete;
    bool acquired() const { return m_acquired; }

private:
    ExchangeState& m_ws;
    bool m_acquired;
};
