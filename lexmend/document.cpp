#include "lexmend/document.h"

#include "common/language_table.h"
#include "common/text.h"
#include "lexmend/layout.h"
#include "lexmend/line_split.h"

#include <algorithm>

std::optional<int> TextNumber(std::string_view key) {
    const auto n = ParseInt(key);
    if (!n || *n == 0)
        return std::nullopt;
    return n;
}

void LanguageDocument::SetDestination(std::size_t index, std::string text) {
    std::string line;
    line.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue; // CR LF: one break
        line += text[i] == '\r' || text[i] == '\n' ? ' ' : text[i];
    }
    m_rows[index].Destination = std::move(line);
}

void LanguageDocument::StartOrigin(std::vector<std::string> fileNames) {
    m_rows.clear();
    m_files.clear();
    m_trailing.Clear();
    m_originLanguage.clear();
    m_destinationLanguage.clear();
    for (auto& name : fileNames) {
        const std::string extension = FileExtension(name);
        m_files.push_back({std::move(name), extension, FamilyOf(extension), 0});
    }
}

std::size_t LanguageDocument::FileEnd(std::size_t fileIndex) const {
    return fileIndex + 1 < m_files.size() ? m_files[fileIndex + 1].FirstRow : EndMark();
}

std::optional<std::size_t> LanguageDocument::FileOfRow(std::size_t index) const {
    if (index >= m_rows.size() || m_files.empty())
        return std::nullopt;
    const auto after =
        std::upper_bound(m_files.begin(), m_files.end(), index,
                         [](std::size_t row, const DocumentFile& f) { return row < f.FirstRow; });
    // Files without lines share their first row with the next file: take the last of them.
    return std::size_t(after - m_files.begin()) - 1;
}

void LanguageDocument::HighlightFile(std::size_t fileIndex) {
    for (std::size_t i = m_files[fileIndex].FirstRow; i < FileEnd(fileIndex); ++i)
        m_rows[i].Highlighted = true;
}

std::vector<LoadProblem> LanguageDocument::LoadColumn(const LanguageFolders& folders,
                                                      std::string_view language, Column column) {
    std::vector<LoadProblem> problems;
    if (column == Column::Origin) {
        m_originLanguage = language;
        m_rows.clear();
    } else {
        m_destinationLanguage = language;
    }
    for (std::size_t k = 0; k < m_files.size(); ++k) {
        const std::string fileName =
            column == Column::Origin ? m_files[k].Name : DestinationFileName(k, language);
        if (column == Column::Origin)
            m_files[k].FirstRow = m_rows.size();
        LinesResult read = folders.ReadLines(language, fileName);
        if (!read.ok)
            problems.push_back({m_rows.empty() ? std::string() : m_rows.back().Key, fileName, read.Error});
        if (!read.Lines.empty())
            ApplyFirstLineRule(read.Lines.front(), m_files[k].Extension);
        if (column == Column::Origin)
            LoadOriginFile(k, read.Lines);
        else
            LoadDestinationFile(k, read.Lines);
    }
    return problems;
}

void LanguageDocument::LoadOriginFile(std::size_t fileIndex, std::vector<std::string>& lines) {
    for (std::size_t i = 0; i < lines.size(); ++i)
        AddOriginRow(m_files[fileIndex], i, lines[i]);
}

void LanguageDocument::AddOriginRow(const DocumentFile& file, std::size_t lineIndex,
                                    const std::string& line) {
    DocumentRow row;
    const int rowNumber = int(m_rows.size()) + 1;
    switch (file.Kind) {
    case Family::LanguageTexts: {
        const auto eq = line.find('=');
        if (eq != std::string::npos) {
            row.Key = line.substr(0, eq);
            row.Origin = line.substr(eq + 1);
            if (IsCommentText(TrimSpaces(row.Origin))) {
                row.Style = RowStyle::ReadOnlyItalic;
                row.Destination = row.Origin;
            }
        } else if (!line.empty()) {
            row.Origin = row.Destination = line;
            row.Style = RowStyle::ReadOnlyItalic;
        }
        break;
    }
    case Family::Lcd: {
        row.Key = line.substr(0, 3);
        SplitLine split = LcdSplit(line);
        row.Origin = std::move(split.Text);
        if (split.Held)
            m_trailing.For(file.Extension)->Record(*split.Held, rowNumber);
        if (IsCommentText(row.Origin)) {
            row.Style = RowStyle::ReadOnly;
            row.Destination = row.Origin;
        }
        break;
    }
    case Family::Panel: {
        SplitLine split = PanelSplit(line);
        row.Origin = std::move(split.Text);
        m_trailing.For(file.Extension)->Rewrite(lineIndex, split.Held, rowNumber);
        break;
    }
    case Family::Plain:
        row.Origin = line;
        break;
    }
    m_rows.push_back(std::move(row));
}

