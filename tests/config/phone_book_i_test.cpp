#include "tests/config/test_image.h"

#include "config/phone_book_i.h"

#include <gtest/gtest.h>

namespace {
// One image covers the edge cases: a first and a last entry, a blank-only number, a centre number
// with commas inside, a padded SMS code and an ADT number.
Tag_GlobalBuffer BookImage() {
    Tag_GlobalBuffer image = DefaultImage();
    image.NumeriTelefonici[0] = {"Home", "0123", 0, 0};
    image.NumeriTelefonici[1].Numero = "   "; // blanks only: not written
    image.NumeriTelefonici[94] = {"Last", "+3995", 0, 0};
    image.ComDig.Numero2 = "0456,,12";
    image.Opzioni.CodUscSms = " 4321 ";
    image.Opzioni.NtelChiamataADT = "333";
    return image;
}
} // namespace

TEST(PhoneBookI, EntriesOfBothModules) {
    const Tag_GlobalBuffer image = BookImage();
    const TDateTime now = kResetMoment; // the reset moment: both starts are not in the future
    // Motorola entries sit 100 above Ericsson ones: entry 1 becomes 101 and the second centre
    // number 197 against 97. Entry 100 carries the schedule digits and "#" plus the trimmed SMS
    // code; the ADT number is not in this list.
    const std::vector<PhoneEntryText> motorola = {
        {101, "101,\"0123\",,\"Home\""},
        {195, "195,\"+3995\",,\"Last\""},
        {197, "197,\"0456,,12\",,\"CONTACT ID 2\""},
        {100, "100,\"000000000000\",,\"#4321\""},
    };
    EXPECT_EQ(BuildPhoneBookEntriesI(image, PhoneModule::Motorola, now), motorola);
    const std::vector<PhoneEntryText> ericsson = {
        {1, "1,\"0123\",,\"Home\""},
        {95, "95,\"+3995\",,\"Last\""},
        {97, "97,\"0456,,12\",,\"CONTACT ID 2\""},
        {100, "100,\"000000000000\",,\"#4321\""},
    };
    EXPECT_EQ(BuildPhoneBookEntriesI(image, PhoneModule::Ericsson, now), ericsson);
    EXPECT_EQ(PxPointerEntryText(3, 12), "3,\"12\",,\"PX3\"");
}

TEST(PhoneBookI, ScheduleCountsMinutesToBothStarts) {
    Tag_GlobalBuffer image = DefaultImage();
    const TDateTime now = EncodeDateTime({2026, 12, 15, 10, 0, 30, 0});
    // First SMS: the date of one field with the hour and minute of the other.
    image.Opzioni.SMSDataPrimo = EncodeDateTime({2026, 12, 16, 23, 59, 0, 0});
    image.Opzioni.SMSOraPrimo = EncodeDateTime({2000, 1, 1, 10, 5, 59, 0});
    image.ComDig.SegDataPrimo = EncodeDateTime({2026, 12, 14, 0, 0, 0, 0}); // in the past
    image.ComDig.SegOraPrimo = EncodeDateTime({2026, 12, 14, 11, 0, 0, 0});
    // The SMS start is 16 Dec 10:05 (the date of one field, the hour and minute of the other),
    // 1444.5 minutes after 10:00:30 the day before, cut to 1444; the report start is past, so its
    // six digits are zero.
    EXPECT_EQ(ScheduleEntry(image, now).Text, "100,\"001444000000\",,\"#\"");
    // Three years ahead does not fit six digits of minutes: the most that does is sent.
    image.ComDig.SegDataPrimo = EncodeDateTime({2029, 12, 15, 0, 0, 0, 0});
    EXPECT_EQ(ScheduleEntry(image, now).Text, "100,\"001444999999\",,\"#\"");
}

// Remote entries carry two-digit numbers and a bare number marks an empty slot; slot 95 holds the
// ADT number labelled "ADT" instead of entry 95, and is bare when there is no ADT number.
TEST(PhoneBookI, RemoteEntries) {
    const auto entries = BuildRemotePhoneEntries(BookImage());
    EXPECT_EQ(entries[0], "01,\"0123\",,\"Home\"");
    EXPECT_EQ(entries[1], "02,\"   \",,\"Phone 02\""); // only an empty number is left out here
    EXPECT_EQ(entries[2], "03");
    EXPECT_EQ(entries[94], "95,\"333\",,\"ADT\"");
    EXPECT_EQ(entries[95], "96");
    EXPECT_EQ(entries[96], "97,\"0456,,12\",,\"CONTACT ID 2\"");
    EXPECT_EQ(entries[98], "99");
    Tag_GlobalBuffer noAdt = BookImage();
    noAdt.Opzioni.NtelChiamataADT = "";
    EXPECT_EQ(BuildRemotePhoneEntries(noAdt)[94], "95");
}

