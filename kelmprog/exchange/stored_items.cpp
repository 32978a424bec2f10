/*
 * Reads what a communicator stores over AT commands: one message, one phone-book entry, or a whole
 * listing. Each read pauses and sends as its pacing says, reads the whole answer, and lets
 * Unfinished handle an incomplete or refused answer. Otherwise the lines are taken apart by their
 * form. A value is returned only when its form, the stored-text rules and the caller's ValueCheck
 * all pass; any mismatch makes the read Garbled, carrying only the noise flag. A "nothing stored"
 * refusal, and an empty answer with OK, both count as a Value holding nothing.
 */
#include "exchange/stored_items.h"

#include "common/text.h"
#include "config/field_checks.h"
#include "link/at_transport.h"

#include <algorithm>

namespace {

// The only statuses a header may carry; any other status makes the header fail its form.
constexpr std::string_view kStatuses[] = {"REC UNREAD", "REC READ", "STO UNSENT", "STO SENT"};

struct NothingStored {
    const char* prefix;
    const char* code;
    const char* words;
};
// Each refusal is accepted as a numeric code or in words, for modules reporting either way.
constexpr NothingStored kEmptyCodes[] = {
    {"+CMS ERROR:", "321", "invalid memory index"},
    {"+CME ERROR:", "22", "not found"},
};

AnswerRules RulesOf(const AtLink& link, const ReadPacing& pacing) {
    AnswerRules rules;
    rules.limitSeconds = pacing.limitSeconds;
    rules.pauseAfterLineMs = pacing.pauseAfterLineMs;
    // On a fast link the answer is never read until silence; the quick-silence rule is used
    // instead.
    rules.untilSilence = pacing.untilSilence && !link.Fast();
    rules.quickSilence = link.Fast();
    rules.messageTexts = true;
    return rules;
}

AtAnswer Exchange(AtLink& link, const std::string& command, const ReadPacing& pacing) {
    link.Pause(pacing.pauseBeforeMs);
    AtSend(link, command);
    link.Pause(pacing.pauseAfterSendMs);
    return AtReadFullAnswer(link, command, RulesOf(link, pacing));
}

// A garbled read keeps only the noise flag: no value and no refusal text.
template <class Read> Read Garbled(const AtAnswer& a) {
    Read r;
    r.outcome = ReadOutcome::Garbled;
    r.suspect = a.noise;
    return r;
}

// A refusal that is not "nothing stored": a bare ERROR from a module that gives no codes
// may still mean an empty slot, which only the module's own count can tell.
ReadOutcome RefusalOutcome(const AtAnswer& a, bool messages) {
    // The slot is empty, which is a valid read.
    if (IsNothingStoredResult(a.final))
        return ReadOutcome::Value;
    // For a message, "ERROR" gives Unclear and "+CMS ERROR: 500" gives Refused; phone entries
    // always give Refused.
    return messages && EqualsNoCase(TrimSpaces(a.final), "ERROR") ? ReadOutcome::Unclear
                                                                  : ReadOutcome::Refused;
}

// `+CMGR: "STO UNSENT","",...` or `+CMGL: 3,"STO UNSENT",...`: the status in quotes, a
// known one, followed by the next field.
bool IsStatusField(std::string_view rest) {
    // Leading spaces are skipped; an all-space field gives npos, which min turns into an empty
    // view.
    rest = std::string_view(rest).substr(std::min(rest.size(), rest.find_first_not_of(' ')));
    for (const auto status : kStatuses) {
        const std::string quoted = "\"" + std::string(status) + "\"";
        if (rest.starts_with(quoted)) {
            const auto after = rest.substr(quoted.size());
            // The quoted status must end the field: "\"REC READ\"" alone or "\"REC READ\",..."
            // match, "\"REC READ\"X" does not.
            return after.empty() || after.front() == ',';
        }
    }
    return false;
}

bool IsReadHeader(std::string_view line) {
    return line.starts_with("+CMGR:") && IsStatusField(line.substr(6));
}

// The index of a listing header, when the header has its form.
std::optional<int> ListHeaderIndex(std::string_view line) {
    if (!line.starts_with("+CMGL:"))
        return std::nullopt;
    // The index sits between the prefix and the first comma: "+CMGL: 3,\"STO UNSENT\",..." gives
    // 3.
    const auto comma = line.find(',');
    if (comma == std::string_view::npos || !IsStatusField(line.substr(comma + 1)))
        return std::nullopt;
    return ParseInt(TrimSpaces(line.substr(6, comma - 6)));
}

// What a read came to when its answer was not whole, or refused; nullopt for a whole answer
// with OK, whose lines the caller takes apart.
template <class Read> std::optional<Read> Unfinished(const AtAnswer& a, ReadOutcome whenRefused) {
    if (a.Complete() && !a.Refused())
        return std::nullopt;
    Read r;
    r.suspect = a.noise;
    // A refusal takes the caller's outcome. A silent or cut answer takes whatever OutcomeOf makes
    // of it.
    r.outcome = a.Refused() ? whenRefused : OutcomeOf(a);
    r.answer = a.final;
    return r;
}

} // namespace

