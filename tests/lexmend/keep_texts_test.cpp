// Situations in which the tool used to lose translations without a word.
#include "common/files.h"
#include "common/language_code_page.h"
#include "common/language_table.h"
#include "lexmend/headless.h"
#include "lexmend/session.h"
#include "tests/lexmend/lexmend_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// A file every reader fails on, even one running with every right: the kernel refuses
// to read a process's memory at address 0.
void MakeUnreadable(const std::string& path) {
    // Any existing file is removed first, because create_symlink fails when the path exists.
    fs::remove(path);
    fs::create_symlink("/proc/self/mem", path);
}

// Numbered texts; the Italian file below puts one key of three digits among five-digit ones.
std::vector<std::string> NumberedLines(const std::vector<int>& numbers, const std::string& prefix) {
    std::vector<std::string> lines;
    for (int n : numbers)
        lines.push_back(LanguageKey(n) + "=" + prefix + std::to_string(n));
    return lines;
}

std::string Bytes(const std::string& path) {
    // A file that cannot be read compares as a marker text instead of an empty optional, so
    // EXPECT_EQ still works.
    return ReadFileBytes(path).value_or("<unreadable>");
}
} // namespace

TEST(LexmendKeepTexts, OneMalformedKeyCostsNoOtherRowItsText) {
    LexmendFixture fx;
    std::vector<int> numbers;
    for (int n = 100; n < 134; ++n)
        numbers.push_back(n == 119 ? 301 : n == 120 ? 232 : n == 121 ? 233 : n);
    fx.WriteLanguageFile("English", "English.ln3",
                         NumberedLines(
                             [&] {
                                 auto all = numbers;
                                 // The origin also gets 119, placed last, so it has 35 rows.
                                 all.push_back(119);
                                 return all;
                             }(),
                             "Text "));
    std::vector<std::string> italian = NumberedLines(numbers, "Testo ");
    // Index 17 is the 18th line. The three-digit key 119 goes there, which is what the notice
    // below names.
    italian.insert(italian.begin() + 17, "119=Porta non disponibile");
    fx.WriteLanguageFile("Italiano", "Italiano.ln3", italian);

    LanguageDocument doc;
    std::vector<std::string> notices;
    ASSERT_TRUE(OpenOriginLanguage(doc, fx.Folders(), "English", {21}, &notices).empty());
    ASSERT_TRUE(OpenDestinationLanguage(doc, fx.Folders(), "Italiano", &notices).empty());
    // Rows next to the short key, out of order, and at both ends all keep their texts.
    for (int n : {122, 232, 233, 301, 100, 133})
        EXPECT_EQ(doc.Row(RowOf(doc, "Text " + std::to_string(n))).Destination, "Testo " + std::to_string(n))
            << n;
    // The short key's own text is kept too, and the user is told how it was read.
    EXPECT_EQ(doc.Row(RowOf(doc, "Text 119")).Destination, "Porta non disponibile");
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("line 18"), std::string::npos) << notices[0];

    ASSERT_TRUE(SaveLanguage(doc, fx.Folders(), "Italiano").empty());
    const auto saved = fx.ReadLanguageFile("Italiano", "Italiano.ln3");
    // One line per origin row, 35 in all, each with text after its six-character "nnnnn=" prefix.
    ASSERT_EQ(saved.size(), 35u);
    for (const auto& line : saved)
        EXPECT_NE(line.substr(6), "") << line;
    EXPECT_NE(std::find(saved.begin(), saved.end(), "00119=Porta non disponibile"), saved.end());
}

