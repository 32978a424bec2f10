// Comparisons as the installer reads them: which differences, under which captions, in
// which order, and which of them count.
#include "common/files.h"
#include "common/language_table.h"
#include "compare/comparison.h"
#include "tests/config/test_image.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The English table is read once, on first use, and shared by every test; if the file is missing,
// it is given empty text instead of failing here.
const LanguageTable& English() {
    static const LanguageTable table = [] {
        LanguageTable t;
        t.AssignText(ReadFileBytes(SourceDir() + "/assets/LANGUAGE/English/English.ln3").value_or(""));
        return t;
    }();
    return table;
}

constexpr ModelKey kA11{false, true};
constexpr ModelKey kI{true, false};

// Renders each difference in the comparison's own order as the English line the installer reads,
// so the expected lines also fix that order.
std::vector<std::string> Lines(const Comparison& comparison) {
    std::vector<std::string> lines;
    for (const Difference& d : comparison.Differences)
        lines.push_back(DifferenceLine(Describe(d, English()), English()));
    return lines;
}

// One scenario: Change is applied to a copy of the base image, Lines are the expected lines in
// order, and Counted is how many differences count; the rest are only marked.
struct Case {
    const char* Name;
    ModelKey Model;
    std::function<void(Tag_GlobalBuffer&)> Change;
    std::vector<std::string> Lines;
    int Counted;
};

const Case kCases[] = {
    {"Same", kA11, [](Tag_GlobalBuffer&) {}, {}, 0},
    {"OneNumber",
     kA11,
     [](Tag_GlobalBuffer& g) { g.NumeriTelefonici[2].Numero = "+39 0113"; },
     {"Phone numbers \u2014 No. 3 \u2014 Number: +39 0112 \u2192 +39 0113"},
     1},
    {"EveryPageOfVariantA",
     kA11,
     [](Tag_GlobalBuffer& g) {
         // Changed in the pages' reverse order: the differences still come page by page.
         g.Uscite[1].Polarita = 0;
         g.Ingressi[2].SmsA = 3;
         g.Opzioni.Richiama = 1;
         g.Opzioni.Prefisso = "0";
     },
     {"Phone numbers \u2014 Options \u2014 Dial prefix: (empty) \u2192 0",
      "Voice dialer \u2014 Recall: no \u2192 yes",
      "SMS \u2014 Input 3 \u2014 On activation: None \u2192 SMS3",
      "Outputs \u2014 Output 2 \u2014 Polarity: H \u2192 L"},
     4},
    {"EveryPageOfVariantI",
     kI,
     [](Tag_GlobalBuffer& g) {
         g.ComDig.Eventi[8].CodiceUtente = "1234";
         g.Uscite[3].OUTRESERV = 1;
         g.Ingressi[6].SMSAttiv = "Still here";
         g.NumeriTelefonici[94].Uscite = 2;
     },
     {"Phone numbers \u2014 No. 95 \u2014 Out2: no \u2192 yes",
      "SMS \u2014 Periodic SMS \u2014 On activation: (empty) \u2192 Still here",
      "Outputs \u2014 Output 4 \u2014 Remote: no \u2192 yes",
      "Digital communicator \u2014 Line fault \u2014 Account: (empty) \u2192 1234"},
     4},
    {"WhatTheCommunicatorDoesNotKeepIsMarked",
     kA11,
     [](Tag_GlobalBuffer& g) {
         g.Messaggi[0].Descrizione = "Burglary";
         g.NumeriTelefonici[0].Descrizione = "Mario";
     },
     {"Phone numbers \u2014 No. 1 \u2014 Description: Phone 01 \u2192 Mario (not kept by the communicator)",
      "Voice dialer \u2014 No. 1 \u2014 Description: Message 01 \u2192 Burglary (not kept by the "
      "communicator)"},
     0},
    {"AnOnTimeCountsOnlyWhileTheOutputIsTimed",
     kI,
     [](Tag_GlobalBuffer& g) {
         g.Uscite[0].TempoOn = 9;
         // The chained assignment sets Tipo and then OUTRESERV to 1. Output 2's two changes count,
         // while output 1's on-time change is only marked as not kept, which gives 2.
         g.Uscite[1].OUTRESERV = g.Uscite[1].Tipo = 1;
     },
     {"Outputs \u2014 Output 1 \u2014 On time: 0 \u2192 9 (not kept by the communicator)",
      "Outputs \u2014 Output 2 \u2014 Remote: no \u2192 yes",
      "Outputs \u2014 Output 2 \u2014 Timed: no \u2192 yes"},
     2},
};

