#pragma once
#include "base/customer_record.h"
#include "config/image_types.h"

#include <concepts>
#include <cstdint>
#include <limits>
#include <type_traits>

// Every field of the image and of the customer record, once, with its name and range.
// Writers and readers (JSON, and anything else that maps fields by name) walk these
// lists with a visitor that offers:
//   Text(name, text)                    a text without limit or a FixedText<N>
//   Flag(name, flag)                    0 or 1 (a byte or a bool)
//   Number(name, value, min, max)       an integer field and its range
//   Date(name, TDateTime)               a local date and time
//   Moment(name, time_point)            an absolute moment
//   Records(name, std::array<R, N>)     a fixed-length list of records
//   Record(name, R)                     one nested record
// The same function serves const and non-const records.

template <class S, class T>
concept RecordOf = std::same_as<std::remove_const_t<S>, T>;

template <class V, RecordOf<Tag_NumeroTelefonico> S> void VisitFields(V& v, S& e) {
    v.Text("Descrizione", e.Descrizione);
    v.Text("Numero", e.Numero);
    v.Flag("Avvisatore", e.Avvisatore);
    v.Number("Uscite", e.Uscite, 0, 255);
}

template <class V, RecordOf<Tag_Messaggio> S> void VisitFields(V& v, S& e) {
    v.Text("Descrizione", e.Descrizione);
}

template <class V, RecordOf<Tag_Sms> S> void VisitFields(V& v, S& e) {
    v.Text("Descrizione", e.Descrizione);
}

template <class V, RecordOf<Tag_Ingresso> S> void VisitFields(V& v, S& e) {
    v.Number("Polarita", e.Polarita, 0, 1);
    v.Number("Messaggio", e.Messaggio, 0, int(kVoiceMessages) - 1);
    v.Number("MaskTel", e.MaskTel, 0, 255);
    v.Number("MaskSms", e.MaskSms, 0, 255);
    v.Number("SmsA", e.SmsA, 0, int(kSmsTexts) - 1);
    v.Number("SmsR", e.SmsR, 0, int(kSmsTexts) - 1);
    v.Flag("Serv", e.Serv);
    v.Text("SMSAttiv", e.SMSAttiv);
    v.Text("SMSRipr", e.SMSRipr);
    v.Flag("ServKELM_I_1", e.ServKELM_I_1);
    v.Flag("ServKELM_I_2", e.ServKELM_I_2);
}

template <class V, RecordOf<Tag_Uscita> S> void VisitFields(V& v, S& e) {
    v.Number("Polarita", e.Polarita, 0, 1);
    for (const auto& f : kOutputFunctions)
        v.Flag(f.Name, e.*f.Flag);
    v.Flag("OUTRESERV", e.OUTRESERV);
    v.Text("Messaggio", e.Messaggio);
    v.Number("MaskEventiKELM_I", e.MaskEventiKELM_I, 0, 255);
    v.Flag("Tipo", e.Tipo);
    v.Number("TempoOn", e.TempoOn, 0, 255);
    v.Number("Conferma", e.Conferma, 0, 9);
}

template <class V, RecordOf<Tag_Opzioni> S> void VisitFields(V& v, S& e) {
    v.Flag("VoceInLinea", e.VoceInLinea);
    v.Flag("Squillo", e.Squillo);
    v.Flag("Selezione", e.Selezione);
    v.Text("Prefisso", e.Prefisso);
    v.Flag("Richiama", e.Richiama);
    v.Text("CodUscSms", e.CodUscSms);
    v.Number("CifreRim", e.CifreRim, 0, 9);
    v.Number("UsaGsm", e.UsaGsm, 0, 1);
    v.Number("CommutaChiama", e.CommutaChiama, 0, 1);
    v.Text("NtelChiamataADT", e.NtelChiamataADT);
    v.Date("SMSDataPrimo", e.SMSDataPrimo);
    v.Date("SMSOraPrimo", e.SMSOraPrimo);
    v.Number("SMSIntervallo", e.SMSIntervallo, 0, std::numeric_limits<std::uint32_t>::max());
    v.Flag("ControlloCreditoAttivo", e.ControlloCreditoAttivo);
    v.Number("ControlloCredito", e.ControlloCredito, 0, 255);
    v.Flag("Priorita", e.Priorita);
}

template <class V, RecordOf<Tag_Evento> S> void VisitFields(V& v, S& e) {
    v.Text("CodiceUtente", e.CodiceUtente);
    v.Text("CodiceEvento1", e.CodiceEvento1);
    v.Text("CodiceEvento2", e.CodiceEvento2);
    v.Flag("Invia", e.Invia);
}

template <class V, RecordOf<Tag_ComDig> S> void VisitFields(V& v, S& e) {
    v.Text("Numero1", e.Numero1);
    v.Text("Numero2", e.Numero2);
    v.Text("Numero3", e.Numero3);
    v.Text("Numero4", e.Numero4);
    v.Records("Eventi", e.Eventi);
    v.Date("SegDataPrimo", e.SegDataPrimo);
    v.Date("SegOraPrimo", e.SegOraPrimo);
    v.Number("SegIntervallo", e.SegIntervallo, 0, std::numeric_limits<std::uint32_t>::max());
}

template <class V, RecordOf<Tag_GlobalBuffer> S> void VisitFields(V& v, S& e) {
    v.Records("NumeriTelefonici", e.NumeriTelefonici);
    v.Records("Messaggi", e.Messaggi);
    v.Records("Ingressi", e.Ingressi);
    v.Records("Uscite", e.Uscite);
    v.Record("Opzioni", e.Opzioni);
    v.Records("SmsS", e.SmsS);
    v.Record("ComDig", e.ComDig);
}

template <class V, RecordOf<CustomerRecord> S> void VisitFields(V& v, S& e) {
    v.Number("SerialCli", e.SerialCli, 0, std::numeric_limits<std::int32_t>::max());
    v.Text("Nome", e.Nome);
    v.Text("Indirizzo", e.Indirizzo);
    v.Text("Comune", e.Comune);
    v.Text("Telefono", e.Telefono);
    v.Text("TelCentrale", e.TelCentrale);
    v.Number("TipoCentrale", e.TipoCentrale, 0, 255);
    v.Text("DescrImpianto", e.DescrImpianto);
    v.Text("CodiceCliente", e.CodiceCliente);
    v.Moment("DataUltModifica", e.DataUltModifica);
    v.Flag("HasNote", e.HasNote);
    v.Text("Rel_firmware", e.Rel_firmware);
}