bool IsNothingStoredResult(const std::string& line) {
    // The prefix is matched ignoring case. The detail must equal the code exactly, or the words
    // ignoring case: "+CMS ERROR: 321" and "+cme error: Not Found" both match.
    for (const auto& n : kEmptyCodes) {
        if (!StartsWithNoCase(line, n.prefix))
            continue;
        const std::string detail = TrimSpaces(line.substr(std::string_view(n.prefix).size()));
        if (detail == n.code || EqualsNoCase(detail, n.words))
            return true;
    }
    return false;
}

std::optional<PhoneBookEntry> ParseCpbrLine(std::string_view line) {
    constexpr auto npos = std::string_view::npos;
    if (!line.starts_with("+CPBR:"))
        return std::nullopt;
    const auto q1 = line.find('"');
    const auto q2 = q1 == npos ? npos : line.find('"', q1 + 1);
    if (q2 == npos)
        return std::nullopt;
    // "<entry>," before the number, ",<type>," and the label in quotes after it.
    const std::string head = TrimSpaces(line.substr(6, q1 - 6));
    // Example: "+CPBR: 5,\"0123\",129,\"Ann\"" gives head "5,", so entry 5 and number 0123; the
    // rest ",129,\"Ann\"" gives type 129 and label Ann.
    const auto entry = head.ends_with(',')
                           ? ParseInt(TrimSpaces(std::string_view(head).substr(0, head.size() - 1)))
                           : std::nullopt;
    const std::string_view rest = line.substr(q2 + 1);
    const auto typeEnd = rest.starts_with(',') ? rest.find(',', 1) : npos;
    if (!entry || typeEnd == npos)
        return std::nullopt;
    const auto type = ParseInt(TrimSpaces(rest.substr(1, typeEnd - 1)));
    const std::string label = TrimSpaces(rest.substr(typeEnd + 1));
    // The label must be in quotes, so an empty label "\"\"" passes and an unquoted one fails.
    if (!type || label.size() < 2 || label.front() != '"' || label.back() != '"')
        return std::nullopt;
    return PhoneBookEntry{*entry, std::string(line.substr(q1 + 1, q2 - q1 - 1)), *type,
                          label.substr(1, label.size() - 2)};
}

ItemRead ReadMessage(AtLink& link, const std::string& command, const ReadPacing& pacing,
                     const ValueCheck& check) {
    const AtAnswer a = Exchange(link, command, pacing);
    if (auto unfinished = Unfinished<ItemRead>(a, RefusalOutcome(a, true)))
        return *unfinished;
    ItemRead r;
    r.suspect = a.noise;
    r.outcome = ReadOutcome::Value;
    // Some modules read an empty slot as a header of zeros ("+CMGR: 0,,0"), others as OK alone.
    if (a.lines.empty() || (a.lines.size() == 1 && a.lines[0].starts_with("+CMGR:") &&
                            a.lines[0].find('"') == std::string::npos))
        return r;
    // Exactly a header and one text line; a text broken over two lines is read as garbled.
    if (a.lines.size() != 2 || !IsReadHeader(a.lines[0]))
        return Garbled<ItemRead>(a);
    r.value = {true, a.lines[1], {}};
    if (!IsStoredText(r.value.text) || (check && !check(r.value)))
        return Garbled<ItemRead>(a);
    return r;
}

