/*
 * Writes phone-book entries and messages to the module and keeps the names of what was refused. It
 * then reads both lists back, compares them with the target and rewrites what differs. A silent or
 * lost answer sets Problem::Silent and stops the run. Failed chooses between the plain upload
 * failure and the list of items not stored.
 */
#include "exchange/read_back.h"

#include "base/texts.h"
#include "exchange/transfer_items.h"
#include "link/at_transport.h"

namespace {

// An index that is absent reads as kNothingStored, so a slot empty in the target and missing from
// the module compare equal.
const ItemValue& ValueAt(const std::map<int, ItemValue>& items, int index) {
    const auto it = items.find(index);
    return it == items.end() ? kNothingStored : it->second;
}

} // namespace

// Only Silent and Lost stop the caller; a refusal lets it go on.
bool ContentWriter::GoesOn(ReadOutcome outcome) {
    if (outcome != ReadOutcome::Silent && outcome != ReadOutcome::Lost)
        return true;
    m_problem = Problem::Silent;
    return false;
}

bool ContentWriter::WriteEntry(int n, const ItemValue& value, int pauseAfterSendMs) {
    const std::string command = EntryCommand(n, value);
    // Each try sends again and pauses before reading; quickSilence follows Fast timing.
    const CommandRead r = ReadWithTries<CommandRead>(m_link, [&] {
        AtSend(m_link, command);
        m_link.Pause(pauseAfterSendMs);
        AnswerRules rules;
        rules.quickSilence = m_link.Fast();
        const AtAnswer a = AtReadFullAnswer(m_link, command, rules);
        return CommandRead{OutcomeOf(a), a.noise, a};
    });
    if (r.outcome == ReadOutcome::Value) {
        m_link.Guard(GuardGap::AfterStore);
        return true;
    }
    // Silence marks the whole run; any other failure names just this entry.
    if (r.outcome == ReadOutcome::Silent || r.outcome == ReadOutcome::Lost)
        m_problem = Problem::Silent;
    else
        m_failed.push_back(EntryName(n));
    return false;
}

bool ContentWriter::PlaceMessage(int slot, const std::string& text) {
    const SmsWriteResult r = WriteMessage(slot, text);
    if (r.outcome == ReadOutcome::Silent || r.outcome == ReadOutcome::Lost) {
        m_problem = Problem::Silent;
        return false;
    }
    // The guard gap follows any answer, a refusal too.
    m_link.Guard(GuardGap::AfterStore);
    // A refusal is the module's answer: writing on would not change it. Some modules
    // answer OK and store nothing, and a record stored in another slot than its own is as
    // good as lost: only the read-back can tell (an answer lost on the way as well).
    if (r.outcome != ReadOutcome::Refused && (m_link.verify || (r.ok && r.cmgw && r.index == slot)))
        return true;
    m_failed.push_back(MessageName(slot));
    return false;
}

bool ContentWriter::DeleteMessage(int slot) {
    // An answer of any kind counts as going on, since the slot may already be empty; only Silent
    // or Lost give false.
    const bool answered = GoesOn(CommandWithTries(m_link, DeleteCommand(slot), false).outcome);
    m_link.Guard(GuardGap::AfterStore);
    return answered;
}

std::vector<int> ContentWriter::DifferingEntries(const std::map<int, ItemValue>& entries) const {
    std::vector<int> differing;
    // Only entries this writer owns are compared, from firstEntry to lastEntry of the target.
    for (int n = m_target.firstEntry; n <= m_target.lastEntry; ++n)
        if (OwnsEntry(n) && ValueAt(m_target.entries, n) != ValueAt(entries, n))
            differing.push_back(n);
    return differing;
}

bool ContentWriter::MendEntries(const std::map<int, ItemValue>& entries) {
    for (const int n : DifferingEntries(entries))
        if (!WriteEntry(n, ValueAt(m_target.entries, n)))
            return false;
    return true;
}

std::vector<std::string> ContentWriter::Differences(const std::map<int, ItemValue>& messages,
                                                    const std::map<int, ItemValue>& entries) {
    std::vector<std::string> names;
    for (const int n : DifferingEntries(entries))
        names.push_back(EntryName(n));
    // Messages are compared over the whole slot range, with no ownership test.
    for (int slot = m_target.firstMessage; slot <= m_target.lastMessage; ++slot)
        if (ValueAt(m_target.messages, slot) != ValueAt(messages, slot))
            names.push_back(MessageName(slot));
    return names;
}

// Messages lie in their slots and the module gives out the lowest free one: a slot that is
// wrong is emptied and written again, lowest first, so the slots below it are all taken.
bool ContentWriter::Mend(const std::map<int, ItemValue>& messages, const std::map<int, ItemValue>& entries) {
    if (!MendEntries(entries))
        return false;
    for (int slot = m_target.firstMessage; slot <= m_target.lastMessage; ++slot) {
        const ItemValue& wanted = ValueAt(m_target.messages, slot);
        const ItemValue& held = ValueAt(messages, slot);
        if (wanted == held)
            continue;
        // An unwanted record is only deleted, and a wanted one in an empty slot is only written.
        if (held.stored && !DeleteMessage(slot))
            return false;
        if (wanted.stored && !PlaceMessage(slot, wanted.text))
            return false;
    }
    return true;
}

bool ContentWriter::ReadBackAndMend() {
    // Round 0 is the first read-back, so the lists are read at most kMendRounds + 1 times, with a
    // mend between reads.
    for (int round = 0;; ++round) {
        const Listing messages = ListMessages();
        const Listing entries = ListEntries();
        for (const Listing* l : {&messages, &entries})
            if (l->outcome != ReadOutcome::Value) {
                // A listing that failed ends the run; GoesOn records Problem::Silent only when it
                // was silent or lost.
                GoesOn(l->outcome);
                return false;
            }
        std::vector<std::string> wrong = Differences(messages.items, entries.items);
        if (wrong.empty())
            return true;
        if (round == kMendRounds) {
            // The names still differing after the last round replace those gathered while writing.
            m_failed = std::move(wrong);
            return false;
        }
        if (!Mend(messages.items, entries.items))
            return false;
    }
}

bool ContentWriter::Failed() {
    // Silence, or no named item, gives the plain failure text; otherwise the names are listed.
    // False is returned, so callers can return it directly.
    if (m_failed.empty() || m_problem == Problem::Silent)
        ShowText(m_link, Texts::UploadFailed);
    else
        ShowFailedItems(m_link, Texts::UploadFailed, Texts::ItemsNotStored, m_failed);
    return false;
}
