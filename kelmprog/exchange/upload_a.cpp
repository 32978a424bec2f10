#include "base/texts.h"
#include "common/firmware.h"
#include "common/text.h"
#include "config/image.h"
#include "config/records_a.h"
#include "exchange/exchange_state.h"
#include "exchange/exchange_steps.h"
#include "exchange/sms_write.h"
#include "exchange/upload.h"
#include "link/at_transport.h"

#include <algorithm>

namespace {

constexpr int kPhoneEntriesA = 8;
constexpr int kFirstRecordSlot = 2; // slot 1 keeps the communicator's revision text
constexpr int kLastSlot = 40;

// The functions in the order they are asked about, with the output (1-based) each
// goes back to.
struct FunctionQuestion {
    std::uint8_t Tag_Uscita::*flag;
    int text;
    int defaultOutput;
};
constexpr FunctionQuestion kFunctionQuestions[] = {
    {&Tag_Uscita::FP, Texts::FunctionNameFp, 1}, {&Tag_Uscita::FG, Texts::FunctionNameFg, 2},
    {&Tag_Uscita::BC, Texts::FunctionNameBc, 3}, {&Tag_Uscita::BP, Texts::FunctionNameBp, 4},
    {&Tag_Uscita::MS, Texts::FunctionNameMs, 4}, {&Tag_Uscita::CO, Texts::FunctionNameCo, 5},
    {&Tag_Uscita::CI, Texts::FunctionNameCi, 5},
};

bool AnyOutput(const Tag_Uscite& outputs, const std::function<bool(const Tag_Uscita&)>& test) {
    return std::any_of(outputs.begin(), outputs.end(), test);
}

// Reads reply lines until one holds "ok" or "error", or more than 10 seconds have passed.
void ReadUntilOkOrError(AtLink& link) {
    ReadLinesUntil(link, AtReadLine, 10, HasOkOrError);
}

void WritePhoneBookA(TransferLink& link) {
    for (int n = 1; n <= kPhoneEntriesA; ++n) {
        AtSend(link, "at+cpbw=" + std::to_string(n));
        ReadUntilOkOrError(link);
    }
    for (const auto& entry : BuildPhoneEntriesA(link.state.Image)) {
        AtSend(link, "at+cpbw=" + entry.Text);
        link.Wait(300);
    }
}

bool WriteRecordsA(TransferLink& link) {
    link.Wait(200);
    AtSend(link, "at+cmgf=1");
    link.Wait(300);
    link.Wait(700);
    for (const std::string& record : BuildRecordsA(link.state)) {
        AtSend(link, "at+cmgw=,,\"STO UNSENT\"");
        if (!WriteStoredRecord(link, record))
            return false;
    }
    return true;
}

} // namespace

bool CheckOutputFunctions(ExchangeState& ws, Ui& ui) {
    auto& outputs = ws.Image.Uscite;
    const bool reservedOutputs = FirmwareAtLeast(ws.CurrentCustomer.Rel_firmware.str(), 1.10) &&
                                 AnyOutput(outputs, [](const Tag_Uscita& u) { return u.OUTRESERV != 0; });
    for (const auto& q : kFunctionQuestions) {
        if (AnyOutput(outputs, [&](const Tag_Uscita& u) { return u.*q.flag != 0; }))
            continue;
        // With outputs reserved for remote commands a function may rightly be missing:
        // the installer only confirms. Otherwise it can be put back where it belongs.
        const std::string question =
            reservedOutputs ? ws.Text(Texts::AskMissingFunction) + "\n" + ws.Text(q.text)
                            : ws.Text(Texts::AskMissingFunction) + "\n" +
                                  ws.Text(Texts::MissingFunctionDefault) + "\n" + ws.Text(q.text);
        if (ui.ShowMessageText(question, MessageKind::Information, ButtonYes | ButtonNo) != ButtonYes)
            return false;
        if (!reservedOutputs) {
            outputs[std::size_t(q.defaultOutput - 1)].*q.flag = 1;
            ws.AssignedFunctionCount = CountAssignedFunctions(ws.Image);
        }
    }
    return true;
}

void EraseStoredRecords(AtLink& link, int first, int last) {
    for (int slot = first; slot <= last; ++slot) {
        AtSend(link, "at+cmgd=" + std::to_string(slot));
        ReadUntilOkOrError(link);
    }
}

bool WriteStoredRecord(AtLink& link, const std::string& text) {
    link.Wait(300);
    // A record is sent even when no prompt came within the time limit.
    if (AwaitPrompt(link, 10) == PromptWait::Error)
        return false;
    link.Wait(300);
    // An empty message is refused by some modules: a blank stands for it.
    return SendSmsText(link, text.empty() ? std::string(" ") : text).ok;
}

bool UploadVariantA(ExchangeState& ws, Ui& ui, const std::string& progressCaption) {
    if (ws.StatusPolling)
        return false;
    TransferLink link(ws, ui);
    BusyCursor busy(ui);
    // The progress window is up (and ProgressActive set) before the wait for the polling
    // thread, which keeps the windows alive: no customer may be loaded meanwhile.
    const FirmwareFamily family = RecordFamily(ws.CurrentCustomer.Rel_firmware.str());
    TransferProgress progress(link, family == FirmwareFamily::V10 ? kUploadGaugeA10 : kUploadGaugeA11,
                              progressCaption);
    progress.Activate();
    BorrowedPort borrowed(ws, ui);
    if (!ModuleReadyForTransferA(link, Texts::UploadNoAnswer))
        return false;
    if (!CheckOutputFunctions(ws, ui))
        return false;
    if (!AtEnsureOpen(link)) {
        ws.ModuleReady = false;
        ShowText(link, Texts::UploadNoAnswer);
        return false;
    }
    PortCloser closer(link.comm);
    bool done = false;
    if (!OpenQuietLineA(link)) {
        ws.ModuleReady = false;
        ShowText(link, Texts::UploadNoAnswer);
    } else {
        EraseStoredRecords(link, kFirstRecordSlot, kLastSlot);
        AtSend(link, "at+cpbs=\"SM\"");
        link.Wait(300);
        WritePhoneBookA(link);
        done = WriteRecordsA(link);
        // The communicator has lost part of its configuration: the installer must know.
        if (!done)
            ShowText(link, Texts::UploadFailed);
    }
    AtWake(link);
    return done;
}
