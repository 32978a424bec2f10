/*
 * Tests the JSON form of the configuration image and of the customer record. A round trip keeps
 * every value, texts go out as UTF-8 and must come back within Windows-1252 and their capacity,
 * and image dates use a local form without a zone. Every rejection starts with the field's path
 * and leaves the target untouched. EditedImage supplies values at their limits, and ReadWith
 * patches one value through a JSON pointer before reading, so each refused file differs from a
 * valid one in a single field.
 */
#include "tests/config/test_image.h"

#include "config/customer_json.h"
#include "config/image_json.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {
Tag_GlobalBuffer EditedImage() {
    Tag_GlobalBuffer image = DefaultImage();
    // Positional fields: a description with two non-ASCII Windows-1252 bytes, a number, a set flag
    // and a mask. The layout test checks the description's UTF-8 form and that the flag is written
    // as true.
    image.NumeriTelefonici[3] = {"Caf\xE9 \x80", "+39012", 1, 0b1010};
    // Values at their limits: a full 100-character text, 255, and an interval above the signed
    // 32-bit range, so values up to the unsigned 32-bit range must survive.
    image.Ingressi[6].SMSAttiv = std::string(100, 'z');
    image.Uscite[1].TempoOn = 255;
    image.Opzioni.SMSIntervallo = 4'000'000'000u;
    // Seven milliseconds must come out as .007 in the text form.
    image.Opzioni.SMSDataPrimo = EncodeDateTime({2026, 12, 31, 23, 59, 58, 7});
    image.ComDig.Numero4 = "0123,,45";
    image.ComDig.Eventi[13].Invia = 1;
    return image;
}

// Replaces the value at a JSON pointer and reads the result into a copy of `image`.
std::string ReadWith(const Tag_GlobalBuffer& image, const std::string& pointer, const Json& value,
                     Tag_GlobalBuffer& target) {
    // Serialises the valid image, replaces the one value and reads the result; the returned text
    // is empty on success and is the error otherwise.
    Json json = ImageToJson(image);
    json[Json::json_pointer(pointer)] = value;
    return ImageFromJson(json, target);
}
} // namespace

TEST(ImageJson, RoundTripAndLayout) {
    const Tag_GlobalBuffer image = EditedImage();
    const Json json = ImageToJson(image);
    EXPECT_EQ(json["NumeriTelefonici"][3]["Descrizione"], "Caf\xC3\xA9 \xE2\x82\xAC"); // UTF-8
    EXPECT_EQ(json["NumeriTelefonici"][3]["Avvisatore"], true);
    EXPECT_EQ(json["Uscite"][0]["FP"], true);
    EXPECT_EQ(json["Opzioni"]["SMSDataPrimo"], "2026-12-31T23:59:58.007");
    // A moment with no milliseconds is written without a fraction.
    EXPECT_EQ(json["ComDig"]["SegDataPrimo"], "2026-12-15T12:00:00");
    EXPECT_EQ(json["ComDig"]["Eventi"].size(), kEvents);
    // The first section is NumeriTelefonici, not the alphabetically first one, so the Json type
    // keeps the image's insertion order.
    EXPECT_EQ(json.begin().key(), "NumeriTelefonici"); // sections in image order

    Tag_GlobalBuffer back;
    // Text out and back in must give an image equal field for field.
    ASSERT_EQ(ImageFromJsonText(ImageToJsonText(image), back), "");
    EXPECT_EQ(back, image);
}

