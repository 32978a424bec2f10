/*
 * Gives each test its own writable copy of the sample LANGUAGE folder in a temporary directory,
 * plus helpers that write and read language files there, open documents, find rows by origin text
 * and run the tool without its window.
 */
#include "tests/lexmend/lexmend_fixture.h"

#include "common/files.h"
#include "lexmend/session.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace fs = std::filesystem;

// m_dir is declared before m_folders, so its path exists when the folders are built from it.
LexmendFixture::LexmendFixture() : m_folders(m_dir.path()) {
    fs::copy(fs::path(SourceDir()) / "tests/lexmend/fixtures/LANGUAGE", fs::path(m_dir.path()) / "LANGUAGE",
             fs::copy_options::recursive);
}

void LexmendFixture::WriteLanguageFile(const std::string& language, const std::string& file,
                                       const std::vector<std::string>& lines) const {
    m_dir.Write("LANGUAGE/" + language + "/" + file, JoinLinesCrLf(lines));
}

std::vector<std::string> LexmendFixture::ReadLanguageFile(const std::string& language,
                                                          const std::string& file) const {
    const auto bytes = ReadFileBytes(m_dir / ("LANGUAGE/" + language + "/" + file));
    EXPECT_TRUE(bytes) << language << "/" << file;
    // A missing file fails the test but returns no lines, so the caller keeps running.
    return bytes ? SplitLines(*bytes) : std::vector<std::string>{};
}

ProductSelection AllProducts() {
    return {0, 1, 3, 9, 12, 20, 21, 23, 50, 200, 500};
}

LanguageDocument OpenLanguages(const LanguageFolders& folders, const std::string& origin,
                               const std::string& destination) {
    LanguageDocument doc;
    EXPECT_TRUE(OpenOriginLanguage(doc, folders, origin, AllProducts()).empty());
    if (!destination.empty()) {
        EXPECT_TRUE(OpenDestinationLanguage(doc, folders, destination).empty());
    }
    return doc;
}

std::size_t RowOf(const LanguageDocument& doc, const std::string& originText) {
    for (std::size_t i = 0; i < doc.RowCount(); ++i)
        if (doc.Row(i).Origin == originText)
            return i;
    // Row 0 is returned only so the caller can continue; the test has already failed.
    ADD_FAILURE() << "no row " << originText;
    return 0;
}

// The options are taken by value, so setting Root leaves the caller's copy unchanged.
RunResult Headless(HeadlessOptions options, const std::string& root) {
    options.Root = root;
    std::ostringstream out, err;
    const int status = RunHeadless(options, out, err);
    return {status, out.str(), err.str()};
}
