// Phone-book memories: +CPBS, +CPBR, +CPBW, including the call lists RC, MC and DC.
#include "simulator/gsm_module.h"

#include "simulator/sim_text.h"

namespace sim {
namespace {

std::string Quoted(const std::string& s) {
    return "\"" + s + "\"";
}

// A null result means the selected name matches no memory of the profile; +CPBR and +CPBW then
// return without lines or an error code.
const PhoneMemory* Selected(GsmModule& m) {
    return FindMemory(m.profile, m.state.phoneBook);
}

// A SIM waiting for its PIN (CME 11) is reported before a busy one (CME 14); true means r.final is
// set and the caller must stop.
bool SimRefuses(GsmModule& m, Reply& r, Time now) {
    if (m.SimLocked()) {
        r.final = m.CmeError(11);
        return true;
    }
    if (m.SimBusy(now)) {
        r.final = m.CmeError(14);
        return true;
    }
    return false;
}

void Select(GsmModule& m, const AtCommand& c, Reply& r, Time now) {
    if (c.form == CommandForm::Test) {
        std::string list;
        for (const auto& memory : m.profile.memories)
            list += (list.empty() ? "" : ",") + Quoted(memory.name);
        r.lines.push_back("+CPBS: (" + list + ")");
        return;
    }
    if (c.form == CommandForm::Read) {
        const PhoneMemory* memory = Selected(m);
        std::string line = "+CPBS: " + Quoted(m.state.phoneBook);
        // operator[] adds an empty book for a memory never written, so its used count reads 0.
        if (m.profile.countsInCpbs && memory)
            line += "," + std::to_string(m.state.phoneBooks[memory->name].size()) + "," +
                    std::to_string(memory->size);
        r.lines.push_back(line);
        return;
    }
    if (SimRefuses(m, r, now))
        return;
    const auto args = SplitArgs(c.args);
    // Upper-casing lets "sm" select "SM"; a missing or unknown name is CME 4 and keeps the old
    // selection.
    const std::string name = args.empty() ? "" : UpperText(args[0]);
    if (!FindMemory(m.profile, name)) {
        r.final = m.CmeError(4);
        return;
    }
    m.state.phoneBook = name;
}

void Entry(GsmModule& m, Reply& r, int index, const PhoneEntry& e) {
    r.lines.push_back("+CPBR: " + std::to_string(index) + "," + Quoted(e.number) + "," +
                      std::to_string(e.type) + "," + Quoted(m.ToTe(e.text)));
}

void ReadEntries(GsmModule& m, const AtCommand& c, Reply& r, Time now) {
    const PhoneMemory* memory = Selected(m);
    if (!memory || SimRefuses(m, r, now))
        return;
    if (c.form == CommandForm::Test) {
        r.lines.push_back("+CPBR: (1-" + std::to_string(memory->size) + ")," +
                          std::to_string(memory->numberLength) + "," + std::to_string(memory->textLength));
        return;
    }
    const auto args = SplitArgs(c.args);
    const auto first = args.empty() ? std::nullopt : ParseNumber(args[0]);
    const auto last = args.size() >= 2 ? ParseNumber(args[1]) : first;
    // Only the first index is bounded by the memory size: on a 100-entry memory "95,200" lists 95
    // to 100, and "5" alone reads 5 only.
    if (!first || !last || *first < 1 || *first > memory->size || *last < *first) {
        r.final = m.CmeError(21);
        return;
    }
    const auto& book = m.state.phoneBooks[memory->name];
    // Reading past the end of the memory lists what there is; an empty range is a plain OK.
    for (auto it = book.lower_bound(*first); it != book.end() && it->first <= *last; ++it)
        Entry(m, r, it->first, it->second);
}

void WriteEntry(GsmModule& m, const AtCommand& c, Reply& r, Time now) {
    const PhoneMemory* memory = Selected(m);
    if (!memory || SimRefuses(m, r, now))
        return;
    if (c.form == CommandForm::Test) {
        r.lines.push_back("+CPBW: (1-" + std::to_string(memory->size) + ")," +
                          std::to_string(memory->numberLength) + ",(129,145)," +
                          std::to_string(memory->textLength));
        return;
    }
    // A memory with writable false refuses both writes and deletions with CME 3, but still answers
    // the test form.
    if (!memory->writable) {
        r.final = m.CmeError(3);
        return;
    }
    auto& book = m.state.phoneBooks[memory->name];
    const auto args = SplitArgs(c.args);
    std::optional<int> index;
    if (!args.empty() && !args[0].empty()) {
        index = ParseNumber(args[0]);
    } else {
        int free = 1;
        while (free <= memory->size && book.count(free))
            ++free;
        index = free;
    }
    if (!index || *index < 1 || *index > memory->size) {
        r.final = m.CmeError(21);
        return;
    }
    // An index with no number deletes that entry; deleting an empty slot sets no error.
    if (args.size() < 2) {
        book.erase(*index);
        return;
    }
    // The text is converted from the TE character set before any check, so the length limit
    // applies to the stored text; a failed conversion is CME 25.
    const auto text = m.FromTe(args.size() >= 4 ? args[3] : "");
    if (!text) {
        r.final = m.CmeError(25);
        return;
    }
    PhoneEntry e;
    e.number = args[1];
    e.text = *text;
    const auto type = args.size() >= 3 ? ParseNumber(args[2]) : std::nullopt;
    // With no type given, AddressType derives it from the number.
    e.type = type ? *type : AddressType(e.number);
    if (int(e.number.size()) > memory->numberLength) {
        r.final = m.CmeError(26);
        return;
    }
    if (int(e.text.size()) > memory->textLength) {
        r.final = m.CmeError(24);
        return;
    }
    // An occupied index is overwritten.
    book[*index] = e;
}

constexpr CommandEntry kPhoneBook[] = {
    {"+CPBS", Select, kSet | kRead | kTest},
    {"+CPBR", ReadEntries, kSet | kTest},
    {"+CPBW", WriteEntry, kSet | kTest},
};

} // namespace

std::span<const CommandEntry> PhoneBookCommands() {
    return kPhoneBook;
}

} // namespace sim
