#include "link/at_transport.h"

#include "base/texts.h"
#include "link/at_answer.h"
#include "link/port_problem.h"

namespace {

constexpr char kCr = '\r';
constexpr char kCtrlZ = 26;
constexpr char kEsc = 27;

// Characters for one read, each waited for up to the character time-out. Once the read
// has cut lines out, the reply itself has been silent since the read began: it ends when
// that silence reaches the time-out, so codes coming every second cannot hold it for ever.
CharSource Source(AtLink& link) {
    const auto start = link.clock().Now();
    const unsigned cutsBefore = link.unsolicited.Cuts();
    return [&link, start, cutsBefore] {
        double seconds = kCharTimeoutSeconds;
        if (link.unsolicited.Cuts() != cutsBefore) {
            seconds -= link.clock().SecondsSince(start);
            if (seconds <= 0)
                return -1;
        }
        const std::string c = CommReadChar(link.comm, seconds, link.interrupted);
        return c.empty() ? -1 : int(static_cast<unsigned char>(c[0]));
    };
}

void Write(AtLink& link, std::string_view bytes) {
    if (link.slowDevice)
        link.clock().SleepUntil(link.comm.LastReceived + std::chrono::milliseconds(AtLink::kSlowDeviceGapMs));
    CommPurgeInput(link.comm);
    CommWrite(link.comm, bytes);
    ProgressStep(link);
}

// The line is watched for more than 2 seconds only inside a polling cycle. A command that
// borrowed the port (polling suspended) makes one read, as when no thread polls: the longer
// watch is the polling thread's, and only slows the command down.
bool PollingCycleRuns(const PollState& p) {
    return p.PollRun && !p.PollSuspend;
}

bool ReadCounted(AtLink& link, bool ok) {
    if (ok)
        ProgressStep(link);
    return ok;
}

} // namespace

void ProgressStep(AtLink& link) {
    if (link.ws.ProgressActive)
        link.ui.ShowProgress(ProgressKind::Advance, 1);
}

bool AtEnsureOpen(AtLink& link) {
    if (!CommIsOpen(link.comm) && !CommOpen(link.comm)) {
        link.ws.Connection.Report(ConnectionState::PortGone, CommDevicePath(link.comm),
                                  link.comm.OpenProblem.Reason);
        if (!link.quiet)
            link.ui.ShowMessageText(OpenFailureText(link.ws, link.comm), MessageKind::Warning, ButtonOk);
        return false;
    }
    CommDropDtr(link.comm);
    return true;
}

void AtSend(AtLink& link, std::string_view text) {
    link.unsolicited.Expect(WithoutLineBreaks(text));
    std::string bytes(text);
    if (!link.IsVariantI() || bytes.empty())
        bytes += kCr;
    Write(link, bytes);
}

std::string SmsBodyText(std::string_view text) {
    std::string body;
    body.reserve(text.size());
    for (const char c : text)
        if (c != kCtrlZ && c != kEsc)
            body += c;
    return body;
}

void AtSendCtrlZ(AtLink& link, std::string_view text) {
    std::string bytes = SmsBodyText(text);
    bytes += kCtrlZ;
    Write(link, bytes);
}

void AtSendByte(AtLink& link, std::uint8_t byte) {
    link.unsolicited.Expect({});
    const char c = char(byte);
    Write(link, std::string_view(&c, 1));
}

bool AtReadLine(AtLink& link, std::string& out) {
    std::string line;
    const bool complete = ReadReplyLine(Source(link), kReplyLineLimit, line, &link.unsolicited);
    link.brokenLine = !complete && !line.empty();
    if (!complete)
        return false;
    out = line;
    return ReadCounted(link, true);
}

bool AtReadLongLine(AtLink& link, std::string& out) {
    const bool complete = ReadReplyLine(Source(link), kLongLineLimit, out, &link.unsolicited);
    link.brokenLine = !complete && !out.empty();
    return ReadCounted(link, complete);
}

bool AtReadRawLine(AtLink& link, std::string& out) {
    const bool complete = ReadRawLine(Source(link), out, &link.unsolicited);
    link.brokenLine = !complete && !out.empty();
    return ReadCounted(link, complete);
}

bool AtReadUntilOk(AtLink& link, std::string& out) {
    const auto start = link.clock().Now();
    const auto timeUp = [&] { return link.clock().WholeSecondsSince(start) > 5; };
    return ReadCounted(link, ReadUntilOk(Source(link), timeUp, out, &link.unsolicited));
}

bool AtReadBytes(AtLink& link, BoardBuffer& buffer, int count, bool check) {
    const std::size_t received = ReadBoardBytes(Source(link), count, buffer);
    ProgressStep(link);
    if (received == 0)
        return false;
    return !check || BoardChecksumOk(buffer, received);
}

int AtReadChar(AtLink& link) {
    return Source(link)();
}

bool AtCommand(AtLink& link, std::string_view command) {
    return AtTransact(link, command).Ok();
}

// The answer is read to its final result code: a text such as a name holding "ok" is not
// the answer, nor is the echo, and the final "OK" is not left on the line, where it could
// pass for the next command's answer when the module is slow to give the real one.
bool AtReadResult(AtLink& link, std::string_view command) {
    return AtReadFullAnswer(link, command).Ok();
}

bool IsEcho(std::string_view line, std::string_view command) {
    return line == WithoutLineBreaks(command);
}

// The answer line is the first information line longer than 4 characters (short lines
// such as "OK" are passed over, as are the echo and unsolicited codes). Some answers come
// after the final OK, as the network's to +CUSD does: when none came before it, lines are
// read on until one does or the time limit is over.
bool AtQuery(AtLink& link, std::string_view command, std::string& out) {
    const auto start = link.clock().Now();
    const AtAnswer answer = AtTransact(link, command);
    const auto answers = [&](const std::string& line) { return line.size() > 4 && !IsEcho(line, command); };
    for (const auto& line : answer.lines)
        if (answers(line)) {
            out = line;
            break;
        }
    if (answer.Refused())
        out = answer.final;
    if (answer.Ok() && !answers(out))
        while (link.clock().WholeSecondsSince(start) <= 10 && !link.Abandoned() && !answers(out))
            AtReadLine(link, out);
    return answer.Ok() && answers(out) && !ContainsNoCase(out, "error");
}

void AtWake(AtLink& link) {
    AtSend(link, "");
    AtSend(link, "");
    std::string discarded;
    AtReadLine(link, discarded);
}

bool AtWaitQuiet(AtLink& link) {
    AtWake(link);
    const auto start = link.clock().Now();
    std::string line;
    do {
        AtReadLine(link, line);
    } while (line.empty() && link.clock().WholeSecondsSince(start) <= 2 && !link.Abandoned() &&
             PollingCycleRuns(link.ws.Polling));
    return line.empty();
}

std::string AtReadAnswer(AtLink& link, std::string_view command, int seconds,
                         const std::function<bool(const std::string&)>& accept) {
    const auto start = link.clock().Now();
    std::string answer, line;
    do {
        line.clear();
        if (!AtReadLine(link, line) || IsEcho(line, command))
            continue;
        answer = line;
        if (accept(answer))
            break;
    } while (link.clock().WholeSecondsSince(start) <= seconds && !link.Abandoned());
    return answer;
}
