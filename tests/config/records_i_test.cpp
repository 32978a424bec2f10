#include "tests/config/test_image.h"

#include "config/records_i.h"

#include <gtest/gtest.h>

namespace {
// Puts one text at record n, counted from 1 as the PXn names are, so Only(3, ...) fills slot 2;
// every other slot keeps the value a default PxRecords holds.
PxRecords Only(int n, const std::string& text) {
    PxRecords records;
    records[n - 1] = text;
    return records;
}
} // namespace

TEST(RecordsI, Defaults) {
    const PxTexts r = BuildPxRecords(DefaultImage());
    // Each output is written as O<n>=H or L for its polarity; in event mode E: follows with the
    // event mask, one bit per digit with bit 0 first, so 00001110 is bits 4 to 6, the 112 the
    // reader tests expect for output 4.
    EXPECT_EQ(r[0], "O1=H;E:10000000;O2=H;E:01100000;O3=H;E:00010000;O4=H;E:00001110;");
    // One group per input, A to G: two digits saying whether the activation and the restore texts
    // are set, then the SMS mask with bit 0 first.
    EXPECT_EQ(r[1], "A=00,00000000;B=00,00000000;C=00,00000000;D=00,00000000;E=00,00000000;F=00,00000000;"
                    "G=00,00000000;");
    // A fresh image holds credit value 1 with the check off: the record says off.
    EXPECT_EQ(r[2], "IP:HHHH;IS:00000000;MP:000000,DP:000000;C2:0000;T:00;PI;R:0;P:;");
    // Events go in pairs under A to D: two send digits, the shared account code in four
    // characters, then the first event code as one character and the second as two, 1 and 3A here;
    // E to H carry send digits and a two-character second code.
    EXPECT_EQ(r[3],
              "A:00,0000;13A;B:00,0000;13A;C:00,0000;13A;D:00,0000;13A;E:00,51;F:00,A2;G:00,02;H:00,24;");
    // Every record from PX5 on holds an input text, and none is set in a fresh image.
    for (int n = 5; n <= kPxRecords; ++n)
        EXPECT_EQ(r[n - 1], "") << "PX" << n;
}

