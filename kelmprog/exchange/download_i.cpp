#include "base/texts.h"
#include "common/text.h"
#include "config/date_time.h"
#include "config/image.h"
#include "config/phone_book_i.h"
#include "config/records_i.h"
#include "exchange/download.h"
#include "exchange/exchange_state.h"
#include "exchange/exchange_steps.h"
#include "exchange/module_store.h"
#include "link/at_transport.h"
#include "link/board.h"
#include "link/module_queries.h"
#include "link/sim_pin.h"

#include <algorithm>
#include <vector>

namespace {

constexpr double kMinutesPerDay = 24.0 * 60.0;
// The controller counts down while it is asked; a few passes always find two equal ones.
constexpr int kTimerPasses = 5;

// A phone-book listing: the PX pointer entries it held, by record number.
struct PhoneListing {
    std::vector<PhoneBookLine> pointers;
};

struct Message {
    std::string header;
    std::string body;
};

// One count of the controller: the four bytes received, least significant first; "ERR"
// when nothing is planned. nullopt when nothing arrived.
std::optional<std::int32_t> ReadBoardCount(AtLink& link, const char* command) {
    AtSend(link, command);
    link.Wait(300);
    BoardBuffer buffer{};
    if (!AtReadBytes(link, buffer, 3, false))
        return std::nullopt;
    if (BoardBytesToText(buffer, 0, 3) == "ERR")
        return 0;
    return std::int32_t(std::uint32_t(buffer[0]) | std::uint32_t(buffer[1]) << 8 |
                        std::uint32_t(buffer[2]) << 16 | std::uint32_t(buffer[3]) << 24);
}

// Reads a listing answer until the line falls silent: info lines with `prefix` are kept;
// an error line fails it. The "OK" of the previous answer may still be arriving, so the
// listing counts as complete only when its last line is "OK": a module that falls silent
// part way (the cable pulled) does not pass for an empty memory. A slow module may take
// longer than one silence to begin its answer: it is given the time limit of a command.
bool ReadListing(AtLink& link, const std::string& command, const std::string& prefix, bool withBodies,
                 std::vector<Message>& lines) {
    std::string last, line;
    bool readAhead = false, answering = false;
    const auto start = link.clock().Now();
    for (;;) {
        if (!readAhead && !AtReadLongLine(link, line)) {
            if (!answering && line.empty() && link.clock().WholeSecondsSince(start) <= 10 &&
                !link.Abandoned())
                continue;
            return IsOkLine(last);
        }
        readAhead = false;
        last = line;
        answering = answering || !IsEcho(line, command);
        // An entry's own text (a name holding "error") is not the module's refusal.
        if (line.find(prefix) == std::string::npos) {
            if (HasError(line))
                return false;
            continue;
        }
        Message m{line, {}};
        if (withBodies) {
            if (!AtReadLongLine(link, m.body))
                return false;
            // A message without text has a blank body line, which the reader passes over:
            // what came instead is the next header or the final "OK".
            if (m.body.find(prefix) != std::string::npos || IsOkLine(m.body)) {
                line = std::move(m.body);
                m.body.clear();
                readAhead = true;
            }
        }
        lines.push_back(std::move(m));
    }
}

bool ReadPhoneBook(TransferLink& link, const char* command, PhoneModule module, PhoneListing& listing) {
    AtSend(link, command);
    std::vector<Message> lines;
    if (!ReadListing(link, command, "+CPBR:", false, lines))
        return false;
    for (const auto& m : lines) {
        const PhoneBookLine entry = ParsePhoneBookLine(m.header);
        if (PxPointerRecord(entry))
            listing.pointers.push_back(entry);
        ApplyPhoneBookLine(link.state.Image, entry, module);
    }
    return true;
}

bool ReadPhoneBookMT(TransferLink& link, PhoneListing& listing) {
    // No memory is selected: the module's current one holds the configuration.
    return ReadPhoneBook(link, "AT+CPBR=1,200\r", PhoneModule::Motorola, listing);
}

bool ReadPhoneBookSM(TransferLink& link, PhoneListing& listing) {
    link.Wait(300);
    AtCommand(link, "AT+CMGF=1\r");
    link.Wait(300);
    return ReadPhoneBook(link, "AT+CPBR=1,100\r", PhoneModule::Ericsson, listing);
}

// "+CMGL: 3,..." names message 3 only, not 30 to 39.
bool HeaderNamesIndex(const std::string& header, const std::string& index) {
    const std::string key = "+CMGL: " + index;
    const auto at = header.find(key);
    if (at == std::string::npos)
        return false;
    const auto after = at + key.size();
    return after >= header.size() || header[after] < '0' || header[after] > '9';
}

bool ReadRecordsByList(TransferLink& link, const PhoneListing& listing) {
    const std::string command = "AT+CMGL=ALL\r";
    AtSend(link, command);
    std::vector<Message> messages;
    if (!ReadListing(link, command, "+CMGL:", true, messages))
        return false;
    PxRecords records;
    for (int n = 1; n <= kPxRecords; ++n) {
        const auto pointer = std::find_if(listing.pointers.begin(), listing.pointers.end(),
                                          [n](const PhoneBookLine& p) { return PxPointerRecord(p) == n; });
        if (pointer == listing.pointers.end())
            continue;
        const auto message = std::find_if(messages.begin(), messages.end(), [&](const Message& m) {
            return HeaderNamesIndex(m.header, TrimSpaces(pointer->Number));
        });
        if (message != messages.end())
            records[std::size_t(n - 1)] = message->body;
    }
    ParsePxRecords(link.state.Image, records);
    return true;
}

// Message n: its header and the text on the next line; "OK" alone or the empty-slot error
// mean nothing is stored there (modules differ), any other refusal is a failure, and so is
// an answer of no such form.
StoredSlot ReadRecordSlot(TransferLink& link, int n) {
    const std::string command = "AT+CMGR=" + std::to_string(n) + "\r";
    AtSend(link, command);
    const LinesRead read = ReadLinesUntil(link, AtReadLongLine, 10, [&](const std::string& line) {
        return (line.size() > 4 && !IsEcho(line, command)) || IsOkLine(line);
    });
    if (!read.taken)
        return {read.anything ? SlotRead::Garbled : SlotRead::Silent, {}};
    if (IsOkLine(read.last) || IsNothingStoredResult(read.last))
        return {SlotRead::Empty, {}};
    if (IsErrorResult(read.last))
        return {SlotRead::Refused, read.last};
    if (read.last.find("+CMGR:") == std::string::npos)
        return {SlotRead::Garbled, read.last};
    std::string body;
    if (!AtReadLongLine(link, body))
        return {SlotRead::Garbled, {}};
    return IsOkLine(body) ? StoredSlot{SlotRead::Empty, {}} : StoredSlot{SlotRead::Record, body};
}

bool ReadRecordsBySlot(TransferLink& link) {
    PxRecords records;
    for (int n = 1; n <= kPxRecords; ++n) {
        const StoredSlot slot = ReadAgainIfGarbled([&] { return ReadRecordSlot(link, n); });
        if (slot.outcome == SlotRead::Record)
            records[std::size_t(n - 1)] = slot.text;
        else if (slot.outcome != SlotRead::Empty)
            return false;
        link.Wait(300);
    }
    ParsePxRecords(link.state.Image, records);
    return true;
}

void ApplyBoardTimers(Tag_GlobalBuffer& image, const BoardTimers& timers, TDateTime now) {
    if (timers.SmsMinutes != 0)
        image.Opzioni.SMSDataPrimo = image.Opzioni.SMSOraPrimo = now + timers.SmsMinutes / kMinutesPerDay;
    if (timers.ReportMinutes != 0)
        image.ComDig.SegDataPrimo = image.ComDig.SegOraPrimo = now + timers.ReportMinutes / kMinutesPerDay;
}

bool TransferI(TransferLink& link, TransferProgress& progress, const ModuleInfo& info) {
    PhoneListing listing;
    switch (MakerOf(info[0])) {
    case ModuleMaker::Motorola:
        progress.SetMaximum(kDownloadGaugeMotorola);
        return ReadPhoneBookMT(link, listing) && ReadRecordsByList(link, listing);
    case ModuleMaker::Ericsson:
        progress.SetMaximum(kDownloadGaugeEricsson);
        return ReadPhoneBookSM(link, listing) && ReadRecordsBySlot(link);
    case ModuleMaker::Other:
        ShowText(link, Texts::ModuleNotSupported);
        return false;
    }
    return false;
}

} // namespace

