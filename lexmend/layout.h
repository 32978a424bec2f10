#pragma once
#include "lexmend/trailing_parts.h"

#include <string>
#include <string_view>

// The width a layout tag gives ("L16": 16); 16 when its second and third characters
// are not digits.
int LcdWidth(std::string_view tag);

// A destination text as it goes back into its file: a held-aside part is put back
// after the text cut to the origin's length; with layout (LCD files) the line is then
// cut to the tag's width, aligned by the tag's letter and written after the tag.
std::string SaveRebuild(std::string_view text, const TrailingEntry* held, std::string_view key, bool layout);
