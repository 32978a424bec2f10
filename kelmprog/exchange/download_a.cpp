#include "base/texts.h"
#include "common/text.h"
#include "config/field_checks.h"
#include "config/records_a.h"
#include "exchange/agreement.h"
#include "exchange/download.h"
#include "exchange/exchange_state.h"
#include "exchange/exchange_steps.h"
#include "exchange/transfer_items.h"
#include "link/at_transport.h"
#include "link/read_tries.h"

namespace {

constexpr int kPhoneEntriesA = 8;
constexpr int kRevisionSlot = 1; // the communicator's revision text, read by the firmware check

// The original sequence's pace: a second after a message read is sent, 700 ms after each
// line of its answer; 100 ms before and 400 ms after a phone-book read.
constexpr ReadPacing kRecordPacing{0, 1000, 700, 10, false};
constexpr ReadPacing kEntryPacing{100, 400, 0, 11, false};
constexpr ReadPacing kListingPacing{0, 0, 0, 10, false};

int SlotOf(int record) {
    return record + 1; // record k lies in slot k+1
}

// One item of the download: what its reads gave and how to read it once more.
struct DownloadItem {
    std::string name;
    std::function<ItemRead()> read;
    Votes votes;
    bool unclear = false; // a bare ERROR from a module without error codes
};

class DownloadA {
public:
    DownloadA(TransferLink& link, FirmwareFamily family) : m_link(link), m_family(family) {
        for (int k = 1; k <= RecordCountA(family); ++k)
            m_records.push_back({RecordNameA(link.state, k),
                                 [this, k] {
                                     return ReadMessage(m_link, "at+cmgr=" + std::to_string(SlotOf(k)),
                                                        kRecordPacing, RecordCheck(k));
                                 },
                                 {}});
        for (int n = 1; n <= kPhoneEntriesA; ++n)
            m_entries.push_back({PhoneEntryNameA(link.state, n),
                                 [this, n] {
                                     return ReadPhoneEntry(m_link, "at+cpbr=" + std::to_string(n), n,
                                                           kEntryPacing, nullptr);
                                 },
                                 {}});
    }

    // Reads everything, believed as the link's verification asks. False, with the message
    // shown, when something could not be read.
    bool Run() {
        for (auto* items : {&m_records, &m_entries})
            for (auto& item : *items)
                if (!Take(item, ReadWithTries<ItemRead>(m_link, item.read))) {
                    m_failed.push_back(item.name);
                    return Fail();
                }
        if (m_link.verify) {
            SecondReadByListing(m_records, ListMessages());
            SecondReadByListing(m_entries, ListEntries());
        }
        ResolveUnclearSlots();
        for (auto* items : {&m_records, &m_entries})
            for (auto& item : *items)
                if (!ReadUntilBelieved(item))
                    m_failed.push_back(item.name);
        if (!m_failed.empty())
            return Fail();
        Apply();
        return true;
    }

    bool ModuleSilent() const { return m_silent; }

private:
    ValueCheck RecordCheck(int k) const {
        return [k, family = m_family](const ItemValue& v) { return HasRecordFormA(k, v.text, family); };
    }

    // What one read came to: false when the transfer cannot go on.
    bool Take(DownloadItem& item, const ItemRead& r) {
        switch (r.outcome) {
        case ReadOutcome::Value:
            item.votes.Add(r.value, r.suspect);
            return true;
        case ReadOutcome::Unclear:
            if (m_link.errorCodes)
                break;
            item.unclear = true;
            return true;
        case ReadOutcome::Silent:
        case ReadOutcome::Lost:
            m_silent = r.outcome == ReadOutcome::Silent;
            m_stopped = true;
            break;
        case ReadOutcome::Refused:
        case ReadOutcome::Garbled:
            break;
        }
        return false;
    }

    Listing ListMessages() {
        return ReadWithTries<Listing>(m_link, [this] {
            return ReadMessageListing(m_link, "at+cmgl=\"ALL\"", kListingPacing, nullptr);
        });
    }

    Listing ListEntries() {
        return ReadWithTries<Listing>(m_link, [this] {
            return ReadPhoneListing(m_link, "at+cpbr=1," + std::to_string(kPhoneEntriesA), 1, kPhoneEntriesA,
                                    kListingPacing, nullptr);
        });
    }

