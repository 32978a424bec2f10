#include "archive/customer_details.h"

#include "archive/archive_errors.h"
#include "archive/archive_session.h"
#include "archive/archive_sql.h"
#include "base/customer_record.h"
#include "config/date_time.h"
#include "config/image.h"
#include "config/image_fields.h"
#include "config/image_json.h"

#include <cmath>
#include <span>
#include <type_traits>

namespace {

// The range of a value, as the JSON reader takes it: a row read from the archive is held
// to the same rules as a file imported, so what the archive gives out can always be read
// back in. A flag is 0 or 1.
struct Range {
    long long Min = 0;
    long long Max = 0;
};

// What a bad row says: "Ingresso[2].Messaggio: 200 outside 0..7".
class BadValue : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::int64_t InRange(const Statement& s, int c, const char* name, Range range) {
    const std::int64_t value = s.Int(c);
    if (value < range.Min || value > range.Max)
        throw BadValue(std::string(name) + ": " + std::to_string(value) + " outside " +
                       std::to_string(range.Min) + ".." + std::to_string(range.Max));
    return value;
}

// The ranges the JSON reader gives the fields of one kind of entry, by field name.
class RangeCollector {
public:
    std::vector<std::pair<std::string, Range>> ranges;
    template <class T> void Text(const char*, const T&) {}
    template <class T> void Flag(const char* name, const T&) { ranges.push_back({name, {0, 1}}); }
    template <class T> void Number(const char* name, const T&, long long min, long long max) {
        ranges.push_back({name, {min, max}});
    }
    void Date(const char*, TDateTime) {}
    template <class T> void Moment(const char*, const T&) {}
    template <class T> void Records(const char*, const T&) {}
    template <class T> void Record(const char*, const T&) {}
};

template <class Entry> Range RangeOf(const char* name) {
    static const std::vector<std::pair<std::string, Range>> ranges = [] {
        RangeCollector collector;
        const Entry entry{};
        VisitFields(collector, entry);
        return collector.ranges;
    }();
    for (const auto& [field, range] : ranges)
        if (field == name)
            return range;
    return {0, 255};
}

// The image's date-times lie in the years 1 to 9999, as a JSON file's must.
void CheckDateTime(const char* name, double value) {
    static const double first = EncodeDateTime({kFirstYear, 1, 1, 0, 0, 0, 0});
    static const double last = EncodeDateTime({kLastYear, 12, 31, 23, 59, 59, 999});
    if (!std::isfinite(value) || value < first || value > last)
        throw BadValue(std::string(name) + ": date-time outside the years " + std::to_string(kFirstYear) +
                       ".." + std::to_string(kLastYear));
}

// One image field as a column value. Integer columns hold the image's bytes as they are.
void Put(Statement& s, int i, std::uint8_t v) {
    s.BindInt(i, v);
}
void Put(Statement& s, int i, std::int32_t v) {
    s.BindInt(i, v);
}
void Put(Statement& s, int i, double v) {
    s.BindDouble(i, v);
}
void Put(Statement& s, int i, const std::string& v) {
    s.BindAnsi(i, v);
}
template <std::size_t N> void Put(Statement& s, int i, const FixedText<N>& v) {
    s.BindAnsi(i, v.str());
}

template <class T>
requires std::is_integral_v<T>
void Get(const Statement& s, int c, T& v, const char* name, Range range) {
    v = T(InRange(s, c, name, range));
}
void Get(const Statement& s, int c, double& v, const char* name, Range) {
    v = s.Double(c);
    CheckDateTime(name, v);
}
void Get(const Statement& s, int c, std::string& v, const char*, Range) {
    v = s.Ansi(c);
}
// Cut to the field's capacity on the way in.
template <std::size_t N> void Get(const Statement& s, int c, FixedText<N>& v, const char*, Range) {
    v = s.Ansi(c);
}

template <class Entry> struct ColumnMap {
    const char* Name;
    std::function<void(Statement&, int, const Entry&)> Write;
    std::function<void(const Statement&, int, Entry&)> Read;
};

// A column holding the image field of the same name.
template <class Entry, class Field> ColumnMap<Entry> Col(const char* name, Field Entry::*field) {
    const Range range = RangeOf<Entry>(name);
    return {name, [field](Statement& s, int i, const Entry& e) { Put(s, i, e.*field); },
            [field, name, range](const Statement& s, int c, Entry& e) { Get(s, c, e.*field, name, range); }};
}

// A logical column: true or false in the table, a 0/1 byte in the image.
template <class Entry> ColumnMap<Entry> Flag(const char* name, std::uint8_t Entry::*field) {
    return {name, [field](Statement& s, int i, const Entry& e) { s.BindInt(i, e.*field != 0); },
            [field, name](const Statement& s, int c, Entry& e) {
                e.*field = std::uint8_t(InRange(s, c, name, {0, 1}));
            }};
}

// A 32-bit period kept in two columns, the low 16 bits first. Reading the low column
// sets the value and reading the high one ors its bits in, so the order of the two in
// the table's column list matters.
constexpr Range kHalfWord{0, 0xFFFF};
template <class Entry> ColumnMap<Entry> LowWord(const char* name, std::uint32_t Entry::*field) {
    return {name, [field](Statement& s, int i, const Entry& e) { s.BindInt(i, e.*field & 0xFFFFu); },
            [field, name](const Statement& s, int c, Entry& e) {
                e.*field = std::uint32_t(InRange(s, c, name, kHalfWord));
            }};
}
template <class Entry> ColumnMap<Entry> HighWord(const char* name, std::uint32_t Entry::*field) {
    return {name, [field](Statement& s, int i, const Entry& e) { s.BindInt(i, e.*field >> 16); },
            [field, name](const Statement& s, int c, Entry& e) {
                e.*field |= std::uint32_t(InRange(s, c, name, kHalfWord)) << 16;
            }};
}

// The credit check is one column: its value when the check is on, 0 when off. A stored
// 0 comes back as the check off with the value 1, the value a reset gives.
ColumnMap<Tag_Opzioni> CreditCheck() {
    return {"ControlloCredito",
            [](Statement& s, int i, const Tag_Opzioni& o) {
                s.BindInt(i, o.ControlloCreditoAttivo ? o.ControlloCredito : 0);
            },
            [](const Statement& s, int c, Tag_Opzioni& o) {
                const auto value =
                    std::uint8_t(InRange(s, c, "ControlloCredito", RangeOf<Tag_Opzioni>("ControlloCredito")));
                o.ControlloCreditoAttivo = value != 0;
                o.ControlloCredito = value != 0 ? value : 1;
            }};
}

template <class Entry> struct GroupMap {
    ArchiveTable Table;
    bool HasProgress; // multi-row tables number their rows by the entry's index
    std::vector<ColumnMap<Entry>> Columns;
    bool FirstRowOnly = false; // of several rows of a single-row table, the first counts (else the last)
    // A rule over the fields of an entry read, as the JSON reader has it: empty when kept.
    std::string (*Rule)(const Entry&) = nullptr;
};

using Phone = Tag_NumeroTelefonico;
const GroupMap<Phone> kNumTel{ArchiveTable::NumTel,
                              true,
                              {Col("Descrizione", &Phone::Descrizione), Col("Numero", &Phone::Numero),
                               Flag("Avvisatore", &Phone::Avvisatore), Col("Uscite", &Phone::Uscite)}};

const GroupMap<Tag_Messaggio> kMessaggi{
    ArchiveTable::Messaggi, true, {Col("Descrizione", &Tag_Messaggio::Descrizione)}};

const GroupMap<Tag_Sms> kSms{ArchiveTable::Sms, true, {Col("Descrizione", &Tag_Sms::Descrizione)}};

using Input = Tag_Ingresso;
const GroupMap<Input> kIngresso{
    ArchiveTable::Ingresso,
    true,
    {Col("Polarita", &Input::Polarita), Col("Messaggio", &Input::Messaggio), Col("MaskTel", &Input::MaskTel),
     Col("MaskSms", &Input::MaskSms), Col("SmsA", &Input::SmsA), Col("SmsR", &Input::SmsR),
     Flag("Serv", &Input::Serv), Col("SMSAttiv", &Input::SMSAttiv), Col("SMSRipr", &Input::SMSRipr),
     Flag("ServKELM_I_1", &Input::ServKELM_I_1), Flag("ServKELM_I_2", &Input::ServKELM_I_2)}};

using Output = Tag_Uscita;
const GroupMap<Output> kUscite{
    ArchiveTable::Uscite,
    true,
    {Col("Polarita", &Output::Polarita), Flag("FP", &Output::FP), Flag("FG", &Output::FG),
     Flag("BC", &Output::BC), Flag("BP", &Output::BP), Flag("CO", &Output::CO), Flag("CI", &Output::CI),
     Flag("MS", &Output::MS), Flag("OUTRESERV", &Output::OUTRESERV), Col("Messaggio", &Output::Messaggio),
     Col("MaskEventiKELM_I", &Output::MaskEventiKELM_I), Col("Tipo", &Output::Tipo),
     Col("TempoOn", &Output::TempoOn), Col("Conferma", &Output::Conferma)}};

const GroupMap<Tag_ComDig> kComDig{
    ArchiveTable::ComDig,
    false,
    {Col("Numero1", &Tag_ComDig::Numero1), Col("Numero2", &Tag_ComDig::Numero2),
     Col("Numero3", &Tag_ComDig::Numero3), Col("Numero4", &Tag_ComDig::Numero4),
     Col("SegDataPrimo", &Tag_ComDig::SegDataPrimo), Col("SegOraPrimo", &Tag_ComDig::SegOraPrimo),
     LowWord("SegIntervallo1", &Tag_ComDig::SegIntervallo),
     HighWord("SegIntervallo2", &Tag_ComDig::SegIntervallo)},
    true};

using Event = Tag_Evento;
const GroupMap<Event> kEventi{ArchiveTable::Eventi,
                              true,
                              {Col("CodiceUtente", &Event::CodiceUtente),
                               Col("CodiceEvento1", &Event::CodiceEvento1),
                               Col("CodiceEvento2", &Event::CodiceEvento2), Col("Invia", &Event::Invia)}};

using Options = Tag_Opzioni;
const GroupMap<Options> kOpzioni{
    ArchiveTable::Opzioni,
    false,
    {Col("VoceInLinea", &Options::VoceInLinea), Col("Squillo", &Options::Squillo),
     Col("Selezione", &Options::Selezione), Col("Prefisso", &Options::Prefisso),
     Col("Richiama", &Options::Richiama), Col("CodUscSms", &Options::CodUscSms),
     Col("CifreRim", &Options::CifreRim), Col("UsaGsm", &Options::UsaGsm),
     Col("CommutaChiama", &Options::CommutaChiama), Col("NtelChiamataADT", &Options::NtelChiamataADT),
     Col("SMSDataPrimo", &Options::SMSDataPrimo), Col("SMSOraPrimo", &Options::SMSOraPrimo),
     LowWord("SMSIntervallo1", &Options::SMSIntervallo), HighWord("SMSIntervallo2", &Options::SMSIntervallo),
     CreditCheck(), Col("Priorita", &Options::Priorita)},
    false,
    OptionChoiceError};

// Statements are put together only from the constant names above and the table's
// constant name; every value travels as a bound parameter.
template <class Entry> std::vector<std::string> ColumnNames(const GroupMap<Entry>& g) {
    std::vector<std::string> names{"SerialCli"};
    if (g.HasProgress)
        names.emplace_back("Progress");
    for (const auto& column : g.Columns)
        names.emplace_back(column.Name);
    return names;
}

template <class Entry> std::string InsertSql(const ArchiveSql& sql, const GroupMap<Entry>& g) {
    std::string columns, values;
    int n = 0;
    for (const auto& name : ColumnNames(g)) {
        columns += (n ? ", " : "") + name;
        values += (n ? ", " : "") + Param(sql, n + 1);
        ++n;
    }
    return std::string("INSERT INTO ") + TableName(sql, g.Table) + " (" + columns + ") VALUES (" + values +
           ")";
}

// The key columns come first: Progress (or the serial again, for the single-row tables).
template <class Entry> std::string SelectSql(const ArchiveSql& sql, const GroupMap<Entry>& g) {
    std::string text = g.HasProgress ? "SELECT Progress" : "SELECT SerialCli";
    for (const auto& column : g.Columns)
        text += std::string(", ") + column.Name;
    return text + " FROM " + TableName(sql, g.Table) + " WHERE SerialCli = " + Param(sql, 1) + " ORDER BY " +
           (g.HasProgress ? "Progress" : sql.WrittenOrder);
}

struct RowCounter {
    const DetailRowProbe& probe;
    int rows = 0;
    void Wrote() {
        ++rows;
        if (probe)
            probe(rows);
    }
};

template <class Entry>
void WriteGroup(ArchiveDb& db, const GroupMap<Entry>& g, int serial,
                std::type_identity_t<std::span<const Entry>> entries, RowCounter& counter) {
    DeleteRows(db, g.Table, serial);
    Statement insert = db.Prepare(InsertSql(db.Sql(), g));
    for (std::size_t progress = 0; progress < entries.size(); ++progress) {
        int index = 1;
        insert.BindInt(index++, serial);
        if (g.HasProgress)
            insert.BindInt(index++, std::int64_t(progress));
        for (const auto& column : g.Columns)
            column.Write(insert, index++, entries[progress]);
        insert.Run();
        counter.Wrote();
    }
}

// A group is read aside and taken only when every row of it is good: a bad value stops
// the group with a message naming the row, and leaves the image's entries as they were.
template <class Entry>
void ReadGroup(ArchiveDb& db, const GroupMap<Entry>& g, int serial,
               std::type_identity_t<std::span<Entry>> entries) {
    std::vector<Entry> read(entries.begin(), entries.end());
    Statement rows = db.Prepare(SelectSql(db.Sql(), g));
    rows.BindInt(1, serial);
    while (rows.Step()) {
        const std::int64_t progress = g.HasProgress ? rows.Int(0) : 0;
        if (progress < 0 || progress >= std::int64_t(read.size()))
            continue;
        int column = 1;
        try {
            for (const auto& map : g.Columns)
                map.Read(rows, column++, read[std::size_t(progress)]);
        } catch (const BadValue& e) {
            throw ArchiveError(std::string(TableSpec(g.Table).Name) +
                               (g.HasProgress ? "[" + std::to_string(progress) + "]." : ".") + e.what() +
                               " (SerialCli " + std::to_string(serial) + ")");
        }
        if (g.FirstRowOnly)
            break;
    }
    if (g.Rule)
        for (const Entry& entry : read)
            if (std::string broken = g.Rule(entry); !broken.empty())
                throw ArchiveError(broken + " (SerialCli " + std::to_string(serial) + ")");
    std::copy(read.begin(), read.end(), entries.begin());
}

// A group that fails is reported and keeps the image's entries; the others still load.
// The savepoint lets a server go on reading after the failed statement.
template <class Fn> void ReadReported(ArchiveDb& db, Ui& ui, Fn&& read) {
    try {
        ArchiveSavepoint savepoint(db);
        read();
        savepoint.Release();
    } catch (const std::exception& e) {
        ShowArchiveFailure(ui, e, MessageKind::Warning);
    }
}

template <class Entry, std::size_t N>
std::span<const Entry> First(const std::array<Entry, N>& all, int count) {
    return std::span<const Entry>(all.data(), std::size_t(count));
}

} // namespace

