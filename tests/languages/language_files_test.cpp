// Each shipped language as a translator hands it over: every English text translated,
// in the language's own code page and letters, the trade's words said one way, and
// files exactly as Lexmend writes them.
#include "base/texts.h"
#include "common/files.h"
#include "common/language_code_page.h"
#include "common/language_table.h"
#include "common/text.h"
#include "config/image.h"
#include "lexmend/document.h"
#include "lexmend/session.h"
#include "lexmend/text_checks.h"
#include "tests/languages/shipped_languages.h"
#include "tests/support/temp_dir.h"

#include <QRegularExpression>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

namespace fs = std::filesystem;

namespace {
// Texts Kelmprog writes on its LCD, whose lines hold 16 characters.
constexpr int kLcdTexts[] = {Texts::LcdNoAnswer1,   Texts::LcdNoAnswer2,  Texts::LcdLineBusy1,
                             Texts::LcdLineBusy2,   Texts::LcdIdle1,      Texts::LcdIdle2,
                             Texts::LcdPortClosed1, Texts::LcdPortClosed2, Texts::LcdSimLocked1,
                             Texts::LcdSimLocked2};
// Compared against the QString length, so each letter counts once in UTF-16 units, not by its
// UTF-8 bytes: a Greek letter of two bytes still takes one of the 16 places.
constexpr int kLcdWidth = 16;
// Texts this long are sentences, which a language of its own letters hardly writes without them.
constexpr qsizetype kSentenceLength = 20;

// Every product a language folder can carry files for.
const ProductSelection kAllProducts = {0, 1, 3, 9, 12, 20, 21, 23, 50, 200, 500};

// Runs every TEST_P below once per entry of ShippedLanguages(); GetParam() is that entry.
class LanguageFiles : public ::testing::TestWithParam<ShippedLanguage> {
protected:
    // A fatal assertion here stops the test body from running, so no test reads half-loaded texts.
    void SetUp() override {
        english = ReadLanguageTexts("English");
        ASSERT_TRUE(english.Error.empty()) << english.Error;
        ASSERT_FALSE(english.Texts.empty());
        // Only a read error stops the test here: a language with no texts at all passes SetUp and
        // fails later, in EveryEnglishTextIsTranslated.
        texts = ReadLanguageTexts(GetParam().Name);
        ASSERT_TRUE(texts.Error.empty()) << GetParam().Name << ": " << texts.Error;
    }
    // Texts of the default extension only; the tests that look at every extension read their own
    // copies.
    LanguageTexts english;
    LanguageTexts texts;
};

// For example, Where(12, "Save") gives: text 12 "Save".
std::string Where(int number, const std::string& text) {
    return "text " + std::to_string(number) + " \"" + text + "\"";
}

// A file set of English and one language in a folder of its own.
std::string CopyLanguages(const TempDir& dir, const std::string& language) {
    // The save test works on this copy, so Lexmend never rewrites the shipped assets.
    fs::create_directories(dir / "LANGUAGE");
    for (const std::string& name : {std::string("English"), language})
        fs::copy(LanguageAssetsDir() + "/" + name, dir / ("LANGUAGE/" + name), fs::copy_options::recursive);
    return dir.path();
}

// Maps each name in the folder, not its subfolders, to its bytes; a file that cannot be read maps
// to "<unreadable>", which then differs from any real content.
std::map<std::string, std::string> FilesOf(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder))
        files[entry.path().filename().string()] =
            ReadFileBytes(entry.path().string()).value_or("<unreadable>");
    return files;
}
} // namespace

// Plain files in the assets folder count too, so anything beside the language folders fails the
// comparison.
TEST(ShippedLanguageFolders, AreEnglishAndTheListedLanguages) {
    std::set<std::string> wanted{"English"};
    for (const auto& language : ShippedLanguages())
        wanted.insert(language.Name);
    std::set<std::string> found;
    for (const auto& entry : fs::directory_iterator(LanguageAssetsDir()))
        found.insert(entry.path().filename().string());
    EXPECT_EQ(found, wanted) << "a new language folder also goes into ShippedLanguages()";
}

