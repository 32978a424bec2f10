#include "kelmctl/context.h"

#include "link/sim_pin.h"

#include "base/startup.h"
#include "base/texts.h"
#include "common/cp1252.h"

#include <csignal>
#include <cstdio>
#include <iostream>
#include <termios.h>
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
    m_gauge.Start(maximum);
    m_showing = maximum > 0;
    m_caption = ToTerminal(caption);
}

void TerminalUi::ShowProgress(ProgressKind kind, int amount) {
    switch (kind) {
    case ProgressKind::Show:
        m_gauge.Start(m_gauge.Estimate());
        break;
    case ProgressKind::Advance:
        m_gauge.Advance(amount);
        break;
    case ProgressKind::Full:
        m_gauge.Finish();
        break;
    }
    Draw();
}

void TerminalUi::Draw() {
    if (!isatty(STDERR_FILENO) || !m_showing)
        return;
    constexpr int kWidth = 40;
    const int filled = m_gauge.Shown(kWidth);
    std::fprintf(stderr, "\r%s [%s%s] %3d%%", m_caption.c_str(), std::string(filled, '#').c_str(),
                 std::string(kWidth - filled, '.').c_str(), m_gauge.Shown(100));
    std::fflush(stderr);
}

void TerminalUi::HideProgress() {
    if (isatty(STDERR_FILENO) && m_showing)
        std::fputc('\n', stderr);
    m_showing = false;
}

namespace {

// The terminal's settings while the PIN is typed; put back however the question ends,
// also when the user interrupts it.
struct termios g_savedTerminal;
volatile std::sig_atomic_t g_echoOff = 0;

void RestoreTerminal() {
    if (g_echoOff) {
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &g_savedTerminal);
        g_echoOff = 0;
    }
}

extern "C" void OnInterrupt(int signal) {
    RestoreTerminal();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// The question, then a line typed without echo; nullopt at the end of input. The echo
// goes off before the question shows, so nothing typed as soon as it shows is echoed.
std::optional<std::string> ReadHiddenLine(const std::string& question) {
    if (::tcgetattr(STDIN_FILENO, &g_savedTerminal) != 0)
        return std::nullopt;
    struct termios quiet = g_savedTerminal;
    quiet.c_lflag &= tcflag_t(~(ECHO | ECHOE | ECHOK | ECHONL));
    const auto oldInt = std::signal(SIGINT, OnInterrupt);
    const auto oldTerm = std::signal(SIGTERM, OnInterrupt);
    g_echoOff = 1;
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    std::cerr << question << ' ' << std::flush;
    std::string line;
    const bool read = bool(std::getline(std::cin, line));
    RestoreTerminal();
    std::signal(SIGINT, oldInt);
    std::signal(SIGTERM, oldTerm);
    std::cerr << '\n'; // the Enter the user typed was not echoed either
    if (!read)
        return std::nullopt;
    return line;
}

} // namespace

std::optional<std::string> TerminalUi::AskPin() {
    std::optional<std::string> answer;
    if (pinFromStdin) {
        // One line, once: a refused PIN is not tried again with the same input.
        if (m_pinRead)
            return std::nullopt;
        m_pinRead = true;
        std::string line;
        if (std::getline(std::cin, line))
            answer = line;
    } else if (::isatty(STDIN_FILENO)) {
        answer = ReadHiddenLine(ToTerminal(pinPrompt));
    }
    // A line end typed as CR LF, or nothing typed at all: nothing to try.
    if (answer && !answer->empty() && answer->back() == '\r')
        answer->pop_back();
    if (answer && answer->empty())
        return std::nullopt;
    return answer;
}

std::optional<std::string> TerminalUi::AskSimPin(const PinQuestion& question) {
    if (pinQuestionText) {
        const std::string said = pinQuestionText(question);
        if (!said.empty())
            std::cerr << ToTerminal(said) << '\n';
    }
    return AskPin();
}

void KelmctlContext::Start() {
    store = OpenUserSettings();
    ui.language = &ws.Language;
    LoadSettings(ws, *store, ui, CurrentEnvironment());
    ui.pinPrompt = ws.Text(Texts::PinPrompt);
    ui.pinQuestionText = [this](const PinQuestion& question) { return PinQuestionText(ws, question); };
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
