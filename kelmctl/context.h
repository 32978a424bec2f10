#pragma once
#include "app/workspace.h"
#include "base/progress_gauge.h"
#include "base/ui_seam.h"

#include <QSettings>

#include <functional>

#include <memory>
#include <string>

// Exit codes of every command.
enum ExitCode { ExitOk = 0, ExitFailed = 1, ExitUsage = 2 };

// The Ui seam on a terminal: messages to standard error, progress as a bar when
// standard error is a terminal, questions answered with the default (no prompt in
// scripts). A SIM's PIN is asked on the terminal without echo when standard input is
// one, or read as the first line of standard input when the command was told so; it is
// never an argument (other users can read those) and never printed.
class TerminalUi : public Ui {
public:
    MessageButton ShowMessageText(const std::string& text, MessageKind kind, unsigned buttons) override;
    void ShowProgress(ProgressKind kind, int amount) override;
    void SetProgressRange(int maximum, const std::string& caption) override;
    void HideProgress() override;
    void SetBusy(bool) override {}
    bool Busy() const override { return false; }
    void Pump() override {}
    std::optional<std::string> AskPin() override;
    std::optional<std::string> AskSimPin(const PinQuestion& question) override;
    // What is said before a PIN question (the refusal, the attempts left); filled by the
    // command, which has the language.
    std::function<std::string(const PinQuestion&)> pinQuestionText;

    // The language whose code page the messages are written in; Windows-1252 without one.
    const LanguageTable* language = nullptr;
    std::string ToTerminal(const std::string& text) const;
    // The PIN is the first line of standard input (--pin-stdin), read once.
    bool pinFromStdin = false;
    // The question on the terminal (a language text, in the language's code page).
    std::string pinPrompt;

private:
    ProgressGauge m_gauge;
    bool m_showing = false;
    std::string m_caption;
    bool m_pinRead = false;
    void Draw();
};

// What every command shares: the same settings, folders and language as the windows.
struct KelmctlContext {
    Workspace ws;
    TerminalUi ui;
    std::unique_ptr<QSettings> store;
    int exitCode = ExitOk;

    // Loads settings, folders, language and branding, as the program does at start.
    void Start();
    // Prints a language text (Windows-1252) to standard error as UTF-8 and sets the exit code.
    void Fail(int textNumber, int code = ExitFailed);
};

// Standard output as UTF-8 from Windows-1252 bytes.
void PrintAnsi(const std::string& cp1252Text);
// A language text (bytes of the language's code page) on standard output.
void PrintLanguageText(const LanguageTable& language, const std::string& text);
