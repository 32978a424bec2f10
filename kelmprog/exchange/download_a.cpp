#include "base/texts.h"
#include "config/records_a.h"
#include "exchange/download.h"
#include "exchange/exchange_state.h"
#include "exchange/exchange_steps.h"
#include "link/at_transport.h"

namespace {

constexpr int kPhoneEntriesA = 8;

// The module's echo and the header of an unsent message come before the record text.
bool IsRecordText(const std::string& line, const std::string& command) {
    return !line.empty() && line.find("\"STO UNSENT\"") == std::string::npos && !IsEcho(line, command);
}

// A phone-book answer: the entry, or "OK" alone when the entry is empty.
bool IsEntryAnswer(const std::string& line) {
    return line.find("+CPBR:") != std::string::npos || IsOkLine(line) || HasError(line);
}

} // namespace

std::optional<std::string> ReadStoredRecord(AtLink& link, int slot) {
    const std::string command = "at+cmgr=" + std::to_string(slot);
    AtSend(link, command);
    link.Wait(1000);
    const auto start = link.clock().Now();
    std::string line;
    bool anything = false;
    do {
        std::string raw;
        const bool complete = AtReadRawLine(link, raw);
        anything = anything || complete || !raw.empty();
        line = WithoutLineBreaks(raw);
        link.Wait(700);
    } while (!IsRecordText(line, command) && link.clock().WholeSecondsSince(start) <= 10 &&
             !link.ws.AppClosing);
    if (!anything)
        return std::nullopt;
    return IsEcho(line, command) ? std::string() : line;
}

std::optional<std::string> ReadPhoneNumber(AtLink& link, int n, bool& answered) {
    link.Wait(100);
    const std::string command = "at+cpbr=" + std::to_string(n);
    AtSend(link, command);
    link.Wait(400);
    const LinesRead read = ReadLinesUntil(link, AtReadLongLine, 11, IsEntryAnswer);
    answered = read.anything;
    if (!read.taken || HasError(read.last))
        return std::nullopt;
    return IsOkLine(read.last) ? std::string() : ParsePhoneNumberA(read.last);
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
    // A module that stops answering part way (the cable pulled) is reported instead of
    // leaving a half-read image that looks complete; what was read so far stays.
    const auto lost = [&] {
        ws.ModuleReady = false;
        ShowText(link, Texts::TransferFailed);
        return false;
    };
    for (int k = 1; k <= RecordCountA(family); ++k) {
        const auto text = ReadStoredRecord(link, k + 1);
        if (!text)
            return lost();
        ParseRecordA(ws, k, *text);
    }
    for (int n = 1; n <= kPhoneEntriesA; ++n) {
        bool answered = false;
        const auto number = ReadPhoneNumber(link, n, answered);
        if (!answered)
            return lost();
        if (number)
            ws.Image.NumeriTelefonici[std::size_t(n - 1)].Numero = *number;
    }
    return true;
}
