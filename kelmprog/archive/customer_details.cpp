#include "archive/customer_details.h"

#include "archive/archive_errors.h"
#include "archive/archive_session.h"
#include "base/customer_record.h"
#include "config/image.h"

#include <span>
#include <type_traits>

namespace {

// One image field as a column value. Integer columns hold the image's bytes as they
// are; a byte read back keeps its low eight bits, as the table's integer did.
void Put(SqliteStatement& s, int i, std::uint8_t v) {
    s.BindInt(i, v);
}
void Put(SqliteStatement& s, int i, std::int32_t v) {
    s.BindInt(i, v);
}
void Put(SqliteStatement& s, int i, double v) {
    s.BindDouble(i, v);
}
void Put(SqliteStatement& s, int i, const std::string& v) {
    s.BindAnsi(i, v);
}
template <std::size_t N> void Put(SqliteStatement& s, int i, const FixedText<N>& v) {
    s.BindAnsi(i, v.str());
}

void Get(const SqliteStatement& s, int c, std::uint8_t& v) {
    v = std::uint8_t(s.Int(c));
}
void Get(const SqliteStatement& s, int c, std::int32_t& v) {
    v = std::int32_t(s.Int(c));
}
void Get(const SqliteStatement& s, int c, double& v) {
    v = s.Double(c);
}
void Get(const SqliteStatement& s, int c, std::string& v) {
    v = s.Ansi(c);
}
// Cut to the field's capacity on the way in.
template <std::size_t N> void Get(const SqliteStatement& s, int c, FixedText<N>& v) {
    v = s.Ansi(c);
}

template <class Entry> struct ColumnMap {
    const char* Name;
    std::function<void(SqliteStatement&, int, const Entry&)> Write;
    std::function<void(const SqliteStatement&, int, Entry&)> Read;
};

// A column holding the image field of the same name.
template <class Entry, class Field> ColumnMap<Entry> Col(const char* name, Field Entry::*field) {
    return {name, [field](SqliteStatement& s, int i, const Entry& e) { Put(s, i, e.*field); },
            [field](const SqliteStatement& s, int c, Entry& e) { Get(s, c, e.*field); }};
}

// A logical column: true or false in the table, a 0/1 byte in the image.
template <class Entry> ColumnMap<Entry> Flag(const char* name, std::uint8_t Entry::*field) {
    return {name, [field](SqliteStatement& s, int i, const Entry& e) { s.BindInt(i, e.*field != 0); },
            [field](const SqliteStatement& s, int c, Entry& e) { e.*field = s.Int(c) != 0; }};
}

// A 32-bit period kept in two columns, the low 16 bits first. Reading the low column
// sets the value and reading the high one ors its bits in, so the order of the two in
// the table's column list matters.
template <class Entry> ColumnMap<Entry> LowWord(const char* name, std::uint32_t Entry::*field) {
    return {name, [field](SqliteStatement& s, int i, const Entry& e) { s.BindInt(i, e.*field & 0xFFFFu); },
            [field](const SqliteStatement& s, int c, Entry& e) { e.*field = std::uint32_t(s.Int(c)); }};
}
template <class Entry> ColumnMap<Entry> HighWord(const char* name, std::uint32_t Entry::*field) {
    return {
        name, [field](SqliteStatement& s, int i, const Entry& e) { s.BindInt(i, e.*field >> 16); },
        [field](const SqliteStatement& s, int c, Entry& e) { e.*field |= std::uint32_t(s.Int(c)) << 16; }};
}

// The credit check is one column: its value when the check is on, 0 when off. A stored
// 0 comes back as the check off with the value 1, the value a reset gives.
ColumnMap<Tag_Opzioni> CreditCheck() {
    return {"ControlloCredito",
            [](SqliteStatement& s, int i, const Tag_Opzioni& o) {
                s.BindInt(i, o.ControlloCreditoAttivo ? o.ControlloCredito : 0);
            },
            [](const SqliteStatement& s, int c, Tag_Opzioni& o) {
                const auto value = std::uint8_t(s.Int(c));
                o.ControlloCreditoAttivo = value != 0;
                o.ControlloCredito = value != 0 ? value : 1;
            }};
}

template <class Entry> struct GroupMap {
    ArchiveTable Table;
    bool HasProgress; // multi-row tables number their rows by the entry's index
    std::vector<ColumnMap<Entry>> Columns;
    bool FirstRowOnly = false; // of several rows of a single-row table, the first counts (else the last)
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
     CreditCheck(), Col("Priorita", &Options::Priorita)}};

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