// Checks both directions for each numbered-text extension: every English number must exist and
// hold more than spaces, and every translated number must exist in English.
TEST_P(LanguageFiles, EveryEnglishTextIsTranslated) {
    const std::vector<std::string> extensions = NumberedTextExtensions();
    ASSERT_FALSE(extensions.empty());
    for (const std::string& extension : extensions) {
        const LanguageTexts origin = ReadLanguageTexts("English", extension);
        const LanguageTexts translated = ReadLanguageTexts(GetParam().Name, extension);
        ASSERT_TRUE(translated.Error.empty()) << GetParam().Name << extension << ": " << translated.Error;
        for (const auto& [number, text] : origin.Texts) {
            const auto it = translated.Texts.find(number);
            // A text of only spaces counts as missing, like an absent number.
            EXPECT_FALSE(it == translated.Texts.end() || TrimSpaces(it->second).empty())
                << GetParam().Name << extension << " lacks " << Where(number, text)
                << " (scripts/translate.sh adds it; see the README's Languages section)";
        }
        for (const auto& [number, text] : translated.Texts)
            EXPECT_TRUE(origin.Texts.contains(number)) << GetParam().Name << extension << " has "
                                                       << Where(number, text) << ", which English does not";
    }
}

TEST_P(LanguageFiles, IsInItsCodePageAndItsOwnLetters) {
    const ShippedLanguage& language = GetParam();
    const LanguageCodePage page = ReadLanguageCodePage(LanguageAssetsDir() + "/" + language.Name);
    ASSERT_TRUE(page.Error.empty()) << page.Error;
    EXPECT_EQ(page.Page->Number(), language.CodePage);
    const QString own = QString::fromUtf8(language.OwnLetters);
    for (const std::string& extension : NumberedTextExtensions()) {
        const LanguageTexts origin = ReadLanguageTexts("English", extension);
        const LanguageTexts translated = ReadLanguageTexts(language.Name, extension);
        ASSERT_TRUE(translated.Error.empty()) << language.Name << extension << ": " << translated.Error;
        std::size_t sentences = 0, withOwnLetters = 0;
        for (const auto& [number, text] : translated.Texts) {
            // Each character must be printable and not private-use, which catches bytes the code
            // page leaves undefined.
            const QString shown = QString::fromStdString(text);
            // A byte the page leaves undefined shows as a control or private character, and a
            // character that did not fit a conversion as "?".
            for (const QChar c : shown)
                EXPECT_TRUE(c.isPrint() && c.category() != QChar::Other_PrivateUse)
                    << language.Name << extension << " " << Where(number, text) << " holds U+" << std::hex
                    << int(c.unicode());
            const auto originText = origin.Texts.find(number);
            // A number with no English counterpart is allowed no "?" at all.
            const qsizetype englishMarks =
                originText == origin.Texts.end() ? 0 : QString::fromStdString(originText->second).count('?');
            if (shown.count('?') > englishMarks)
                ADD_FAILURE() << language.Name << extension << " " << Where(number, text)
                              << " has a \"?\" English has not";
            // A short word (yes, no, Page) may well be written without them.
            if (shown.size() < kSentenceLength)
                continue;
            ++sentences;
            // Lower-casing the character first lets a capital letter match, so OwnLetters needs
            // only the lower-case forms.
            withOwnLetters +=
                std::any_of(shown.begin(), shown.end(), [&](QChar c) { return own.contains(c.toLower()); });
        }
        // OwnLetterShare is a percentage, compared without division: with share 80 and 10
        // sentences, 8 texts with own letters give 800 >= 800 and pass. With no sentences both
        // sides are 0, so it passes.
        EXPECT_GE(100 * withOwnLetters, std::size_t(language.OwnLetterShare) * sentences)
            << language.Name << extension << ": only " << withOwnLetters << " of " << sentences
            << " texts of " << kSentenceLength << " characters or more hold one of its own letters";
    }
}

