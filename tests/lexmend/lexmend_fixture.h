#pragma once
#include "lexmend/document.h"
#include "lexmend/headless.h"
#include "lexmend/language_folders.h"
#include "tests/support/temp_dir.h"

#include <string>
#include <vector>

// A copy of the sample language set (English and Italiano, every file family) in a
// fresh folder, so saves can write into it.
class LexmendFixture {
public:
    LexmendFixture();
    const std::string& Root() const { return m_dir.path(); }
    const LanguageFolders& Folders() const { return m_folders; }
    // Writes a language file (lines joined with CR LF).
    void WriteLanguageFile(const std::string& language, const std::string& file,
                           const std::vector<std::string>& lines) const;
    std::vector<std::string> ReadLanguageFile(const std::string& language, const std::string& file) const;
    std::string Path(const std::string& relative) const { return m_dir / relative; }

private:
    TempDir m_dir;
    LanguageFolders m_folders;
};

// Every product on: the sample set's files all taken.
ProductSelection AllProducts();

// Opens origin (and destination when given) in a new document.
LanguageDocument OpenLanguages(const LanguageFolders& folders, const std::string& origin,
                               const std::string& destination = {});

// The index of the first row whose origin text is text.
std::size_t RowOf(const LanguageDocument& doc, const std::string& originText);

// The tool without its window over the folder root: its exit status and what it printed.
struct RunResult {
    int status;
    std::string out, err;
};
RunResult Headless(HeadlessOptions options, const std::string& root);
