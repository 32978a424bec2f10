#include "base/texts.h"
#include "common/text.h"
#include "config/date_time.h"
#include "config/field_checks.h"
#include "config/image.h"
#include "config/phone_book_i.h"
#include "config/records_i.h"
#include "exchange/agreement.h"
#include "exchange/download.h"
#include "exchange/exchange_state.h"
#include "exchange/exchange_steps.h"
#include "exchange/module_store.h"
#include "exchange/transfer_items.h"
#include "link/at_transport.h"
#include "link/board.h"
#include "link/module_queries.h"
#include "link/read_tries.h"
#include "link/sim_pin.h"

#include <algorithm>
#include <vector>

namespace {

constexpr double kMinutesPerDay = 24.0 * 60.0;
// The controller counts down while it is asked; a few passes always find two equal ones.
constexpr int kTimerPasses = 5;

// The original sequence's pace: listings were read until the line fell silent, and a
// message read was followed by 300 ms.
constexpr ReadPacing kListingPacing{0, 0, 0, 10, true};
constexpr ReadPacing kSlotPacing{0, 0, 0, 10, false};
constexpr int kSlotGapMs = 300;

struct Layout {
    PhoneModule module;
    const char* listCommand;
    int lastEntry;
};
constexpr Layout kMotorola{PhoneModule::Motorola, "AT+CPBR=1,200\r", 200};
constexpr Layout kEricsson{PhoneModule::Ericsson, "AT+CPBR=1,100\r", 100};

// One count of the controller: the four bytes received, least significant first; "ERR"
// when nothing is planned. nullopt when nothing arrived.
std::optional<std::int32_t> ReadBoardCount(AtLink& link, const char* command) {
    AtSend(link, command);
    link.Pause(300);
    BoardBuffer buffer{};
    if (!AtReadBytes(link, buffer, 3, false))
        return std::nullopt;
    if (BoardBytesToText(buffer, 0, 3) == "ERR")
        return 0;
    return std::int32_t(std::uint32_t(buffer[0]) | std::uint32_t(buffer[1]) << 8 |
                        std::uint32_t(buffer[2]) << 16 | std::uint32_t(buffer[3]) << 24);
}

// What the variant I download reads, and how much of it is believed so far.
class DownloadI {
public:
    DownloadI(TransferLink& link, const Layout& layout) : m_link(link), m_layout(layout) {}

    // Reads the listings again until every entry and message is believed, at most kMaxVotes
    // times; the first failure to read a listing at all ends it.
    bool ReadPhoneBook() {
        return ReadUntilBelieved(m_entries, [this] {
            return ReadPhoneListing(m_link, m_layout.listCommand, 1, m_layout.lastEntry, kListingPacing,
                                    nullptr);
        });
    }

    bool ReadMessages() {
        return ReadUntilBelieved(m_messages, [this] {
            return ReadMessageListing(m_link, "AT+CMGL=ALL\r", kListingPacing, nullptr);
        });
    }

    // Ericsson: records 1 to 17 one by one, then (with verification) the listing of every
    // message as their second read; slots still in doubt are read again one by one.
    bool ReadSlots() {
        std::array<Votes, kPxRecords> votes;
        std::array<bool, kPxRecords> unclear{};
        for (int n = 1; n <= kPxRecords; ++n) {
            if (!TakeSlot(n, votes[std::size_t(n - 1)], unclear[std::size_t(n - 1)]))
                return false;
            m_link.Pause(kSlotGapMs);
        }
        if (m_link.verify) {
            const Listing all = ReadWithTries<Listing>(m_link, [this] {
                return ReadMessageListing(m_link, "AT+CMGL=ALL\r", kListingPacing, nullptr);
            });
            for (int n = 1; all.outcome == ReadOutcome::Value && n <= kPxRecords; ++n) {
                const auto it = all.items.find(n);
                votes[std::size_t(n - 1)].Add(it == all.items.end() ? kNothingStored : it->second,
                                              all.suspect);
            }
        }
        ResolveUnclear(votes, unclear);
        for (int n = 1; n <= kPxRecords; ++n) {
            Votes& v = votes[std::size_t(n - 1)];
            bool stillUnclear = unclear[std::size_t(n - 1)];
            while (!stillUnclear && !v.Believed(m_link.verify) && v.Reads() < kMaxVotes)
                if (!TakeSlot(n, v, stillUnclear))
                    return false;
            const auto believed = stillUnclear ? std::nullopt : v.Believed(m_link.verify);
            if (!believed)
                return Failed(RecordNameI(m_link.state, n));
            if (believed->stored)
                m_records[std::size_t(n - 1)] = believed->text;
        }
        return true;
    }

    // The records the pointer entries name, in the message listing (Motorola).
    void RecordsByPointers() {
        const auto messages = m_messages.Believed(m_link.verify);
        for (const auto& [entry, value] : m_entries.Believed(m_link.verify)) {
            const auto pointer = PhoneBookLine{entry, value.text, value.label};
            const auto n = PxPointerRecord(pointer);
            const auto index = ParseInt(TrimSpaces(value.text));
            if (!n || !index)
                continue;
            if (const auto m = messages.find(*index); m != messages.end())
                m_records[std::size_t(*n - 1)] = m->second.text;
        }
    }

