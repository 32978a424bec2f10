#pragma once
#include "lexmend/trailing_parts.h"

#include <optional>
#include <string>
#include <string_view>

// The width a layout tag gives ("L16": 16); 16 when its second and third characters
// are not digits.
int LcdWidth(std::string_view tag);

// A destination text as it goes back into its file: a held-aside part is put back
// after the text cut to the origin's length; with layout (LCD files) the line is then
// cut to the tag's width, aligned by the tag's letter and written after the tag.
std::string SaveRebuild(std::string_view text, const TrailingEntry* held, std::string_view key, bool layout);

// How many characters of a destination text SaveRebuild keeps whole, together with the
// held-aside part after it; nullopt when it keeps any text whole. A longer text loses
// characters, its own or those of the held-aside part.
std::optional<std::size_t> SaveRoom(std::string_view text, const TrailingEntry* held, std::string_view key,
                                    bool layout);