TEST(ImageJson, EachKindOfRejectionNamesTheFieldAndChangesNothing) {
    const Tag_GlobalBuffer image = EditedImage();
    struct Case {
        const char* pointer;
        Json value;
        const char* message;
    } cases[] = {
        {"/ComDig/Numero3", std::string(21, '1'), "ComDig.Numero3: text longer than 20 characters"},
        {"/ComDig/Eventi/2/CodiceUtente", "12345",
         "ComDig.Eventi[2].CodiceUtente: text longer than 4 characters"},
        {"/Ingressi/0/SMSAttiv", std::string(101, 'a'),
         "Ingressi[0].SMSAttiv: text longer than 100 characters"},
        {"/Ingressi/2/Messaggio", 8, "Ingressi[2].Messaggio: number outside 0..7"},
        {"/Ingressi/2/SmsA", -1, "Ingressi[2].SmsA: number outside 0..8"},
        {"/Opzioni/CifreRim", 10, "Opzioni.CifreRim: number outside 0..9"},
        {"/Opzioni/SMSIntervallo", 4294967296LL, "Opzioni.SMSIntervallo: number outside 0..4294967295"},
        {"/Uscite/4/Conferma", 1.5, "Uscite[4].Conferma: expected a whole number"},
        {"/Uscite/4/Tipo", 1, "Uscite[4].Tipo: expected true or false"},
        {"/Uscite/0/Messaggio", 5, "Uscite[0].Messaggio: expected a text"},
        {"/Opzioni/Prefisso", "\xE2\x88\x9E", "Opzioni.Prefisso: character not in Windows-1252"},
        {"/Opzioni/SMSOraPrimo", "2026-02-30T10:00:00", "Opzioni.SMSOraPrimo: expected a date and time"},
        {"/Opzioni/SMSOraPrimo", "2026-02-03T10:00:00Z", "Opzioni.SMSOraPrimo: expected a date and time"},
        {"/Messaggi", Json::array({{{"Descrizione", "x"}}}),
         "Messaggi: array of 8 entries expected, found 1"},
        {"/Opzioni", Json::array(), "Opzioni: expected an object"},
        {"/Opzioni/Prefiso", "0", "Opzioni.Prefiso: unknown key"},
        {"/Extra", 1, "Extra: unknown key"},
    };
    for (const auto& c : cases) {
        Tag_GlobalBuffer target = DefaultImage();
        const std::string error = ReadWith(image, c.pointer, c.value, target);
        // rfind at position 0 checks that the error starts with the expected text, leaving room
        // for more detail after it.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << c.pointer << ": " << error;
        // Reading is all or nothing: a refused file leaves the target exactly as the default image
        // was.
        EXPECT_EQ(target, DefaultImage()) << c.pointer;
    }

    Json missing = ImageToJson(image);
    missing["SmsS"][8].erase("Descrizione");
    Tag_GlobalBuffer target = DefaultImage();
    // A missing key is refused by its path, just like a wrong value.
    EXPECT_EQ(ImageFromJson(missing, target), "SmsS[8].Descrizione: missing");
    EXPECT_EQ(target, DefaultImage());
    // Malformed text is refused before any field is read, and a top-level array is named as "(top
    // level)".
    EXPECT_EQ(ImageFromJsonText("{\"NumeriTelefonici\": [", target).rfind("not valid JSON", 0), 0u);
    EXPECT_EQ(ImageFromJsonText("[]", target), "(top level): expected an object");
    EXPECT_EQ(target, DefaultImage());
}

// The answer mode is one choice and the GSM line use another: the records carry one value
// of each, so a file setting none or several would be sent as something it does not say.
TEST(ImageJson, OptionsThatAreOneChoiceAreRefusedWhenTheyAreNot) {
    const Tag_GlobalBuffer image = EditedImage();
    struct Case {
        std::vector<std::pair<const char*, Json>> values;
        const char* message;
    } const cases[] = {
        {{{"/Opzioni/VoceInLinea", false}}, "Opzioni: exactly one of VoceInLinea, Squillo and Selezione"},
        {{{"/Opzioni/Squillo", true}}, "Opzioni: exactly one of VoceInLinea, Squillo and Selezione"},
        {{{"/Opzioni/UsaGsm", 1}, {"/Opzioni/CommutaChiama", 1}}, "Opzioni: UsaGsm and CommutaChiama"},
    };
    for (const auto& c : cases) {
        Json json = ImageToJson(image);
        for (const auto& [pointer, value] : c.values)
            json[Json::json_pointer(pointer)] = value;
        Tag_GlobalBuffer target = DefaultImage();
        const std::string error = ImageFromJson(json, target);
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << c.message << ": " << error;
        EXPECT_EQ(target, DefaultImage()) << c.message;
    }
    Tag_GlobalBuffer target;
    Json json = ImageToJson(image);
    // Moving the choice from VoceInLinea to Selezione keeps exactly one mode, and CommutaChiama
    // set on its own is accepted.
    json["Opzioni"]["VoceInLinea"] = false;
    json["Opzioni"]["Selezione"] = true;
    json["Opzioni"]["CommutaChiama"] = 1;
    EXPECT_EQ(ImageFromJson(json, target), "");
}