template <class Entry> std::string InsertSql(const GroupMap<Entry>& g) {
    std::string columns, values;
    int n = 0;
    for (const auto& name : ColumnNames(g)) {
        columns += (n ? ", " : "") + name;
        values += (n ? ", ?" : "?") + std::to_string(n + 1);
        ++n;
    }
    return std::string("INSERT INTO ") + TableSpec(g.Table).QualifiedName + " (" + columns + ") VALUES (" +
           values + ")";
}

// The key columns come first: Progress (or the serial again, for the single-row tables).
template <class Entry> std::string SelectSql(const GroupMap<Entry>& g) {
    std::string sql = g.HasProgress ? "SELECT Progress" : "SELECT SerialCli";
    for (const auto& column : g.Columns)
        sql += std::string(", ") + column.Name;
    return sql + " FROM " + TableSpec(g.Table).QualifiedName + " WHERE SerialCli = ?1 ORDER BY rowid";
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
void WriteGroup(SqliteDb& db, const GroupMap<Entry>& g, int serial,
                std::type_identity_t<std::span<const Entry>> entries, RowCounter& counter) {
    DeleteRows(db, g.Table, serial);
    SqliteStatement insert(db.Handle(), InsertSql(g));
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

template <class Entry>
void ReadGroup(SqliteDb& db, const GroupMap<Entry>& g, int serial,
               std::type_identity_t<std::span<Entry>> entries) {
    SqliteStatement rows(db.Handle(), SelectSql(g));
    rows.BindInt(1, serial);
    while (rows.Step()) {
        const std::int64_t progress = g.HasProgress ? rows.Int(0) : 0;
        if (progress < 0 || progress >= std::int64_t(entries.size()))
            continue;
        int column = 1;
        for (const auto& map : g.Columns)
            map.Read(rows, column++, entries[std::size_t(progress)]);
        if (g.FirstRowOnly)
            break;
    }
}

// A group that fails is reported and left as far as it got; the others still load.
template <class Fn> void ReadReported(Ui& ui, Fn&& read) {
    try {
        read();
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

void WriteDetailRows(SqliteDb& db, int serial, const Tag_GlobalBuffer& image, std::uint8_t tipoCentrale,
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

int ReadDetailRows(SqliteDb& db, Ui& ui, int serial, Tag_GlobalBuffer& image) {
    ReadReported(ui, [&] { ReadGroup(db, kNumTel, serial, std::span(image.NumeriTelefonici)); });
    ReadReported(ui, [&] { ReadGroup(db, kMessaggi, serial, std::span(image.Messaggi)); });
    ReadReported(ui, [&] { ReadGroup(db, kSms, serial, std::span(image.SmsS)); });
    ReadReported(ui, [&] { ReadGroup(db, kIngresso, serial, std::span(image.Ingressi)); });
    ReadReported(ui, [&] { ReadGroup(db, kUscite, serial, std::span(image.Uscite)); });
    // The events are read whether or not the ComDig row is there.
    ReadReported(ui, [&] { ReadGroup(db, kComDig, serial, std::span(&image.ComDig, 1)); });
    ReadReported(ui, [&] { ReadGroup(db, kEventi, serial, std::span(image.ComDig.Eventi)); });
    ReadReported(ui, [&] { ReadGroup(db, kOpzioni, serial, std::span(&image.Opzioni, 1)); });
    // Counted over the whole image, so that outputs without a row count with the
    // functions they kept and the outputs page's limit of seven still holds.
    return CountAssignedFunctions(image);
}