int DetailRowCount(ArchiveTable table, std::uint8_t tipoCentrale) {
    switch (table) {
    case ArchiveTable::Clienti:
    case ArchiveTable::ComDig:
    case ArchiveTable::Opzioni:
        return 1;
    case ArchiveTable::NumTel:
        return tipoCentrale == kDeviceTypeI ? 95 : 8;
    case ArchiveTable::Messaggi:
        return int(kVoiceMessages);
    case ArchiveTable::Sms:
        return int(kSmsTexts);
    case ArchiveTable::Ingresso:
        return tipoCentrale == kDeviceTypeA ? 4 : 7;
    case ArchiveTable::Uscite:
        return int(kOutputs);
    case ArchiveTable::Eventi:
        return int(kEvents);
    }
    return 0;
}

std::vector<std::string> DetailColumns(ArchiveTable table) {
    switch (table) {
    case ArchiveTable::Clienti:
        return {};
    case ArchiveTable::NumTel:
        return ColumnNames(kNumTel);
    case ArchiveTable::Messaggi:
        return ColumnNames(kMessaggi);
    case ArchiveTable::Sms:
        return ColumnNames(kSms);
    case ArchiveTable::Ingresso:
        return ColumnNames(kIngresso);
    case ArchiveTable::Uscite:
        return ColumnNames(kUscite);
    case ArchiveTable::ComDig:
        return ColumnNames(kComDig);
    case ArchiveTable::Eventi:
        return ColumnNames(kEventi);
    case ArchiveTable::Opzioni:
        return ColumnNames(kOpzioni);
    }
    return {};
}