    // Everything read goes into the image, once it is all believed and every record has
    // its form. False, naming the records, when one has not.
    bool Apply() {
        for (int n = 1; n <= kPxRecords; ++n)
            if (const auto& r = m_records[std::size_t(n - 1)]; r && !HasPxRecordForm(n, *r))
                m_failed.push_back(RecordNameI(m_link.state, n));
        if (!m_failed.empty())
            return false;
        for (const auto& [entry, value] : m_entries.Believed(m_link.verify))
            ApplyPhoneBookLine(m_link.state.Image, PhoneBookLine{entry, value.text, value.label},
                               m_layout.module);
        ParsePxRecords(m_link.state.Image, m_records);
        return true;
    }

    const std::vector<std::string>& failed() const { return m_failed; }

private:
    bool Failed(const std::string& name) {
        m_failed.push_back(name);
        return false;
    }

    // False when the slot could not be read; `unclear` when a module without error codes
    // answered a bare ERROR, which may be an empty slot or a refusal.
    bool TakeSlot(int n, Votes& votes, bool& unclear) {
        const ItemRead r = ReadWithTries<ItemRead>(m_link, [&] {
            return ReadMessage(m_link, "AT+CMGR=" + std::to_string(n) + "\r", kSlotPacing,
                               [n](const ItemValue& v) { return HasPxRecordForm(n, v.text); });
        });
        unclear = r.outcome == ReadOutcome::Unclear && !m_link.errorCodes;
        if (unclear)
            return true;
        // A module that fell silent was not misread: the failure says so without names.
        if (r.outcome == ReadOutcome::Silent || r.outcome == ReadOutcome::Lost)
            return false;
        if (r.outcome != ReadOutcome::Value)
            return Failed(RecordNameI(m_link.state, n));
        votes.Add(r.value, r.suspect);
        return true;
    }

    // A bare ERROR counts as an empty slot when the module's own count of its messages is
    // the number of messages the other slots gave.
    void ResolveUnclear(std::array<Votes, kPxRecords>& votes, std::array<bool, kPxRecords>& unclear) {
        if (std::find(unclear.begin(), unclear.end(), true) == unclear.end())
            return;
        int found = 0;
        for (std::size_t i = 0; i < votes.size(); ++i) {
            const auto b = votes[i].Believed(false);
            found += !unclear[i] && b && b->stored;
        }
        if (CountStoredMessages(m_link, "AT+CPMS?\r") != found)
            return;
        for (std::size_t i = 0; i < unclear.size(); ++i)
            if (unclear[i]) {
                unclear[i] = false;
                votes[i].Add(kNothingStored, false);
                votes[i].Add(kNothingStored, false);
            }
    }

    bool ReadUntilBelieved(ListingVotes& votes, const std::function<Listing()>& list) {
        do {
            const Listing l = ReadWithTries<Listing>(m_link, list);
            if (l.outcome != ReadOutcome::Value)
                return false;
            votes.Add(l);
        } while (!votes.Unbelieved(m_link.verify).empty() && votes.Reads() < kMaxVotes);
        return votes.Unbelieved(m_link.verify).empty();
    }

    TransferLink& m_link;
    const Layout& m_layout;
    ListingVotes m_entries;
    ListingVotes m_messages;
    PxRecords m_records;
    std::vector<std::string> m_failed;
};

void ApplyBoardTimers(Tag_GlobalBuffer& image, const BoardTimers& timers, TDateTime now) {
    if (timers.SmsMinutes != 0)
        image.Opzioni.SMSDataPrimo = image.Opzioni.SMSOraPrimo = now + timers.SmsMinutes / kMinutesPerDay;
    if (timers.ReportMinutes != 0)
        image.ComDig.SegDataPrimo = image.ComDig.SegOraPrimo = now + timers.ReportMinutes / kMinutesPerDay;
}

bool TransferI(TransferLink& link, TransferProgress& progress, const ModuleInfo& info,
               std::vector<std::string>& failed) {
    const int gauge = link.verify ? 2 : 1;
    switch (MakerOf(info[0])) {
    case ModuleMaker::Motorola: {
        progress.SetMaximum(gauge * kDownloadGaugeMotorola);
        DownloadI d(link, kMotorola);
        const bool read = d.ReadPhoneBook() && d.ReadMessages();
        if (read)
            d.RecordsByPointers();
        const bool done = read && d.Apply();
        failed = d.failed();
        return done;
    }
    case ModuleMaker::Ericsson: {
        progress.SetMaximum(gauge * kDownloadGaugeEricsson);
        DownloadI d(link, kEricsson);
        link.Pause(300);
        CommandWithTries(link, "AT+CMGF=1\r");
        link.Pause(300);
        const bool done = d.ReadPhoneBook() && d.ReadSlots() && d.Apply();
        failed = d.failed();
        return done;
    }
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
    std::vector<std::string> failed;
    const bool done = AskForErrorCodes(link) && TransferI(link, progress, info, failed);
    const bool left = LeaveProgrammingMode(link, done);
    if (!done && !failed.empty())
        ShowFailedItems(link, Texts::TransferFailed, Texts::ItemsNotRead, failed);
    else if (!done)
        ShowText(link, Texts::TransferFailed);
    return done && left;
}

bool DownloadConfiguration(ExchangeState& ws, Ui& ui, const std::string& progressCaption) {
    if (!ws.IsVariantI())
        return DownloadVariantA(ws, ui, progressCaption);
    ResetImage(ws, false);
    return DownloadVariantI(ws, ui, progressCaption);
}
