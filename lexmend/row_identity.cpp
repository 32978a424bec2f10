/*
 * Names a row by file and text number or line, so it can be found again in another loading of the
 * document. IdOfRow gives the destination-style file name plus the text number in LanguageTexts
 * files, or the line within the file otherwise; RowOfId finds the row again from such an id.
 * KeepTexts records destination texts by id, and ChangesFor turns them into row changes against a
 * document.
 */
#include "lexmend/row_identity.h"

#include <map>

RowId IdOfRow(const LanguageDocument& doc, std::size_t row) {
    RowId id;
    const auto file = doc.FileOfRow(row);
    // A row outside every file keeps the default id.
    if (!file)
        return id;
    const DocumentFile& f = doc.Files()[*file];
    id.File = DestinationName(f.Name, doc.OriginLanguage(), "");
    // A key without a text number, or a file of another family, falls back to the row's line
    // offset within its file.
    const auto number = f.Kind == Family::LanguageTexts ? TextNumber(doc.Row(row).Key) : std::nullopt;
    if (number)
        id.Number = *number;
    else
        id.Line = row - f.FirstRow;
    return id;
}

std::optional<std::size_t> RowOfId(const LanguageDocument& doc, const RowId& id) {
    for (std::size_t k = 0; k < doc.Files().size(); ++k) {
        const DocumentFile& f = doc.Files()[k];
        if (DestinationName(f.Name, doc.OriginLanguage(), "") != id.File)
            continue;
        // Number 0 means an id by line: the row is FirstRow + Line, and there is none past the
        // file's end.
        if (id.Number == 0) {
            const std::size_t row = f.FirstRow + id.Line;
            return row < doc.FileEnd(k) ? std::optional(row) : std::nullopt;
        }
        for (std::size_t row = f.FirstRow; row < doc.FileEnd(k); ++row)
            if (TextNumber(doc.Row(row).Key) == id.Number)
                return row;
        // A matching file without the number ends the search; later files of the same name are not
        // looked at.
        return std::nullopt;
    }
    return std::nullopt;
}

std::vector<KeptText> KeepTexts(const LanguageDocument& doc, const std::vector<std::size_t>& rows) {
    std::vector<KeptText> texts;
    for (std::size_t row : rows)
        if (row < doc.RowCount())
            texts.push_back({IdOfRow(doc, row), doc.Row(row).Destination});
    return texts;
}

std::vector<RowChange> ChangesFor(const LanguageDocument& doc, const std::vector<KeptText>& texts) {
    // One index of the document's rows by id, instead of a look through it per text.
    std::map<std::pair<std::string, std::pair<int, std::size_t>>, std::size_t> rows;
    for (std::size_t i = 0; i < doc.RowCount(); ++i) {
        const RowId id = IdOfRow(doc, i);
        // try_emplace keeps the first row when two rows share an id.
        rows.try_emplace({id.File, {id.Number, id.Line}}, i);
    }
    std::vector<RowChange> changes;
    for (const KeptText& text : texts) {
        const auto it = rows.find({text.Id.File, {text.Id.Number, text.Id.Line}});
        // Ids not found, read-only rows and rows already holding the text give no change.
        if (it == rows.end() || !doc.Editable(it->second) || doc.Row(it->second).Destination == text.Text)
            continue;
        changes.push_back({it->second, doc.Row(it->second).Destination, text.Text});
    }
    return changes;
}
