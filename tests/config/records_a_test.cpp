/*
 * Tests of the variant A records: BuildRecordsA writes fourteen records for the 1.1x family and
 * three for 1.0x, and ParseRecordA reads one record by its 1-based slot into an image, or into a
 * Workspace that also keeps the count of assigned functions. Slot 1 holds the dialer, 2 the output
 * functions, 3 the general options, 4 the input SMS, 5 the reserved outputs, 6 their words and 7
 * to 14 the SMS texts; module replies fed into slots must leave the image alone.
 */
#include "tests/config/test_image.h"

#include "app/workspace.h"
#include "config/records_a.h"

#include <gtest/gtest.h>

namespace {
constexpr auto V10 = FirmwareFamily::V10;
constexpr auto V11 = FirmwareFamily::V11;
} // namespace

TEST(RecordsA, DefaultsForBothFamilies) {
    const Tag_GlobalBuffer image = DefaultImage();
    const std::vector<std::string> v11 = {
        "AV1=100000000;AV2=100000000;AV3=100000000;AV4=100000000;",
        "OS1=FP;OS2=FG;OS3=BC;OS4=BP,MS;OS5=CO,CI;",
        "IP=HHHH;OP=HHHHH;VS=1;RC=0;BD=0;",
        "AS1=0000000000;AS2=0000000000;AS3=0000000000;AS4=0000000000;",
        "OR=00000;SC=##;CG=;",
        ";;;;;",
        "SMS text 01",
        "SMS text 02",
        "SMS text 03",
        "SMS text 04",
        "SMS text 05",
        "SMS text 06",
        "SMS text 07",
        "SMS text 08",
    };
    EXPECT_EQ(BuildRecordsA(image, V11), v11);
    // 1.05: three records, no digit count, no service inputs.
    Tag_GlobalBuffer serv = image;
    serv.Ingressi[1].Serv = 1;
    // RecordFamily("1.05") picks 1.0x: the general record drops BD and the service input is
    // written as an ordinary one.
    const std::vector<std::string> v10 = {v11[0], v11[1], "IP=HHHH;OP=HHHHH;VS=1;RC=0;"};
    EXPECT_EQ(BuildRecordsA(serv, RecordFamily("1.05")), v10);
}

TEST(RecordsA, WriterAfterTypicalEdits) {
    Tag_GlobalBuffer image = DefaultImage();
    auto& in = image.Ingressi;
    in[0].Messaggio = 2;
    in[0].MaskTel = 0b00000101;
    in[1].Serv = 1;
    in[3].Messaggio = 4;
    in[3].SmsA = 3;
    in[3].SmsR = 8;
    in[3].MaskSms = 0b10000001;
    in[2].Polarita = 0;
    auto& o = image.Opzioni;
    o.CommutaChiama = 1;
    o.VoceInLinea = 0;
    o.Selezione = 1;
    o.Richiama = 1;
    o.Prefisso = "0";
    o.CifreRim = 3;
    o.CodUscSms = " 12 ";
    image.Uscite[3].BP = image.Uscite[3].MS = 0;
    image.Uscite[3].OUTRESERV = 1;
    image.Uscite[3].Messaggio = "GATE 2";
    image.Uscite[4].Polarita = 0;
    image.SmsS[2].Descrizione = "  Burglary  ";
    image.SmsS[5].Descrizione = "";

    const auto r = BuildRecordsA(image, V11);
    // Each AV group is the message plus one, then the call mask from bit 0 to bit 7: message 2 and
    // mask 0b101 give 3 then 10100000.
    EXPECT_EQ(r[0], "AV1=310100000;AV2=SERV;AV3=100000000;AV4=500000000;");
    EXPECT_EQ(r[1], "OS1=FP;OS2=FG;OS3=BC;OS4=;OS5=CO,CI;");
    // VS is 0 for ring, 1 for voice in line, 2 for selection; PRE appears only for a non-empty
    // prefix.
    EXPECT_EQ(r[2], "IP=HHLH;OP=HHHHL;VS=2;RC=1;PRE=0;BD=3;");
    // AS holds the SMS index on activation, on restore, then the SMS mask from bit 0: 3, 8 and
    // 0b10000001 give 3810000001.
    EXPECT_EQ(r[3], "AS1=0000000000;AS2=0000000000;AS3=0000000000;AS4=3810000001;");
    // OR marks reserved outputs, SC puts the trimmed code between "#"s, and CG is 2 for
    // call-on-switch, 1 for the gateway and empty for neither.
    EXPECT_EQ(r[4], "OR=00010;SC=#12#;CG=2;");
    EXPECT_EQ(r[5], ";;;GATE 2;;");
    // Record 6 + j holds SmsS[j], trimmed.
    EXPECT_EQ(r[7], "Burglary");
    EXPECT_EQ(r[10], "");

    o.CommutaChiama = 0;
    o.UsaGsm = 1;
    EXPECT_EQ(BuildRecordsA(image, V11)[4], "OR=00010;SC=#12#;CG=1;");
    // 1.0x writes input 4 like any other and knows no service inputs.
    EXPECT_EQ(BuildRecordsA(image, V10)[0], "AV1=310100000;AV2=100000000;AV3=100000000;AV4=500000000;");
}