BoardTimers ReadBoardTimers(AtLink& link) {
    BoardTimers last{-1, -1};
    for (int pass = 0; pass < kTimerPasses; ++pass) {
        const auto sms = ReadBoardCount(link, ";");
        if (!sms)
            break;
        const auto report = ReadBoardCount(link, "<");
        if (!report)
            break;
        const BoardTimers now{*sms, *report};
        if (now == last)
            break;
        last = now;
    }
    return last == BoardTimers{-1, -1} ? BoardTimers{} : last;
}

bool DownloadVariantI(ExchangeState& ws, Ui& ui, const std::string& progressCaption) {
    TransferLink link(ws, ui);
    TransferProgress progress(link, kDownloadGaugeMotorola, progressCaption);
    BusyCursor busy(ui);
    // A module polling thread still ending its cycle (the device type has just changed)
    // has the port until that cycle ends.
    BorrowedPort borrowed(ws, ui);
    if (!AtEnsureOpen(link)) {
        ShowText(link, Texts::CommunicatorNotReady);
        return false;
    }
    PortCloser closer(link.comm);
    // A SIM waiting for its PIN: asked for here, not met later as a failed read.
    if (!UnlockSimIfAsked(link))
        return false;
    ApplyBoardTimers(ws.Image, ReadBoardTimers(link), NowDateTime());
    ModuleInfo info;
    if (!ModuleIdentify(link, info, false, false)) {
        ShowText(link, Texts::CommunicatorNotReady);
        return false;
    }
    StoreModuleInfo(ws, info);
    progress.Activate();
    const bool done = TransferI(link, progress, info);
    BoardLeave(link);
    if (!done)
        ShowText(link, Texts::TransferFailed);
    return done;
}

bool DownloadConfiguration(ExchangeState& ws, Ui& ui, const std::string& progressCaption) {
    if (!ws.IsVariantI())
        return DownloadVariantA(ws, ui, progressCaption);
    ResetImage(ws, false);
    return DownloadVariantI(ws, ui, progressCaption);
}