TEST(RecordsI, WriterAfterTypicalEdits) {
    Tag_GlobalBuffer image = DefaultImage();
    auto& out2 = image.Uscite[1];
    out2.OUTRESERV = 1;
    out2.MaskEventiKELM_I = 0;
    out2.Messaggio = "GATEOPENX"; // nine characters: eight are sent
    out2.Conferma = 2;
    out2.Tipo = 1;
    out2.TempoOn = 5;
    // Entries 3, 4 and 7 get output 2's right, which is bit 1; PX1 carries one run, so only 03-04
    // is written and entry 7 is dropped.
    for (int e : {3, 4, 7})
        image.NumeriTelefonici[e - 1].Uscite |= 0b10;
    image.Uscite[2].Polarita = 0;
    image.Uscite[3].OUTRESERV = 1;
    image.Uscite[3].MaskEventiKELM_I = 0;
    // The writer trims blanks on both sides, so PX5 reads Alarm 1.
    image.Ingressi[0].SMSAttiv = "  Alarm 1 ";
    image.Ingressi[6].SMSAttiv = "Periodic";
    image.Ingressi[1].SMSRipr = "Restore 2";
    image.Ingressi[1].MaskSms = 0b00000011;
    image.Ingressi[0].ServKELM_I_1 = 1;
    image.Ingressi[2].ServKELM_I_2 = 1;
    image.Ingressi[1].Polarita = 0;
    auto& o = image.Opzioni;
    o.SMSIntervallo = 3135;
    o.ControlloCreditoAttivo = 1;
    // With the check on, the credit value 7 is written as T:07; with it off, T:00 is written
    // whatever the value.
    o.ControlloCredito = 7;
    o.Priorita = 1;
    o.CifreRim = 2;
    // The blanks around the prefix are dropped, giving P:0039.
    o.Prefisso = " 0039 ";
    image.ComDig.SegIntervallo = 1440;
    // Event 9's account code goes into PX3 as C2, padded to four digits: 12 becomes 0012.
    image.ComDig.Eventi[8].CodiceUtente = "12";
    auto& ev = image.ComDig.Eventi;
    ev[0].Invia = ev[1].Invia = 1;
    ev[0].CodiceUtente = "A1B2";
    ev[12].Invia = 1;
    ev[13].Invia = 1;
    ev[13].CodiceEvento2 = "5";

    const PxTexts r = BuildPxRecords(image);
    // Output 2 in command mode writes the word cut to eight characters, confirmation 2, the run of
    // entries 3-4 and the on-time 5 in three digits; output 4 in command mode with nothing set
    // writes an empty word, run 00-00 and on-time 255.
    EXPECT_EQ(r[0], "O1=H;E:10000000;O2=H;M:GATEOPEN,2;03-04,005;O3=L;E:00010000;O4=H;M:,0;00-00,255;");
    // A and G have activation texts and B a restore text; B's SMS mask 0b11 is written 11000000.
    EXPECT_EQ(r[1], "A=10,00000000;B=01,11000000;C=00,00000000;D=00,00000000;E=00,00000000;F=00,00000000;"
                    "G=10,00000000;");
    // Input 2's polarity 0 gives the L in IP; IS holds two service flags for each of inputs 1 to
    // 4, so input 1's first flag and input 3's second give 10000100; PA is priority 1 and R:2 is
    // CifreRim.
    EXPECT_EQ(r[2], "IP:HLHH;IS:10000100;MP:003135,DP:001440;C2:0012;T:07;PA;R:2;P:0039;");
    // Events 1 and 2 are both sent and share A1B2; event 13 sets G's first digit and event 14 H's,
    // its second code 5 padded to 05.
    EXPECT_EQ(r[3],
              "A:11,A1B2;13A;B:00,0000;13A;C:00,0000;13A;D:00,0000;13A;E:00,51;F:00,A2;G:10,02;H:10,05;");
    EXPECT_EQ(r[4], "Alarm 1");
    EXPECT_EQ(r[7], "Restore 2");
    EXPECT_EQ(r[16], "Periodic");
}