class Compare : public ::testing::TestWithParam<Case> {};
INSTANTIATE_TEST_SUITE_P(Cases, Compare, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_P(Compare, ListsTheDifferencesPageByPageInThePagesWords) {
    Tag_GlobalBuffer first = DefaultImage();
    // Every case shares this base number, which gives OneNumber a value to change from; no other
    // case touches it, so only OneNumber lists it.
    first.NumeriTelefonici[2].Numero = "+39 0112";
    Tag_GlobalBuffer second = first;
    GetParam().Change(second);
    const Comparison comparison = CompareImages(first, second, GetParam().Model);
    EXPECT_EQ(Lines(comparison), GetParam().Lines);
    EXPECT_EQ(comparison.Counted(), GetParam().Counted);
    // Same follows only the counted differences. A comparison whose lines are all only marked, as
    // in WhatTheCommunicatorDoesNotKeepIsMarked, is still the same.
    EXPECT_EQ(comparison.Same(), GetParam().Counted == 0);
}

TEST(CompareConfigurations, TheCustomersParticularsAreComparedWhenBothSidesHaveThem) {
    Configuration first{DefaultImage(), CustomerRecord{}, "old note", "first"};
    first.Customer->Nome = "Rossi";
    Configuration second = first;
    second.Customer->Comune = "Torino";
    second.Note = "new note";
    const Comparison comparison = CompareConfigurations(first, second, kA11);
    EXPECT_EQ(Lines(comparison),
              (std::vector<std::string>{
                  "Customer \u2014 Town: (empty) \u2192 Torino (not kept by the communicator)",
                  "Customer \u2014 Notes: old note \u2192 new note (not kept by the communicator)"}));
    // Both lines are only marked as not kept, so the configurations count as the same even though
    // two differences are listed.
    EXPECT_TRUE(comparison.Same());
    second.Customer.reset();
    // Once one side has no customer particulars, neither the customer fields nor the differing
    // notes are compared, so the list is empty.
    EXPECT_TRUE(CompareConfigurations(first, second, kA11).Differences.empty());
}

TEST(CompareConfigurations, JsonNamesEachFieldByItsPath) {
    Tag_GlobalBuffer first = DefaultImage();
    Tag_GlobalBuffer second = first;
    // Setting the mask to 4 alone sets only bit 2. The JSON names it as its own key and captions
    // it as the third phone number.
    second.Ingressi[0].MaskTel = 4;
    second.Messaggi[7].Descrizione = "Fire";
    const auto json = ComparisonToJson(CompareImages(first, second, kA11), English());
    EXPECT_EQ(json["same"], false);
    EXPECT_EQ(json["counted"], 1);
    // The description change is listed but only marked, so counted and marked are one each.
    EXPECT_EQ(json["marked"], 1);
    ASSERT_EQ(json["differences"].size(), 2u);
    EXPECT_EQ(json["differences"][0]["key"], "Ingressi[0].MaskTel.bit2");
    EXPECT_EQ(json["differences"][0]["page"], "Voice dialer");
    EXPECT_EQ(json["differences"][0]["caption"], "Input 1 \u2014 Phone numbers 3");
    EXPECT_EQ(json["differences"][0]["first"], "no");
    EXPECT_EQ(json["differences"][0]["second"], "yes");
    EXPECT_EQ(json["differences"][0]["kept"], true);
    EXPECT_EQ(json["differences"][1]["key"], "Messaggi[7].Descrizione");
    EXPECT_EQ(json["differences"][1]["kept"], false);
}

} // namespace
