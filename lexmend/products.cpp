/*
 * Decides which of the maker's programs are installed and which file extensions an origin takes
 * for a set of switched-on product codes. kProducts gives each product its device-type codes or a
 * fixed text, its program files and its code. BuildProductList keeps the products the given check
 * finds and SelectAll turns their rows into a selection. ExtensionTaken maps an extension to codes
 * through kRanges and kLanguageDigits.
 */
#include "lexmend/products.h"

#include "common/text.h"

#include <array>
#include <filesystem>

namespace {
struct ProductDefinition {
    std::initializer_list<int> entries; // empty: the fixed text
    std::string_view fixedText;
    std::initializer_list<std::string_view> programFiles;
    // The product's number in a ProductSelection.
    int code;
};

// Products in the order the list shows them; a product counts as installed when any one of its
// program files is found.
const std::array<ProductDefinition, 11> kProducts = {{
    {{1, 2}, {}, {"PALVO_XT.EXE"}, 1},
    {{0}, {}, {"VINTRAX_xt.EXE"}, 0},
    {{12, 11, 10}, {}, {"DORNIX2_xt.EXE"}, 12},
    {{20}, {}, {"DRAXO.EXE"}, 20},
    {{9}, {}, {"SARNEL.EXE"}, 9},
    {{21, 22}, {}, {"KELMPROG.EXE"}, 21},
    {{3, 5}, {}, {"QYX300.EXE"}, 3},
    {{23, 24, 25, 26, 27}, {}, {"QYX_UNIT.EXE"}, 23},
    {{50, 51, 52}, {}, {"Q725.EXE"}, 50},
    {{}, "Receiver", {"Fenwix.exe"}, 200},
    {{}, "Tabulmaster / Update Database", {"Tabulor.exe", "Tabulor_xt.exe"}, 500},
}};

struct ExtensionRange {
    std::string_view from, to;
    std::initializer_list<int> codes; // taken when any of them is on
};

// Bounds are compared as strings, so a three-digit extension falls into the range its digits order
// it into, such as "250" into "200" to "399".
const std::array<ExtensionRange, 6> kRanges = {{
    {"000", "099", {1}},
    {"100", "199", {0}},
    {"200", "399", {200}},
    {"500", "599", {500}},
    {"600", "699", {12, 20}},
    {"900", "999", {9}},
}};

// ".lnN" and ".lcdN" files: the last digit names the program.
struct LanguageDigit {
    char digit;
    int code;
};
constexpr std::array<LanguageDigit, 5> kLanguageDigits = {
    {{'1', 23}, {'2', 3}, {'3', 21}, {'4', 200}, {'5', 50}}};

bool AnyOn(std::initializer_list<int> codes, const ProductSelection& on) {
    for (int code : codes)
        if (on.count(code))
            return true;
    return false;
}
} // namespace

std::string JoinDeviceTypeNames(const DeviceTypeNameTable& names, std::initializer_list<int> codes,
                                std::string_view separator) {
    std::string text;
    for (int code : codes) {
        // Codes outside the table and empty names are left out, and the separator goes only
        // between the names kept: codes {1, 2} with an empty name for 1 give the name of 2 alone.
        if (code < 0 || code >= kDeviceTypeCount || names[code].empty())
            continue;
        if (!text.empty())
            text += separator;
        text += names[code];
    }
    return text;
}

std::vector<ProductRow> BuildProductList(const DeviceTypeNameTable& names,
                                         const std::function<bool(std::string_view)>& programInstalled) {
    std::vector<ProductRow> rows;
    for (const auto& product : kProducts) {
        bool installed = false;
        for (auto file : product.programFiles)
            installed = installed || programInstalled(file);
        if (!installed)
            continue;
        // A product whose device-type names are all empty gives empty text and so no row.
        std::string text = product.entries.size() ? JoinDeviceTypeNames(names, product.entries, "/")
                                                  : std::string(product.fixedText);
        if (!text.empty())
            rows.push_back({std::move(text), product.code});
    }
    return rows;
}

bool ProgramInstalled(const std::string& folder, std::string_view programFile) {
    std::vector<std::string> wanted = {UpperAscii(programFile)};
#ifndef _WIN32
    // Elsewhere than on Windows, "KELMPROG.EXE" also matches a file named "KELMPROG".
    if (wanted.front().ends_with(".EXE"))
        wanted.push_back(wanted.front().substr(0, wanted.front().size() - 4));
#endif
    std::error_code ec;
    // An error opening or reading the folder ends the scan, which then reports not installed;
    // directories never match.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_directory(ec))
            continue;
        const std::string name = UpperAscii(it->path().filename().string());
        for (const auto& w : wanted)
            if (name == w)
                return true;
    }
    return false;
}

ProductSelection SelectAll(const std::vector<ProductRow>& rows) {
    ProductSelection on;
    for (const auto& row : rows)
        on.insert(row.Code);
    return on;
}

bool ExtensionTaken(std::string_view extension, const ProductSelection& on) {
    const auto dot = extension.find('.');
    // This is the part after the first dot, or the whole text when there is none: ".050" and "050"
    // both give "050".
    const std::string part =
        dot == std::string_view::npos ? std::string(extension) : std::string(extension.substr(dot + 1));
    for (const auto& range : kRanges)
        if (part >= range.from && part <= range.to)
            return AnyOn(range.codes, on);
    const std::string upper = UpperAscii(part);
    // For "LN" and "LC" extensions the last character picks the program: "LCD3" takes code 21. A
    // last character that is not in the table falls through.
    if (upper.starts_with("LN") || upper.starts_with("LC"))
        for (const auto& d : kLanguageDigits)
            if (upper.back() == d.digit)
                return on.count(d.code) > 0;
    // An extension that no rule covers is always taken.
    return true;
}