// A text left in English is a text not translated, unless its words are ones the trade
// keeps (the glossary lists them) or it has no words at all (FP, SMS, OK).
TEST_P(LanguageFiles, NoTextIsLeftInEnglish) {
    // KeptWords are removed from the text before the check; Terms are used by
    // TheTradesWordsAreSaidOneWay.
    const Glossary glossary = ReadGlossary(GetParam().Name);
    ASSERT_TRUE(glossary.Error.empty()) << glossary.Error;
    for (const std::string& extension : NumberedTextExtensions()) {
        const LanguageTexts origin = ReadLanguageTexts("English", extension);
        const LanguageTexts translated = ReadLanguageTexts(GetParam().Name, extension);
        for (const auto& [number, text] : translated.Texts) {
            const auto it = origin.Texts.find(number);
            // Only texts byte-for-byte equal to English are looked at; any change counts as
            // translated.
            if (it == origin.Texts.end() || text != it->second)
                continue;
            // "&" marks a mnemonic, so "&Open" is checked as "Open".
            QString words = QString::fromStdString(text).remove('&');
            for (const auto& kept : glossary.KeptWords)
                words.replace(QString::fromStdString(kept), "");
            // Three lower-case ASCII letters in a row count as an English word: "SMS" and "OK"
            // pass, while "Open" fails on "pen".
            EXPECT_FALSE(words.contains(QRegularExpression("[a-z]{3}")))
                << GetParam().Name << extension << " " << Where(number, text)
                << " is the English text (a word the trade keeps goes into the glossary)";
        }
    }
}

TEST_P(LanguageFiles, TheTradesWordsAreSaidOneWay) {
    Glossary glossary = ReadGlossary(GetParam().Name);
    ASSERT_TRUE(glossary.Error.empty()) << glossary.Error;
    ASSERT_FALSE(glossary.Terms.empty());
    // "digital communicator" has words of its own: "communicator" is checked in what is left.
    std::sort(glossary.Terms.begin(), glossary.Terms.end(),
              [](const auto& a, const auto& b) { return a.English.size() > b.English.size(); });
    // The structured binding copies each English text, so the term removal below changes only this
    // copy, never the fixture's english.
    for (auto [number, englishText] : english.Texts) {
        // operator[] gives an empty string for a number the language lacks.
        const std::string& text = texts.Texts[number];
        // Longest terms come first. Once a term is found, its words are taken out of englishText,
        // so a shorter term inside it is not checked a second time.
        for (const auto& term : glossary.Terms) {
            if (!HoldsEnglishTerm(englishText, term.English))
                continue;
            EXPECT_TRUE(HoldsStem(text, term.Stems))
                << GetParam().Name << " " << Where(number, text) << ": English says \"" << term.English
                << "\", the glossary \"" << term.Translation << "\"";
            englishText = WithoutEnglishTerm(englishText, term.English);
        }
    }
}

// A missing LCD text reads as empty and passes here; EveryEnglishTextIsTranslated reports it.
TEST_P(LanguageFiles, LcdTextsFitTheLcd) {
    for (const int number : kLcdTexts)
        EXPECT_LE(QString::fromStdString(texts.Texts[number]).size(), kLcdWidth)
            << GetParam().Name << " " << Where(number, texts.Texts[number]);
}

// The default names of phone-book entries, voice messages and SMS texts are stored in the
// communicator, which holds Windows-1252: a language of another script gives them in
// Latin letters, or the English names take their place.
TEST_P(LanguageFiles, ConfigurationDefaultsAreTheLanguagesOwnWords) {
    // Builds the table the way the program would, from the language's own .ln3 file and code page.
    const LanguageFile file =
        ReadLanguageFile(LanguageAssetsDir() + "/" + GetParam().Name, std::string(GetParam().Name) + ".ln3");
    ASSERT_TRUE(file.ok) << file.Error;
    LanguageTable table;
    table.SetPage(*file.Page);
    table.AssignText(file.Text);
    // The label is the language's text converted to Windows-1252, then a blank and a two-digit
    // number: index 3 gives " 03".
    EXPECT_EQ(DefaultPhoneLabel(table, 3),
              CodePage::Windows1252().FromUtf8(texts.Texts[Texts::DefaultPhoneLabel]) + " 03");
    EXPECT_EQ(DefaultMessageLabel(table, 1),
              CodePage::Windows1252().FromUtf8(texts.Texts[Texts::DefaultMessageLabel]) + " 01");
    EXPECT_EQ(DefaultSmsText(table, 2),
              CodePage::Windows1252().FromUtf8(texts.Texts[Texts::DefaultSmsText]) + " 02");
    // SMS index 0 takes the SmsNone text alone, with no number after it.
    EXPECT_EQ(DefaultSmsText(table, 0), CodePage::Windows1252().FromUtf8(texts.Texts[Texts::SmsNone]));
}

