#include "common/files.h"
#include "common/language_table.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

namespace {
struct NamedText {
    const char* name;
    int number;
};

constexpr NamedText kTexts[] = {
#define KELM_TEXT(name, number) {#name, number},
#include "base/texts.def"
#undef KELM_TEXT
};
} // namespace

// Every text the program refers to by name must have words in the English file, or
// that caption or message would show up empty.
TEST(LanguageTexts, EveryNamedTextHasEnglishWords) {
    const auto bytes = ReadFileBytes(SourceDir() + "/assets/LANGUAGE/English/English.ln3");
    ASSERT_TRUE(bytes);
    LanguageTable english;
    english.AssignText(*bytes);
    for (const auto& text : kTexts)
        EXPECT_FALSE(english.Text(text.number).empty()) << text.name << " (" << text.number << ")";
}

TEST(LanguageTexts, NamesAndNumbersAreUnique) {
    for (std::size_t i = 0; i < std::size(kTexts); ++i)
        for (std::size_t j = i + 1; j < std::size(kTexts); ++j) {
            EXPECT_NE(std::string(kTexts[i].name), kTexts[j].name);
            EXPECT_NE(kTexts[i].number, kTexts[j].number) << kTexts[i].name << " and " << kTexts[j].name;
        }
}
