/*
 * Holds the archive's nine table layouts as constant column lists. kTables is indexed by the
 * ArchiveTable value, and TableSpec looks entries up that way. kWriteOrder is a separate ordering
 * of the same tables, reached through WriteOrder.
 */
#include "archive/archive_schema.h"

#include <cassert>

namespace {

using K = ColumnKind;

// Only the master table has the Serial and Date kinds. Its texts carry limits, such as 4
// characters for CodiceCliente and 35 for Nome.
constexpr ColumnSpec kClienti[] = {
    {"SerialCli", K::Serial},      {"CodiceCliente", K::Text, 4}, {"Nome", K::Text, 35},
    {"Indirizzo", K::Text, 35},    {"Comune", K::Text, 35},       {"Telefono", K::Text, 35},
    {"TelCentrale", K::Text, 35},  {"TipoCentrale", K::Integer},  {"DescrImpianto", K::Text, 35},
    {"Rel_firmware", K::Text, 16}, {"DataUltModifica", K::Date},  {"Note", K::Text},
};

// Every detail table starts with SerialCli as a plain Integer, holding the master row's serial.
constexpr ColumnSpec kNumTel[] = {
    {"SerialCli", K::Integer}, {"Progress", K::Integer},   {"Descrizione", K::Text},
    {"Numero", K::Text},       {"Avvisatore", K::Logical}, {"Uscite", K::Integer},
};

constexpr ColumnSpec kMessaggi[] = {
    {"SerialCli", K::Integer},
    {"Progress", K::Integer},
    {"Descrizione", K::Text},
};

// SMSAttiv and SMSRipr are the only 100-character limits; the other texts here are 1 to 4
// characters.
constexpr ColumnSpec kIngresso[] = {
    {"SerialCli", K::Integer},    {"Progress", K::Integer},  {"Polarita", K::Integer},
    {"Messaggio", K::Integer},    {"MaskTel", K::Integer},   {"MaskSms", K::Integer},
    {"SmsA", K::Integer},         {"SmsR", K::Integer},      {"Serv", K::Logical},
    {"SMSAttiv", K::Text, 100},   {"SMSRipr", K::Text, 100}, {"ServKELM_I_1", K::Logical},
    {"ServKELM_I_2", K::Logical},
};

constexpr ColumnSpec kUscite[] = {
    {"SerialCli", K::Integer},
    {"Progress", K::Integer},
    {"Polarita", K::Integer},
    {"FP", K::Logical},
    {"FG", K::Logical},
    {"BC", K::Logical},
    {"BP", K::Logical},
    {"CO", K::Logical},
    {"CI", K::Logical},
    {"MS", K::Logical},
    {"OUTRESERV", K::Logical},
    {"Messaggio", K::Text},
    {"MaskEventiKELM_I", K::Integer},
    {"Tipo", K::Integer},
    {"TempoOn", K::Integer},
    {"Conferma", K::Integer},
};

constexpr ColumnSpec kEventi[] = {
    {"SerialCli", K::Integer},     {"Progress", K::Integer},      {"CodiceUtente", K::Text, 4},
    {"CodiceEvento1", K::Text, 1}, {"CodiceEvento2", K::Text, 2}, {"Invia", K::Integer},
};

// ComDig and Opzioni have no Progress column and are marked HasProgress false below.
constexpr ColumnSpec kComDig[] = {
    {"SerialCli", K::Integer}, {"Numero1", K::Text, 20},       {"Numero2", K::Text, 20},
    {"Numero3", K::Text, 20},  {"Numero4", K::Text, 20},       {"SegDataPrimo", K::Real},
    {"SegOraPrimo", K::Real},  {"SegIntervallo1", K::Integer}, {"SegIntervallo2", K::Integer},
};

constexpr ColumnSpec kOpzioni[] = {
    {"SerialCli", K::Integer},
    {"VoceInLinea", K::Integer},
    {"Squillo", K::Integer},
    {"Selezione", K::Integer},
    {"Prefisso", K::Text},
    {"Richiama", K::Integer},
    {"CodUscSms", K::Text},
    {"CifreRim", K::Integer},
    {"UsaGsm", K::Integer},
    {"CommutaChiama", K::Integer},
    {"NtelChiamataADT", K::Text, 20},
    {"SMSDataPrimo", K::Real},
    {"SMSOraPrimo", K::Real},
    {"SMSIntervallo1", K::Integer},
    {"SMSIntervallo2", K::Integer},
    {"ControlloCredito", K::Integer},
    {"Priorita", K::Integer},
};

constexpr ColumnSpec kSms[] = {
    {"SerialCli", K::Integer},
    {"Progress", K::Integer},
    {"Descrizione", K::Text},
};

// The entries must follow the enum's order, because TableSpec indexes this array by enum value; an
// entry out of place trips its assert.
constexpr std::array<ArchiveTableSpec, kArchiveTableCount> kTables{{
    {ArchiveTable::Clienti, "Clienti", ArchiveFile::Master, kClienti, false},
    {ArchiveTable::NumTel, "NumTel", ArchiveFile::Detail, kNumTel, true},
    {ArchiveTable::Messaggi, "Messaggi", ArchiveFile::Detail, kMessaggi, true},
    {ArchiveTable::Ingresso, "Ingresso", ArchiveFile::Detail, kIngresso, true},
    {ArchiveTable::Uscite, "Uscite", ArchiveFile::Detail, kUscite, true},
    {ArchiveTable::Eventi, "Eventi", ArchiveFile::Detail, kEventi, true},
    {ArchiveTable::ComDig, "ComDig", ArchiveFile::Detail, kComDig, false},
    {ArchiveTable::Opzioni, "Opzioni", ArchiveFile::Detail, kOpzioni, false},
    {ArchiveTable::Sms, "Sms", ArchiveFile::Detail, kSms, true},
}};

// This differs from the enum order: Sms follows Messaggi, ComDig comes before Eventi, and Opzioni
// comes last.
constexpr ArchiveTable kWriteOrder[] = {
    ArchiveTable::Clienti, ArchiveTable::NumTel,   ArchiveTable::Messaggi,
    ArchiveTable::Sms,     ArchiveTable::Ingresso, ArchiveTable::Uscite,
    ArchiveTable::ComDig,  ArchiveTable::Eventi,   ArchiveTable::Opzioni,
};
// This checks only the count, not that each table appears exactly once.
static_assert(std::size(kWriteOrder) == kArchiveTableCount);

} // namespace

std::span<const ArchiveTable> WriteOrder() {
    return kWriteOrder;
}

const std::array<ArchiveTableSpec, kArchiveTableCount>& ArchiveTables() {
    return kTables;
}

const ArchiveTableSpec& TableSpec(ArchiveTable table) {
    // For example, ArchiveTable::Eventi is 5, so kTables[5] is the "Eventi" entry.
    const auto& tableDef = kTables[std::size_t(table)];
    // The assert is compiled out under NDEBUG, so a release build returns the indexed entry
    // unchecked.
    assert(tableDef.Table == table);
    return tableDef;
}
