// Files from the user's world: other editors' encodings, other programs writing at once,
// things that are not files, keys that are not numbers, a save that is killed.
#include "common/files.h"
#include "lexmend/session.h"
#include "tests/lexmend/lexmend_fixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
// Builds UTF-16 from ASCII input by pairing each byte with a zero byte: 'A' becomes 'A','\0' in
// little-endian or '\0','A' in big-endian. The optional BOM comes first as FE FF or FF FE. Input
// bytes above 0x7F would not give valid UTF-16.
std::string Utf16(const std::string& ascii, bool bigEndian, bool bom) {
    std::string out = bom ? (bigEndian ? std::string("\xFE\xFF") : std::string("\xFF\xFE")) : std::string();
    for (const char c : ascii) {
        const char unit[2] = {bigEndian ? '\0' : c, bigEndian ? c : '\0'};
        out.append(unit, 2);
    }
    return out;
}

// A missing file turns into a marker string, so a comparison fails and shows it instead of
// dereferencing an empty optional.
std::string Bytes(const LexmendFixture& fx, const std::string& relative) {
    const auto bytes = ReadFileBytes(fx.Path(relative));
    return bytes ? *bytes : std::string("<missing>");
}

// Opens the destination and returns its notices; its errors are handed back only when a vector is
// given.
std::vector<std::string> Notices(LanguageDocument& doc, const LanguageFolders& folders,
                                 const std::string& language, std::vector<std::string>* errors = nullptr) {
    std::vector<std::string> notices;
    auto e = OpenDestinationLanguage(doc, folders, language, &notices);
    if (errors)
        *errors = e;
    return notices;
}

// Matches by substring, because notices and errors carry file names and details around the phrase
// a test looks for.
bool Contains(const std::vector<std::string>& texts, const std::string& part) {
    for (const auto& t : texts)
        if (t.find(part) != std::string::npos)
            return true;
    return false;
}
} // namespace

TEST(LexmendFaults, AUtf16DestinationIsConvertedWithANoticeAndSavedWhole) {
    // All four combinations of byte order and BOM must convert.
    for (const bool bigEndian : {false, true})
        for (const bool bom : {true, false}) {
            SCOPED_TRACE(std::string(bigEndian ? "BE" : "LE") + (bom ? " with BOM" : " without"));
            LexmendFixture fx;
            fx.WriteLanguageFile("Italiano", "Italiano.ln3", {});
            WriteFileBytes(fx.Path("LANGUAGE/Italiano/Italiano.ln3"),
                           Utf16("00001=Archivio\r\n00002=Apri\r\n00010=Salva\r\n", bigEndian, bom));
            LanguageDocument doc;
            ASSERT_TRUE(OpenOriginLanguage(doc, fx.Folders(), "English", AllProducts()).empty());
            std::vector<std::string> errors;
            const auto notices = Notices(doc, fx.Folders(), "Italiano", &errors);
            EXPECT_TRUE(errors.empty());
            // front() is read only when the list is not empty.
            EXPECT_TRUE(Contains(notices, "UTF-16")) << (notices.empty() ? "" : notices.front());
            EXPECT_EQ(doc.Row(RowOf(doc, "Open")).Destination, "Apri");
            ASSERT_TRUE(SaveLanguage(doc, fx.Folders(), "Italiano").empty());
            const auto saved = fx.ReadLanguageFile("Italiano", "Italiano.ln3");
            // The saved lines are found as plain bytes, so the save did not write them back in
            // UTF-16.
            EXPECT_NE(std::find(saved.begin(), saved.end(), "00002=Apri"), saved.end());
            EXPECT_NE(std::find(saved.begin(), saved.end(), "00010=Salva"), saved.end());
        }
}

TEST(LexmendFaults, AFileThatIsNoTextIsNeverSavedAndItsRowsAreLocked) {
    LexmendFixture fx;
    // The length is passed explicitly because the bytes contain zeros, which would end a string
    // read as a C string.
    const std::string garbage("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\x01\0\x7F\xC3\x00\x01=\x02", 28);
    WriteFileBytes(fx.Path("LANGUAGE/Italiano/Italiano.ln3"), garbage);
    LanguageDocument doc;
    ASSERT_TRUE(OpenOriginLanguage(doc, fx.Folders(), "English", AllProducts()).empty());
    std::vector<std::string> errors;
    Notices(doc, fx.Folders(), "Italiano", &errors);
    ASSERT_FALSE(errors.empty());
    EXPECT_TRUE(Contains(errors, "not a text file")) << errors.front();
    EXPECT_FALSE(doc.Editable(RowOf(doc, "Open")));
    const auto problems = SaveLanguage(doc, fx.Folders(), "Italiano");
    EXPECT_TRUE(Contains(problems, "Italiano.ln3 was not saved"));
    // A failed save must leave the original bytes untouched.
    EXPECT_EQ(Bytes(fx, "LANGUAGE/Italiano/Italiano.ln3"), garbage);
}

