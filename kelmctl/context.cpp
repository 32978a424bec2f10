#include "kelmctl/context.h"

#include "base/startup.h"
#include "common/cp1252.h"

#include <cstdio>
#include <iostream>
#include <unistd.h>

std::string TerminalUi::ToTerminal(const std::string& text) const {
    return (language ? language->Page() : CodePage::Windows1252()).ToUtf8(text);
}

MessageButton TerminalUi::ShowMessageText(const std::string& text, MessageKind, unsigned buttons) {
    std::cerr << ToTerminal(text) << '\n';
    // No one to ask in a script: take the cautious answer.
    if (buttons & ButtonCancel)
        return ButtonCancel;
    if (buttons & ButtonNo)
        return ButtonNo;
    return ButtonOk;
}

void TerminalUi::SetProgressRange(int maximum, const std::string& caption) {
    m_maximum = maximum;
    m_position = 0;
    m_caption = ToTerminal(caption);
}

void TerminalUi::ShowProgress(ProgressKind kind, int amount) {
    switch (kind) {
    case ProgressKind::Show:
        m_position = 0;
        break;
    case ProgressKind::Advance:
        m_position += amount;
        break;
    case ProgressKind::Full:
        m_position = m_maximum;
        break;
    }
    Draw();
}

void TerminalUi::Draw() {
    if (!isatty(STDERR_FILENO) || m_maximum <= 0)
        return;
    constexpr int kWidth = 40;
    const int filled = std::min(kWidth, m_position * kWidth / m_maximum);
    std::fprintf(stderr, "\r%s [%s%s] %d/%d", m_caption.c_str(), std::string(filled, '#').c_str(),
                 std::string(kWidth - filled, '.').c_str(), std::min(m_position, m_maximum), m_maximum);
    std::fflush(stderr);
}

void TerminalUi::HideProgress() {
    if (isatty(STDERR_FILENO) && m_maximum > 0)
        std::fputc('\n', stderr);
    m_maximum = 0;
}

std::optional<std::string> TerminalUi::AskPin() {
    auto answer = pin;
    pin.reset(); // asked once: a refused PIN is not tried again
    return answer;
}

void KelmctlContext::Start() {
    store = OpenUserSettings();
    ui.language = &ws.Language;
    LoadSettings(ws, *store, ui, CurrentEnvironment());
}

void KelmctlContext::Fail(int textNumber, int code) {
    std::cerr << ui.ToTerminal(ws.Text(textNumber)) << '\n';
    exitCode = code;
}

void PrintLanguageText(const LanguageTable& language, const std::string& text) {
    std::cout << language.Page().ToUtf8(text);
}

void PrintAnsi(const std::string& cp1252Text) {
    std::cout << Cp1252ToUtf8(cp1252Text);
}
