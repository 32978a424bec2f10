#pragma once
#include "lexmend/document.h"
#include "lexmend/language_folders.h"
#include "lexmend/products.h"

#include <string>
#include <string_view>
#include <vector>

// The steps behind the menu commands that the window and the command line share. Each
// gives the errors to show, in order, as UTF-8 (empty when all went well); notices,
// when asked for, receive what went well but should be known (a file converted, lines
// left over, a copy kept).

// Lists the language's files as the product selection allows and loads them as origin.
// Files that a save would write under one and the same name are left out but one.
std::vector<std::string> OpenOriginLanguage(LanguageDocument& doc, const LanguageFolders& folders,
                                            std::string_view language, const ProductSelection& products,
                                            std::vector<std::string>* notices = nullptr);

std::vector<std::string> OpenDestinationLanguage(LanguageDocument& doc, const LanguageFolders& folders,
                                                 std::string_view language,
                                                 std::vector<std::string>* notices = nullptr);

// Writes the destination column as language name (its folder is created when missing)
// and names the destination after it. The name must already be a safe one. Files that
// could not be read are not written; nothing at all is written (not even the folder)
// when no file can be, or when the language keeps its texts in a code page that cannot
// store them.
std::vector<std::string> SaveLanguage(LanguageDocument& doc, const LanguageFolders& folders,
                                      std::string_view name, std::vector<std::string>* notices = nullptr);

// Files of a list that a save would write under one name, as "kept / left out" pairs:
// the one named after its language keeps the name (else the first).
struct FileClash {
    std::string Kept;
    std::string LeftOut;
};
std::vector<FileClash> FindFileClashes(const std::vector<std::string>& names, std::string_view language);

// What a save under the origin language's own name would do to its texts: the rows
// whose origin text would be replaced, and how many of them by an empty text.
struct OriginLoss {
    std::size_t Replaced = 0;
    std::size_t Emptied = 0;
};
// Zero unless name is the origin language.
OriginLoss OriginTextsLost(const LanguageDocument& doc, std::string_view name);
std::string DescribeOriginLoss(const LanguageDocument& doc, const OriginLoss& loss);

// Counts for translators' scripts.
struct DocumentReport {
    std::size_t Rows = 0;
    std::size_t EmptyDestination = 0;
    std::vector<std::size_t> Cut;     // rows the save cuts
    std::vector<std::size_t> TooLong; // rows longer than their display that the save keeps whole
    std::vector<std::size_t> Checks;  // rows whose accelerator, placeholders or special characters differ
};
DocumentReport ReportDocument(const LanguageDocument& doc);

// A new language's name has at most this many characters (an existing one any).
inline constexpr std::size_t kNewLanguageNameLength = 8;
// Why a name cannot be given to a new language (too long), or empty. The name is
// assumed safe (IsSafeLanguageName).
std::string NewLanguageNameProblem(const LanguageFolders& folders, std::string_view name);
