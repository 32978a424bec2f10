#include "exchange/exchange_steps.h"

#include "base/texts.h"
#include "common/text.h"
#include "link/at_transport.h"
#include "link/board.h"
#include "link/module_queries.h"
#include "link/polling.h"
#include "link/sim_pin.h"

#include <chrono>

TransferProgress::TransferProgress(AtLink& link, int maximum, std::string caption)
    : m_link(link), m_caption(std::move(caption)) {
    m_link.ui.SetProgressRange(maximum, m_caption);
    m_link.ui.ShowProgress(ProgressKind::Show, 0);
}

TransferProgress::~TransferProgress() {
    m_link.ws.ProgressActive = false;
    m_link.ui.HideProgress();
}

void TransferProgress::SetMaximum(int maximum) {
    m_link.ui.SetProgressRange(maximum, m_caption);
}

void TransferProgress::Activate() {
    m_link.ws.ProgressActive = true;
}

BorrowedPort::BorrowedPort(LinkState& ws, Ui& ui) : m_ws(ws) {
    SuspendPolling(ws, ui);
}

BorrowedPort::~BorrowedPort() {
    ResumePolling(m_ws);
}

PortCloser::~PortCloser() {
    CommClose(m_comm);
}

void ShowText(AtLink& link, int textNumber, MessageKind kind) {
    link.ui.ShowMessageText(link.ws.Text(textNumber), kind, ButtonOk);
}

ModuleCheckA CheckModuleA(AtLink& link) {
    // A SIM waiting for its PIN refuses every SIM command, the revision text among them:
    // the installer is asked for the PIN first. Just unlocked, the module answers, though
    // it is not on the network yet, which the transfer does not need.
    // A port that does not open is told once, with its reason, and nothing more.
    if (!AtEnsureOpen(link))
        return ModuleCheckA::PortProblem;
    bool unlocked = false;
    if (!UnlockSimIfAsked(link, &unlocked))
        return ModuleCheckA::SimLocked;
    if (unlocked)
        link.ws.ModuleReady = true;
    switch (FirmwareCheck(link)) {
    case FirmwareSame:
        return link.ws.ModuleReady ? ModuleCheckA::Ready : ModuleCheckA::NoAnswer;
    case FirmwareOther:
        return ModuleCheckA::OtherFirmware;
    }
    return ModuleCheckA::NoAnswer;
}

bool ModuleReadyForTransferA(AtLink& link, int noAnswerText) {
    switch (CheckModuleA(link)) {
    case ModuleCheckA::Ready:
        return true;
    case ModuleCheckA::OtherFirmware:
        ShowText(link, Texts::FirmwareMismatch);
        return false;
    case ModuleCheckA::NoAnswer:
        ShowText(link, noAnswerText);
        return false;
    case ModuleCheckA::SimLocked:
    case ModuleCheckA::PortProblem:
        return false;
    }
    return false;
}

namespace {

// Fast: a module present and idle in command mode answers "AT" with OK at once, and with
// nothing else.
bool ModuleIdle(AtLink& link) {
    const CommandRead r = CommandWithTries(link, "AT");
    return r.outcome == ReadOutcome::Value && r.answer.lines.empty();
}

// Fast: the line stays quiet for `ms` (unsolicited codes apart): what else comes is
// something holding the line, a call not ended or another device talking.
bool StaysQuiet(AtLink& link, int ms) {
    Clock& clock = link.clock();
    const auto deadline = clock.Now() + std::chrono::milliseconds(ms);
    std::string line;
    link.unsolicited.Expect({});
    while (clock.Now() < deadline && !link.Abandoned()) {
        const std::string c = CommReadChar(
            link.comm, std::chrono::duration<double>(deadline - clock.Now()).count(), link.interrupted);
        if (c.empty())
            continue;
        if (c[0] != '\r' && c[0] != '\n') {
            line += c;
            continue;
        }
        if (!line.empty() && !link.unsolicited.Cut(line))
            return false;
        line.clear();
    }
    return line.empty() && !link.Abandoned();
}

} // namespace

