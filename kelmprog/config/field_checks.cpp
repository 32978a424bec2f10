#include "config/field_checks.h"

#include "config/records_i.h"

#include <algorithm>
#include <string>

namespace {

constexpr unsigned char kUndefinedInCp1252[] = {0x81, 0x8D, 0x8F, 0x90, 0x9D};

// The keys appear in this order, each after the one before; the record ends with ";".
bool KeysInOrder(std::string_view text, std::initializer_list<std::string_view> keys) {
    std::size_t at = 0;
    for (const auto key : keys) {
        const auto found = text.find(key, at);
        if (found == std::string_view::npos)
            return false;
        at = found + key.size();
    }
    return text.ends_with(';');
}

} // namespace

// What the phone numbers page lets an installer type ("+" anywhere, as its keys allow), a
// dial pause, and the blanks that archives and other programs' files keep in a number: a
// number is written as the configuration holds it and must read back as a number.
bool IsDialCharacter(char c) {
    return (c >= '0' && c <= '9') || c == '*' || c == '#' || c == ',' || c == '+' || c == ' ';
}

bool IsDialNumber(std::string_view number) {
    return std::all_of(number.begin(), number.end(), IsDialCharacter);
}

bool IsStoredText(std::string_view text) {
    return std::none_of(text.begin(), text.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7F ||
               std::find(std::begin(kUndefinedInCp1252), std::end(kUndefinedInCp1252), u) !=
                   std::end(kUndefinedInCp1252);
    });
}

bool HasPxRecordForm(int n, std::string_view text) {
    if (!IsStoredText(text))
        return false;
    switch (n) {
    case 1:
        return KeysInOrder(text, {"O1=", ";", "O2=", ";", "O3=", ";", "O4=", ";"});
    case 2:
        return KeysInOrder(text, {"A=", "B=", "C=", "D=", "E=", "F=", "G="});
    case 3:
        return text.starts_with("IP:") &&
               KeysInOrder(text, {";IS:", ";MP:", ",DP:", ";C2:", ";T:", ";P", ";R:", ";P:"});
    case 4:
        return KeysInOrder(text, {"A:", "B:", "C:", "D:", "E:", "F:", "G:", "H:"});
    default:
        return n >= 5 && n <= kPxRecords;
    }
}
