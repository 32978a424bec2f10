#pragma once
#include "base/ui_seam.h"

#include <functional>

class QWidget;

// The Ui seam answered with Qt: message boxes, the hourglass cursor and the event loop.
// Progress goes to whatever the main window plugs in (its progress dialog).
class QtUi : public Ui {
public:
    explicit QtUi(QWidget* parent = nullptr) : m_parent(parent) {}
    void SetParent(QWidget* parent) { m_parent = parent; }

    MessageButton ShowMessageText(const std::string& text, MessageKind kind, unsigned buttons) override;
    void ShowProgress(ProgressKind kind, int amount) override;
    void SetProgressRange(int maximum, const std::string& caption) override;
    void HideProgress() override;
    void SetBusy(bool busy) override;
    bool Busy() const override { return m_busyDepth > 0; }
    void Pump() override;
    std::optional<std::string> AskPin() override;
    std::optional<std::string> AskSimPin(const PinQuestion& question) override;

    // Hooks the windows fill in.
    std::function<void(ProgressKind, int)> onProgress;
    std::function<void(int, const std::string&)> onProgressRange;
    std::function<void()> onHideProgress;
    std::function<std::optional<std::string>(const PinQuestion&)> onAskPin;

private:
    QWidget* m_parent;
    int m_busyDepth = 0;
};