TEST(RecordsA, DialerReader) {
    Tag_GlobalBuffer image = DefaultImage();
    image.Ingressi[1].Serv = 1;
    // Keys and SERV are read without regard to case, and a group without SERV clears the service
    // flag.
    ParseRecordA(image, 1, "av1=310100000;AV2=200000001;AV3=Serv;AV4=9", V11);
    EXPECT_EQ(image.Ingressi[0].Messaggio, 2);
    EXPECT_EQ(image.Ingressi[0].MaskTel, 0b00000101);
    EXPECT_EQ(image.Ingressi[1].Serv, 0);
    EXPECT_EQ(image.Ingressi[1].Messaggio, 1);
    EXPECT_EQ(image.Ingressi[1].MaskTel, 0b10000000);
    EXPECT_EQ(image.Ingressi[2].Serv, 1);
    EXPECT_EQ(image.Ingressi[2].MaskTel, 0);
    // Message 9 does not exist; a cut record keeps what it does not hold.
    EXPECT_EQ(image.Ingressi[3].Messaggio, 0);
    EXPECT_EQ(image.Ingressi[3].MaskTel, 0);

    Tag_GlobalBuffer old = DefaultImage();
    old.Ingressi[2].Serv = 1;
    ParseRecordA(old, 1, "AV3=SERV;", V10); // 1.0x has no service inputs
    EXPECT_EQ(old.Ingressi[2].Serv, 1);
    EXPECT_EQ(old.Ingressi[2].Messaggio, 0);
}

TEST(RecordsA, FunctionsReaderKeepsTheCount) {
    Workspace ws;
    ws.Language = TestLanguage();
    ws.CurrentCustomer.Rel_firmware = "1.10";
    ResetImage(ws, false);
    // Two functions on output 1 and none on 2 leave five of the default seven.
    ParseRecordA(ws, 2, "OS1=FP,FG;OS2=;OS3=BC;OS4=MS;OS5=CI;");
    EXPECT_EQ(ws.Image.Uscite[0].FP + ws.Image.Uscite[0].FG, 2);
    EXPECT_EQ(ws.Image.Uscite[3].BP, 0);
    EXPECT_EQ(ws.Image.Uscite[4].CO, 0);
    EXPECT_EQ(ws.AssignedFunctionCount, 5);
    // Reserving output 1 clears its two functions: the count follows the flags.
    ParseRecordA(ws, 5, "OR=10000;SC=##;CG=0;");
    EXPECT_EQ(ws.Image.Uscite[0].OUTRESERV, 1);
    EXPECT_EQ(ws.Image.Uscite[0].FP + ws.Image.Uscite[0].FG, 0);
    EXPECT_EQ(ws.AssignedFunctionCount, 3);
    // A module reply in the slot leaves the functions alone.
    for (const char* reply : {"ERROR", "+CMS ERROR: 321", "at+cmgr=3"})
        ParseRecordA(ws, 2, reply);
    EXPECT_EQ(ws.AssignedFunctionCount, 3);
}

