#include "base/texts.h"
#include "common/firmware.h"
#include "common/text.h"
#include "config/image.h"
#include "config/records_a.h"
#include "exchange/exchange_state.h"
#include "exchange/exchange_steps.h"
#include "exchange/sms_write.h"
#include "exchange/upload.h"
#include "exchange/upload_check.h"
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

// The module's answer to each phone-book write is read: a refused entry would leave the
// communicator without that number (or with the old one) while the upload says it is done.
// Returns the entry that was refused, 0 when every write went through.
int WritePhoneBookA(TransferLink& link) {
    for (int n = 1; n <= kPhoneEntriesA; ++n) {
        const std::string command = "at+cpbw=" + std::to_string(n);
        AtSend(link, command);
        if (!AtReadResult(link, command))
            return n;
    }
    for (const auto& entry : BuildPhoneEntriesA(link.state.Image)) {
        const std::string command = "at+cpbw=" + entry.Text;
        AtSend(link, command);
        link.Wait(300);
        if (!AtReadResult(link, command))
            return entry.Entry;
    }
    return 0;
}

bool WriteRecordsA(TransferLink& link) {
    link.Wait(200);
    AtSend(link, "at+cmgf=1");
    link.Wait(300);
    link.Wait(700);
    int slot = kFirstRecordSlot;
    for (const std::string& record : BuildRecordsA(link.state)) {
        AtSend(link, "at+cmgw=,,\"STO UNSENT\"");
        if (!WriteStoredRecord(link, record, slot++))
            return false;
    }
    return true;
}

void ShowEntryRefused(TransferLink& link, int entry) {
    link.ui.ShowMessageText(link.ws.Text(Texts::UploadFailed) + "\n" +
                                DefaultPhoneLabel(link.state.Language, entry),
                            MessageKind::Error, ButtonOk);
}

// Erases and rewrites what the communicator stores. From the first erase on it lacks part of
// its configuration, so every failure is told.
bool WriteConfigurationA(TransferLink& link) {
    const char* selectSim = "at+cpbs=\"SM\"";
    bool done = EraseStoredRecords(link, kFirstRecordSlot, kLastSlot);
    if (done) {
        AtSend(link, selectSim);
        link.Wait(300);
        // Refused, the numbers would go to whichever phone book happens to be selected.
        done = AtReadResult(link, selectSim);
    }
    if (done) {
        if (const int refused = WritePhoneBookA(link)) {
            ShowEntryRefused(link, refused);
            return false;
        }
        done = WriteRecordsA(link);
    }
    if (!done)
        ShowText(link, Texts::UploadFailed);
    return done;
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

// An erase refused (a slot already empty, on some modules) does not matter here: the
// record written after it must land in its slot, which WriteStoredRecord checks. A module
// that no longer answers at all ends the erasing, which would otherwise last minutes.
bool EraseStoredRecords(AtLink& link, int first, int last) {
    for (int slot = first; slot <= last; ++slot)
        if (!CommandAnswered(link, "at+cmgd=" + std::to_string(slot)))
            return false;
    return true;
}

bool WriteStoredRecord(AtLink& link, const std::string& text, int slot) {
    link.Wait(300);
    // A record is sent even when no prompt came within the time limit.
    if (AwaitPrompt(link, 10) == PromptWait::Error)
        return false;
    link.Wait(300);
    // An empty message is refused by some modules: a blank stands for it.
    const SmsWriteResult stored = SendSmsText(link, text.empty() ? std::string(" ") : text);
    // Some modules answer OK and store nothing; and the download reads record k from slot
    // k+1 only, so a record stored anywhere else is as good as lost.
    return stored.ok && stored.cmgw && stored.index == slot;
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
    } else if (ConfigurationFitsModule(link, ws, "SM", 0)) {
        done = WriteConfigurationA(link);
    }
    AtWake(link);
    return done;
}