TEST(LexmendFaults, AFileChangedOnDiskSinceItWasReadIsNamed) {
    LexmendFixture fx;
    LanguageDocument doc = OpenLanguages(fx.Folders(), "English", "Italiano");
    EXPECT_TRUE(doc.FilesChangedOnDisk(fx.Folders(), "Italiano").empty());
    // Touched only: the same content is no change.
    const fs::path file = fx.Path("LANGUAGE/Italiano/Italiano.ln3");
    // Only the modification time moves, so the check must compare content rather than times.
    fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(5));
    EXPECT_TRUE(doc.FilesChangedOnDisk(fx.Folders(), "Italiano").empty());
    // Another editor adds a text; another program adds a file the set would write.
    WriteFileBytes(file.string(), Bytes(fx, "LANGUAGE/Italiano/Italiano.ln3") + "00500=Nuovo\r\n");
    const auto changed = doc.FilesChangedOnDisk(fx.Folders(), "Italiano");
    ASSERT_EQ(changed.size(), 1u);
    // Only the changed file is named, by its full path.
    EXPECT_EQ(changed[0], file.string());
    // Saving under another name replaces nothing read: nothing to ask.
    EXPECT_TRUE(doc.FilesChangedOnDisk(fx.Folders(), "Deutsch").empty());
    // Once saved, the files are the document's again.
    ASSERT_TRUE(SaveLanguage(doc, fx.Folders(), "Italiano").empty());
    EXPECT_TRUE(doc.FilesChangedOnDisk(fx.Folders(), "Italiano").empty());
    // The origin changed under the rows: named too.
    WriteFileBytes(fx.Path("LANGUAGE/English/English.027"), "Changed\r\n");
    // A change to an origin file also counts as a change under the rows.
    EXPECT_EQ(doc.FilesChangedOnDisk(fx.Folders(), "Italiano").size(), 1u);
}

// Opening a FIFO for reading can wait for a writer; the test expects the FIFO to be named instead
// of the program blocking on it.
TEST(LexmendFaults, AFifoOrAFolderIsNamedAndNeverHoldsTheProgram) {
    LexmendFixture fx;
    fs::remove(fx.Path("LANGUAGE/Italiano/Italiano.ln3"));
    ASSERT_EQ(::mkfifo(fx.Path("LANGUAGE/Italiano/Italiano.ln3").c_str(), 0644), 0);
    fs::create_directory(fx.Path("LANGUAGE/English/English.ln5"));
    fs::remove(fx.Path("LANGUAGE/English/English.027"));
    ASSERT_EQ(::mkfifo(fx.Path("LANGUAGE/English/English.027").c_str(), 0644), 0);
    LanguageDocument doc;
    const auto originErrors = OpenOriginLanguage(doc, fx.Folders(), "English", AllProducts());
    EXPECT_TRUE(Contains(originErrors, "English.ln5 is left out: it is a folder"));
    EXPECT_TRUE(Contains(originErrors, "English.027 is left out: it is a FIFO"));
    std::vector<std::string> errors;
    Notices(doc, fx.Folders(), "Italiano", &errors);
    EXPECT_TRUE(Contains(errors, "a FIFO")) << (errors.empty() ? "" : errors.front());
    EXPECT_FALSE(doc.Editable(RowOf(doc, "Open")));
    SaveLanguage(doc, fx.Folders(), "Italiano");
    // The save must not replace the FIFO with a regular file.
    EXPECT_TRUE(fs::is_fifo(fx.Path("LANGUAGE/Italiano/Italiano.ln3")));
}