TEST(RecordsA, GeneralReader) {
    Tag_GlobalBuffer image = DefaultImage();
    image.Opzioni.Prefisso = "99";
    // Lower-case keys and h/l letters are accepted; PRE=0 replaces the prefix and VS=0 sets ring.
    ParseRecordA(image, 3, "ip=hlhl;OP=LLHHL;VS=0;RC=1;PRE=0;BD=4;", V11);
    EXPECT_EQ(image.Ingressi[0].Polarita, 1);
    EXPECT_EQ(image.Ingressi[1].Polarita, 0);
    EXPECT_EQ(image.Uscite[4].Polarita, 0);
    EXPECT_EQ(image.Opzioni.Squillo, 1);
    EXPECT_EQ(image.Opzioni.VoceInLinea, 0);
    EXPECT_EQ(image.Opzioni.Richiama, 1);
    EXPECT_EQ(image.Opzioni.Prefisso, "0");
    EXPECT_EQ(image.Opzioni.CifreRim, 4);

    // No prefix group means no prefix; an unknown answer mode changes nothing.
    ParseRecordA(image, 3, "IP=HHHH;OP=HHHHH;VS=7;RC=x;BD=;", V11);
    EXPECT_EQ(image.Opzioni.Prefisso, "");
    EXPECT_EQ(image.Opzioni.Squillo, 1);
    EXPECT_EQ(image.Opzioni.Richiama, 1);
    EXPECT_EQ(image.Opzioni.CifreRim, 0);
    // 1.0x ignores the digit count; short texts are ignored altogether.
    ParseRecordA(image, 3, "BD=7;", V10);
    ParseRecordA(image, 3, "VS=2", V11);
    EXPECT_EQ(image.Opzioni.CifreRim, 0);
    EXPECT_EQ(image.Opzioni.Selezione, 0);

    Tag_GlobalBuffer edited = DefaultImage();
    edited.Opzioni.Prefisso = "0";
    const auto text = BuildRecordsA(edited, RecordFamily("1.12"))[2];
    // Reading the written text back sets the prefix and overwrites the digit count 2 with 0.
    EXPECT_EQ(text, "IP=HHHH;OP=HHHHH;VS=1;RC=0;PRE=0;BD=0;");
    Tag_GlobalBuffer back = DefaultImage();
    back.Opzioni.CifreRim = 2;
    ParseRecordA(back, 3, text, V11);
    EXPECT_EQ(back.Opzioni.Prefisso, "0");
    EXPECT_EQ(back.Opzioni.CifreRim, 0);
}

TEST(RecordsA, InputSmsReader) {
    Tag_GlobalBuffer image = DefaultImage();
    // AS1=3811000000 gives SMS 3 on activation, 8 on restore and mask bits 0 and 1.
    ParseRecordA(image, 4, "AS1=3811000000;as2=0010000001;AS3=9x00000000;", V11);
    EXPECT_EQ(image.Ingressi[0].SmsA, 3);
    EXPECT_EQ(image.Ingressi[0].SmsR, 8);
    EXPECT_EQ(image.Ingressi[0].MaskSms, 0b00000011);
    EXPECT_EQ(image.Ingressi[1].MaskSms, 0b10000001);
    // Index 9 points past the nine SMS texts; a letter is no index.
    EXPECT_EQ(image.Ingressi[2].SmsA, 0);
    EXPECT_EQ(image.Ingressi[2].SmsR, 0);
}

