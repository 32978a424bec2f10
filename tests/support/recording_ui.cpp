/*
 * Records everything the code under test shows through its UI, and answers its questions from
 * queues the test fills beforehand.
 */
#include "tests/support/recording_ui.h"

#include <algorithm>

MessageButton RecordingUi::ShowMessageText(const std::string& text, MessageKind kind, unsigned buttons) {
    messages.push_back({text, kind, buttons});
    // With no answer queued, every message is answered with ButtonOk.
    if (answers.empty())
        return ButtonOk;
    const MessageButton answer = answers.front();
    answers.pop_front();
    return answer;
}

void RecordingUi::ShowProgress(ProgressKind kind, int amount) {
    progress.emplace_back(kind, amount);
}

void RecordingUi::SetProgressRange(int maximum, const std::string& caption) {
    progressMaximum = maximum;
    progressCaption = caption;
}

void RecordingUi::SetBusy(bool busy) {
    // busyDepth counts nesting: each SetBusy(true) needs a matching false to get back to 0, and
    // maxBusyDepth keeps the deepest level seen.
    busyDepth += busy ? 1 : -1;
    maxBusyDepth = std::max(maxBusyDepth, busyDepth);
}

std::optional<std::string> RecordingUi::AskPin() {
    // Queued PINs are handed out in order, and once they run out the answer is nullopt.
    if (pins.empty())
        return std::nullopt;
    auto pin = pins.front();
    pins.pop_front();
    return pin;
}

std::optional<std::string> RecordingUi::AskSimPin(const PinQuestion& question) {
    // The question is recorded, then answered from the same queue AskPin uses.
    pinQuestions.push_back(question);
    return AskPin();
}