TEST(LexmendKeepTexts, LinesNoRowTakesAreKeptInACopyBeforeASaveReplacesTheirFile) {
    LexmendFixture fx;
    fx.WriteLanguageFile("Origin", "Origin.ln3", {"00001=One", "00002=Two"});
    fx.WriteLanguageFile("Origin", "Origin.txt", {"First"});
    // Dest holds a key no origin row has, 00500, and a second line for key 2 written in short
    // form.
    fx.WriteLanguageFile("Dest", "Dest.ln3", {"00001=Uno", "00500=Obsoleto", "00002=Due", "2=Doppio"});
    // Dest.txt has one line more than Origin.txt.
    fx.WriteLanguageFile("Dest", "Dest.txt", {"Primo", "Secondo in piu"});
    const std::string ln3Before = Bytes(fx.Path("LANGUAGE/Dest/Dest.ln3"));
    const std::string txtBefore = Bytes(fx.Path("LANGUAGE/Dest/Dest.txt"));

    LanguageDocument doc;
    std::vector<std::string> notices;
    ASSERT_TRUE(OpenOriginLanguage(doc, fx.Folders(), "Origin", AllProducts(), &notices).empty());
    ASSERT_TRUE(OpenDestinationLanguage(doc, fx.Folders(), "Dest", &notices).empty());
    EXPECT_EQ(doc.Row(1).Destination, "Due"); // the five-digit line wins over "2="
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_NE(notices[0].find("line 2"), std::string::npos);
    EXPECT_NE(notices[0].find("line 4"), std::string::npos);
    EXPECT_NE(notices[1].find("line 2"), std::string::npos);

    notices.clear();
    // The save reports the two files whose unused lines were kept in copies.
    ASSERT_TRUE(SaveLanguage(doc, fx.Folders(), "Dest", &notices).empty());
    EXPECT_EQ(notices.size(), 2u);
    // Each copy holds its file exactly as it was before the save.
    EXPECT_EQ(Bytes(fx.Path("LANGUAGE/Dest/Dest.~ln3")), ln3Before);
    EXPECT_EQ(Bytes(fx.Path("LANGUAGE/Dest/Dest.~txt")), txtBefore);
    EXPECT_EQ(fx.ReadLanguageFile("Dest", "Dest.ln3"), (std::vector<std::string>{"00001=Uno", "00002=Due"}));
    // The copies are not language files, and a second save keeps them as they are.
    EXPECT_EQ(fx.Folders().ListFiles("Dest", AllProducts()).Names,
              (std::vector<std::string>{"Dest.ln3", "Dest.txt"}));
    // A second save leaves the first copies untouched and makes no numbered copy.
    ASSERT_TRUE(SaveLanguage(doc, fx.Folders(), "Dest").empty());
    EXPECT_EQ(Bytes(fx.Path("LANGUAGE/Dest/Dest.~ln3")), ln3Before);
    EXPECT_FALSE(fs::exists(fx.Path("LANGUAGE/Dest/Dest.~ln3-2")));
}

