#include "lexmend/families.h"

#include "common/text.h"

#include <array>

namespace {
struct FamilyRow {
    std::string_view extension;
    Family family;
    int table; // trailing-part table
};

constexpr std::array<FamilyRow, 6> kExact = {{
    {".027", Family::Panel, 0},
    {".028", Family::Panel, 1},
    {".033", Family::Panel, 2},
    {".lcd2", Family::Lcd, 3},
    {".lcd1", Family::Lcd, 4},
    {".lcd5", Family::Lcd, 5},
}};

// Extensions are compared without regard to case: the files live on a file system that
// ignores it, and a file renamed to ".LN3" is still a language file.
const FamilyRow* ExactRow(std::string_view extension) {
    for (const auto& row : kExact)
        if (EqualsNoCase(row.extension, extension))
            return &row;
    return nullptr;
}
} // namespace

std::string FileExtension(std::string_view fileName) {
    const auto dot = fileName.rfind('.');
    if (dot == std::string_view::npos)
        return {};
    return std::string(fileName.substr(dot));
}

Family FamilyOf(std::string_view extension) {
    if (const FamilyRow* row = ExactRow(extension))
        return row->family;
    if (UpperAscii(extension).find(".LN") != std::string::npos)
        return Family::LanguageTexts;
    return Family::Plain;
}

std::optional<int> TrailingTableOf(std::string_view extension) {
    if (const FamilyRow* row = ExactRow(extension))
        return row->table;
    return std::nullopt;
}
