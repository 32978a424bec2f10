#pragma once
// Language text numbers of Kelmprog: code refers to a text by name, the language file maps the number to
// words.
namespace Texts {
#define KELM_TEXT(name, number) inline constexpr int name = number;
#include "base/texts.def"
#undef KELM_TEXT
} // namespace Texts