void WriteDetailRows(ArchiveDb& db, int serial, const Tag_GlobalBuffer& image, std::uint8_t tipoCentrale,
                     const DetailRowProbe& probe) {
    RowCounter counter{probe};
    auto count = [tipoCentrale](ArchiveTable t) { return DetailRowCount(t, tipoCentrale); };
    WriteGroup(db, kNumTel, serial, First(image.NumeriTelefonici, count(ArchiveTable::NumTel)), counter);
    WriteGroup(db, kMessaggi, serial, First(image.Messaggi, count(ArchiveTable::Messaggi)), counter);
    WriteGroup(db, kSms, serial, First(image.SmsS, count(ArchiveTable::Sms)), counter);
    WriteGroup(db, kIngresso, serial, First(image.Ingressi, count(ArchiveTable::Ingresso)), counter);
    WriteGroup(db, kUscite, serial, First(image.Uscite, count(ArchiveTable::Uscite)), counter);
    WriteGroup(db, kComDig, serial, std::span<const Tag_ComDig>(&image.ComDig, 1), counter);
    WriteGroup(db, kEventi, serial, First(image.ComDig.Eventi, count(ArchiveTable::Eventi)), counter);
    WriteGroup(db, kOpzioni, serial, std::span<const Tag_Opzioni>(&image.Opzioni, 1), counter);
}

