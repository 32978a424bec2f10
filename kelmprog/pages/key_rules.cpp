/*
 * Decides whether a typed key may change a box's text, using a KeyRule's character filter and
 * length limit, and defines the character classes the rules are built from.
 */
#include "pages/key_rules.h"

#include "base/grid_rules.h"

bool KeyAccepted(const KeyRule& rule, std::string_view text, char key) {
    if (key == kKeyBackspace || key == kKeyDelete)
        return true;
    if (rule.Accepts && !rule.Accepts(key))
        return false;
    // Example: AccountCode allows 4, so at "12A" the key "B" passes, while at "12AB" every further
    // character is refused.
    return rule.MaxLength == 0 || text.size() < rule.MaxLength;
}

bool IsDigitKey(char key) {
    return key >= '0' && key <= '9';
}

bool IsLetterOrDigitKey(char key) {
    return IsDigitKey(key) || (key >= 'A' && key <= 'Z') || (key >= 'a' && key <= 'z');
}

bool IsLetterDigitOrSpaceKey(char key) {
    return key == ' ' || IsLetterOrDigitKey(key);
}

bool IsPhoneNumberKey(char key) {
    return key == '+' || IsDigitKey(key);
}

bool IsUpperHexKey(char key) {
    return IsDigitKey(key) || (key >= 'A' && key <= 'F');
}

bool IsCentreNumberKey(char key) {
    return key == '*' || key == '+' || key == ',' || IsDigitKey(key);
}

bool RefuseEveryKey(char) {
    return false;
}

bool IsSmsTextKey(char key) {
    // Cast to unsigned so that bytes above 127 compare as large values and fall outside the range,
    // rather than as negative ones.
    const auto c = static_cast<unsigned char>(key);
    return c >= ' ' && c <= 'z' && !(c >= '[' && c <= '`');
}
