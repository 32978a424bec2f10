#pragma once
#include <string_view>

// A language name becomes a folder under LANGUAGE and a file name in the current
// directory; a name that could reach anywhere else (a separator, a drive, "..", a
// device such as "CON" or "COM1") or that Windows cannot hold in a file name (a
// character it forbids, a final ".") is refused.
bool IsSafeLanguageName(std::string_view name);