TEST(LexmendFaults, DestinationLinesWhoseKeyIsNoNumberGoToTheCopyAndTheReport) {
    LexmendFixture fx;
    const std::vector<std::string> lines = {
        "00001=File",   "00002=Apri", "0012x=a", "abc=b", "=c", "-5=d", "12345678901234567890=e",
        "senza uguale", "00010=Salva"};
    fx.WriteLanguageFile("Italiano", "Italiano.ln3", lines);
    LanguageDocument doc;
    ASSERT_TRUE(OpenOriginLanguage(doc, fx.Folders(), "English", AllProducts()).empty());
    const auto notices = Notices(doc, fx.Folders(), "Italiano");
    EXPECT_TRUE(Contains(notices, "5 line(s) whose key no origin row has")) << notices.front();
    std::vector<std::string> saveNotices;
    ASSERT_TRUE(SaveLanguage(doc, fx.Folders(), "Italiano", &saveNotices).empty());
    EXPECT_TRUE(Contains(saveNotices, "Italiano.~ln3-2")); // the fixture holds an older copy
    // The copy keeps the original lines exactly, including those whose key could not be read.
    EXPECT_EQ(fx.ReadLanguageFile("Italiano", "Italiano.~ln3-2"), lines);
    // What Lexmend saved reads back without a word: its "00000=" lines are its own.
    LanguageDocument again;
    ASSERT_TRUE(OpenOriginLanguage(again, fx.Folders(), "English", AllProducts()).empty());
    // Reopening must not raise a notice about the file just saved.
    EXPECT_FALSE(Contains(Notices(again, fx.Folders(), "Italiano"), "Italiano.ln3"));
}

TEST(LexmendFaults, ASaveKilledMidwayLeavesOneWholeSet) {
    for (const std::size_t killAfter : {std::size_t(1), std::size_t(3)}) {
        SCOPED_TRACE(killAfter);
        LexmendFixture fx;
        LanguageDocument doc = OpenLanguages(fx.Folders(), "English", "Italiano");
        std::map<std::string, std::string> before;
        for (const auto& entry : fs::directory_iterator(fx.Path("LANGUAGE/Italiano")))
            before[entry.path().filename().string()] =
                Bytes(fx, "LANGUAGE/Italiano/" + entry.path().filename().string());
        // Appending "!" to every editable row lets the next open tell new text from old.
        for (std::size_t i = 0; i < doc.RowCount(); ++i)
            if (doc.Editable(i))
                doc.SetDestination(i, doc.Row(i).Destination + "!");
        // The save runs in a child process so it can be stopped partway while the parent survives
        // to inspect the folder.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The hook is set on the child's own folders, so only the child's save can be stopped.
            LanguageFolders folders(fx.Root());
            folders.AfterSetRename = [killAfter](std::size_t renamed) {
                // Killing after rename 1 and after rename 3 stops the set at two different points.
                if (renamed == killAfter)
                    ::_exit(9); // as a kill would: no clean-up of any kind
            };
            SaveLanguage(doc, folders, "Italiano");
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        // Status 9 shows that the hook fired, not that the save finished.
        ASSERT_EQ(WEXITSTATUS(status), 9);
        // The next open finishes the set: every file is the new one.
        LanguageDocument next;
        ASSERT_TRUE(OpenOriginLanguage(next, fx.Folders(), "English", AllProducts()).empty());
        std::vector<std::string> errors;
        const auto notices = Notices(next, fx.Folders(), "Italiano", &errors);
        EXPECT_TRUE(errors.empty());
        EXPECT_TRUE(Contains(notices, "was finished"));
        // (Display texts may be cut to their width by the save: the others show the "!".)
        for (std::size_t i = 0; i < next.RowCount(); ++i) {
            // Rows with empty origin text are skipped as well.
            const Family kind = next.Files()[*next.FileOfRow(i)].Kind;
            if (next.Editable(i) && !next.Row(i).Origin.empty() &&
                (kind == Family::LanguageTexts || kind == Family::Plain)) {
                EXPECT_TRUE(next.Row(i).Destination.ends_with('!')) << "row " << i + 1;
            }
        }
        // After recovery, no temporary ".~wr" file or ".~jnl" journal may remain.
        for (const auto& entry : fs::directory_iterator(fx.Path("LANGUAGE/Italiano")))
            EXPECT_FALSE(entry.path().string().ends_with(".~wr") || entry.path().string().ends_with(".~jnl"))
                << entry.path();
    }
}

TEST(LexmendFaults, ASaveInterruptedBeforeAllItsFilesWereWrittenIsRolledBack) {
    LexmendFixture fx;
    const std::string old = Bytes(fx, "LANGUAGE/Italiano/Italiano.ln3");
    // What a kill while the new files were still being written leaves: some of them, no journal.
    WriteFileBytes(fx.Path("LANGUAGE/Italiano/Italiano.ln3.~wr"), "00001=Nuovo\r\n");
    LanguageDocument doc;
    ASSERT_TRUE(OpenOriginLanguage(doc, fx.Folders(), "English", AllProducts()).empty());
    EXPECT_TRUE(Contains(Notices(doc, fx.Folders(), "Italiano"), "as they were before"));
    EXPECT_FALSE(fs::exists(fx.Path("LANGUAGE/Italiano/Italiano.ln3.~wr")));
    EXPECT_EQ(Bytes(fx, "LANGUAGE/Italiano/Italiano.ln3"), old);
}
