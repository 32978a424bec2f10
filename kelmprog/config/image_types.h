#pragma once
#include "common/fixed_text.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

// The configuration image: everything Kelmprog can read from or write to a
// communicator, as plain records. Field names are the archive's column names.
// A flag is a byte holding 0 or 1; a mask is a byte whose bit k stands for item k+1.

// Days since 30 December 1899, the time of day as the fraction (local time).
using TDateTime = double;

inline constexpr std::size_t kPhoneEntries = 100;
inline constexpr std::size_t kVoiceMessages = 8;
inline constexpr std::size_t kInputs = 7;
inline constexpr std::size_t kOutputs = 5;
inline constexpr std::size_t kSmsTexts = 9;
inline constexpr std::size_t kEvents = 14;

struct Tag_NumeroTelefonico {
    std::string Descrizione;
    std::string Numero;
    std::uint8_t Avvisatore = 0; // archive only
    std::uint8_t Uscite = 0;     // bit j: this number may switch output j+1
    friend bool operator==(const Tag_NumeroTelefonico&, const Tag_NumeroTelefonico&) = default;
};
using Tag_NumeriTelefonici = std::array<Tag_NumeroTelefonico, kPhoneEntries>;

struct Tag_Messaggio {
    std::string Descrizione;
    friend bool operator==(const Tag_Messaggio&, const Tag_Messaggio&) = default;
};
using Tag_Messaggi = std::array<Tag_Messaggio, kVoiceMessages>;

// Records 1 to 4 are the inputs; 5 to 7 (variant I) three further SMS events,
// the last of them the periodic SMS.
struct Tag_Ingresso {
    std::uint8_t Polarita = 0;  // 0 active low "L", 1 active high "H"
    std::uint8_t Messaggio = 0; // voice message 0..7
    std::uint8_t MaskTel = 0;
    std::uint8_t MaskSms = 0;
    std::uint8_t SmsA = 0; // index into SmsS, 0 = none
    std::uint8_t SmsR = 0;
    std::uint8_t Serv = 0;
    FixedText<100> SMSAttiv;
    FixedText<100> SMSRipr;
    std::uint8_t ServKELM_I_1 = 0;
    std::uint8_t ServKELM_I_2 = 0;
    friend bool operator==(const Tag_Ingresso&, const Tag_Ingresso&) = default;
};
using Tag_Ingressi = std::array<Tag_Ingresso, kInputs>;

struct Tag_Uscita {
    std::uint8_t Polarita = 0;
    // Output functions of variant A, in their record order.
    std::uint8_t FP = 0;
    std::uint8_t FG = 0;
    std::uint8_t BC = 0;
    std::uint8_t BP = 0;
    std::uint8_t CO = 0;
    std::uint8_t CI = 0;
    std::uint8_t MS = 0;
    std::uint8_t OUTRESERV = 0; // reserved for remote command (variant I: command mode)
    std::string Messaggio;      // command word
    std::uint8_t MaskEventiKELM_I = 0;
    std::uint8_t Tipo = 0;    // 1 timed, 0 bistable
    std::uint8_t TempoOn = 0; // 0..254; 255 stands for none
    std::uint8_t Conferma = 0;
    friend bool operator==(const Tag_Uscita&, const Tag_Uscita&) = default;
};
using Tag_Uscite = std::array<Tag_Uscita, kOutputs>;

struct Tag_Opzioni {
    std::uint8_t VoceInLinea = 0; // answer mode "1"
    std::uint8_t Squillo = 0;     // answer mode "0"
    std::uint8_t Selezione = 0;   // answer mode "2"
    std::string Prefisso;
    std::uint8_t Richiama = 0;
    std::string CodUscSms;
    std::int32_t CifreRim = 0;
    std::uint8_t UsaGsm = 0;
    std::uint8_t CommutaChiama = 0;
    FixedText<20> NtelChiamataADT;
    TDateTime SMSDataPrimo = 0; // only its date counts
    TDateTime SMSOraPrimo = 0;  // only its time of day counts
    std::uint32_t SMSIntervallo = 0;
    std::uint8_t ControlloCreditoAttivo = 0;
    std::uint8_t ControlloCredito = 0;
    std::uint8_t Priorita = 0;
    friend bool operator==(const Tag_Opzioni&, const Tag_Opzioni&) = default;
};

struct Tag_Sms {
    std::string Descrizione;
    friend bool operator==(const Tag_Sms&, const Tag_Sms&) = default;
};
using Tag_SmsS = std::array<Tag_Sms, kSmsTexts>; // entry 0 is the "none" text

struct Tag_Evento {
    FixedText<4> CodiceUtente;
    FixedText<1> CodiceEvento1;
    FixedText<2> CodiceEvento2;
    std::uint8_t Invia = 0;
    friend bool operator==(const Tag_Evento&, const Tag_Evento&) = default;
};

struct Tag_ComDig {
    FixedText<20> Numero1;
    FixedText<20> Numero2;
    FixedText<20> Numero3;
    FixedText<20> Numero4;
    std::array<Tag_Evento, kEvents> Eventi;
    TDateTime SegDataPrimo = 0;
    TDateTime SegOraPrimo = 0;
    std::uint32_t SegIntervallo = 0;
    friend bool operator==(const Tag_ComDig&, const Tag_ComDig&) = default;
};

struct Tag_GlobalBuffer {
    Tag_NumeriTelefonici NumeriTelefonici;
    Tag_Messaggi Messaggi;
    Tag_Ingressi Ingressi;
    Tag_Uscite Uscite;
    Tag_Opzioni Opzioni;
    Tag_SmsS SmsS;
    Tag_ComDig ComDig;
    friend bool operator==(const Tag_GlobalBuffer&, const Tag_GlobalBuffer&) = default;
};

// The seven output functions of variant A in record order, with their names.
struct OutputFunction {
    const char* Name;
    std::uint8_t Tag_Uscita::*Flag;
};
inline constexpr std::array<OutputFunction, 7> kOutputFunctions = {{
    {"FP", &Tag_Uscita::FP},
    {"FG", &Tag_Uscita::FG},
    {"BC", &Tag_Uscita::BC},
    {"BP", &Tag_Uscita::BP},
    {"CO", &Tag_Uscita::CO},
    {"CI", &Tag_Uscita::CI},
    {"MS", &Tag_Uscita::MS},
}};

// The four receiving-centre numbers by index 0..3.
inline FixedText<20>& CentreNumber(Tag_ComDig& c, int i) {
    FixedText<20>* numbers[] = {&c.Numero1, &c.Numero2, &c.Numero3, &c.Numero4};
    return *numbers[i];
}
inline const FixedText<20>& CentreNumber(const Tag_ComDig& c, int i) {
    return CentreNumber(const_cast<Tag_ComDig&>(c), i);
}