ItemRead ReadPhoneEntry(AtLink& link, const std::string& command, int entry, const ReadPacing& pacing,
                        const ValueCheck& check) {
    const AtAnswer a = Exchange(link, command, pacing);
    if (auto unfinished = Unfinished<ItemRead>(a, RefusalOutcome(a, false)))
        return *unfinished;
    ItemRead r;
    r.suspect = a.noise;
    r.outcome = ReadOutcome::Value;
    if (a.lines.empty())
        return r; // 27.007: an empty entry is a bare OK
    const auto e = a.lines.size() == 1 ? ParseCpbrLine(a.lines[0]) : std::nullopt;
    // The entry must be the one asked for, so an answer meant for another entry is never taken.
    if (!e || e->entry != entry)
        return Garbled<ItemRead>(a);
    r.value = {true, e->number, e->label};
    if (!IsDialNumber(e->number) || !IsStoredText(e->label) || (check && !check(r.value)))
        return Garbled<ItemRead>(a);
    return r;
}

Listing ReadPhoneListing(AtLink& link, const std::string& command, int first, int last,
                         const ReadPacing& pacing, const ValueCheck& check, ListingChecks checks) {
    const bool values = checks == ListingChecks::Values;
    const AtAnswer a = Exchange(link, command, pacing);
    if (auto unfinished = Unfinished<Listing>(a, ReadOutcome::Refused))
        return *unfinished;
    Listing l;
    l.suspect = a.noise;
    // Starts one below first, so the first line may name first itself.
    int previous = first - 1;
    for (const auto& line : a.lines) {
        const auto e = ParseCpbrLine(line);
        // A listing names every entry once, in rising order, within what was asked: a line
        // of another form, or out of order, is a line garbled on the way.
        if (!e || e->entry <= previous || e->entry > last ||
            (values && (!IsDialNumber(e->number) || !IsStoredText(e->label))))
            return Garbled<Listing>(a);
        const ItemValue value{true, e->number, e->label};
        if (values && check && !check(value))
            return Garbled<Listing>(a);
        l.items[e->entry] = value;
        previous = e->entry;
    }
    l.outcome = ReadOutcome::Value;
    return l;
}

Listing ReadMessageListing(AtLink& link, const std::string& command, const ReadPacing& pacing,
                           const ValueCheck& check, ListingChecks checks) {
    const bool values = checks == ListingChecks::Values;
    const AtAnswer a = Exchange(link, command, pacing);
    if (auto unfinished = Unfinished<Listing>(a, ReadOutcome::Refused))
        return *unfinished;
    Listing l;
    l.suspect = a.noise;
    // Headers and texts come in pairs, so an odd count means a line went missing.
    if (a.lines.size() % 2 != 0)
        return Garbled<Listing>(a);
    // Starts at zero, so an index must be at least 1 and above the one before.
    int previous = 0;
    for (std::size_t i = 0; i < a.lines.size(); i += 2) {
        const auto index = ListHeaderIndex(a.lines[i]);
        const ItemValue value{true, a.lines[i + 1], {}};
        // With FormOnly the header's form and rising order are still checked; only the text rules
        // are skipped.
        if (!index || *index <= previous || (values && !IsStoredText(value.text)))
            return Garbled<Listing>(a);
        if (values && check && !check(value))
            return Garbled<Listing>(a);
        l.items[*index] = value;
        previous = *index;
    }
    l.outcome = ReadOutcome::Value;
    return l;
}
