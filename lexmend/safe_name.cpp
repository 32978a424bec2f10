#include "lexmend/safe_name.h"

#include "common/text.h"

bool IsSafeLanguageName(std::string_view name) {
    const std::string trimmed = TrimSpaces(name);
    if (trimmed.empty() || trimmed == "." || trimmed.find("..") != std::string::npos)
        return false;
    for (unsigned char c : trimmed) {
        if (c < 0x20)
            return false;
        if (std::string_view("/\\:<>\"|?*").find(char(c)) != std::string_view::npos)
            return false;
    }
    return true;
}
