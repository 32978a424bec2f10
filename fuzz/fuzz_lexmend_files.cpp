// A language set as a translator may hand it over: origin and destination files of every
// family, any bytes at all. Lexmend opens both columns and makes the files a save writes.
#include "lexmend/document.h"
#include "lexmend/language_folders.h"
#include "lexmend/row_state.h"
#include "lexmend/session.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// One file of each family: language texts, LCD, panel, plain.
constexpr std::array<const char*, 4> kExtensions = {".ln3", ".lcd2", ".027", ".txt"};

const std::string& Root() {
    static const std::string root = [] {
        char pattern[] = "/tmp/kelm-fuzz-lexmend-XXXXXX";
        const std::string dir = ::mkdtemp(pattern) ? pattern : "/tmp";
        ::mkdir((dir + "/LANGUAGE").c_str(), 0700);
        ::mkdir((dir + "/LANGUAGE/ORIGIN").c_str(), 0700);
        ::mkdir((dir + "/LANGUAGE/DEST").c_str(), 0700);
        return dir;
    }();
    return root;
}

void WriteFile(const std::string& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), std::streamsize(bytes.size()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Eight parts split at "\x00\x00": the origin's four files, then the destination's.
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::array<std::string_view, 8> parts{};
    std::size_t start = 0;
    for (std::size_t k = 0; k < parts.size() && start <= input.size(); ++k) {
        const std::size_t end = std::min(input.find(std::string_view("\0\0", 2), start), input.size());
        parts[k] = input.substr(start, end - start);
        start = end + 2;
    }
    std::vector<std::string> names;
    for (std::size_t k = 0; k < kExtensions.size(); ++k) {
        names.push_back(std::string("ORIGIN") + kExtensions[k]);
        WriteFile(Root() + "/LANGUAGE/ORIGIN/" + names.back(), parts[k]);
        WriteFile(Root() + "/LANGUAGE/DEST/DEST" + kExtensions[k], parts[k + 4]);
    }
    const LanguageFolders folders(Root());
    LanguageDocument document;
    document.StartOrigin(names);
    document.LoadColumn(folders, "ORIGIN", Column::Origin);
    document.LoadColumn(folders, "DEST", Column::Destination);
    std::size_t rows = 0;
    for (std::size_t k = 0; k < document.Files().size(); ++k) {
        rows += document.FileEnd(k) - document.Files()[k].FirstRow;
        // A save writes one line for every row of the file.
        if (document.DestinationLines(k).size() != document.FileEnd(k) - document.Files()[k].FirstRow)
            std::abort();
    }
    if (rows != document.RowCount())
        std::abort();
    // The report and the counters look at every row's room and checks.
    const DocumentReport report = ReportDocument(document);
    const RowCounts counts = CountRows(document);
    if (report.Rows != document.RowCount() || counts.Translated > counts.Total)
        std::abort();
    return 0;
}
