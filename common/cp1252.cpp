/*
 * Thin wrappers sending each Windows-1252 conversion through the shared CodePage::Windows1252
 * table.
 */
#include "common/cp1252.h"

#include "common/code_page.h"

std::string Cp1252ToUtf8(std::string_view bytes) {
    return CodePage::Windows1252().ToUtf8(bytes);
}

std::string Utf8ToCp1252(std::string_view utf8) {
    return CodePage::Windows1252().FromUtf8(utf8);
}

bool FitsCp1252(std::string_view utf8) {
    return CodePage::Windows1252().Fits(utf8);
}
