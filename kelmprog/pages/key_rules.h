#pragma once
#include <cstddef>
#include <string_view>

// The key filters of the pages' cells and boxes: which characters a box takes and how
// long its text may grow by typing. Backspace and Delete always pass, so a box can be
// emptied again. A text stored longer than the limit (from a download or the archive) is
// shown whole and kept; only typing stops at the limit.
struct KeyRule {
    bool (*Accepts)(char key) = nullptr; // nullptr: every character
    std::size_t MaxLength = 0;           // characters refused once the text holds this many (0: no limit)
};

bool KeyAccepted(const KeyRule& rule, std::string_view text, char key);

// Character classes the rules are made of.
bool IsDigitKey(char key);
bool IsLetterOrDigitKey(char key);      // A-Z, a-z, 0-9
bool IsLetterDigitOrSpaceKey(char key); // the same and the space
bool IsPhoneNumberKey(char key);        // 0-9 and "+"
bool IsUpperHexKey(char key);           // 0-9, A-F
bool IsCentreNumberKey(char key);       // 0-9, "*", "+" and ","
bool RefuseEveryKey(char key);          // nothing but Backspace and Delete
// What variant A SMS texts may hold: blank to "z" except "[", "\\", "]", "^", "_", "`".
bool IsSmsTextKey(char key);

// The rules of the pages' boxes and cells that share them.
namespace KeyRules {
inline constexpr KeyRule PhoneName{nullptr, 20};
inline constexpr KeyRule PhoneNumber{IsPhoneNumberKey, 20};
inline constexpr KeyRule DialPrefix{IsDigitKey, 4};
inline constexpr KeyRule SmsCode{IsLetterDigitOrSpaceKey, 4};
inline constexpr KeyRule CommandWordA{IsLetterDigitOrSpaceKey, 10};
inline constexpr KeyRule CommandWordI{IsLetterOrDigitKey, 8};
inline constexpr KeyRule OnTime{IsDigitKey, 3};
inline constexpr KeyRule Refused{RefuseEveryKey, 0};
inline constexpr KeyRule MessageName{nullptr, 20};
inline constexpr KeyRule SmsTextA{IsSmsTextKey, 120};
inline constexpr KeyRule SmsTextI{nullptr, 100};
inline constexpr KeyRule CentreNumber{IsCentreNumberKey, 20};
inline constexpr KeyRule AccountCode{IsUpperHexKey, 4};
inline constexpr KeyRule EventQualifier{IsUpperHexKey, 1};
inline constexpr KeyRule EventCode{IsUpperHexKey, 2};
} // namespace KeyRules