TEST(RecordsI, PeriodsAndCreditKeepTheirWidth) {
    Tag_GlobalBuffer image = DefaultImage();
    image.Opzioni.SMSIntervallo = 1'003'959; // the largest the interval boxes can hold
    image.ComDig.SegIntervallo = 4'000'000'000u;
    image.Opzioni.ControlloCreditoAttivo = 1;
    image.Opzioni.ControlloCredito = 200;
    image.Opzioni.CifreRim = 12;
    const std::string px3 = BuildPxRecords(image)[2];
    // Every value here is past its field's width and is written as the largest the width holds:
    // 999999, 99 and 9.
    EXPECT_EQ(px3, "IP:HHHH;IS:00000000;MP:999999,DP:999999;C2:0000;T:99;PI;R:9;P:;");
    Tag_GlobalBuffer back = DefaultImage();
    // Read back, the capped texts give the capped values rather than the originals.
    ParsePxRecords(back, Only(3, px3));
    EXPECT_EQ(back.Opzioni.SMSIntervallo, 999'999u);
    EXPECT_EQ(back.ComDig.SegIntervallo, 999'999u);
    EXPECT_EQ(back.Opzioni.ControlloCredito, 99);
    EXPECT_EQ(back.Opzioni.CifreRim, 9);
}

TEST(RecordsI, OutputsReader) {
    Tag_GlobalBuffer image = DefaultImage();
    image.NumeriTelefonici[9].Uscite = 0b1111; // a right the record does not carry any more
    ParsePxRecords(image, Only(1, "O1=L;E:00000011;O2=H;M:GATEOPEN,2;03-04,005;O3=H;M:LIGHT,1;01-01,255;"
                                  "O4=H;X:whatever"));
    EXPECT_EQ(image.Uscite[0].Polarita, 0);
    EXPECT_EQ(image.Uscite[0].OUTRESERV, 0);
    // E:00000011 sets bits 6 and 7, since the first digit is bit 0: 0b11000000.
    EXPECT_EQ(image.Uscite[0].MaskEventiKELM_I, 0b11000000);
    const auto& out2 = image.Uscite[1];
    EXPECT_EQ(out2.OUTRESERV, 1);
    EXPECT_EQ(out2.Messaggio, "GATEOPEN");
    EXPECT_EQ(out2.Conferma, 2);
    // An on-time other than 255 gives Tipo 1; output 3's on-time of 255 gives Tipo 0 below.
    EXPECT_EQ(out2.Tipo, 1);
    EXPECT_EQ(out2.TempoOn, 5);
    // Entries 3-4 may switch output 2; entry 1 alone output 3.
    for (int e = 1; e <= 10; ++e) {
        const auto mask = image.NumeriTelefonici[e - 1].Uscite;
        // Output n's right is bit n-1 of an entry's mask; entry 10 loses bits 1 and 2, which it
        // held, because the records of outputs 2 and 3 now decide them.
        EXPECT_EQ((mask >> 1) & 1, e == 3 || e == 4) << "entry " << e;
        EXPECT_EQ((mask >> 2) & 1, e == 1) << "entry " << e;
    }
    EXPECT_EQ(image.NumeriTelefonici[9].Uscite & 0b1000, 0b1000); // output 4 was not read
    EXPECT_EQ(image.Uscite[2].Tipo, 0);
    EXPECT_EQ(image.Uscite[2].TempoOn, 255);
    // An unknown mode leaves output 4 as it was.
    EXPECT_EQ(image.Uscite[3].OUTRESERV, 0);
    EXPECT_EQ(image.Uscite[3].MaskEventiKELM_I, 112);
}

// PX1 carries the only record of who may switch an output: applied to an image that held
// other rights, the rights outside the record's run must go. Kept, an entry 1 that had the
// right would make the next upload send the run 01-01, and entries 3 and 4 would lose it.
TEST(RecordsI, OutputsReaderLeavesOnlyTheRecordsRunSoItIsSentBackUnchanged) {
    Tag_GlobalBuffer image = DefaultImage();
    image.NumeriTelefonici[0].Uscite = 0b10;
    const std::string px1 = "O1=H;E:10000000;O2=H;M:GATE,0;03-04,005;O3=H;E:00010000;O4=H;E:00001110;";
    ParsePxRecords(image, Only(1, px1));
    EXPECT_EQ(BuildPxRecords(image)[0], px1);
    EXPECT_EQ(image.NumeriTelefonici[0].Uscite, 0);
}

TEST(RecordsI, OutputsReaderRejectsRangesOutsideThePhoneBook) {
    // Each range is reversed, starts at 00, is not digits or lies outside the book, so none may
    // set a right.
    for (const char* range : {"00-00", "05-03", "90-99", "ab-cd", "00-05"}) {
        Tag_GlobalBuffer image = DefaultImage();
        // Entry 5 holds output 1's right beforehand; a rejected run still clears it, so no entry
        // keeps the right.
        image.NumeriTelefonici[4].Uscite = 1;
        ParsePxRecords(image, Only(1, std::string("O1=H;M:X,0;") + range + ",999;"));
        for (std::size_t e = 0; e < kPhoneEntries; ++e)
            EXPECT_EQ(image.NumeriTelefonici[e].Uscite, 0) << range << " entry " << e + 1;
        EXPECT_EQ(image.Uscite[0].TempoOn, 255) << range; // 999 is no on-time
        EXPECT_EQ(image.Uscite[0].Tipo, 0);
    }
}

TEST(RecordsI, CommandWordsCannotSplitTheRecord) {
    Tag_GlobalBuffer image = DefaultImage();
    image.Uscite[0].OUTRESERV = 1;
    image.Uscite[0].Messaggio = "GO2"; // holds "O2"
    image.Uscite[0].Tipo = 1;
    image.Uscite[0].TempoOn = 30;
    const PxTexts r = BuildPxRecords(image);
    Tag_GlobalBuffer back = DefaultImage();
    ParsePxRecords(back, Only(1, r[0]));
    EXPECT_EQ(back.Uscite[0].Messaggio, "GO2");
    EXPECT_EQ(back.Uscite[0].TempoOn, 30);
    // 6 is output 2's reset mask, bits 1 and 2, so the O2 inside output 1's word was not read as
    // output 2's section.
    EXPECT_EQ(back.Uscite[1].MaskEventiKELM_I, 6);
}

TEST(RecordsI, InputsAndOptionsReaders) {
    Tag_GlobalBuffer image = DefaultImage();
    image.Opzioni.Prefisso = "99";
    PxRecords records;
    // B's group is cut to four digits: 0100 sets bit 1, giving 0b0010, and bits 4 to 7 keep their
    // previous values.
    records[1] = "A=11,10000001;B=00,0100;G=10,11111111;";
    // IS:10110100 gives input 1 its first flag, input 2 both flags and input 3 its second; DP
    // holds a letter, and the interval ends as 0.
    records[2] = "IP:LHLH;IS:10110100;MP:003135,DP:00x440;C2:0000;T:05;PA;R:3;P:;";
    ParsePxRecords(image, records);
    EXPECT_EQ(image.Ingressi[0].MaskSms, 0b10000001);
    EXPECT_EQ(image.Ingressi[1].MaskSms, 0b0010); // a cut group keeps the rest
    EXPECT_EQ(image.Ingressi[6].MaskSms, 0xFF);
    EXPECT_EQ(image.Ingressi[0].SMSAttiv, ""); // the text flags are not read back
    EXPECT_EQ(image.Ingressi[0].Polarita, 0);
    EXPECT_EQ(image.Ingressi[1].Polarita, 1);
    EXPECT_EQ(image.Ingressi[0].ServKELM_I_1, 1);
    EXPECT_EQ(image.Ingressi[0].ServKELM_I_2, 0);
    EXPECT_EQ(image.Ingressi[1].ServKELM_I_1, 1);
    EXPECT_EQ(image.Ingressi[1].ServKELM_I_2, 1);
    EXPECT_EQ(image.Ingressi[2].ServKELM_I_2, 1);
    EXPECT_EQ(image.Opzioni.SMSIntervallo, 3135u);
    EXPECT_EQ(image.ComDig.SegIntervallo, 0u);
    EXPECT_EQ(image.ComDig.Eventi[8].CodiceUtente, ""); // "0000" is no account code
    EXPECT_EQ(image.Opzioni.ControlloCredito, 5);
    EXPECT_EQ(image.Opzioni.ControlloCreditoAttivo, 1);
    EXPECT_EQ(image.Opzioni.Priorita, 1);
    EXPECT_EQ(image.Opzioni.CifreRim, 3);
    // An empty P: clears the prefix that was 99.
    EXPECT_EQ(image.Opzioni.Prefisso, "");

    // A second PX3 overrides the first: a code other than 0000 is kept as written, and PI and T:00
    // turn the priority and the credit check off.
    ParsePxRecords(image, Only(3, "IP:HHHH;IS:00000000;MP:000000,DP:000000;C2:0BCD;T:00;PI;R:0;P:0039;"));
    EXPECT_EQ(image.ComDig.Eventi[8].CodiceUtente, "0BCD");
    EXPECT_EQ(image.Opzioni.ControlloCreditoAttivo, 0);
    EXPECT_EQ(image.Opzioni.Priorita, 0);
    EXPECT_EQ(image.Opzioni.Prefisso, "0039");
}

TEST(RecordsI, EventsReader) {
    Tag_GlobalBuffer image = DefaultImage();
    // A's 10 sends event 1 only, yet both events take 1234, 3 and 5B; E:11 sends events 9 and 10,
    // and both take 52 while their first code keeps its value.
    ParsePxRecords(image, Only(4, "A:10,1234;35B;B:01,0000;13A;C:00,0000;13A;D:00,0000;13A;E:11,52;F:01,A3;"
                                  "G:10,04;H:10,25;"));
    const auto& ev = image.ComDig.Eventi;
    EXPECT_EQ(ev[0].Invia, 1);
    EXPECT_EQ(ev[1].Invia, 0);
    for (int e : {0, 1}) {
        EXPECT_EQ(ev[e].CodiceUtente, "1234");
        EXPECT_EQ(ev[e].CodiceEvento1, "3");
        EXPECT_EQ(ev[e].CodiceEvento2, "5B");
    }
    EXPECT_EQ(ev[3].Invia, 1);
    EXPECT_EQ(ev[2].CodiceUtente, ""); // "0000" is no account code
    EXPECT_EQ(ev[8].Invia + ev[9].Invia, 2);
    EXPECT_EQ(ev[8].CodiceEvento2, "52");
    EXPECT_EQ(ev[9].CodiceEvento2, "52");
    EXPECT_EQ(ev[9].CodiceEvento1, "3"); // kept
    EXPECT_EQ(ev[11].Invia, 1);
    EXPECT_EQ(ev[11].CodiceEvento2, "A3");
    EXPECT_EQ(ev[12].Invia, 1);
    EXPECT_EQ(ev[12].CodiceEvento2, "04");
    EXPECT_EQ(ev[13].Invia, 1); // event 14 is the first digit of its group
    EXPECT_EQ(ev[13].CodiceEvento2, "25");
}

TEST(RecordsI, TextsAndMissingRecords) {
    Tag_GlobalBuffer image = DefaultImage();
    image.Ingressi[3].SMSRipr = "kept";
    PxRecords records;
    // The reader takes input texts as written, blanks included, unlike the writer, and cuts texts
    // over 100 characters to 100.
    records[4] = " Alarm 1 ";
    records[6] = std::string(130, 'y');
    records[16] = "Periodic";
    records[5] = "";
    ParsePxRecords(image, records);
    EXPECT_EQ(image.Ingressi[0].SMSAttiv, " Alarm 1 ");
    EXPECT_EQ(image.Ingressi[1].SMSAttiv.str(), std::string(100, 'y'));
    EXPECT_EQ(image.Ingressi[6].SMSAttiv, "Periodic");
    EXPECT_EQ(image.Ingressi[0].SMSRipr, "");
    EXPECT_EQ(image.Ingressi[3].SMSRipr, "kept");
    // Options left at their reset values when PX3 is missing.
    EXPECT_EQ(image.Opzioni.ControlloCredito, 1);
    // PX1 is missing too, so output 4 keeps its reset mask.
    EXPECT_EQ(image.Uscite[3].MaskEventiKELM_I, 112);
}

TEST(RecordsI, FirstRunStopsAtTheFirstGap) {
    Tag_GlobalBuffer image = DefaultImage();
    for (int e : {3, 4, 7})
        image.NumeriTelefonici[e - 1].Uscite = 0b10;
    // FirstEntryRun takes the bit index, where 1 is output 2, and returns the 1-based entry
    // numbers of the first unbroken run; entry 7 lies past the gap after entry 4.
    const EntryRun run = FirstEntryRun(image, 1);
    EXPECT_EQ(run.First, 3);
    EXPECT_EQ(run.Last, 4);
    image.NumeriTelefonici[94].Uscite = 1;
    // The search covers the whole book, so entry 95 is found.
    EXPECT_EQ(FirstEntryRun(image, 0).First, 95);
    EXPECT_EQ(FirstEntryRun(image, 0).Last, 95);
    // When no entry has bit 3, First is 0.
    EXPECT_EQ(FirstEntryRun(image, 3).First, 0);
}
