#include "base/texts.h"
#include "common/firmware.h"
#include "common/text.h"
#include "config/image.h"
#include "config/record_text.h"
#include "config/records_a.h"
#include "exchange/exchange_state.h"
#include "exchange/exchange_steps.h"
#include "exchange/read_back.h"
#include "exchange/sms_write.h"
#include "exchange/transfer_items.h"
#include "exchange/upload.h"
#include "exchange/upload_check.h"
#include "link/at_transport.h"

#include <algorithm>

namespace {

constexpr int kPhoneEntriesA = 8;
constexpr int kFirstRecordSlot = 2; // slot 1 keeps the communicator's revision text
constexpr int kLastSlot = 40;

constexpr ReadPacing kListingPacing{0, 0, 0, 10, false};
// The original sequence: 300 ms after the write command, 300 ms before the text.
constexpr StorePacing kRecordPacing{0, 300, 300};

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

// The text as it is stored: an empty message is refused by some modules, so a blank stands
// for it, and the characters that would end or abandon it are not sent.
std::string RecordText(const std::string& record) {
    return record.empty() ? std::string(" ") : SmsBodyText(record);
}

// What the communicator is to hold after the upload.
StoredContent TargetOf(const ExchangeState& ws) {
    StoredContent t;
    int slot = kFirstRecordSlot;
    for (const std::string& record : BuildRecordsA(ws))
        t.messages[slot++] = {true, RecordText(record), {}};
    for (const auto& entry : BuildPhoneEntriesA(ws.Image))
        t.entries[entry.Entry] = {
            true, CommandFieldText(ws.Image.NumeriTelefonici[std::size_t(entry.Entry - 1)].Numero),
            "TELNUM" + std::to_string(entry.Entry)};
    t.lastEntry = std::max(kPhoneEntriesA, t.entries.empty() ? 0 : t.entries.rbegin()->first);
    t.firstMessage = kFirstRecordSlot;
    t.lastMessage = kLastSlot;
    return t;
}

class UploadA final : public ContentWriter {
public:
    explicit UploadA(TransferLink& link)
        : ContentWriter(link, TargetOf(link.state)),
          m_family(RecordFamily(link.state.CurrentCustomer.Rel_firmware.str())) {}

    bool Run() {
        if (!EraseMessages() || !SelectSimBook() || !WritePhoneBook() || !WriteRecords())
            return Failed();
        if (m_link.verify && !ReadBackAndMend())
            return Failed();
        return true;
    }

private:
    // Variant A's phone book holds the numbers, its message memory the records in order.
    std::string EntryCommand(int entry, const ItemValue& v) const override {
        return "at+cpbw=" + (v.stored ? PhoneEntryTextA(entry, v.text) : std::to_string(entry));
    }
    std::string DeleteCommand(int slot) const override { return "at+cmgd=" + std::to_string(slot); }
    std::string EntryName(int entry) const override { return PhoneEntryNameA(m_link.state, entry); }
    std::string MessageName(int slot) const override {
        return slot < kFirstRecordSlot + RecordCountA(m_family) ? RecordNameA(m_link.state, slot - 1)
                                                                : StoredMessageName(m_link.state, slot);
    }

    SmsWriteResult WriteMessage(int, const std::string& text) override {
        return StoreMessage(m_link, "at+cmgw=,,\"STO UNSENT\"", text, kRecordPacing);
    }

    Listing ListMessages() override {
        return ReadWithTries<Listing>(m_link, [this] {
            return ReadMessageListing(m_link, "at+cmgl=\"ALL\"", kListingPacing, nullptr,
                                      ListingChecks::FormOnly);
        });
    }

    Listing ListEntries() override {
        return ReadWithTries<Listing>(m_link, [this] {
            return ReadPhoneListing(m_link, "at+cpbr=1," + std::to_string(m_target.lastEntry), 1,
                                    m_target.lastEntry, kListingPacing, nullptr, ListingChecks::FormOnly);
        });
    }

    // The stored messages 2 to 40 are deleted (message 1 holds the communicator's revision
    // text). At Fast only those the module lists are: deleting an empty slot changes nothing.
    bool EraseMessages() {
        std::vector<int> slots;
        const Listing listed = m_link.Fast() ? ListMessages() : Listing{};
        for (int slot = kFirstRecordSlot; slot <= kLastSlot; ++slot)
            if (listed.outcome != ReadOutcome::Value || listed.items.count(slot))
                slots.push_back(slot);
        // A refused delete (a slot already empty, on some modules) does not matter: the
        // record written after it must land in its slot, which is checked. A module that no
        // longer answers at all ends the erasing, which would otherwise last minutes.
        for (const int slot : slots)
            if (!GoesOn(CommandWithTries(m_link, DeleteCommand(slot), false).outcome))
                return false;
        return true;
    }

    bool SelectSimBook() {
        const std::string select = "at+cpbs=\"SM\"";
        AtSend(m_link, select);
        m_link.Pause(300);
        // Refused, the numbers would go to whichever phone book happens to be selected.
        if (AtReadFullAnswer(m_link, select).Ok())
            return true;
        m_problem = Problem::Refused;
        return false;
    }

    bool WritePhoneBook() {
        std::vector<int> erase;
        if (m_link.Fast()) {
            // Only entries that hold something and get no number now.
            const Listing listed = ListEntries();
            for (int n = 1; n <= kPhoneEntriesA; ++n)
                if (!m_target.entries.count(n) &&
                    (listed.outcome != ReadOutcome::Value || listed.items.count(n)))
                    erase.push_back(n);
        } else {
            for (int n = 1; n <= kPhoneEntriesA; ++n)
                erase.push_back(n);
        }
        for (const int n : erase)
            if (!WriteEntry(n, kNothingStored, 0))
                return false;
        for (const auto& [n, v] : m_target.entries)
            if (!WriteEntry(n, v, 300))
                return false;
        return true;
    }

    bool WriteRecords() {
        m_link.Pause(200);
        AtSend(m_link, "at+cmgf=1");
        m_link.Pause(300);
        m_link.Pause(700);
        if (m_link.Fast() && !AtReadFullAnswer(m_link, "at+cmgf=1").Ok())
            return false;
        for (const auto& [slot, v] : m_target.messages)
            if (!PlaceMessage(slot, v.text))
                return false;
        return true;
    }

    FirmwareFamily m_family;
};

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

bool UploadVariantA(ExchangeState& ws, Ui& ui, const std::string& progressCaption) {
    if (ws.StatusPolling)
        return false;
    TransferLink link(ws, ui);
    BusyCursor busy(ui);
    // The progress window is up (and ProgressActive set) before the wait for the polling
    // thread, which keeps the windows alive: no customer may be loaded meanwhile.
    const FirmwareFamily family = RecordFamily(ws.CurrentCustomer.Rel_firmware.str());
    const int gauge = family == FirmwareFamily::V10 ? kUploadGaugeA10 : kUploadGaugeA11;
    TransferProgress progress(link, gauge, progressCaption);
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
    if (!OpenQuietLineA(link) || !AskForErrorCodes(link)) {
        ws.ModuleReady = false;
        ShowText(link, Texts::UploadNoAnswer);
    } else if (ConfigurationFitsModule(link, ws, "SM", 0)) {
        done = UploadA(link).Run();
    }
    // The original sequence ends by waking the module, and then waits out a line's silence.
    if (ws.Settings.Timing == ExchangeTiming::Standard)
        AtWake(link);
    return done;
}
