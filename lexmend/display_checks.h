#pragma once
#include "common/branding.h"
#include "lexmend/document.h"
#include "lexmend/products.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The rules for texts that a panel shows on a display of fixed width: what may be
// typed, which panel family and version a row belongs to, and the menu that marks the
// rows of one family's file.

// Whether one more character fits a row's destination text, which holds currentText
// now. Only rows of files whose extension holds ".lcd" have a limit, read-only rows none.
bool TypingAllowed(const LanguageDocument& doc, std::size_t index, std::string_view currentText);

// The display width of a row of a file whose extension holds ".lcd" (its tag's width,
// 16 without a tag), or nullopt for rows of other files and read-only rows.
std::optional<int> LcdRowWidth(const LanguageDocument& doc, std::size_t index);

// How many characters of the row's destination text the save keeps (LCD rows their
// width less a held-aside part, panel rows with a held-aside part the origin text's
// length), or nullopt when it keeps any text.
std::optional<std::size_t> SaveRoomOfRow(const LanguageDocument& doc, std::size_t index);
// The room a translation has: the smaller of the display width and the save's room.
std::optional<std::size_t> TextRoom(const LanguageDocument& doc, std::size_t index);
// The same for a text being typed into the row (the room can depend on how it begins).
std::optional<std::size_t> TextRoom(const LanguageDocument& doc, std::size_t index, std::string_view text);
// Whether the save cuts characters of the row's translation (or of its held-aside part).
bool SaveCuts(const LanguageDocument& doc, std::size_t index);
// Whether the translation is longer than its room (the save cuts it, or the display does).
bool TooLong(const LanguageDocument& doc, std::size_t index);

// Model and version parts of an LCD file name: "English_K8_1.00.lcd1" gives "K8" and "1.0x".
struct LcdNameParts {
    std::string Model;
    std::string Version; // empty when the name has no "_"
};
LcdNameParts LcdFileNameParts(std::string_view fileName);

// The hint of an origin cell: panel family and version joined by " - ", or empty.
std::string CellHint(const LanguageDocument& doc, const DeviceTypeNameTable& names, std::size_t index);

struct HighlightItem {
    std::string_view Caption;
    std::string_view Extension;
    std::string_view Version; // empty: any
    std::string_view Model;   // empty: any
};

struct HighlightMenu {
    std::string Caption; // device-type names joined by " / "
    std::vector<HighlightItem> Items;
};

// The submenus offered when the window starts: those whose product is in the list.
std::vector<HighlightMenu> BuildHighlightMenus(const DeviceTypeNameTable& names,
                                               const std::vector<ProductRow>& products);

// Marks the rows of the first file the item names; gives that file's first row, or
// nullopt when no file matches (then nothing changes).
std::optional<std::size_t> ApplyHighlight(LanguageDocument& doc, const HighlightItem& item);
