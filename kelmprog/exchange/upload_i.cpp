#include "base/texts.h"
#include "common/text.h"
#include "config/date_time.h"
#include "config/phone_book_i.h"
#include "config/record_text.h"
#include "config/records_i.h"
#include "exchange/exchange_state.h"
#include "exchange/exchange_steps.h"
#include "exchange/module_store.h"
#include "exchange/read_back.h"
#include "exchange/sms_write.h"
#include "exchange/transfer_items.h"
#include "exchange/upload.h"
#include "exchange/upload_check.h"
#include "link/at_transport.h"
#include "link/board.h"
#include "link/module_queries.h"
#include "link/sim_pin.h"

#include <algorithm>

namespace {

constexpr ReadPacing kListingPacing{0, 0, 0, 10, false};
// The original sequences' waits around the records: none before a MOTOROLA module's
// message writes, 100 ms before each of an ERICSSON module's.
constexpr StorePacing kMotorolaStore{0, 0, 0};
constexpr StorePacing kEricssonStore{100, 0, 0};

// Where each module's maker keeps the configuration in its phone book.
struct PhoneBookLayout {
    PhoneModule module;
    const char* selectMemory; // nullptr: the module's current memory is used
    int eraseRuns[2][2];      // first and last entry of each run to erase (0 0: none)
    const char* memory;       // its name, for its limits (nullptr: the one selected)
    const char* listCommand;
    int lastEntry; // also the highest entry written
};
constexpr PhoneBookLayout kMotorolaBook{
    PhoneModule::Motorola, "AT+CPBS=\"MT\"\r", {{1, 17}, {101, 199}}, "MT", "AT+CPBR=1,200\r", 199};
constexpr PhoneBookLayout kEricssonBook{PhoneModule::Ericsson, nullptr, {{1, 99}, {0, 0}}, nullptr,
                                        "AT+CPBR=1,100\r",     100};

std::string Command(std::string text) {
    return text + "\r";
}

std::string PointerLabel(int record) {
    return "PX" + std::to_string(record);
}

// The records as the module stores them: without the characters that would end or
// abandon a message text.
PxTexts StoredTexts(PxTexts texts) {
    for (auto& t : texts)
        t = SmsBodyText(t);
    return texts;
}

StoredContent TargetOf(const ExchangeState& ws, const PhoneBookLayout& layout) {
    StoredContent t;
    for (const auto& w : PhoneBookWritesI(ws.Image, layout.module, NowDateTime()))
        t.entries[w.Entry] = {true, CommandFieldText(w.Number), CommandFieldText(w.Label)};
    t.lastEntry = layout.lastEntry;
    return t;
}

// What both makers' uploads share: the phone book, erased where it holds the old
// configuration and written again.
class UploadI : public ContentWriter {
public:
    UploadI(TransferLink& link, const PhoneBookLayout& layout)
        : ContentWriter(link, TargetOf(link.state, layout)), m_layout(layout),
          m_records(StoredTexts(BuildPxRecords(link.state.Image))) {}

    bool Run() {
        if (!WritePhoneBook() || !WriteRecords())
            return Failed();
        if (m_link.verify && !ReadBackAndMend())
            return Failed();
        return true;
    }

protected:
    virtual bool WriteRecords() = 0;

    std::string EntryCommand(int entry, const ItemValue& v) const override {
        return Command("at+cpbw=" +
                       (v.stored ? PhoneBookEntryTextI(entry, v.text, v.label) : std::to_string(entry)));
    }
    std::string DeleteCommand(int index) const override {
        return Command("AT+CMGD=" + std::to_string(index));
    }
    std::string EntryName(int entry) const override {
        const auto pointer = entry <= kPxRecords && m_layout.module == PhoneModule::Motorola;
        return pointer ? RecordNameI(m_link.state, entry)
                       : PhoneEntryNameI(m_link.state, m_layout.module, entry);
    }

    Listing ListMessages() override {
        return ReadWithTries<Listing>(m_link, [this] {
            return ReadMessageListing(m_link, "AT+CMGL=ALL\r", kListingPacing, nullptr,
                                      ListingChecks::FormOnly);
        });
    }
    Listing ListEntries() override {
        return ReadWithTries<Listing>(m_link, [this] {
            return ReadPhoneListing(m_link, m_layout.listCommand, 1, m_layout.lastEntry, kListingPacing,
                                    nullptr, ListingChecks::FormOnly);
        });
    }

    // The erase runs and the schedule entry: the rest of the phone book is not the
    // configuration's.
    bool OwnsEntry(int entry) const override {
        for (const auto& run : m_layout.eraseRuns)
            if (run[0] > 0 && entry >= run[0] && entry <= run[1])
                return true;
        return entry == kScheduleEntry;
    }