TEST(ImageJson, DatesAtTheEdges) {
    // The accepted limits are year 1, year 9999 to the millisecond, the zero of TDateTime, and a
    // leap day with half a second. Each must read back equal after formatting.
    for (const char* text :
         {"0001-01-01T00:00:00", "9999-12-31T23:59:59.999", "1899-12-30T00:00:00", "2024-02-29T12:30:00.5"}) {
        const auto value = ParseLocalDateTime(text);
        ASSERT_TRUE(value) << text;
        const auto again = ParseLocalDateTime(FormatLocalDateTime(*value));
        EXPECT_EQ(again, value) << text;
    }
    // A fraction is written with three digits, so .5 becomes .500.
    EXPECT_EQ(FormatLocalDateTime(*ParseLocalDateTime("2024-02-29T12:30:00.5")), "2024-02-29T12:30:00.500");
    // Refused: year 0, month 13, a date without a time, hour 24, more than three fraction digits,
    // a dot with no digits, and a leading space.
    for (const char* text :
         {"0000-01-01T00:00:00", "2024-13-01T00:00:00", "2024-01-01", "2024-01-01T24:00:00",
          "2024-01-01T00:00:00.1234", "2024-01-01T00:00:00.", " 2024-01-01T00:00:00"})
        EXPECT_FALSE(ParseLocalDateTime(text)) << text;
}

TEST(CustomerJson, RoundTripAndRejection) {
    CustomerRecord customer;
    customer.SerialCli = 42;
    customer.Nome = "Rossi & Figli \xE8";
    customer.TipoCentrale = 22;
    customer.CodiceCliente = "0007";
    customer.Rel_firmware = "1.10";
    customer.HasNote = true;
    // A quarter of a second past a whole second checks that the customer's timestamp keeps its
    // milliseconds through the round trip.
    customer.DataUltModifica = std::chrono::system_clock::time_point(std::chrono::seconds(1'797'000'000)) +
                               std::chrono::milliseconds(250);
    const Json json = CustomerToJson(customer);
    EXPECT_EQ(json["Nome"], "Rossi & Figli \xC3\xA8");
    EXPECT_EQ(json["HasNote"], true);

    CustomerRecord back;
    ASSERT_EQ(CustomerFromJson(json, back), "");
    EXPECT_EQ(CustomerToJson(back), json);
    EXPECT_EQ(back.DataUltModifica, customer.DataUltModifica);
    EXPECT_EQ(back.Nome, customer.Nome);

    // A moment written in any zone is the same moment.
    Json utc = json;
    // Unlike the image's dates, the customer's timestamp accepts a zone: 10:40 UTC and 12:40 at
    // +02:00 name the same instant and read as the same time point.
    utc["DataUltModifica"] = "2026-12-12T10:40:00Z";
    ASSERT_EQ(CustomerFromJson(utc, back), "");
    EXPECT_EQ(back.DataUltModifica,
              std::chrono::system_clock::time_point(std::chrono::seconds(1'797'072'000)));
    utc["DataUltModifica"] = "2026-12-12T12:40:00+02:00";
    ASSERT_EQ(CustomerFromJson(utc, back), "");
    EXPECT_EQ(back.DataUltModifica,
              std::chrono::system_clock::time_point(std::chrono::seconds(1'797'072'000)));

    struct Case {
        const char* key;
        Json value;
        const char* message;
    } cases[] = {
        {"Nome", std::string(36, 'n'), "Nome: text longer than 35 characters"},
        {"CodiceCliente", "00007", "CodiceCliente: text longer than 4 characters"},
        {"Rel_firmware", std::string(17, '1'), "Rel_firmware: text longer than 16 characters"},
        {"TipoCentrale", 256, "TipoCentrale: number outside 0..255"},
        {"SerialCli", -1, "SerialCli: number outside 0..2147483647"},
        {"HasNote", "yes", "HasNote: expected true or false"},
        {"DataUltModifica", "1800-01-01T00:00:00Z", "DataUltModifica: expected a date and time"},
        {"Comune ", "x", "Comune : unknown key"},
    };
    // Each case changes one key of a valid record. The limits are 35, 4 and 16 characters, 0..255,
    // and the non-negative int range, and a key with a trailing space counts as unknown.
    for (const auto& c : cases) {
        Json bad = json;
        bad[c.key] = c.value;
        CustomerRecord target;
        target.Nome = "untouched";
        const std::string error = CustomerFromJson(bad, target);
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << c.key << ": " << error;
        // A refused record leaves the target's fields as they were, which is checked through Nome.
        EXPECT_EQ(target.Nome, "untouched");
    }
}