    // The listing is each item's second read; a module that cannot list leaves the items
    // to be read one by one again.
    void SecondReadByListing(std::vector<DownloadItem>& items, const Listing& listing) {
        if (listing.outcome != ReadOutcome::Value)
            return;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const int index = &items == &m_records ? SlotOf(int(i) + 1) : int(i) + 1;
            const auto it = listing.items.find(index);
            items[i].votes.Add(it == listing.items.end() ? kNothingStored : it->second, listing.suspect);
        }
    }

    // Without error codes a bare ERROR may be an empty slot: it is, when the module's own
    // count of its messages is the number of messages read.
    void ResolveUnclearSlots() {
        bool any = false;
        for (const auto& item : m_records)
            any = any || item.unclear;
        if (!any)
            return;
        const auto count = CountStoredMessages(m_link, "AT+CPMS?");
        int found = 1; // the revision text
        for (const auto& item : m_records) {
            const auto v = item.votes.Believed(false);
            found += !item.unclear && v && v->stored;
        }
        for (auto& item : m_records) {
            if (!item.unclear || !count || *count != found)
                continue;
            item.unclear = false;
            for (std::size_t n = 0; n < 2; ++n)
                item.votes.Add(kNothingStored, false);
        }
    }

    bool ReadUntilBelieved(DownloadItem& item) {
        while (!item.votes.Believed(m_link.verify) && item.votes.Reads() < kMaxVotes && !m_stopped) {
            if (item.unclear || !Take(item, ReadWithTries<ItemRead>(m_link, item.read)))
                return false;
        }
        return item.votes.Believed(m_link.verify).has_value();
    }

    bool Fail() {
        if (m_silent)
            m_link.ws.ModuleReady = false;
        if (m_failed.empty() || m_stopped)
            ShowText(m_link, Texts::TransferFailed);
        else
            ShowFailedItems(m_link, Texts::TransferFailed, Texts::ItemsNotRead, m_failed);
        return false;
    }

    // Nothing enters the image before everything was read and believed: a download that
    // fails leaves the configuration as it was.
    void Apply() {
        for (std::size_t i = 0; i < m_records.size(); ++i) {
            const ItemValue v = *m_records[i].votes.Believed(m_link.verify);
            if (v.stored)
                ParseRecordA(m_link.state, int(i) + 1, v.text);
        }
        for (std::size_t i = 0; i < m_entries.size(); ++i)
            m_link.state.Image.NumeriTelefonici[i].Numero = m_entries[i].votes.Believed(m_link.verify)->text;
    }

    TransferLink& m_link;
    FirmwareFamily m_family;
    std::vector<DownloadItem> m_records;
    std::vector<DownloadItem> m_entries;
    std::vector<std::string> m_failed;
    bool m_silent = false;
    bool m_stopped = false;
};

} // namespace

bool DownloadVariantA(ExchangeState& ws, Ui& ui, const std::string& progressCaption) {
    TransferLink link(ws, ui);
    BusyCursor busy(ui);
    // The progress window is up (and ProgressActive set) before the wait for the polling
    // thread, which keeps the windows alive: no customer may be loaded meanwhile.
    const FirmwareFamily family = RecordFamily(ws.CurrentCustomer.Rel_firmware.str());
    const int gauge = family == FirmwareFamily::V10 ? kDownloadGaugeA10 : kDownloadGaugeA11;
    TransferProgress progress(link, link.verify ? 2 * gauge : gauge, progressCaption);
    progress.Activate();
    BorrowedPort borrowed(ws, ui);
    if (!ModuleReadyForTransferA(link, Texts::DownloadNoAnswer))
        return false;
    PortCloser closer(link.comm);
    if (!OpenQuietLineA(link) || !AskForErrorCodes(link)) {
        ws.ModuleReady = false;
        ShowText(link, Texts::DownloadNoAnswer);
        return false;
    }
    ws.ModuleReady = true;
    // A module that stops answering part way (the cable pulled), refuses a read, or sends
    // what is no record is reported instead of leaving a half-read image that looks complete.
    return DownloadA(link, family).Run();
}
