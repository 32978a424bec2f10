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
