/*
 * Works out the limits on texts of display files and the labels tied to panel families. For a row,
 * the display width comes from the LCD tag of its key, and the save's room comes from SaveRoom
 * with the row's held-aside trailing entry. TextRoom takes the smaller of the two, and SaveCuts,
 * TooLong and TypingAllowed compare text sizes with these limits. The family hints and the
 * highlight menus read fixed tables keyed by extension and product code. ApplyHighlight marks the
 * rows of the first matching file in the document.
 */
#include "lexmend/display_checks.h"

#include "common/text.h"
#include "lexmend/layout.h"
#include "lexmend/line_split.h"

#include <algorithm>
#include <array>

namespace {
// entries are the device-type codes whose names make the menu caption; items are the files the
// menu offers to mark.
struct MenuDefinition {
    std::initializer_list<int> entries;
    int productCode; // shown when the product list has this code
    std::initializer_list<HighlightItem> items;
};

// The QYX32 files are loaded with product 23, so their menu follows that product.
const std::array<MenuDefinition, 5> kMenus = {{
    {{1, 2}, 1, {{"1.xx", ".027", {}, {}}, {"2.xx", ".028", {}, {}}, {"3.xx", ".033", {}, {}}}},
    {{3, 5},
     3,
     {{"1.0x", ".lcd2", "1.00", {}}, {"1.1x", ".lcd2", "1.10", {}}, {"1.2x", ".lcd2", "1.20", {}}}},
    {{23, 24, 25},
     23,
     {{"1.0x", ".lcd1", "1.00", "k8"}, {"1.1x", ".lcd1", "1.10", "k8"}, {"2.0x", ".lcd1", "2.00", "k8"}}},
    {{26, 27}, 23, {{"1.0x", ".lcd1", "1.00", "k24"}, {"2.0x", ".lcd1", "2.00", "k24"}}},
    {{50, 51, 52}, 50, {{"1.0x", ".lcd5", "1.00", {}}}},
}};

// Maps an extension to its family's device-type codes and a fixed version, or to the version read
// from the file name when version is empty.
struct PanelHint {
    std::string_view extension;
    std::initializer_list<int> entries;
    std::string_view version; // empty: the version part of the file name
};

const std::array<PanelHint, 5> kPanelHints = {{
    {".027", {1}, "1.xx"},
    {".028", {1}, "2.xx"},
    {".033", {1}, "3.xx"},
    {".lcd2", {3, 5}, {}},
    {".lcd5", {50, 51, 52}, {}},
}};

// The model is compared ignoring ASCII case. Any other model, an empty one included, falls back to
// type 23 alone.
std::string Lcd1Family(const DeviceTypeNameTable& names, std::string_view model) {
    const std::string upper = UpperAscii(model);
    if (upper == "K8")
        return JoinDeviceTypeNames(names, {23, 24, 25}, "/");
    if (upper == "K24")
        return JoinDeviceTypeNames(names, {26, 27}, "/");
    return JoinDeviceTypeNames(names, {23}, "/");
}
} // namespace

// Rows outside every file and read-only rows get no width; only the key decides the width of the
// others.
std::optional<int> LcdRowWidth(const LanguageDocument& doc, std::size_t index) {
    const auto file = doc.FileOfRow(index);
    if (!file || !ContainsNoCase(doc.Files()[*file].Extension, ".lcd") || doc.ReadOnly(index))
        return std::nullopt;
    return LcdWidth(doc.Row(index).Key);
}

namespace {
// Only LCD and panel files have a room. The held-aside entry is looked up by the 1-based row
// number (index + 1), the number AddOriginRow records it under. Only LCD rows pass their key to
// SaveRoom.
std::optional<std::size_t> SaveRoomFor(const LanguageDocument& doc, std::size_t index,
                                       std::string_view text) {
    const auto fileIndex = doc.FileOfRow(index);
    if (!fileIndex)
        return std::nullopt;
    const DocumentFile& file = doc.Files()[*fileIndex];
    if (file.Kind != Family::Lcd && file.Kind != Family::Panel)
        return std::nullopt;
    const DocumentRow& row = doc.Row(index);
    const TrailingEntry* held = doc.Trailing().For(file.Extension)->FindRow(int(index) + 1);
    const bool lcd = file.Kind == Family::Lcd;
    return SaveRoom(text, held, lcd ? std::string_view(row.Key) : std::string_view(), lcd);
}
} // namespace

std::optional<std::size_t> SaveRoomOfRow(const LanguageDocument& doc, std::size_t index) {
    return SaveRoomFor(doc, index, doc.Row(index).Destination);
}

std::optional<std::size_t> TextRoom(const LanguageDocument& doc, std::size_t index) {
    return TextRoom(doc, index, doc.Row(index).Destination);
}

