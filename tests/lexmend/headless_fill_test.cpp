// A translator's round without the window: list what is missing, translate the list,
// give it back to Auto and save.
#include "common/files.h"
#include "lexmend/headless.h"
#include "tests/lexmend/lexmend_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>

namespace {
// Kelmprog's files of the sample set.
RunResult HeadlessKelmprog(HeadlessOptions options, const std::string& root) {
    // Products is overwritten with product 21 alone, so every run in this file reads the same
    // subset of files.
    options.Products = std::vector<int>{21};
    return Headless(std::move(options), root);
}

// The report with each listed origin text replaced by its translation (UTF-8, as a
// text editor saves it); lines without a translation are dropped.
std::string Translated(const std::vector<std::string>& report,
                       const std::map<std::string, std::string>& words) {
    std::string text;
    for (const auto& line : report) {
        // Lines without " - ", such as the // lines naming files, are skipped. For "0003 - Door",
        // dash is 4 and the text looked up is "Door".
        const auto dash = line.find(" - ");
        if (dash == std::string::npos)
            continue;
        const auto word = words.find(line.substr(dash + 3));
        if (word != words.end())
            text += line.substr(0, dash + 3) + word->second + "\n";
    }
    return text;
}
} // namespace

TEST(LexmendHeadlessFill, MissingTextsTranslatedAndGivenToAutoAreSavedInTheLanguagesPage) {
    LexmendFixture fx;
    // Deutsch already has one text of its own, which must still be there after the fill.
    fx.WriteLanguageFile("Deutsch", "Deutsch.ln3", {"00001=Datei"});
    const std::string work = fx.Path("work");
    std::filesystem::create_directories(work);

    HeadlessOptions list;
    list.Origin = "English";
    list.Destination = "Deutsch";
    // Setting MissingReportDir makes the run write the list of empty destination texts in that
    // folder.
    list.MissingReportDir = work;
    RunResult run = HeadlessKelmprog(list, fx.Root());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("missing text(s) listed in"), std::string::npos) << run.out;
    const auto report = ReadFileBytes(work + "/Deutsch-missing.txt");
    ASSERT_TRUE(report);

    const std::string autoFile = fx.Path("Deutsch.txt");
    // Any older Auto file is removed so that only the translated report feeds the fill.
    std::filesystem::remove(autoFile);
    ASSERT_TRUE(WriteFileBytes(autoFile, Translated(SplitLines(*report), {{"Open", "\xC3\x96"
                                                                                   "ffnen"},
                                                                          {"Save", "Speichern"},
                                                                          {"Exit", "Beenden"}}))
                    .ok);
    HeadlessOptions fill;
    fill.Origin = "English";
    fill.Destination = "Deutsch";
    fill.AutoFile = autoFile;
    fill.SaveAs = "Deutsch";
    // The second run gives the translated list to Auto and saves the result as Deutsch.
    run = HeadlessKelmprog(fill, fx.Root());
    ASSERT_EQ(run.status, 0) << run.err;
    // Three listed texts had a translation, and three rows were filled.
    EXPECT_NE(run.out.find("Auto filled 3 row(s)"), std::string::npos) << run.out;
    EXPECT_NE(run.err.find("Note: "), std::string::npos) << "the UTF-8 file's conversion is said";
    const auto saved = fx.ReadLanguageFile("Deutsch", "Deutsch.ln3");
    EXPECT_EQ(saved[0], "00001=Datei");
    // The UTF-8 letter of two bytes is saved as a single byte, the conversion the Note on stderr
    // reported.
    EXPECT_EQ(saved[1], "00002=\xD6"
                        "ffnen");
    // The row of Exit is key 00120, further down in the same file.
    EXPECT_NE(std::find(saved.begin(), saved.end(), "00120=Beenden"), saved.end());

    // Only what is still empty is listed again.
    run = HeadlessKelmprog(list, fx.Root());
    ASSERT_EQ(run.status, 0) << run.err;
    const auto again = ReadFileBytes(work + "/Deutsch-missing-2.txt");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->find(" - Open"), std::string::npos);
    EXPECT_EQ(again->find(" - Save"), std::string::npos);
}

TEST(LexmendHeadlessFill, AnUnreadableAutoFileOrAListWithoutDestinationFails) {
    LexmendFixture fx;
    HeadlessOptions fill;
    fill.Origin = "English";
    fill.Destination = "Italiano";
    fill.AutoFile = fx.Path("nowhere.txt");
    RunResult run = HeadlessKelmprog(fill, fx.Root());
    // A missing Auto file ends with status 1 and names the file.
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("nowhere.txt"), std::string::npos) << run.err;

    HeadlessOptions list;
    list.Origin = "English";
    // A missing-text report without a destination also ends with status 1, and the error names the
    // destination.
    list.MissingReportDir = fx.Root();
    run = HeadlessKelmprog(list, fx.Root());
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("destination"), std::string::npos) << run.err;
}