TEST(LexmendKeepTexts, AFileThatCouldNotBeReadIsNeverSaved) {
    LexmendFixture fx;
    fx.WriteLanguageFile("Origin", "Origin.ln3", {"00001=One", "00002=Two"});
    fx.WriteLanguageFile("Origin", "Origin.txt", {"First"});
    fx.WriteLanguageFile("Dest", "Dest.ln3", {"00001=Uno", "00002=Due"});
    fx.WriteLanguageFile("Dest", "Dest.txt", {"Primo"});
    // Each case names the file made unreadable and the destination file that must then stay byte
    // for byte.
    struct Case {
        std::string unreadable; // under LANGUAGE
        std::string keptWhole;  // the destination file that must not change
    };
    const Case cases[] = {
        {"Origin/Origin.ln3", "Dest/Dest.ln3"},
        {"Dest/Dest.ln3", "Dest/Dest.ln3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unreadable);
        // A fresh fixture for each case, so one case's symlink does not leak into the next.
        LexmendFixture run;
        run.WriteLanguageFile("Origin", "Origin.ln3", {"00001=One", "00002=Two"});
        run.WriteLanguageFile("Origin", "Origin.txt", {"First"});
        run.WriteLanguageFile("Dest", "Dest.ln3", {"00001=Uno", "00002=Due"});
        run.WriteLanguageFile("Dest", "Dest.txt", {"Primo"});
        MakeUnreadable(run.Path("LANGUAGE/" + c.unreadable));
        const std::string before = Bytes(run.Path("LANGUAGE/" + c.keptWhole));
        HeadlessOptions o;
        o.Origin = "Origin";
        o.Destination = "Dest";
        o.SaveAs = "Dest";
        o.Products = std::vector<int>{21};
        const RunResult result = Headless(o, run.Root());
        // Status 1: the run ends as a failure, naming the unreadable file and saying Dest.ln3 was
        // not saved.
        EXPECT_EQ(result.status, 1);
        const std::string name = c.unreadable.substr(c.unreadable.find('/') + 1);
        EXPECT_NE(result.err.find(name), std::string::npos) << result.err;
        EXPECT_NE(result.err.find("Dest.ln3 was not saved"), std::string::npos) << result.err;
        EXPECT_EQ(Bytes(run.Path("LANGUAGE/" + c.keptWhole)), before);
        // The other file is still saved.
        EXPECT_EQ(run.ReadLanguageFile("Dest", "Dest.txt"), (std::vector<std::string>{"Primo"}));
    }
    // Nothing readable at all: nothing is written, not even a new language's folder.
    MakeUnreadable(fx.Path("LANGUAGE/Origin/Origin.ln3"));
    MakeUnreadable(fx.Path("LANGUAGE/Origin/Origin.txt"));
    LanguageDocument doc;
    // The errors of the open are ignored here. With both origin files unreadable, the save must
    // fail on its own.
    OpenOriginLanguage(doc, fx.Folders(), "Origin", AllProducts());
    EXPECT_FALSE(SaveLanguage(doc, fx.Folders(), "Neu").empty());
    EXPECT_FALSE(fs::exists(fx.Path("LANGUAGE/Neu")));
}

TEST(LexmendKeepTexts, TwoOriginFilesThatWouldBeSavedUnderOneNameAreNotBothTaken) {
    LexmendFixture fx;
    // One sorts before the file named after the language, one after it.
    fx.WriteLanguageFile("English", "English - Copy.ln3", {"00001=Stale copy"});
    fx.WriteLanguageFile("English", "English_old.ln3", {"00001=Stale"});
    LanguageDocument doc;
    const auto errors = OpenOriginLanguage(doc, fx.Folders(), "English", AllProducts());
    // One error for each file left out. The first one names both files of its clash.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("English - Copy.ln3"), std::string::npos);
    EXPECT_NE(errors[0].find("English.ln3"), std::string::npos);
    EXPECT_NE(errors[1].find("English_old.ln3"), std::string::npos);
    for (const auto& file : doc.Files())
        EXPECT_TRUE(file.Name != "English - Copy.ln3" && file.Name != "English_old.ln3") << file.Name;
    ASSERT_TRUE(SaveLanguage(doc, fx.Folders(), "Fr").empty());
    EXPECT_EQ(fx.ReadLanguageFile("Fr", "Fr.ln3").size(), 9u); // English.ln3's lines, not the copy's one

    // LCD files clash only when their middle parts agree.
    const auto clashes =
        FindFileClashes({"English_K8_1.00.lcd1", "English_K8_2.00.lcd1", "EnglishX_K8_1.00.lcd1"}, "English");
    ASSERT_EQ(clashes.size(), 1u);
    EXPECT_EQ(clashes[0].Kept, "English_K8_1.00.lcd1");
    EXPECT_EQ(clashes[0].LeftOut, "EnglishX_K8_1.00.lcd1");
}

TEST(LexmendKeepTexts, SavingOverTheOriginLanguageIsRefusedWhenItWouldReplaceItsTexts) {
    LexmendFixture fx;
    const std::string before = Bytes(fx.Path("LANGUAGE/English/English.ln3"));
    HeadlessOptions o;
    o.Origin = "English";
    // The name differs from the origin only in case, and it is still refused as the origin.
    o.SaveAs = "english";
    o.Products = std::vector<int>{21};
    const RunResult refused = Headless(o, fx.Root());
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("origin language"), std::string::npos) << refused.err;
    EXPECT_EQ(Bytes(fx.Path("LANGUAGE/English/English.ln3")), before);
    // With the origin opened as destination too nothing is lost, and the save goes on.
    o.Destination = "English";
    const RunResult same = Headless(o, fx.Root());
    EXPECT_EQ(same.status, 0) << same.err;
    // With English as destination, the save writes back English's own text for key 00002.
    EXPECT_EQ(fx.ReadLanguageFile("English", "English.ln3")[1], "00002=Open");
}

TEST(LexmendKeepTexts, TheReportCountsExactlyWhatTheSaveCuts) {
    LexmendFixture fx;
    // "Ciao bello" is shorter than 16 but longer than the room before the held-aside part.
    fx.WriteLanguageFile("Italiano", "Italiano_K8_1.00.lcd1",
                         {"L16Ciao bello\xDBxy", "C16Allarme", "R16Zona\x01\x02", "//riga", "L16"});
    fx.WriteLanguageFile("English", "English.lcd3", {"Display of another panel"});
    fx.WriteLanguageFile("Italiano", "Italiano.lcd3", {"Schermo di un altro pannello"});
    HeadlessOptions o;
    o.Origin = "English";
    o.Destination = "Italiano";
    o.Report = true;
    o.Products = std::vector<int>{1, 3, 21, 23};
    const RunResult run = Headless(o, fx.Root());
    EXPECT_NE(run.out.find("Texts the save cuts: 1\n  row 18 (L16): Ciao bello\n"), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("kept whole by the save: 1\n  row 4: Schermo di un altro pannello\n"),
              std::string::npos)
        << run.out;

    // Row by row, the report and the saved files agree.
    LanguageDocument doc = OpenLanguages(fx.Folders(), "English", "Italiano");
    const DocumentReport report = ReportDocument(doc);
    ASSERT_TRUE(SaveLanguage(doc, fx.Folders(), "Deutsch").empty());
    for (std::size_t k = 0; k < doc.Files().size(); ++k) {
        const auto lines = fx.ReadLanguageFile("Deutsch", doc.DestinationFileName(k, "Deutsch"));
        // The rows of file k run from FirstRow up to FileEnd(k). Row i is saved on line i minus
        // FirstRow.
        for (std::size_t i = doc.Files()[k].FirstRow; i < doc.FileEnd(k); ++i) {
            const bool whole =
                lines[i - doc.Files()[k].FirstRow].find(doc.Row(i).Destination) != std::string::npos;
            const bool reported = std::find(report.Cut.begin(), report.Cut.end(), i) != report.Cut.end();
            // A row appears in report.Cut exactly when its saved line no longer contains its whole
            // text.
            EXPECT_NE(whole, reported) << "row " << i + 1;
        }
    }
}

