#pragma once
#include "base/ui_seam.h"

#include <deque>
#include <string>
#include <vector>

// A Ui for tests: records every message and progress step, answers questions from a script.
class RecordingUi : public Ui {
public:
    struct Message {
        std::string text;
        MessageKind kind;
        unsigned buttons;
    };

    std::vector<Message> messages;
    std::vector<std::pair<ProgressKind, int>> progress;
    std::deque<MessageButton> answers; // popped per question; ButtonOk when empty
    std::deque<std::optional<std::string>> pins;
    int busyDepth = 0;
    int maxBusyDepth = 0;
    int pumps = 0;
    int progressMaximum = 0;
    std::string progressCaption;

    MessageButton ShowMessageText(const std::string& text, MessageKind kind, unsigned buttons) override;
    void ShowProgress(ProgressKind kind, int amount) override;
    void SetProgressRange(int maximum, const std::string& caption) override;
    void HideProgress() override {}
    void SetBusy(bool busy) override;
    bool Busy() const override { return busyDepth > 0; }
    void Pump() override { ++pumps; }
    std::optional<std::string> AskPin() override;
    std::optional<std::string> AskSimPin(const PinQuestion& question) override;
    std::vector<PinQuestion> pinQuestions; // every question asked, in order
};
