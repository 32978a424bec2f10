#include "base/texts.h"
#include "common/text.h"
#include "config/date_time.h"
#include "config/phone_book_i.h"
#include "config/records_i.h"
#include "exchange/exchange_state.h"
#include "exchange/exchange_steps.h"
#include "exchange/module_store.h"
#include "exchange/sms_write.h"
#include "exchange/upload.h"
#include "exchange/upload_check.h"
#include "link/at_transport.h"
#include "link/board.h"
#include "link/module_queries.h"
#include "link/sim_pin.h"

namespace {

// Where each module's maker keeps the configuration in its phone book.
struct PhoneBookLayout {
    PhoneModule module;
    const char* selectMemory; // nullptr: the module's current memory is used
    int eraseRuns[2][2];      // first and last entry of each run to erase (0 0: none)
    const char* memory;       // the memory's name, for its limits (nullptr: the one selected)
    int highestEntry;         // the highest entry written
};
constexpr PhoneBookLayout kMotorolaBook{
    PhoneModule::Motorola, "AT+CPBS=\"MT\"\r", {{1, 17}, {101, 199}}, "MT", 199};
constexpr PhoneBookLayout kEricssonBook{PhoneModule::Ericsson, nullptr, {{1, 99}, {0, 0}}, nullptr, 100};

std::string Command(std::string text) {
    return text + "\r";
}

bool SelectMemory(AtLink& link, const char* command) {
    AtSend(link, command);
    const LinesRead read = ReadLinesUntil(link, AtReadLine, 10, HasOkOrError);
    return HasOk(read.last);
}

bool EraseEntries(AtLink& link, int first, int last) {
    for (int n = first; first > 0 && n <= last; ++n)
        if (!AtCommand(link, Command("at+cpbw=" + std::to_string(n))))
            return false;
    return true;
}

bool WritePhoneBook(TransferLink& link, const PhoneBookLayout& layout) {
    if (layout.selectMemory) {
        link.Wait(300);
        if (!SelectMemory(link, layout.selectMemory))
            return false;
    }
    link.Wait(300);
    for (const auto& run : layout.eraseRuns)
        if (!EraseEntries(link, run[0], run[1]))
            return false;
    link.Wait(300);
    for (const auto& entry : BuildPhoneBookEntriesI(link.state.Image, layout.module, NowDateTime()))
        if (!AtCommand(link, Command("at+cpbw=" + entry.Text)))
            return false;
    return true;
}

// One record after its write command: the prompt, then the text. A slow module gets the
// time limit of a command for its prompt.
SmsWriteResult StoreRecord(AtLink& link, const char* writeCommand, const std::string& text) {
    AtSend(link, writeCommand);
    if (AwaitPrompt(link, 10) != PromptWait::Prompt)
        return {};
    return SendSmsText(link, text);
}

bool WriteRecordsMT(TransferLink& link) {
    const PxTexts texts = BuildPxRecords(link.state.Image);
    if (!AtCommand(link, "AT+CMGD=1,4\r"))
        return false;
    link.Wait(500);
    std::array<int, kPxRecords> index{};
    for (int n = 1; n <= kPxRecords; ++n) {
        const std::string& text = texts[std::size_t(n - 1)];
        if (TrimSpaces(text).empty())
            continue;
        const SmsWriteResult stored = StoreRecord(link, "AT+CMGW=\r", text);
        if (!stored.ok || !stored.cmgw)
            return false;
        index[std::size_t(n - 1)] = stored.index;
    }
    link.Wait(300);
    bool first = true;
    for (int n = 1; n <= kPxRecords; ++n) {
        if (index[std::size_t(n - 1)] <= 0)
            continue;
        const std::string command = Command("at+cpbw=" + PxPointerEntryText(n, index[std::size_t(n - 1)]));
        bool written = AtCommand(link, command);
        // The module may still be busy storing the last message when the first pointer comes.
        if (!written && first) {
            link.Wait(1000);
            written = AtCommand(link, command);
        }
        if (!written)
            return false;
        first = false;
    }
    return true;
}

// Records lie in messages 1 to 17 in order, so every one of them has to be stored, and
// stored there: a record left out, or put elsewhere because a slot could not be erased,
// would be read back as the wrong record.
bool WriteRecordsSM(TransferLink& link) {
    const PxTexts texts = BuildPxRecords(link.state.Image);
    link.Wait(500);
    for (int n = 1; n <= kPxRecords; ++n)
        if (!CommandAnswered(link, Command("AT+CMGD=" + std::to_string(n))))
            return false;
    for (int n = 1; n <= kPxRecords; ++n) {
        link.Wait(100);
        const SmsWriteResult stored = StoreRecord(link, "AT+CMGW=2\r", texts[std::size_t(n - 1)]);
        if (!stored.ok || !stored.cmgw || stored.index != n)
            return false;
    }
    return true;
}

// Before the first erase: the module's phone book must hold what is about to be written.
// A refusal has been told; the upload then ends without its general failure message.
bool FitsModule(TransferLink& link, const PhoneBookLayout& layout) {
    if (ConfigurationFitsModule(link, link.state, layout.memory, layout.highestEntry))
        return true;
    link.refusedBeforeSending = true;
    return false;
}

bool TransferI(TransferLink& link, TransferProgress& progress, const ModuleInfo& info) {
    switch (MakerOf(info[0])) {
    case ModuleMaker::Motorola:
        progress.SetMaximum(kUploadGaugeMotorola);
        return FitsModule(link, kMotorolaBook) && WritePhoneBook(link, kMotorolaBook) && WriteRecordsMT(link);
    case ModuleMaker::Ericsson:
        progress.SetMaximum(kUploadGaugeEricsson);
        return FitsModule(link, kEricssonBook) && WritePhoneBook(link, kEricssonBook) && WriteRecordsSM(link);
    case ModuleMaker::Other:
        ShowText(link, Texts::ModuleNotSupported);
        return false;
    }
    return false;
}

} // namespace

bool UploadVariantI(ExchangeState& ws, Ui& ui, const std::string& progressCaption) {
    TransferLink link(ws, ui);
    TransferProgress progress(link, kUploadGaugeMotorola, progressCaption);
    progress.Activate();
    BusyCursor busy(ui);
    // A module polling thread still ending its cycle (the device type has just changed)
    // has the port until that cycle ends.
    BorrowedPort borrowed(ws, ui);
    if (!AtEnsureOpen(link))
        return false;
    PortCloser closer(link.comm);
    // A SIM waiting for its PIN: asked for here, not met later as "not ready".
    if (!UnlockSimIfAsked(link))
        return false;
    ModuleInfo info;
    if (!SimReady(link) || !ModuleIdentify(link, info, false, true)) {
        ShowText(link, Texts::CommunicatorNotReady);
        return false;
    }
    StoreModuleInfo(ws, info);
    const bool done = TransferI(link, progress, info);
    BoardLeave(link);
    if (!done && !link.refusedBeforeSending)
        ShowText(link, Texts::UploadFailed);
    return done;
}

bool UploadConfiguration(ExchangeState& ws, Ui& ui, const std::string& progressCaption) {
    return ws.IsVariantI() ? UploadVariantI(ws, ui, progressCaption)
                           : UploadVariantA(ws, ui, progressCaption);
}