// A Greek word given in code page 1253 cannot be held in Windows-1252, so the phone label falls
// back to "Phone 07". The Latin "Minima" is kept as "Minima 02".
TEST(ConfigurationDefaults, WordsTheCommunicatorCannotHoldGiveWayToEnglish) {
    LanguageTable greek;
    greek.SetPage(*CodePage::Find(1253));
    greek.Assign({"00115=" + CodePage::Find(1253)->FromUtf8("Τηλέφωνο"), "00116=Minima"});
    EXPECT_EQ(DefaultPhoneLabel(greek, 7), "Phone 07");
    EXPECT_EQ(DefaultMessageLabel(greek, 2), "Minima 02");
    LanguageTable french;
    // With no SetPage, the bytes are taken as Windows-1252 as they stand: 0xE9 stays in the label.
    french.Assign({"00115=T\xE9l\xE9phone"});
    EXPECT_EQ(DefaultPhoneLabel(french, 1), "T\xE9l\xE9phone 01");
}

TEST_P(LanguageFiles, LexmendFindsNothingToMend) {
    const std::string language = GetParam().Name;
    const LanguageFolders folders(SourceDir() + "/assets");
    LanguageDocument doc;
    std::vector<std::string> notices;
    // Opens English for every product in kAllProducts, so files of any product are matched against
    // English rows.
    EXPECT_TRUE(OpenOriginLanguage(doc, folders, "English", kAllProducts, &notices).empty());
    ASSERT_FALSE(doc.Files().empty());
    EXPECT_TRUE(OpenDestinationLanguage(doc, folders, language, &notices).empty());
    for (const auto& notice : notices)
        ADD_FAILURE() << language << ": " << notice;
    // Any row in Cut, TooLong or Checks is a failure. Rows print 1-based, with their key, the
    // destination text in UTF-8 and the problems CheckTranslation finds.
    const DocumentReport report = ReportDocument(doc);
    EXPECT_EQ(report.EmptyDestination, 0u) << language;
    for (const auto* rows : {&report.Cut, &report.TooLong, &report.Checks})
        for (const std::size_t row : *rows)
            ADD_FAILURE() << language << " row " << row + 1 << " (" << doc.Row(row).Key << "): \""
                          << doc.DestinationPage().ToUtf8(doc.Row(row).Destination) << "\" "
                          << DescribeCheckProblems(
                                 CheckTranslation(doc.Row(row).Origin, doc.Row(row).Destination));
    // A line that no English row takes would be dropped by a save, so it is reported.
    for (const auto& file : doc.Files())
        EXPECT_TRUE(file.UnusedLines.empty()) << language << ": lines no English row takes in " << file.Name;
}

TEST_P(LanguageFiles, ALexmendSaveWritesTheSameBytes) {
    const std::string language = GetParam().Name;
    TempDir dir;
    // Works in a temporary copy, so the save compares against the shipped bytes without changing
    // them.
    const LanguageFolders folders(CopyLanguages(dir, language));
    const std::string folder = dir / ("LANGUAGE/" + language);
    // The file set is taken before the document opens, so the comparison is against the files
    // exactly as copied.
    const auto before = FilesOf(folder);
    LanguageDocument doc;
    ASSERT_TRUE(OpenOriginLanguage(doc, folders, "English", kAllProducts).empty());
    ASSERT_TRUE(OpenDestinationLanguage(doc, folders, language).empty());
    std::vector<std::string> notices;
    EXPECT_TRUE(SaveLanguage(doc, folders, language, &notices).empty());
    // gtest builds the message only when the check fails, so front() is reached only when notices
    // is not empty.
    EXPECT_TRUE(notices.empty()) << notices.front();
    const auto after = FilesOf(folder);
    // A file added or removed would make the loop below wrong, so the count is asserted first.
    ASSERT_EQ(after.size(), before.size()) << language << ": the save added or removed a file";
    for (const auto& [name, bytes] : before) {
        ASSERT_TRUE(after.contains(name)) << name;
        EXPECT_TRUE(after.at(name) == bytes) << language << ": " << name << " is not as Lexmend writes it";
    }
}

// Names each instance after the language, as in Shipped/LanguageFiles.LcdTextsFitTheLcd/Polski, so
// a language name must be a valid gtest name.
INSTANTIATE_TEST_SUITE_P(Shipped, LanguageFiles, ::testing::ValuesIn(ShippedLanguages()),
                         [](const auto& info) { return std::string(info.param.Name); });