    const PhoneBookLayout& m_layout;
    PxTexts m_records;

private:
    bool SelectMemory() {
        if (!m_layout.selectMemory)
            return true;
        m_link.Pause(300);
        if (CommandWithTries(m_link, m_layout.selectMemory).outcome == ReadOutcome::Value)
            return true;
        m_problem = Problem::Refused;
        return false;
    }

    // The entries of the erase runs are erased (at Fast only those that hold something and
    // get nothing new), then the configuration's entries written.
    bool WritePhoneBook() {
        if (!SelectMemory())
            return false;
        m_link.Pause(300);
        const Listing listed = m_link.Fast() ? ListEntries() : Listing{};
        for (const auto& run : m_layout.eraseRuns)
            for (int n = run[0]; run[0] > 0 && n <= run[1]; ++n) {
                const bool held = listed.outcome != ReadOutcome::Value || listed.items.count(n);
                const bool rewritten = m_link.Fast() && m_target.entries.count(n);
                if (held && !rewritten && !WriteEntry(n, kNothingStored))
                    return false;
            }
        m_link.Pause(300);
        for (const auto& [n, v] : m_target.entries)
            if (!WriteEntry(n, v))
                return false;
        return true;
    }
};

// MOTOROLA: the records lie wherever the module stores them, and the pointer entries 1 to
// 17 name the message of each.
class UploadMotorola final : public UploadI {
public:
    explicit UploadMotorola(TransferLink& link) : UploadI(link, kMotorolaBook) { m_target.firstMessage = 1; }

private:
    std::string MessageName(int index) const override { return StoredMessageName(m_link.state, index); }
    SmsWriteResult WriteMessage(int, const std::string& text) override {
        return StoreMessage(m_link, "AT+CMGW=\r", text, kMotorolaStore);
    }

    bool Wanted(int n) const { return !TrimSpaces(m_records[std::size_t(n - 1)]).empty(); }

    // Stores record n: its index, -1 when the module gave none (the read-back finds out
    // whether it stored the text), 0 when it refused or fell silent (the upload ends).
    int StoreRecord(int n) {
        const SmsWriteResult r = WriteMessage(n, m_records[std::size_t(n - 1)]);
        m_link.Guard(GuardGap::AfterStore);
        if (r.outcome == ReadOutcome::Silent || r.outcome == ReadOutcome::Lost) {
            m_problem = Problem::Silent;
            return 0;
        }
        if (r.outcome == ReadOutcome::Refused) {
            m_failed.push_back(RecordNameI(m_link.state, n));
            return 0;
        }
        return r.ok && r.cmgw && r.index > 0 ? r.index : -1;
    }

    void PointAt(int n, int index) { m_target.entries[n] = {true, std::to_string(index), PointerLabel(n)}; }

    bool WriteRecords() override {
        if (CommandWithTries(m_link, "AT+CMGD=1,4\r").outcome != ReadOutcome::Value) {
            m_problem = Problem::Refused;
            return false;
        }
        m_link.Pause(500);
        for (int n = 1; n <= kPxRecords; ++n) {
            if (!Wanted(n))
                continue;
            const int index = StoreRecord(n);
            if (index == 0)
                return false;
            // Without a read-back a record the module did not index is lost.
            if (index < 0 && !m_link.verify) {
                m_failed.push_back(RecordNameI(m_link.state, n));
                return false;
            }
            if (index > 0)
                PointAt(n, index);
        }
        m_link.Pause(300);
        for (int n = 1; n <= kPxRecords; ++n)
            if (m_target.entries.count(n) && !WriteEntry(n, m_target.entries[n]))
                return false;
        return true;
    }

    // The message entry n points at, when it points at one the module holds.
    static std::optional<int> PointedAt(const std::map<int, ItemValue>& entries, int n) {
        const auto it = entries.find(n);
        if (it == entries.end() || it->second.label != PointerLabel(n))
            return std::nullopt;
        return ParseInt(TrimSpaces(it->second.text));
    }

    bool RecordHeld(int n, const std::map<int, ItemValue>& messages,
                    const std::map<int, ItemValue>& entries) const {
        const auto index = PointedAt(entries, n);
        if (!Wanted(n))
            return !entries.count(n);
        const auto it = index ? messages.find(*index) : messages.end();
        return it != messages.end() && it->second.text == m_records[std::size_t(n - 1)];
    }

    std::vector<int> Unreferenced(const std::map<int, ItemValue>& messages) const {
        std::vector<int> unused;
        for (const auto& [index, value] : messages) {
            bool used = false;
            for (int n = 1; n <= kPxRecords; ++n)
                used = used || (Wanted(n) && PointedAt(m_target.entries, n) == index);
            if (!used)
                unused.push_back(index);
        }
        return unused;
    }

