#include "base/texts.h"
#include "config/records_a.h"
#include "exchange/download.h"
#include "exchange/exchange_state.h"
#include "exchange/exchange_steps.h"
#include "link/at_transport.h"

namespace {

constexpr int kPhoneEntriesA = 8;

bool IsHeader(const std::string& line) {
    return line.find("+CMGR:") != std::string::npos;
}

// A phone-book answer: the entry, or "OK" alone when the entry is empty, or a refusal.
bool IsEntryAnswer(const std::string& line) {
    return line.find("+CPBR:") != std::string::npos || IsOkLine(line) || IsErrorResult(line);
}

// "+CPBR: 3,..." answers the read of entry 3 only.
bool AnswersEntry(const std::string& line, int n) {
    const auto key = line.find("+CPBR:");
    const auto comma = line.find(',', key);
    return comma != std::string::npos &&
           ParseIntOr(TrimSpaces(line.substr(key + 6, comma - key - 6)), -1) == n &&
           line.find('"', comma) != std::string::npos;
}

} // namespace

StoredSlot ReadAgainIfGarbled(const std::function<StoredSlot()>& read) {
    StoredSlot result = read();
    if (result.outcome == SlotRead::Garbled)
        result = read();
    return result;
}

// The reply is taken apart by what each line says: the echo, noise and anything before the
// message's header are passed over, the line after the header is the text, and the result
// codes say that the slot is empty or that the module refused.
StoredSlot ReadStoredRecord(AtLink& link, int slot) {
    const std::string command = "at+cmgr=" + std::to_string(slot);
    AtSend(link, command);
    link.Wait(1000);
    const auto start = link.clock().Now();
    bool anything = false;
    std::optional<std::string> header;
    do {
        std::string raw;
        const bool complete = AtReadRawLine(link, raw);
        anything = anything || complete || !raw.empty();
        const std::string line = WithoutLineBreaks(raw);
        link.Wait(700);
        if (line.empty() || IsEcho(line, command))
            continue;
        if (header) {
            if (!IsOkLine(line))
                return {SlotRead::Record, line};
            // Some modules read an empty slot as a header of zeros ("+CMGR: 0,,0") and OK; a
            // message's header (its status in quotes) followed by OK lost its text on the way.
            return {header->find('"') == std::string::npos ? SlotRead::Empty : SlotRead::Garbled, {}};
        }
        if (IsHeader(line))
            header = line;
        else if (IsOkLine(line) || IsNothingStoredResult(line))
            return {SlotRead::Empty, {}};
        else if (IsErrorResult(line))
            return {SlotRead::Refused, line};
    } while (link.clock().WholeSecondsSince(start) <= 10 && !link.Abandoned());
    return {anything ? SlotRead::Garbled : SlotRead::Silent, {}};
}

StoredSlot ReadPhoneNumber(AtLink& link, int n) {
    link.Wait(100);
    const std::string command = "at+cpbr=" + std::to_string(n);
    AtSend(link, command);
    link.Wait(400);
    const LinesRead read = ReadLinesUntil(link, AtReadLongLine, 11, IsEntryAnswer);
    if (!read.taken)
        return {read.anything ? SlotRead::Garbled : SlotRead::Silent, {}};
    if (IsOkLine(read.last) || IsNothingStoredResult(read.last))
        return {SlotRead::Empty, {}};
    if (IsErrorResult(read.last))
        return {SlotRead::Refused, read.last};
    if (!AnswersEntry(read.last, n))
        return {SlotRead::Garbled, read.last};
    return {SlotRead::Record, ParsePhoneNumberA(read.last)};
}

bool DownloadVariantA(ExchangeState& ws, Ui& ui, const std::string& progressCaption) {
    AtLink link(ws, ui);
    BusyCursor busy(ui);
    // The progress window is up (and ProgressActive set) before the wait for the polling
    // thread, which keeps the windows alive: no customer may be loaded meanwhile.
    const FirmwareFamily family = RecordFamily(ws.CurrentCustomer.Rel_firmware.str());
    TransferProgress progress(link, family == FirmwareFamily::V10 ? kDownloadGaugeA10 : kDownloadGaugeA11,
                              progressCaption);
    progress.Activate();
    BorrowedPort borrowed(ws, ui);
    if (!ModuleReadyForTransferA(link, Texts::DownloadNoAnswer))
        return false;
    PortCloser closer(link.comm);
    if (!OpenQuietLineA(link)) {
        ws.ModuleReady = false;
        ShowText(link, Texts::DownloadNoAnswer);
        return false;
    }
    ws.ModuleReady = true;
    // A module that stops answering part way (the cable pulled), refuses a read, or sends
    // what is no record is reported instead of leaving a half-read image that looks
    // complete; what was read so far stays.
    const auto failed = [&](const StoredSlot& s) {
        if (s.outcome == SlotRead::Silent)
            ws.ModuleReady = false;
        ShowText(link, Texts::TransferFailed);
        return false;
    };
    for (int k = 1; k <= RecordCountA(family); ++k) {
        const StoredSlot slot = ReadAgainIfGarbled([&] {
            StoredSlot s = ReadStoredRecord(link, k + 1);
            if (s.outcome == SlotRead::Record && !HasRecordFormA(k, s.text, family))
                s.outcome = SlotRead::Garbled;
            return s;
        });
        if (slot.outcome == SlotRead::Record)
            ParseRecordA(ws, k, slot.text);
        else if (slot.outcome != SlotRead::Empty)
            return failed(slot);
    }
    for (int n = 1; n <= kPhoneEntriesA; ++n) {
        const StoredSlot entry = ReadAgainIfGarbled([&] { return ReadPhoneNumber(link, n); });
        if (entry.outcome != SlotRead::Record && entry.outcome != SlotRead::Empty)
            return failed(entry);
        ws.Image.NumeriTelefonici[std::size_t(n - 1)].Numero = entry.text;
    }
    return true;
}