void LanguageDocument::LoadDestinationFile(std::size_t fileIndex, std::vector<std::string>& lines) {
    const DocumentFile& file = m_files[fileIndex];
    const std::size_t first = file.FirstRow, end = FileEnd(fileIndex);
    if (file.Kind == Family::LanguageTexts) {
        LanguageTable index;
        index.Assign(std::move(lines));
        for (std::size_t i = first; i < end; ++i) {
            DocumentRow& row = m_rows[i];
            const auto n = TextNumber(row.Key);
            row.Destination = n ? index.Text(*n) : row.Origin;
        }
        return;
    }
    lines.resize(end - first);
    for (std::size_t i = first; i < end; ++i) {
        DocumentRow& row = m_rows[i];
        std::string& line = lines[i - first];
        switch (file.Kind) {
        case Family::Lcd:
            row.Destination = IsCommentText(row.Origin) ? row.Origin : LcdDestinationText(line);
            break;
        case Family::Panel: {
            SplitLine split = PanelSplit(line);
            m_trailing.For(file.Extension)->Rewrite(i - first, split.Held, int(i) + 1);
            row.Destination = std::move(split.Text);
            break;
        }
        case Family::Plain:
            row.Destination = std::move(line);
            break;
        case Family::LanguageTexts:
            break;
        }
    }
}

std::string LanguageDocument::DestinationFileName(std::size_t fileIndex, std::string_view language) const {
    const DocumentFile& file = m_files[fileIndex];
    const std::string& name = file.Name;
    if (file.Kind == Family::Lcd && name.size() > m_originLanguage.size() + file.Extension.size()) {
        const auto underscore = name.find('_');
        const auto lastDot = name.rfind('.');
        if (underscore != std::string::npos && lastDot != std::string::npos && underscore < lastDot)
            return std::string(language) + name.substr(underscore, lastDot - underscore) + file.Extension;
    }
    return std::string(language) + file.Extension;
}

std::vector<std::string> LanguageDocument::DestinationLines(std::size_t fileIndex) const {
    const DocumentFile& file = m_files[fileIndex];
    const TrailingTable* table = m_trailing.For(file.Extension);
    std::vector<std::string> lines;
    lines.reserve(FileEnd(fileIndex) - file.FirstRow);
    for (std::size_t i = file.FirstRow; i < FileEnd(fileIndex); ++i) {
        const DocumentRow& row = m_rows[i];
        switch (file.Kind) {
        case Family::LanguageTexts: {
            // Every saved line starts with five digits: key-less and comment lines too.
            const bool numbered = TextNumber(row.Key).has_value();
            lines.push_back((numbered ? PadLeft(row.Key, 5, '0') : std::string("00000")) + "=" +
                            row.Destination);
            break;
        }
        case Family::Panel:
            lines.push_back(SaveRebuild(row.Destination, table->FindRow(int(i) + 1), {}, false));
            break;
        case Family::Lcd:
            lines.push_back(SaveRebuild(row.Destination, table->FindRow(int(i) + 1), row.Key, true));
            break;
        case Family::Plain:
            lines.push_back(row.Destination);
            break;
        }
    }
    return lines;
}

std::vector<SaveProblem> LanguageDocument::SaveDestination(const LanguageFolders& folders,
                                                           std::string_view language) const {
    std::vector<SaveProblem> problems;
    for (std::size_t k = 0; k < m_files.size(); ++k) {
        const std::string fileName = DestinationFileName(k, language);
        const FileResult written = folders.WriteLines(language, fileName, DestinationLines(k));
        if (!written.ok)
            problems.push_back({fileName, written.error});
    }
    return problems;
}