    std::vector<std::string> Differences(const std::map<int, ItemValue>& messages,
                                         const std::map<int, ItemValue>& entries) override {
        std::vector<std::string> names;
        for (int n = 1; n <= kPxRecords; ++n)
            if (!RecordHeld(n, messages, entries))
                names.push_back(RecordNameI(m_link.state, n));
        for (const int n : DifferingEntries(entries))
            if (n > kPxRecords) // the pointers are their records'
                names.push_back(EntryName(n));
        for (const int index : Unreferenced(messages))
            names.push_back(MessageName(index));
        return names;
    }

    // A record not held is pointed at a message that holds its text and nothing else
    // points at, or stored again; then the entries are mended and unused messages deleted.
    bool Mend(const std::map<int, ItemValue>& messages, const std::map<int, ItemValue>& entries) override {
        std::map<int, ItemValue> held = messages;
        for (int n = 1; n <= kPxRecords; ++n) {
            if (!Wanted(n)) {
                m_target.entries.erase(n);
                continue;
            }
            if (RecordHeld(n, messages, entries))
                continue;
            int index = -1;
            for (const int free : Unreferenced(held))
                if (held[free].text == m_records[std::size_t(n - 1)])
                    index = free;
            if (index < 0 && (index = StoreRecord(n)) == 0)
                return false;
            if (index > 0) {
                PointAt(n, index);
                held[index] = {true, m_records[std::size_t(n - 1)], {}};
            }
        }
        if (!MendEntries(entries))
            return false;
        for (const int index : Unreferenced(held))
            if (!DeleteMessage(index))
                return false;
        return true;
    }
};

// ERICSSON: the records lie in messages 1 to 17 in order, so every one of them is stored,
// empty ones included, and stored there: a record left out, or put elsewhere because a
// slot could not be erased, would be read back as the wrong record.
class UploadEricsson final : public UploadI {
public:
    explicit UploadEricsson(TransferLink& link) : UploadI(link, kEricssonBook) {
        for (int n = 1; n <= kPxRecords; ++n)
            m_target.messages[n] = {true, m_records[std::size_t(n - 1)], {}};
        m_target.firstMessage = 1;
        m_target.lastMessage = kPxRecords;
    }

private:
    std::string MessageName(int index) const override { return RecordNameI(m_link.state, index); }
    SmsWriteResult WriteMessage(int, const std::string& text) override {
        return StoreMessage(m_link, "AT+CMGW=2\r", text, kEricssonStore);
    }

    bool WriteRecords() override {
        m_link.Pause(500);
        const Listing listed = m_link.Fast() ? ListMessages() : Listing{};
        for (int n = 1; n <= kPxRecords; ++n)
            if ((listed.outcome != ReadOutcome::Value || listed.items.count(n)) && !DeleteMessage(n))
                return false;
        for (int n = 1; n <= kPxRecords; ++n)
            if (!PlaceMessage(n, m_records[std::size_t(n - 1)]))
                return false;
        return true;
    }
};

// Before the first erase: the module's phone book must hold what is about to be written.
// A refusal has been told; the upload then ends without its general failure message.
bool FitsModule(TransferLink& link, const PhoneBookLayout& layout) {
    return ConfigurationFitsModule(link, link.state, layout.memory, layout.lastEntry);
}

bool TransferI(TransferLink& link, TransferProgress& progress, const ModuleInfo& info) {
    switch (MakerOf(info[0])) {
    case ModuleMaker::Motorola:
        progress.SetMaximum(kUploadGaugeMotorola);
        return FitsModule(link, kMotorolaBook) && UploadMotorola(link).Run();
    case ModuleMaker::Ericsson:
        progress.SetMaximum(kUploadGaugeEricsson);
        return FitsModule(link, kEricssonBook) && UploadEricsson(link).Run();
    case ModuleMaker::Other:
        ShowText(link, Texts::ModuleNotSupported);
        ShowText(link, Texts::UploadFailed);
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
    const bool errorCodes = AskForErrorCodes(link);
    if (!errorCodes)
        ShowText(link, Texts::UploadFailed);
    const bool done = errorCodes && TransferI(link, progress, info);
    const bool left = LeaveProgrammingMode(link, done);
    return done && left;
}

bool UploadConfiguration(ExchangeState& ws, Ui& ui, const std::string& progressCaption) {
    return ws.IsVariantI() ? UploadVariantI(ws, ui, progressCaption)
                           : UploadVariantA(ws, ui, progressCaption);
}
