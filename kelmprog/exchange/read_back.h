#pragma once
#include "exchange/exchange_steps.h"
#include "exchange/sms_write.h"
#include "exchange/stored_items.h"

#include <map>
#include <string>
#include <vector>

// What a communicator is to hold after an upload: its messages by index and its phone-book
// entries by number, within the ranges the upload looks after (what lies outside is not the
// configuration's).
struct StoredContent {
    std::map<int, ItemValue> messages;
    std::map<int, ItemValue> entries;
    int firstMessage = 1;
    int lastMessage = 0;
    int firstEntry = 1;
    int lastEntry = 0;
};

// Writes a configuration into a communicator and, when verification is on, reads back what
// it holds, writes what differs again (twice more at most) and succeeds only when the
// communicator holds exactly the configuration. The variants say how their memories are
// laid out; by default messages lie in order, one per slot, as the module gives them out.
class ContentWriter {
public:
    ContentWriter(TransferLink& link, StoredContent target) : m_link(link), m_target(std::move(target)) {}
    virtual ~ContentWriter() = default;
    ContentWriter(const ContentWriter&) = delete;
    ContentWriter& operator=(const ContentWriter&) = delete;

protected:
    // The rounds of writing again after the first read-back.
    static constexpr int kMendRounds = 2;

    // Writes (or, with a value that holds nothing, erases) entry n; a refusal is asked again.
    // False, naming the entry, when it never went through.
    bool WriteEntry(int n, const ItemValue& value, int pauseAfterSendMs = 0);
    // Stores a message that must land in `slot` (the module gives out the lowest free one).
    // Without verification a message elsewhere fails the upload; with it, the read-back mends it.
    bool PlaceMessage(int slot, const std::string& text);
    // Deletes message `slot`; a refusal does not matter (the slot may be empty already).
    bool DeleteMessage(int slot);
    // Reads back and writes again what differs; true when the communicator holds the target.
    bool ReadBackAndMend();
    // Shows the upload's failure (naming the items when it knows them); false.
    bool Failed();
    // Whether the upload goes on after a command that came to this: not when the module fell
    // silent or the port was lost (a refusal, or an answer still garbled, is the next
    // step's or the read-back's to find out).
    bool GoesOn(ReadOutcome outcome);

    // How this variant lays its memories out.
    virtual std::string EntryCommand(int entry, const ItemValue& value) const = 0;
    virtual std::string DeleteCommand(int index) const = 0;
    virtual std::string EntryName(int entry) const = 0;
    virtual std::string MessageName(int index) const = 0;
    // The entries that are the configuration's (the rest of the phone book is left alone).
    virtual bool OwnsEntry(int) const { return true; }
    virtual SmsWriteResult WriteMessage(int slot, const std::string& text) = 0;
    virtual Listing ListMessages() = 0;
    virtual Listing ListEntries() = 0;
    // What differs between the target and what the communicator holds, by name; and the
    // writes that mend it. By default: entries by number, messages in their slots.
    virtual std::vector<std::string> Differences(const std::map<int, ItemValue>& messages,
                                                 const std::map<int, ItemValue>& entries);
    virtual bool Mend(const std::map<int, ItemValue>& messages, const std::map<int, ItemValue>& entries);

    std::vector<int> DifferingEntries(const std::map<int, ItemValue>& entries) const;
    bool MendEntries(const std::map<int, ItemValue>& entries);

    enum class Problem { None, Silent, Refused };
    TransferLink& m_link;
    StoredContent m_target;
    Problem m_problem = Problem::None;
    std::vector<std::string> m_failed;
};