bool AskForErrorCodes(TransferLink& link) {
    const CommandRead r = CommandWithTries(link, link.IsVariantI() ? "AT+CMEE=1\r" : "AT+CMEE=1");
    link.errorCodes = r.outcome == ReadOutcome::Value;
    return r.outcome == ReadOutcome::Value || r.outcome == ReadOutcome::Refused;
}

std::optional<int> CountStoredMessages(AtLink& link, const std::string& command) {
    const CommandRead r = CommandWithTries(link, command);
    if (r.outcome != ReadOutcome::Value || r.answer.lines.size() != 1)
        return std::nullopt;
    // The read form names the memory first; the count follows its comma.
    const std::string& line = r.answer.lines[0];
    const auto first = line.find(',');
    const auto second = first == std::string::npos ? first : line.find(',', first + 1);
    if (!line.starts_with("+CPMS:") || second == std::string::npos)
        return std::nullopt;
    return ParseInt(TrimSpaces(line.substr(first + 1, second - first - 1)));
}

bool LeaveProgrammingMode(AtLink& link, bool transferred) {
    // After a failure the leave byte is sent once, as ever: a communicator that no longer
    // answers would only make the installer wait for the tries.
    if (!transferred)
        return BoardLeave(link);
    if (BoardLeaveConfirmed(link))
        return true;
    ShowText(link, Texts::ProgrammingModeNotLeft, MessageKind::Warning);
    return false;
}

bool OpenQuietLineA(AtLink& link) {
    if (!AtEnsureOpen(link))
        return false;
    if (!link.Fast()) {
        if (!AtWaitQuiet(link))
            return false;
        AtSend(link, "ATH");
        link.Wait(3000);
        return AtWaitQuiet(link);
    }
    if (!ModuleIdle(link))
        return false;
    // Hanging up what is not there is refused by some modules: only its answer matters.
    const ReadOutcome hangUp = CommandWithTries(link, "ATH").outcome;
    if (hangUp != ReadOutcome::Value && hangUp != ReadOutcome::Refused)
        return false;
    return StaysQuiet(link, GuardGapMs(GuardGap::AfterHangUp)) && ModuleIdle(link);
}

LinesRead ReadLinesUntil(AtLink& link, LineReader reader, int seconds,
                         const std::function<bool(const std::string&)>& accept) {
    LinesRead read;
    const auto start = link.clock().Now();
    do {
        std::string line;
        const bool complete = reader(link, line);
        if (!complete && link.brokenLine) {
            read.anything = read.broken = true;
            break;
        }
        if (!complete && line.empty())
            continue;
        read.anything = true;
        read.last = line;
        if (accept(line)) {
            read.taken = true;
            break;
        }
    } while (link.clock().WholeSecondsSince(start) <= seconds && !link.Abandoned());
    return read;
}

bool CommandAnswered(AtLink& link, const std::string& command) {
    AtSend(link, command);
    return ReadLinesUntil(link, AtReadLine, 10, HasOkOrError).anything;
}

bool HasOk(const std::string& line) {
    return ContainsNoCase(line, "ok");
}
bool HasError(const std::string& line) {
    return ContainsNoCase(line, "error");
}
bool HasOkOrError(const std::string& line) {
    return HasOk(line) || HasError(line);
}
bool IsOkLine(const std::string& line) {
    return EqualsNoCase(line, "OK");
}
bool IsErrorLine(const std::string& line) {
    return EqualsNoCase(line, "ERROR");
}

ModuleMaker MakerOf(const std::string& manufacturer) {
    const std::string upper = UpperAscii(manufacturer);
    if (upper.find("MOTOROLA") != std::string::npos)
        return ModuleMaker::Motorola;
    if (upper.find("ERICSSON") != std::string::npos)
        return ModuleMaker::Ericsson;
    return ModuleMaker::Other;
}

std::string ProgressCaption(const std::string& menuCaption) {
    return menuCaption.empty() ? std::string() : menuCaption.substr(1);
}

std::vector<std::string> CutReplyLines(const std::string& reply) {
    std::vector<std::string> lines;
    std::string line;
    for (const char c : reply + '\r') {
        if (c == '\n' || c == '\0')
            continue;
        if (c != '\r') {
            line += c;
            continue;
        }
        if (!line.empty())
            lines.push_back(line);
        line.clear();
    }
    return lines;
}
