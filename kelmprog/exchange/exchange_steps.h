#pragma once
#include "exchange/exchange_state.h"
#include "exchange/stored_items.h"
#include "link/at_answer.h"
#include "link/at_link.h"
#include "link/read_tries.h"

#include <functional>
#include <string>
#include <vector>

// Pieces every exchange with the communicator shares.

// A transfer's link, with the state whose configuration image it fills or sends.
struct TransferLink : AtLink {
    TransferLink(ExchangeState& s, Ui& u) : AtLink(s, u), state(s), verify(s.Settings.VerifyTransfers) {}
    ExchangeState& state;
    // Downloads read until two reads agree, uploads read back what they wrote.
    bool verify;
    // The module gives numbered error codes (+CMEE=1 taken), so a bare "ERROR" is a refusal.
    bool errorCodes = false;
};

// Gauge maxima: the number of transport sends and reads each transfer makes.
inline constexpr int kDownloadGaugeA10 = 36;
inline constexpr int kDownloadGaugeA11 = 83;
inline constexpr int kUploadGaugeA10 = 119;
inline constexpr int kUploadGaugeA11 = 165;
inline constexpr int kDownloadGaugeMotorola = 70;
inline constexpr int kDownloadGaugeEricsson = 90;
inline constexpr int kUploadGaugeMotorola = 360;
inline constexpr int kUploadGaugeEricsson = 300;
inline constexpr int kCallListsGauge = 16;

// The progress window for the length of one transfer. It opens on construction; however
// the transfer ends, ProgressActive is cleared and the window closes.
class TransferProgress {
public:
    TransferProgress(AtLink& link, int maximum, std::string caption);
    ~TransferProgress();
    TransferProgress(const TransferProgress&) = delete;
    TransferProgress& operator=(const TransferProgress&) = delete;

    void SetMaximum(int maximum);
    // From here on every send and read of the transport moves the gauge.
    void Activate();

private:
    AtLink& m_link;
    std::string m_caption;
};

// The port borrowed from the module polling thread for the length of a command.
class BorrowedPort {
public:
    BorrowedPort(LinkState& ws, Ui& ui);
    ~BorrowedPort();
    BorrowedPort(const BorrowedPort&) = delete;
    BorrowedPort& operator=(const BorrowedPort&) = delete;

private:
    LinkState& m_ws;
};

// Closes the port when the sequence that opened it ends.
class PortCloser {
public:
    explicit PortCloser(TComm& comm) : m_comm(comm) {}
    ~PortCloser();
    PortCloser(const PortCloser&) = delete;
    PortCloser& operator=(const PortCloser&) = delete;

private:
    TComm& m_comm;
};

void ShowText(AtLink& link, int textNumber, MessageKind kind = MessageKind::Error);

// Variant A, before a transfer: the communicator's firmware family and the link state.
enum class ModuleCheckA { Ready, OtherFirmware, NoAnswer, SimLocked, PortProblem };
ModuleCheckA CheckModuleA(AtLink& link);
// CheckModuleA with its message: text 146 for another firmware family, noAnswerText
// when the module did not answer; a port that does not open and a SIM waiting for its PIN
// have been told (the question is the message). True when the transfer may go on.
bool ModuleReadyForTransferA(AtLink& link, int noAnswerText);
// The module's own count of its stored messages ("+CPMS: <memory>,<used>,..." to
// `command`, the read form of +CPMS); nullopt when it gives none.
std::optional<int> CountStoredMessages(AtLink& link, const std::string& command);

// Leaves the controller's pass-through, asking again until the controller confirms it.
// When it never does after a transfer that went through (`transferred`), the installer is
// told to switch the communicator off and on, as it may still be in programming mode (a
// transfer that failed has said so already). False when it was not confirmed.
bool LeaveProgrammingMode(AtLink& link, bool transferred);

// Variant A: the port open, the line quiet and any call hung up. False when the port
// did not open or the module is not idle in command mode: at Standard timing something
// answered the bare carriage returns; at Fast the module did not answer "AT" with OK.
bool OpenQuietLineA(AtLink& link);

// Asks the module for numbered error codes (AT+CMEE=1), so that an empty message slot
// ("+CMS ERROR: 321") is told from a refusal. Sets link.errorCodes; false when the
// module did not answer at all.
bool AskForErrorCodes(TransferLink& link);

// Lines read one after another until one is taken or the time is up.
struct LinesRead {
    std::string last;      // the last line read (the taken one when `taken`)
    bool taken = false;    // accept() took a line
    bool anything = false; // at least one character arrived
    bool broken = false;   // the line fell silent inside a line: the reading stopped there
};
using LineReader = bool (*)(AtLink&, std::string&);
// Reads with `reader` until accept(line) holds or more than `seconds` whole seconds
// have passed (or the program is closing). A line cut off by a silence is never offered
// to accept(): the reading stops there, `broken`.
LinesRead ReadLinesUntil(AtLink& link, LineReader reader, int seconds,
                         const std::function<bool(const std::string&)>& accept);

// Sends a command whose refusal does not matter (an erase of what may already be empty) and
// reads its answer as AtCommand does; false only when the module said nothing at all,
// which ends the caller's run instead of waiting out every further command.
bool CommandAnswered(AtLink& link, const std::string& command);

// Reply-line tests used by many steps.
bool HasOk(const std::string& line);
bool HasError(const std::string& line);
bool HasOkOrError(const std::string& line);
// The whole line is "OK" (any case).
bool IsOkLine(const std::string& line);
bool IsErrorLine(const std::string& line);

// The variant of an exchange as the module's maker decides it.
enum class ModuleMaker { Motorola, Ericsson, Other };
ModuleMaker MakerOf(const std::string& manufacturer);

// A reply cut at carriage returns; line feeds and zero bytes dropped, empty lines skipped.
std::vector<std::string> CutReplyLines(const std::string& reply);

// "&Load" -> "Load": the progress caption is the menu item's caption without its first character.
std::string ProgressCaption(const std::string& menuCaption);