// With both limits the smaller wins: for example, width 16 and save room 12 give 12. With one
// limit that one applies; with neither the result is nullopt, meaning no limit.
std::optional<std::size_t> TextRoom(const LanguageDocument& doc, std::size_t index, std::string_view text) {
    const auto width = LcdRowWidth(doc, index);
    const auto save = SaveRoomFor(doc, index, text);
    if (width && save)
        return std::min(std::size_t(*width), *save);
    if (width)
        return std::size_t(*width);
    return save;
}

// Compares std::string::size() of the destination with the room, so a row without a room is never
// cut.
bool SaveCuts(const LanguageDocument& doc, std::size_t index) {
    const auto room = SaveRoomOfRow(doc, index);
    return room && doc.Row(index).Destination.size() > *room;
}

bool TooLong(const LanguageDocument& doc, std::size_t index) {
    const auto room = TextRoom(doc, index);
    return room && doc.Row(index).Destination.size() > *room;
}

// The comparison is strict: with width 16, a text of 15 characters may take one more, but one of
// 16 may not.
bool TypingAllowed(const LanguageDocument& doc, std::size_t index, std::string_view currentText) {
    const auto width = LcdRowWidth(doc, index);
    return !width || currentText.size() < std::size_t(*width);
}

// Keeps one character after the first dot. For "English_K8_1.00.lcd1", the part after the first
// underscore is "K8_1.00.lcd1", which is cut to "K8_1.0" and split into "K8" and "1.0x".
// "English_1.10.lcd2" gives no model and "1.1x".
LcdNameParts LcdFileNameParts(std::string_view fileName) {
    const auto underscore = fileName.find('_');
    if (underscore == std::string_view::npos)
        return {};
    std::string_view part = fileName.substr(underscore + 1);
    const auto dot = part.find('.');
    if (dot != std::string_view::npos)
        part = part.substr(0, dot + 2);
    LcdNameParts parts;
    const auto split = part.find('_');
    if (split != std::string_view::npos) {
        parts.Model = part.substr(0, split);
        part = part.substr(split + 1);
    }
    parts.Version = std::string(part) + "x";
    return parts;
}

// .lcd1 files take their family from the model in the name. The other panel extensions take it
// from kPanelHints, with extensions compared ignoring case. The hint is empty when either part
// comes out empty, for example for a name without an underscore.
std::string CellHint(const LanguageDocument& doc, const DeviceTypeNameTable& names, std::size_t index) {
    const auto fileIndex = doc.FileOfRow(index);
    if (!fileIndex)
        return {};
    const DocumentFile& file = doc.Files()[*fileIndex];
    std::string family, version;
    if (EqualsNoCase(file.Extension, ".lcd1")) {
        const LcdNameParts parts = LcdFileNameParts(file.Name);
        family = Lcd1Family(names, parts.Model);
        version = parts.Version;
    }
    for (const auto& hint : kPanelHints) {
        if (!EqualsNoCase(file.Extension, hint.extension))
            continue;
        family = JoinDeviceTypeNames(names, hint.entries, "/");
        version = hint.version.empty() ? LcdFileNameParts(file.Name).Version : std::string(hint.version);
    }
    if (family.empty() || version.empty())
        return {};
    return family + " - " + version;
}

// A menu is offered when any product row carries its productCode. Two definitions share code 23,
// so that product brings both of them.
std::vector<HighlightMenu> BuildHighlightMenus(const DeviceTypeNameTable& names,
                                               const std::vector<ProductRow>& products) {
    std::vector<HighlightMenu> menus;
    for (const auto& menu : kMenus) {
        bool offered = false;
        for (const auto& row : products)
            offered = offered || row.Code == menu.productCode;
        if (offered)
            menus.push_back({JoinDeviceTypeNames(names, menu.entries, " / "), menu.items});
    }
    return menus;
}

// The extension is matched exactly, case included. The version is matched as a case-sensitive part
// of the name, and the model ignoring ASCII case. Only the first matching file is marked, and
// earlier marks are not cleared here.
std::optional<std::size_t> ApplyHighlight(LanguageDocument& doc, const HighlightItem& item) {
    for (std::size_t k = 0; k < doc.Files().size(); ++k) {
        const DocumentFile& file = doc.Files()[k];
        if (file.Extension != item.Extension)
            continue;
        if (!item.Version.empty() && file.Name.find(item.Version) == std::string::npos)
            continue;
        if (!item.Model.empty() && UpperAscii(file.Name).find(UpperAscii(item.Model)) == std::string::npos)
            continue;
        doc.HighlightFile(k);
        return file.FirstRow;
    }
    return std::nullopt;
}
