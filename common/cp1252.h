#pragma once
#include <string>
#include <string_view>

// Files, records and the serial line carry Windows-1252 bytes; JSON, SQLite and
// the widgets want UTF-8. These are the crossing points for Windows-1252 texts; a
// language's texts cross with their own code page (common/language_code_page.h).
std::string Cp1252ToUtf8(std::string_view bytes);
// Characters Windows-1252 cannot hold become '?'; malformed UTF-8 bytes too.
std::string Utf8ToCp1252(std::string_view utf8);
// Whether every character of a UTF-8 text has a Windows-1252 byte.
bool FitsCp1252(std::string_view utf8);
