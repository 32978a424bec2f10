#pragma once
#include <optional>
#include <string>

// The one way core code reaches the user. The GUI answers with dialogs, the
// command-line tool with the terminal, tests with a recorder that scripts answers.
// Texts are bytes of the language's code page, as the language files hold them.

enum class MessageKind { Warning, Error, Information, Confirmation };

enum MessageButton : unsigned { ButtonOk = 1, ButtonYes = 2, ButtonNo = 4, ButtonCancel = 8 };

enum class ProgressKind { Show = 1, Advance = 2, Full = 3 };

// What the installer is told when asked for a SIM's PIN.
struct PinQuestion {
    int AttemptsLeft = -1; // what the module says is left before the SIM wants its PUK; -1 unknown
    bool Refused = false;  // the PIN typed last was not accepted
};

class Ui {
public:
    virtual ~Ui() = default;
    // Shows a message with the given buttons (a set of MessageButton) and returns the one pressed.
    virtual MessageButton ShowMessageText(const std::string& text, MessageKind kind, unsigned buttons) = 0;
    // Progress dialog: Show opens it, Advance moves the gauge, Full sets it to the end.
    virtual void ShowProgress(ProgressKind kind, int amount) = 0;
    // Sets the gauge's maximum and the dialog's caption for the next transfer.
    virtual void SetProgressRange(int maximum, const std::string& caption) = 0;
    virtual void HideProgress() = 0;
    // Hourglass on or off; calls nest.
    virtual void SetBusy(bool busy) = 0;
    virtual bool Busy() const = 0;
    // Keeps windows alive during long waits on the main thread.
    virtual void Pump() = 0;
    // Asks for a SIM PIN; nullopt when the user cancels. The PIN is never stored.
    virtual std::optional<std::string> AskPin() = 0;
    // The same, telling the attempts left and whether the last PIN was refused; a Ui that
    // cannot show them asks plainly.
    virtual std::optional<std::string> AskSimPin(const PinQuestion& question) {
        (void)question;
        return AskPin();
    }
};

// Passes everything to another Ui; a subclass overrides what it answers differently.
class ForwardingUi : public Ui {
public:
    explicit ForwardingUi(Ui& inner) : m_inner(inner) {}
    MessageButton ShowMessageText(const std::string& text, MessageKind kind, unsigned buttons) override {
        return m_inner.ShowMessageText(text, kind, buttons);
    }
    void ShowProgress(ProgressKind kind, int amount) override { m_inner.ShowProgress(kind, amount); }
    void SetProgressRange(int maximum, const std::string& caption) override {
        m_inner.SetProgressRange(maximum, caption);
    }
    void HideProgress() override { m_inner.HideProgress(); }
    void SetBusy(bool busy) override { m_inner.SetBusy(busy); }
    bool Busy() const override { return m_inner.Busy(); }
    void Pump() override { m_inner.Pump(); }
    std::optional<std::string> AskPin() override { return m_inner.AskPin(); }
    std::optional<std::string> AskSimPin(const PinQuestion& question) override {
        return m_inner.AskSimPin(question);
    }

protected:
    Ui& m_inner;
};

// RAII hourglass.
class BusyCursor {
public:
    explicit BusyCursor(Ui& ui) : m_ui(ui) { m_ui.SetBusy(true); }
    ~BusyCursor() { m_ui.SetBusy(false); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    Ui& m_ui;
};