// The quoted number keeps its commas, the type after it is skipped, and a bad or negative entry
// becomes -1 while number and label are still read; with no quoted number nothing is read.
TEST(PhoneBookI, LineDecoding) {
    struct Case {
        const char* line;
        PhoneBookLine expected;
    } cases[] = {
        {"+CPBR: 101,\"0123\",129,\"Home\"", {101, "0123", "Home"}},
        {"+CPBR:7,\"\",129,\"\"", {7, "", ""}},
        {"+CPBR: 197,\"0456,,12\",129,\"CONTACT ID 2\"", {197, "0456,,12", "CONTACT ID 2"}},
        {"+CPBR: x1,\"0123\",129,\"Home\"", {-1, "0123", "Home"}}, // entry not a number
        {"+CPBR: -3,\"0123\",129,\"Home\"", {-1, "0123", "Home"}},
        {"+CPBR: 5,\"0123", {5, "0123", ""}},
        {"+CPBR: 5", {-1, "", ""}},
        {"+CPBR: \"5\"", {-1, "", ""}},
        {"OK", {-1, "", ""}},
        {"", {-1, "", ""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParsePhoneBookLine(c.line), c.expected) << c.line;
}

TEST(PhoneBookI, ApplyingTheEntryMaps) {
    Tag_GlobalBuffer motorola = DefaultImage();
    const Tag_GlobalBuffer before = motorola;
    // The last line, entry "ab", decodes to -1 and must change nothing.
    for (const char* line :
         {"+CPBR: 101,\"0123\",129,\"Home\"", "+CPBR: 195,\"95\",129,\"Last\"",
          "+CPBR: 197,\"0456\",129,\"CONTACT ID 2\"", "+CPBR: 100,\"000000000000\",129,\"#4321\"",
          "+CPBR: 3,\"12\",129,\"PX3\"", "+CPBR: ab,\"1\",129,\"Bad\""})
        ApplyPhoneBookLine(motorola, ParsePhoneBookLine(line), PhoneModule::Motorola);
    EXPECT_EQ(motorola.NumeriTelefonici[0].Descrizione, "Home");
    EXPECT_EQ(motorola.NumeriTelefonici[0].Numero, "0123");
    EXPECT_EQ(motorola.NumeriTelefonici[94].Numero, "95");
    EXPECT_EQ(motorola.NumeriTelefonici[96].Descrizione, "CONTACT ID 2");
    EXPECT_EQ(motorola.ComDig.Numero2, "0456");
    EXPECT_EQ(motorola.Opzioni.CodUscSms, "4321");
    EXPECT_EQ(motorola.NumeriTelefonici[2], before.NumeriTelefonici[2]); // the pointer is no number

    Tag_GlobalBuffer ericsson = DefaultImage();
    // Ericsson entry 96 is the first centre number, so NumeriTelefonici[95] is untouched; entry
    // 100 with an empty label clears the SMS code.
    for (const char* line : {"+CPBR: 1,\"0123\",129,\"Home\"", "+CPBR: 95,\"95\",129,\"Last\"",
                             "+CPBR: 96,\"0456\",129,\"CONTACT ID 1\"", "+CPBR: 100,\"0\",129,\"\""})
        ApplyPhoneBookLine(ericsson, ParsePhoneBookLine(line), PhoneModule::Ericsson);
    EXPECT_EQ(ericsson.NumeriTelefonici[0].Numero, "0123");
    EXPECT_EQ(ericsson.NumeriTelefonici[94].Numero, "95"); // number 95 comes back too
    EXPECT_EQ(ericsson.NumeriTelefonici[95], before.NumeriTelefonici[95]);
    EXPECT_EQ(ericsson.ComDig.Numero1, "0456");
    EXPECT_EQ(ericsson.Opzioni.CodUscSms, "");

    // The record number comes from a "PX" label; "PX18" and "PXA" give none.
    EXPECT_EQ(PxPointerRecord(ParsePhoneBookLine("+CPBR: 3,\"12\",129,\"PX3\"")), 3);
    EXPECT_EQ(PxPointerRecord(ParsePhoneBookLine("+CPBR: 3,\"12\",129,\"PX18\"")), std::nullopt);
    EXPECT_EQ(PxPointerRecord(ParsePhoneBookLine("+CPBR: 3,\"12\",129,\"PXA\"")), std::nullopt);
}
