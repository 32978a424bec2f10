#pragma once
#include "lexmend/document.h"
#include "lexmend/language_folders.h"
#include "lexmend/products.h"

#include <string>
#include <string_view>
#include <vector>

// The steps behind the menu commands that the window and the command line share. Each
// gives the messages to show, in order, as UTF-8 (empty when all went well).

// Lists the language's files as the product selection allows and loads them as origin.
std::vector<std::string> OpenOriginLanguage(LanguageDocument& doc, const LanguageFolders& folders,
                                            std::string_view language, const ProductSelection& products);

std::vector<std::string> OpenDestinationLanguage(LanguageDocument& doc, const LanguageFolders& folders,
                                                 std::string_view language);

// Writes the destination column as language name (its folder is created when missing)
// and names the destination after it. The name must already be a safe one.
std::vector<std::string> SaveLanguage(LanguageDocument& doc, const LanguageFolders& folders,
                                      std::string_view name);

// Counts for translators' scripts.
struct DocumentReport {
    std::size_t Rows = 0;
    std::size_t EmptyDestination = 0;
    std::vector<std::size_t> LcdTooLong; // row indexes
};
DocumentReport ReportDocument(const LanguageDocument& doc);