TEST(LexmendKeepTexts, Utf8DestinationFilesAreReadAsTheirTexts) {
    LexmendFixture fx;
    // A text editor's UTF-8 with a byte-order mark, and UTF-8 without one.
    WriteFileBytes(fx.Path("LANGUAGE/Italiano/Italiano.ln3"),
                   "\xEF\xBB\xBF"
                   "00001=File\r\n00200=Caff\xC3\xA8\r\n00002=Apri\r\n");
    LanguageDocument doc;
    std::vector<std::string> notices;
    ASSERT_TRUE(OpenOriginLanguage(doc, fx.Folders(), "English", AllProducts()).empty());
    ASSERT_TRUE(OpenDestinationLanguage(doc, fx.Folders(), "Italiano", &notices).empty());
    // Both UTF-8 texts are read as the single-byte text that matches the origin row.
    EXPECT_EQ(doc.Row(RowOf(doc, "File")).Destination, "File");
    EXPECT_EQ(doc.Row(RowOf(doc, "Caff\xE8")).Destination, "Caff\xE8");
    // A single notice says the file was read as UTF-8.
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("UTF-8"), std::string::npos);
    ASSERT_TRUE(SaveLanguage(doc, fx.Folders(), "Italiano").empty());
    EXPECT_EQ(fx.ReadLanguageFile("Italiano", "Italiano.ln3")[0], "00001=File");
    // The file is saved back in single bytes without the mark. Key 00200 lands at index 8,
    // following the origin's row order.
    EXPECT_EQ(fx.ReadLanguageFile("Italiano", "Italiano.ln3")[8], "00200=Caff\xE8");

    // Characters Windows-1252 cannot store: the file is refused, and not saved over.
    const std::string cyrillic = "00001=\xD0\xA4\xD0\xB0\xD0\xB9\xD0\xBB\r\n";
    WriteFileBytes(fx.Path("LANGUAGE/Italiano/Italiano.ln3"), cyrillic);
    LanguageDocument refused;
    ASSERT_TRUE(OpenOriginLanguage(refused, fx.Folders(), "English", AllProducts()).empty());
    const auto errors = OpenDestinationLanguage(refused, fx.Folders(), "Italiano");
    // The one error names Windows-1252, and the following save must fail too.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Windows-1252"), std::string::npos);
    EXPECT_FALSE(SaveLanguage(refused, fx.Folders(), "Italiano").empty());
    // The file is left byte for byte as it was.
    EXPECT_EQ(Bytes(fx.Path("LANGUAGE/Italiano/Italiano.ln3")), cyrillic);
}

