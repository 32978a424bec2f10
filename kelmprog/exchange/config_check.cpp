#include "exchange/config_check.h"

#include "base/texts.h"
#include "common/firmware.h"
#include "common/text.h"
#include "config/field_checks.h"
#include "config/image.h"
#include "config/image_state.h"
#include "config/record_text.h"
#include "config/records_i.h"

#include <algorithm>

namespace {

// What the communicator's own records hold, whatever the module.
constexpr std::size_t kPhoneEntriesA = 8;
constexpr std::size_t kPhoneEntriesI = 95;
constexpr std::size_t kPageNameLength = 20;   // the phone numbers page
constexpr std::size_t kPageNumberLength = 20; // the phone numbers page and the receiving centres
constexpr std::size_t kSmsTextLengthA = 120;
constexpr std::size_t kWordLengthI = 8; // PX1 carries the first 8 characters of a command word
constexpr std::size_t kWordLengthA = 10;
constexpr std::size_t kSmsCodeLength = 4;
constexpr std::size_t kPrefixLength = 4;
constexpr std::uint64_t kIntervalMost = 999999; // six digits in PX3
constexpr std::uint64_t kCreditMost = 99;       // two digits in PX3
constexpr int kCentres = 4;
// The labels the communicator writes beside its numbers.
constexpr const char* kCentreLabel = "CONTACT ID 1";
constexpr std::size_t kLabelLengthA = 7; // "TELNUM" and the entry number 1..8

struct PagePlace {
    CheckField field;
    CheckPage page;
};
// The page each field is shown on. PageOf falls back to the phone numbers page for a field not
// listed, and Run sorts problems by this page.
constexpr PagePlace kPages[] = {
    {CheckField::PhoneName, CheckPage::PhoneNumbers},
    {CheckField::PhoneNumber, CheckPage::PhoneNumbers},
    {CheckField::DialPrefix, CheckPage::PhoneNumbers},
    {CheckField::OutputNumbers, CheckPage::PhoneNumbers},
    {CheckField::SmsTextA, CheckPage::Sms},
    {CheckField::SmsActivation, CheckPage::Sms},
    {CheckField::SmsRestore, CheckPage::Sms},
    {CheckField::SmsInterval, CheckPage::Sms},
    {CheckField::CreditInterval, CheckPage::Sms},
    {CheckField::CommandWord, CheckPage::Outputs},
    {CheckField::SmsCode, CheckPage::Outputs},
    {CheckField::CentreNumber, CheckPage::DigitalCommunicator},
    {CheckField::ReportInterval, CheckPage::DigitalCommunicator},
};

// 0 for a page that has no caption.
int PageCaption(CheckPage page) {
    switch (page) {
    case CheckPage::PhoneNumbers:
        return Texts::PagePhoneNumbers;
    case CheckPage::Sms:
        return Texts::PageSms;
    case CheckPage::Outputs:
        return Texts::PageOutputs;
    case CheckPage::DigitalCommunicator:
        return Texts::PageDigitalCommunicator;
    }
    return 0;
}

using CharTest = bool (*)(char c);

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsLetterOrDigit(char c) {
    return IsDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsLetterDigitOrSpace(char c) {
    return IsLetterOrDigit(c) || c == ' ';
}
// Variant A SMS texts: a blank to "z" without "[ \ ] ^ _ `" (the module's text mode sends
// those as two characters, and the unit's texts are counted in characters).
bool IsSmsTextCharA(char c) {
    // Allows ' ' to 'z' except '[' through '`', so control characters and '{' upward are refused.
    const auto u = static_cast<unsigned char>(c);
    return u >= ' ' && u <= 'z' && !(u >= '[' && u <= '`');
}
// Variant I texts go into a message as they are: a control character would end the text
// early or end the command that carries it.
bool IsPrintable(char c) {
    return static_cast<unsigned char>(c) >= ' ' && c != '\x7f';
}
// A name between double quotes in a phone-book write.
bool IsNameChar(char c) {
    return IsPrintable(c) && c != '"';
}
bool IsSmsCodeChar(char c) {
    return IsLetterDigitOrSpace(c) && c != '#';
}

// Lists each refused character once, in order of first appearance: "a-b-c" with letters only gives
// "-".
std::string Refused(std::string_view text, CharTest allowed) {
    std::string refused;
    for (const char c : text)
        if (!allowed(c) && refused.find(c) == std::string::npos)
            refused += c;
    return refused;
}

// The corrected text keeps only the allowed characters, so "a-b" becomes "ab".
std::string Kept(std::string_view text, CharTest allowed) {
    std::string kept;
    for (const char c : text)
        if (allowed(c))
            kept += c;
    return kept;
}

// Characters as the installer can read them: control characters by their code.
std::string Shown(std::string_view chars) {
    // Puts a space before each character and shows a control character or DEL as '#' and its code:
    // a tab and '-' show as " #9 -".
    std::string shown;
    for (const char c : chars) {
        const auto u = static_cast<unsigned char>(c);
        shown += " ";
        shown += u < ' ' || u == 0x7f ? "#" + std::to_string(u) : std::string(1, c);
    }
    return shown;
}

// For example " 25 > 20", which is appended to a problem text.
std::string MoreThan(std::size_t have, std::size_t most) {
    return " " + std::to_string(have) + " > " + std::to_string(most);
}

// A text field of the image, read in the configuration being checked and written in the
// one a fix is applied to.
struct TextField {
    std::function<std::string(const Tag_GlobalBuffer&)> get;
    std::function<void(Tag_GlobalBuffer&, const std::string&)> set;
};

// `access` gives the field of an image (a std::string or a FixedText) for reading and writing.
template <class Access> TextField Field(Access access) {
    // The getter converts the field to std::string so that std::string and FixedText fields are
    // checked alike; the setter assigns a std::string to the field.
    return {[access](const Tag_GlobalBuffer& g) {
                // Reading only: the accessor is shared with the writer.
                return std::string(access(const_cast<Tag_GlobalBuffer&>(g)));
            },
            [access](Tag_GlobalBuffer& g, const std::string& value) { access(g) = value; }};
}

class Checker {
public:
    Checker(const ImageState& ws, const CheckLimits& limits) : m_ws(ws), m_limits(limits) {}

    std::vector<CheckProblem> Run();

private:
    void PhoneBook();
    void PhoneEntry(std::size_t i, bool withName);
    void CentreNumbers();
    void Labels();
    void EntryRange();
    void SmsTexts();
    void CommandWords();
    void OutputRuns();
    void Options();

    // Too many characters: an error, or a warning of the cut the writer makes; cutting is the
    // fix, except for a number (a number cut short is another number).
    void Length(CheckField field, int item, const TextField& get, std::size_t most, int text,
                CheckSeverity severity = CheckSeverity::Error, bool cutFixes = true);
    // Characters the field cannot carry, with their removal as the fix.
    void Characters(CheckField field, int item, const TextField& get, CharTest allowed, int text,
                    CheckSeverity severity = CheckSeverity::Error);
    void Capped(CheckField field, std::uint64_t value, std::uint64_t most,
                const std::function<void(Tag_GlobalBuffer&, std::uint64_t)>& set);
    void Add(CheckSeverity severity, CheckField field, int item, const std::string& what, int fixText = 0,
             const std::string& fixValue = {}, std::function<void(Tag_GlobalBuffer&)> fix = {});
    std::string ItemName(CheckField field, int item) const;
    std::string Text(int n) const { return m_ws.Text(n); }

    const ImageState& m_ws;
    const CheckLimits& m_limits;
    // Initialised from m_ws, which is declared before it and so is already bound.
    bool m_variantI = m_ws.IsVariantI();
    std::vector<CheckProblem> m_problems;
};

// The order of the checks is the order of problems within a page. Centre numbers come last, and
// only on variant I.
std::vector<CheckProblem> Checker::Run() {
    PhoneBook();
    SmsTexts();
    CommandWords();
    OutputRuns();
    Options();
    if (m_variantI)
        CentreNumbers();
    // A stable sort keeps the order in which problems were found within each page.
    std::stable_sort(m_problems.begin(), m_problems.end(), [](const CheckProblem& a, const CheckProblem& b) {
        return int(PageOf(a.Field)) < int(PageOf(b.Field));
    });
    return m_problems;
}

void Checker::PhoneBook() {
    // Variant A keeps no names on the communicator; variant I writes them as labels.
    const std::size_t entries = m_variantI ? kPhoneEntriesI : kPhoneEntriesA;
    for (std::size_t i = 0; i < entries; ++i)
        PhoneEntry(i, m_variantI);
    Labels();
    EntryRange();
}

// The number is checked for dial characters and length. The limit is the module's phone-book
// number length when it reports one, else the page's 20, and no cut is offered. Names are checked
// only when they are written: bad characters give a warning, while too long a name gives an error
// with a cut.
void Checker::PhoneEntry(std::size_t i, bool withName) {
    const int item = int(i);
    const TextField number =
        Field([i](Tag_GlobalBuffer & g) -> auto& { return g.NumeriTelefonici[i].Numero; });
    const TextField name =
        Field([i](Tag_GlobalBuffer & g) -> auto& { return g.NumeriTelefonici[i].Descrizione; });
    if (TrimSpaces(number.get(m_ws.Image)).empty())
        return; // an entry without a number is not written
    Characters(CheckField::PhoneNumber, item, number, IsDialCharacter, Texts::ProblemNumberCharacters);
    const int numberMost = m_limits.PhoneBook ? m_limits.PhoneBook->NumberLength : 0;
    Length(CheckField::PhoneNumber, item, number,
           numberMost > 0 ? std::size_t(numberMost) : kPageNumberLength, Texts::ProblemNumberTooLong,
           CheckSeverity::Error, false);
    if (!withName)
        return;
    Characters(CheckField::PhoneName, item, name, IsNameChar, Texts::ProblemNameCharacters,
               CheckSeverity::Warning);
    const int nameMost = m_limits.PhoneBook ? m_limits.PhoneBook->TextLength : 0;
    Length(CheckField::PhoneName, item, name, nameMost > 0 ? std::size_t(nameMost) : kPageNameLength,
           Texts::ProblemNameTooLong);
}

void Checker::CentreNumbers() {
    // Unlike phone entries, centre numbers get no length check unless the module reports a number
    // length.
    for (int i = 0; i < kCentres; ++i) {
        const TextField get = Field([i](Tag_GlobalBuffer & g) -> auto& { return CentreNumber(g.ComDig, i); });
        if (TrimSpaces(get.get(m_ws.Image)).empty())
            continue;
        Characters(CheckField::CentreNumber, i, get, IsDialCharacter, Texts::ProblemNumberCharacters);
        const int most = m_limits.PhoneBook ? m_limits.PhoneBook->NumberLength : 0;
        if (most > 0)
            Length(CheckField::CentreNumber, i, get, std::size_t(most), Texts::ProblemNumberTooLong,
                   CheckSeverity::Error, false);
    }
}

// The labels the communicator itself writes must fit too, or nothing the installer edits
// can make the upload work on this module.
void Checker::Labels() {
    const int most = m_limits.PhoneBook ? m_limits.PhoneBook->TextLength : 0;
    if (most <= 0)
        return;
    const std::size_t needed = m_variantI ? std::string_view(kCentreLabel).size() : kLabelLengthA;
    bool used = false;
    // The labels are written only beside numbers that exist: centre numbers on variant I, entries
    // 1..8 on variant A.
    for (int i = 0; i < kCentres && m_variantI; ++i)
        used = used || !TrimSpaces(CentreNumber(m_ws.Image.ComDig, i).str()).empty();
    for (std::size_t i = 0; i < kPhoneEntriesA && !m_variantI; ++i)
        used = used || !TrimSpaces(m_ws.Image.NumeriTelefonici[i].Numero).empty();
    if (used && needed > std::size_t(most))
        Add(CheckSeverity::Error, m_variantI ? CheckField::CentreNumber : CheckField::PhoneNumber, 0,
            Text(Texts::ProblemLabelTooLong) + MoreThan(needed, std::size_t(most)));
}

void Checker::EntryRange() {
    // Without module limits, or with a Last of 0 or less, the range is not checked.
    if (!m_limits.PhoneBook || m_limits.PhoneBook->Last <= 0)
        return;
    // The highest entry the communicator writes: variant A its numbers, variant I the
    // schedule entry 100 (behind a MOTOROLA module the receiving centres, up to 199).
    const PhoneBookLimits& l = *m_limits.PhoneBook;
    const int needed = m_limits.HighestEntry > 0 ? m_limits.HighestEntry
                       : m_variantI              ? 100
                                                 : int(kPhoneEntriesA);
    // The module must offer entries from 1 up to the highest needed. For variant I, 1-250 passes,
    // while 1-99 fails and is reported as " 1-99".
    if (l.First <= 1 && l.Last >= needed)
        return;
    Add(CheckSeverity::Error, CheckField::PhoneNumber, 0,
        Text(Texts::ProblemEntryOutOfRange) + " " + std::to_string(l.First) + "-" + std::to_string(l.Last));
}

void Checker::SmsTexts() {
    if (m_variantI) {
        for (std::size_t r = 0; r < 7; ++r) {
            const TextField activation =
                Field([r](Tag_GlobalBuffer & g) -> auto& { return g.Ingressi[r].SMSAttiv; });
            const TextField restore =
                Field([r](Tag_GlobalBuffer & g) -> auto& { return g.Ingressi[r].SMSRipr; });
            Characters(CheckField::SmsActivation, int(r), activation, IsPrintable,
                       Texts::ProblemTextCharacters);
            Characters(CheckField::SmsRestore, int(r), restore, IsPrintable, Texts::ProblemTextCharacters);
        }
        return;
    }
    // Variant A 1.0x firmware stores no SMS texts.
    if (RecordFamily(m_ws.CurrentCustomer.Rel_firmware.str()) != FirmwareFamily::V11)
        return;
    // Text 0 is skipped; texts from 1 on are checked for characters and for a length of 120.
    for (std::size_t j = 1; j < kSmsTexts; ++j) {
        const TextField text = Field([j](Tag_GlobalBuffer & g) -> auto& { return g.SmsS[j].Descrizione; });
        Characters(CheckField::SmsTextA, int(j), text, IsSmsTextCharA, Texts::ProblemTextCharacters);
        Length(CheckField::SmsTextA, int(j), text, kSmsTextLengthA, Texts::ProblemTextTooLong);
    }
}

void Checker::CommandWords() {
    const bool v11 = RecordFamily(m_ws.CurrentCustomer.Rel_firmware.str()) == FirmwareFamily::V11;
    if (!m_variantI && !v11)
        return;
    const std::size_t outputs = m_variantI ? 4 : kOutputs;
    for (std::size_t n = 0; n < outputs; ++n) {
        if (m_variantI && !m_ws.Image.Uscite[n].OUTRESERV)
            continue; // an output in event mode sends no word
        const TextField word = Field([n](Tag_GlobalBuffer & g) -> auto& { return g.Uscite[n].Messaggio; });
        Characters(CheckField::CommandWord, int(n), word, m_variantI ? IsLetterOrDigit : IsLetterDigitOrSpace,
                   Texts::ProblemWordCharacters);
        // A warning only: BuildOutputs cuts the word to 8 characters on variant I, and the
        // correction makes the same cut.
        Length(CheckField::CommandWord, int(n), word, m_variantI ? kWordLengthI : kWordLengthA,
               Texts::ProblemWordTooLong, CheckSeverity::Warning);
    }
}

// PX1 carries one run of entries per output: a number outside the first run loses its
// right to switch the output at the upload.
void Checker::OutputRuns() {
    if (!m_variantI)
        return;
    for (int out = 0; out < 4; ++out) {
        if (!m_ws.Image.Uscite[std::size_t(out)].OUTRESERV)
            continue;
        const EntryRun run = FirstEntryRun(m_ws.Image, out);
        std::string lost;
        for (int e = 1; e <= int(kPhoneEntriesI); ++e) {
            // Bit `out` of the entry's output mask.
            const bool may = (m_ws.Image.NumeriTelefonici[std::size_t(e - 1)].Uscite >> out) & 1u;
            // With entries 3, 4, 5 and 8 allowed, the run is 3..5 and " 8" is listed.
            if (may && (e < run.First || e > run.Last))
                lost += (lost.empty() ? " " : ", ") + std::to_string(e);
        }
        if (lost.empty())
            continue;
        // The correction keeps the run found now and clears the output's bit in every entry
        // outside it, the same entries the upload drops.
        Add(CheckSeverity::Warning, CheckField::OutputNumbers, out, Text(Texts::ProblemOutputRun) + lost,
            Texts::FixKeepFirstRun, {}, [out, run](Tag_GlobalBuffer& g) {
                for (int e = 1; e <= int(kPhoneEntriesI); ++e)
                    if (e < run.First || e > run.Last)
                        g.NumeriTelefonici[std::size_t(e - 1)].Uscite &= std::uint8_t(~(1u << out));
            });
    }
}

void Checker::Options() {
    const TextField prefix = Field([](Tag_GlobalBuffer & g) -> auto& { return g.Opzioni.Prefisso; });
    // On both variants the prefix may hold only digits, at most four.
    Characters(CheckField::DialPrefix, 0, prefix, IsDigit, Texts::ProblemTextCharacters);
    Length(CheckField::DialPrefix, 0, prefix, kPrefixLength, Texts::ProblemTextTooLong);
    // The caps below exist because PX3 writes the intervals in six digits and the credit in two;
    // variant A checks its SMS code instead.
    if (!m_variantI) {
        const TextField code = Field([](Tag_GlobalBuffer & g) -> auto& { return g.Opzioni.CodUscSms; });
        Characters(CheckField::SmsCode, 0, code, IsSmsCodeChar, Texts::ProblemWordCharacters);
        Length(CheckField::SmsCode, 0, code, kSmsCodeLength, Texts::ProblemTextTooLong);
        return;
    }
    Capped(CheckField::SmsInterval, m_ws.Image.Opzioni.SMSIntervallo, kIntervalMost,
           [](Tag_GlobalBuffer& g, std::uint64_t v) { g.Opzioni.SMSIntervallo = std::uint32_t(v); });
    Capped(CheckField::ReportInterval, m_ws.Image.ComDig.SegIntervallo, kIntervalMost,
           [](Tag_GlobalBuffer& g, std::uint64_t v) { g.ComDig.SegIntervallo = std::uint32_t(v); });
    // The credit matters only when checking is on, because PX3 writes 0 otherwise.
    if (m_ws.Image.Opzioni.ControlloCreditoAttivo)
        Capped(CheckField::CreditInterval, m_ws.Image.Opzioni.ControlloCredito, kCreditMost,
               [](Tag_GlobalBuffer& g, std::uint64_t v) { g.Opzioni.ControlloCredito = std::uint8_t(v); });
}

void Checker::Length(CheckField field, int item, const TextField& get, std::size_t most, int text,
                     CheckSeverity severity, bool cutFixes) {
    // A field at its limit passes. Beyond it, cutFixes decides whether cutting to `most` is
    // offered, and the correction text then ends with the limit.
    const std::size_t have = get.get(m_ws.Image).size();
    if (have <= most)
        return;
    if (!cutFixes) {
        Add(severity, field, item, Text(text) + MoreThan(have, most));
        return;
    }
    Add(severity, field, item, Text(text) + MoreThan(have, most), Texts::FixCut, std::to_string(most),
        [get, most](Tag_GlobalBuffer& g) { get.set(g, get.get(g).substr(0, most)); });
}

void Checker::Characters(CheckField field, int item, const TextField& get, CharTest allowed, int text,
                         CheckSeverity severity) {
    // Gives one problem per field, listing each refused character once. The correction keeps only
    // the allowed characters, reading the field again from the image it is applied to.
    const std::string refused = Refused(get.get(m_ws.Image), allowed);
    if (refused.empty())
        return;
    Add(severity, field, item, Text(text) + Shown(refused), Texts::FixRemoveCharacters, {},
        [get, allowed](Tag_GlobalBuffer& g) { get.set(g, Kept(get.get(g), allowed)); });
}

void Checker::Capped(CheckField field, std::uint64_t value, std::uint64_t most,
                     const std::function<void(Tag_GlobalBuffer&, std::uint64_t)>& set) {
    // A value above the most gets a warning and a correction that replaces it with the most: an
    // interval of 1500000 becomes 999999.
    if (value <= most)
        return;
    Add(CheckSeverity::Warning, field, 0, Text(Texts::ProblemValueCapped) + " " + std::to_string(most),
        Texts::FixReplace, std::to_string(most), [set, most](Tag_GlobalBuffer& g) { set(g, most); });
}

void Checker::Add(CheckSeverity severity, CheckField field, int item, const std::string& what, int fixText,
                  const std::string& fixValue, std::function<void(Tag_GlobalBuffer&)> fix) {
    CheckProblem p;
    p.Severity = severity;
    p.Field = field;
    p.Item = item;
    // The text is the page caption, then the item's name, then the description.
    p.Text = Text(PageCaption(PageOf(field))) + ", " + ItemName(field, item) + ": " + what;
    // The correction text and value are filled in only when a correction is given; otherwise
    // fixText is ignored.
    if (fix) {
        p.FixText = Text(fixText) + (fixValue.empty() ? "" : " " + fixValue);
        p.Fix = std::move(fix);
    }
    m_problems.push_back(std::move(p));
}

std::string Checker::ItemName(CheckField field, int item) const {
    // Rows 0-3 are inputs 1-4, and rows 4-6 take the texts SmsEvent5, SmsEvent6 and PeriodicSms.
    const auto smsRow = [&](int row) {
        constexpr int kFurther[] = {Texts::SmsEvent5, Texts::SmsEvent6, Texts::PeriodicSms};
        return row < 4 ? Text(Texts::InputLabel) + " " + std::to_string(row + 1) : Text(kFurther[row - 4]);
    };
    const auto output = [&] { return Text(Texts::ColumnOutputPrefix) + std::to_string(item + 1); };
    switch (field) {
    case CheckField::PhoneName:
        // Items are 0-based, and entry labels are shown 1-based.
        return DefaultPhoneLabel(m_ws.Language, item + 1) + ", " + Text(Texts::ColumnDescription);
    case CheckField::PhoneNumber:
        return DefaultPhoneLabel(m_ws.Language, item + 1) + ", " + Text(Texts::ColumnNumber);
    case CheckField::DialPrefix:
        return Text(Texts::PrefixGroup);
    case CheckField::SmsTextA:
        return DefaultSmsText(m_ws.Language, item);
    case CheckField::SmsActivation:
        return smsRow(item) + ", " + Text(Texts::ColumnSmsActivation);
    case CheckField::SmsRestore:
        return smsRow(item) + ", " + Text(Texts::ColumnSmsRestore);
    case CheckField::CommandWord:
        return output() + ", " + Text(Texts::ColumnCommand);
    case CheckField::OutputNumbers:
        return output();
    case CheckField::SmsCode:
        return Text(Texts::SmsCodeLabel);
    case CheckField::CentreNumber:
        return Text(Texts::CentreNumbers) + " " + std::to_string(item + 1);
    case CheckField::SmsInterval:
        return Text(Texts::PeriodicSms) + ", " + Text(Texts::Interval);
    case CheckField::ReportInterval:
        return Text(Texts::EventPeriodicTest) + ", " + Text(Texts::Interval);
    case CheckField::CreditInterval:
        return Text(Texts::CreditInterval);
    }
    return {};
}

} // namespace

CheckPage PageOf(CheckField field) {
    for (const auto& p : kPages)
        if (p.field == field)
            return p.page;
    return CheckPage::PhoneNumbers;
}

std::vector<CheckProblem> CheckConfiguration(const ImageState& ws, const CheckLimits& limits) {
    return Checker(ws, limits).Run();
}

// Warnings alone do not count.
bool HasErrors(const std::vector<CheckProblem>& problems) {
    return std::any_of(problems.begin(), problems.end(),
                       [](const CheckProblem& p) { return p.Severity == CheckSeverity::Error; });
}

// One line per problem, in the list's order, each starting with the error or warning word.
std::string ProblemListText(const ImageState& ws, const std::vector<CheckProblem>& problems) {
    std::string text;
    for (const auto& p : problems)
        text += ws.Text(p.Severity == CheckSeverity::Error ? Texts::CheckError : Texts::CheckWarning) + " " +
                p.Text + "\n";
    return text;
}
