#pragma once
#include "lexmend/document.h"
#include "lexmend/edit_history.h"

#include <optional>
#include <string>
#include <vector>

// A row as the files know it, whatever row number it has today: its file (the part of
// the name after the language, ".ln3" or "_K8_1.00.lcd1") and its text number, or its
// line in the file for the families paired by place. Edits carried across a reload, the
// autosave and the review side file name rows this way.
struct RowId {
    std::string File;
    int Number = 0;       // language-text rows with a number
    std::size_t Line = 0; // the others: the line within the file, from 0
    bool operator==(const RowId&) const = default;
};

RowId IdOfRow(const LanguageDocument& doc, std::size_t row);
// The row an id names in the document, if it still has one.
std::optional<std::size_t> RowOfId(const LanguageDocument& doc, const RowId& id);

// A destination text by row id.
struct KeptText {
    RowId Id;
    std::string Text;
};
// Texts of the given rows.
std::vector<KeptText> KeepTexts(const LanguageDocument& doc, const std::vector<std::size_t>& rows);
// The changes that put kept texts back where the rows still exist and differ.
std::vector<RowChange> ChangesFor(const LanguageDocument& doc, const std::vector<KeptText>& texts);