TEST(RecordsA, ReservedOutputsReader) {
    Tag_GlobalBuffer image = DefaultImage();
    image.Ingressi[3].Serv = 1;
    image.Ingressi[3].MaskTel = 0xF0;
    // Reserving output 2 clears its FG while FP on output 1 stays; CG=2 sets call-on-switch,
    // giving input 4 call mask 1 and no service.
    ParseRecordA(image, 5, "OR=01000;SC=#99#;CG=2;", V11);
    EXPECT_EQ(image.Uscite[1].OUTRESERV, 1);
    EXPECT_EQ(image.Uscite[1].FG, 0);
    EXPECT_EQ(image.Uscite[0].FP, 1);
    EXPECT_EQ(image.Opzioni.CodUscSms, "99");
    EXPECT_EQ(image.Opzioni.CommutaChiama, 1);
    EXPECT_EQ(image.Opzioni.UsaGsm, 0);
    EXPECT_EQ(image.Ingressi[3].MaskTel, 1);
    EXPECT_EQ(image.Ingressi[3].Serv, 0);

    // OR=0 holds one flag, so only output 1 is read.
    ParseRecordA(image, 5, "OR=0;SC=#1#2#;CG=1;", V11);
    EXPECT_EQ(image.Uscite[0].OUTRESERV, 0);
    EXPECT_EQ(image.Uscite[1].OUTRESERV, 1); // the flags end at ";"
    EXPECT_EQ(image.Opzioni.CodUscSms, "1"); // a code holding "#" is cut there
    EXPECT_EQ(image.Opzioni.UsaGsm, 1);
    EXPECT_EQ(image.Opzioni.CommutaChiama, 0);
    // A code with no closing "#" is still read, and CG=7 leaves the mode; an empty CG below clears
    // it.
    ParseRecordA(image, 5, "OR=00000;SC=#1;CG=7;", V11);
    EXPECT_EQ(image.Opzioni.CodUscSms, "1");
    EXPECT_EQ(image.Opzioni.UsaGsm, 1);
    ParseRecordA(image, 5, "OR=00000;SC=##;CG=;", V11);
    EXPECT_EQ(image.Opzioni.UsaGsm, 0);
    EXPECT_EQ(image.Opzioni.CodUscSms, "");
    // "ERROR" is not a record of reserved outputs.
    image.Uscite[2].OUTRESERV = 0;
    ParseRecordA(image, 5, "ERROR", V11);
    EXPECT_EQ(image.Uscite[2].OUTRESERV, 0);
    EXPECT_EQ(image.Uscite[2].BC, 1);
}

TEST(RecordsA, WordsAndSmsTexts) {
    Tag_GlobalBuffer image = DefaultImage();
    // Five words fill the five outputs and a sixth is ignored; a module reply leaves them.
    ParseRecordA(image, 6, "OPEN;;GATE 2;X;LIGHT;extra;", V11);
    EXPECT_EQ(image.Uscite[0].Messaggio, "OPEN");
    EXPECT_EQ(image.Uscite[1].Messaggio, "");
    EXPECT_EQ(image.Uscite[4].Messaggio, "LIGHT");
    ParseRecordA(image, 6, "+CMS ERROR: 321", V11);
    EXPECT_EQ(image.Uscite[0].Messaggio, "OPEN");

    ParseRecordA(image, 7, "  Fire in the hall ", V11);
    EXPECT_EQ(image.SmsS[1].Descrizione, "Fire in the hall");
    ParseRecordA(image, 8, "", V11); // an empty slot keeps the text
    EXPECT_EQ(image.SmsS[2].Descrizione, "SMS text 02");
    ParseRecordA(image, 8, " ", V11); // what an empty text is stored as
    EXPECT_EQ(image.SmsS[2].Descrizione, "");
    // An AT+CMGR echo clears the text, while "Call McMgr now" in slot 13 is kept as written.
    ParseRecordA(image, 14, "AT+CMGR=15", V11);
    EXPECT_EQ(image.SmsS[8].Descrizione, "");
    ParseRecordA(image, 13, "Call McMgr now", V11);
    EXPECT_EQ(image.SmsS[7].Descrizione, "Call McMgr now");
}

TEST(RecordsA, PhoneBook) {
    Tag_GlobalBuffer image = DefaultImage();
    image.NumeriTelefonici[0].Numero = "+390123456";
    image.NumeriTelefonici[9].Numero = "555";
    // Entries are built only for non-empty numbers, unquoted and labelled TELNUMn.
    const std::vector<PhoneEntryText> expected = {{1, "1,+390123456,,TELNUM1"}, {10, "10,555,,TELNUM10"}};
    EXPECT_EQ(BuildPhoneEntriesA(image), expected);

    struct Case {
        const char* line;
        const char* number;
    } cases[] = {
        {"+CPBR: 1,\"+390123456\",145,\"TELNUM1\"", "+390123456"},
        {"+CPBR: 2,\"\",129,\"TELNUM2\"", ""},
        {"OK", ""},
        {"+CPBR: 3,\"12", ""},
    };
    // The quoted number is taken whatever the type; a line with no closing quote or no entry gives
    // an empty number.
    for (const auto& c : cases)
        EXPECT_EQ(ParsePhoneNumberA(c.line), c.number) << c.line;
}