int ReadDetailRows(ArchiveDb& db, Ui& ui, int serial, Tag_GlobalBuffer& image) {
    ReadReported(db, ui, [&] { ReadGroup(db, kNumTel, serial, std::span(image.NumeriTelefonici)); });
    ReadReported(db, ui, [&] { ReadGroup(db, kMessaggi, serial, std::span(image.Messaggi)); });
    ReadReported(db, ui, [&] { ReadGroup(db, kSms, serial, std::span(image.SmsS)); });
    ReadReported(db, ui, [&] { ReadGroup(db, kIngresso, serial, std::span(image.Ingressi)); });
    ReadReported(db, ui, [&] { ReadGroup(db, kUscite, serial, std::span(image.Uscite)); });
    // The events are read whether or not the ComDig row is there.
    ReadReported(db, ui, [&] { ReadGroup(db, kComDig, serial, std::span(&image.ComDig, 1)); });
    ReadReported(db, ui, [&] { ReadGroup(db, kEventi, serial, std::span(image.ComDig.Eventi)); });
    ReadReported(db, ui, [&] { ReadGroup(db, kOpzioni, serial, std::span(&image.Opzioni, 1)); });
    // Counted over the whole image, so that outputs without a row count with the
    // functions they kept and the outputs page's limit of seven still holds.
    return CountAssignedFunctions(image);
}