TEST(LexmendKeepTexts, ALanguageKeepsItsTextsInTheCodePageItDeclares) {
    LexmendFixture fx;
    // codepage.ini in the language folder sets its page to 1251.
    fx.WriteLanguageFile("Russian", "codepage.ini", {"[Language]", "CodePage=1251"});
    fx.WriteLanguageFile("Russian", "Russian.ln3",
                         {"00001=\xD4\xE0\xE9\xEB", "00002=\xCE\xF2\xEA\xF0\xFB\xF2\xFC"});
    LanguageDocument doc = OpenLanguages(fx.Folders(), "English", "Russian");
    // The destination page is read from that file, and ToUtf8 converts the row's bytes through it.
    EXPECT_EQ(doc.DestinationPage().Number(), 1251);
    EXPECT_EQ(doc.DestinationPage().ToUtf8(doc.Row(RowOf(doc, "Open")).Destination),
              "\xD0\x9E\xD1\x82\xD0\xBA\xD1\x80\xD1\x8B\xD1\x82\xD1\x8C");
    // The comment row, copied from the origin, is in the destination's page too.
    EXPECT_EQ(doc.Row(5).Destination, "// texts of the menus");
    // A new language saved from it declares the same page, and its bytes stay as they are.
    ASSERT_TRUE(SaveLanguage(doc, fx.Folders(), "Bulgar").empty());
    EXPECT_EQ(ReadLanguageCodePage(fx.Path("LANGUAGE/Bulgar")).Page->Number(), 1251);
    EXPECT_EQ(fx.ReadLanguageFile("Bulgar", "Bulgar.ln3")[0], "00001=\xD4\xE0\xE9\xEB");
    // A Windows-1252 language cannot store them: nothing is written there.
    const std::string before = Bytes(fx.Path("LANGUAGE/Italiano/Italiano.ln3"));
    // Saving these bytes into the Windows-1252 Italiano fails with one error.
    const auto errors = SaveLanguage(doc, fx.Folders(), "Italiano");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Windows-1252"), std::string::npos);
    EXPECT_EQ(Bytes(fx.Path("LANGUAGE/Italiano/Italiano.ln3")), before);
    // The declaration file is no language file.
    EXPECT_EQ(fx.Folders().ListFiles("Russian", AllProducts()).Names,
              (std::vector<std::string>{"Russian.ln3"}));
    // A page that cannot be used: said once, and the language is neither read nor saved.
    fx.WriteLanguageFile("Russian", "codepage.ini", {"[Language]", "CodePage=932"});
    const std::string russian = Bytes(fx.Path("LANGUAGE/Russian/Russian.ln3"));
    LanguageDocument unusable = OpenLanguages(fx.Folders(), "English");
    const auto problems = OpenDestinationLanguage(unusable, fx.Folders(), "Russian");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("932"), std::string::npos);
    // With a page that cannot be used, no row is editable.
    EXPECT_FALSE(unusable.Editable(RowOf(unusable, "Open")));
    EXPECT_FALSE(SaveLanguage(unusable, fx.Folders(), "Russian").empty());
    EXPECT_EQ(Bytes(fx.Path("LANGUAGE/Russian/Russian.ln3")), russian);
}

TEST(LexmendKeepTexts, NamesAPhraseAndAnEmptyOriginAreRefusedAtTheCommandLine) {
    LexmendFixture fx;
    // Portugues is longer than 8 characters. CON, com1 and Lpt9.x are device names whatever their
    // case or extension, and Fr. ends in a dot.
    for (const char* name : {"Portugues", "CON", "com1", "Lpt9.x", "Fr."}) {
        HeadlessOptions o;
        o.Origin = "English";
        o.SaveAs = name;
        const RunResult run = Headless(o, fx.Root());
        EXPECT_EQ(run.status, 2) << name;
        EXPECT_NE(run.err.find("Invalid Name"), std::string::npos) << name;
    }
    // A long name is fine for a language that exists.
    fs::create_directories(fx.Path("LANGUAGE/Portugues"));
    HeadlessOptions existing;
    existing.Origin = "English";
    existing.Destination = "Italiano";
    existing.SaveAs = "Portugues";
    EXPECT_EQ(Headless(existing, fx.Root()).status, 0);

    // No program installed and every file owned by one: nothing to open, nothing created.
    fx.WriteLanguageFile("Owned", "Owned.ln3", {"00001=One"});
    HeadlessOptions owned;
    owned.Origin = "Owned";
    owned.Report = true;
    owned.SaveAs = "Neu";
    const RunResult run = Headless(owned, fx.Root());
    // Status 1 with nothing on out, and the error points the user to --products.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("--products"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(fx.Path("LANGUAGE/Neu")));
}

TEST(LexmendKeepTexts, TheReportShowsTheBeginningOfAHugeText) {
    LexmendFixture fx;
    fx.WriteLanguageFile("English", "English.lcd3", {"Short"});
    // The destination line is 500000 characters long.
    fx.WriteLanguageFile("Italiano", "Italiano.lcd3", {std::string(500000, 'x')});
    HeadlessOptions o;
    o.Origin = "English";
    o.Destination = "Italiano";
    o.Report = true;
    o.Products = std::vector<int>{21};
    const RunResult run = Headless(o, fx.Root());
    // The report stays under 2000 bytes, because the text is cut to its first 60 characters plus
    // its length.
    EXPECT_LT(run.out.size(), 2000u);
    EXPECT_NE(run.out.find(std::string(60, 'x') + "... (500000 characters)"), std::string::npos);
}
