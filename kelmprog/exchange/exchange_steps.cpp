#include "exchange/exchange_steps.h"

#include "base/texts.h"
#include "common/text.h"
#include "link/at_transport.h"
#include "link/module_queries.h"
#include "link/polling.h"
#include "link/sim_pin.h"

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

bool OpenQuietLineA(AtLink& link) {
    if (!AtEnsureOpen(link))
        return false;
    if (!AtWaitQuiet(link))
        return false;
    AtSend(link, "ATH");
    link.Wait(3000);
    return AtWaitQuiet(link);
}

LinesRead ReadLinesUntil(AtLink& link, LineReader reader, int seconds,
                         const std::function<bool(const std::string&)>& accept) {
    LinesRead read;
    const auto start = link.clock().Now();
    do {
        std::string line;
        const bool complete = reader(link, line);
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

bool IsErrorResult(const std::string& line) {
    return IsErrorLine(line) || StartsWithNoCase(line, "+CME ERROR:") ||
           StartsWithNoCase(line, "+CMS ERROR:");
}

namespace {

struct NothingStored {
    const char* prefix;
    const char* code;
    const char* words;
};
constexpr NothingStored kNothingStored[] = {
    {"+CMS ERROR:", "321", "invalid memory index"},
    {"+CME ERROR:", "22", "not found"},
};

} // namespace

bool IsNothingStoredResult(const std::string& line) {
    for (const auto& n : kNothingStored) {
        if (!StartsWithNoCase(line, n.prefix))
            continue;
        const std::string detail = TrimSpaces(line.substr(std::string_view(n.prefix).size()));
        if (detail == n.code || EqualsNoCase(detail, n.words))
            return true;
    }
    return false;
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
