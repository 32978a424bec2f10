/*
 * Builds two sample configurations for the sheet tests. A shared helper resets the image and fills
 * one customer record; then each sample sets fields across its variant's pages so the only-changed
 * sheet has rows on each of them. The values are the ones the sheet tests look for in the
 * extracted PDF text, so a change here has to be matched there.
 */
#include "tests/sheet/sheet_samples.h"

#include "config/date_time.h"
#include "config/image.h"

namespace {

Configuration Customer(const LanguageTable& language, std::uint8_t tipo, const char* firmware,
                       const char* name, const char* code) {
    Configuration c;
    // The image is reset with the language and a fixed encoded moment, so it starts from a known
    // state before the samples change it.
    ResetImage(c.Image, language, EncodeDateTime({2026, 3, 2, 9, 30, 0, 0}));
    CustomerRecord customer;
    customer.Nome = name;
    customer.Indirizzo = "Via Garibaldi 12";
    customer.Comune = "Torino";
    customer.Telefono = "011 5551234";
    customer.TelCentrale = "+39 333 1234567";
    customer.DescrImpianto = "Warehouse, east gate";
    // The code is kept as text, so a code like "0042" keeps its leading zeros on the sheet.
    customer.CodiceCliente = code;
    customer.TipoCentrale = tipo;
    customer.Rel_firmware = firmware;
    c.Customer = customer;
    c.Note = "Key safe beside the door";
    c.Label = name;
    return c;
}

} // namespace

Configuration SampleCustomerA(const LanguageTable& language) {
    Configuration c = Customer(language, kDeviceTypeA, "1.10", "Bianchi Anna", "0042");
    Tag_GlobalBuffer& g = c.Image;
    g.NumeriTelefonici[0] = {"Anna mobile", "+39 347 1112223", 0, 0};
    g.NumeriTelefonici[1] = {"Security guard", "011 7654321", 0, 0};
    g.Opzioni.Prefisso = "0";
    g.Opzioni.CifreRim = 2;
    g.Messaggi[0].Descrizione = "Burglary";
    g.Ingressi[0].Messaggio = 0;
    g.Ingressi[0].MaskTel = 0x03;
    g.Ingressi[1].Polarita = 0;
    g.Opzioni.VoceInLinea = 0;
    g.Opzioni.Squillo = 1;
    g.Opzioni.Richiama = 1;
    g.SmsS[1].Descrizione = "Alarm in zone 1";
    g.Ingressi[0].SmsA = 1;
    g.Ingressi[0].MaskSms = 0x02;
    g.Uscite[0].Polarita = 0;
    g.Uscite[2].BC = 0;
    g.Uscite[2].OUTRESERV = 1;
    g.Uscite[2].Messaggio = "LIGHT";
    g.Opzioni.CodUscSms = "AB12";
    return c;
}

Configuration SampleCustomerI(const LanguageTable& language) {
    Configuration c = Customer(language, kDeviceTypeI, "1.00", "Verdi Paolo", "0077");
    Tag_GlobalBuffer& g = c.Image;
    g.NumeriTelefonici[0] = {"Paolo", "+39 335 9998887", 0, 0x01};
    g.NumeriTelefonici[1] = {"Caretaker", "0331 445566", 0, 0x01};
    g.Opzioni.Prefisso = "0";
    g.Ingressi[0].SMSAttiv = "Intruder in the shop";
    g.Ingressi[0].SMSRipr = "Shop quiet again";
    g.Ingressi[0].MaskSms = 0x03;
    g.Ingressi[6].SMSAttiv = "Periodic check";
    // 7 * 24 * 60 = 10080, which the sheet shows as "Interval 7 days 0 hours 0 minutes", so the
    // field counts minutes.
    g.Opzioni.SMSIntervallo = 7 * 24 * 60;
    g.Opzioni.ControlloCreditoAttivo = 1;
    g.Opzioni.ControlloCredito = 12;
    g.Opzioni.Priorita = 1;
    g.Uscite[0].OUTRESERV = 1;
    g.Uscite[0].MaskEventiKELM_I = 0;
    g.Uscite[0].Messaggio = "GATE";
    g.Uscite[0].Conferma = 1;
    g.Uscite[0].Tipo = 1;
    g.Uscite[0].TempoOn = 30;
    g.Opzioni.CodUscSms = "CD34";
    g.ComDig.Numero1 = "0212345678";
    g.ComDig.Eventi[0].Invia = 1;
    g.ComDig.Eventi[0].CodiceUtente = "1234";
    g.ComDig.Eventi[1].CodiceUtente = "1234";
    // 24 * 60 = 1440, which shows as "Interval 1 days 0 hours 0 minutes" on the digital
    // communicator page.
    g.ComDig.SegIntervallo = 24 * 60;
    return c;
}
