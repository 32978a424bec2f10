/*
 * Holds a set of language files as rows, each with an origin and a destination text, and moves
 * them between the folders and the rows. StartOrigin lists the files. LoadColumn for the origin
 * then builds one row per origin line and sets each file's FirstRow, so a file's rows run up to
 * the next file's FirstRow. LoadColumn for a destination fills the rows' destination texts by file
 * family and reads the notes, so the origin must be loaded first. The held-aside ends of LCD and
 * panel lines live in m_trailing, keyed by extension and 1-based row number; the load records them
 * there and DestinationLines reads them back when rebuilding lines for SaveDestination.
 */
#include "lexmend/document.h"
#include "common/plain_files.h"

#include "common/language_table.h"
#include "common/text.h"
#include "lexmend/layout.h"
#include "lexmend/line_split.h"
#include "lexmend/texts.h"
#include "lexmend/unused_lines.h"

#include <algorithm>
#include <unordered_map>

// A key that parses to zero, such as "00000", counts as no number, the same as one that does not
// parse.
std::optional<int> TextNumber(std::string_view key) {
    const auto n = ParseInt(key);
    if (!n || *n == 0)
        return std::nullopt;
    return n;
}

// LCD names keep the part from the first underscore to the last dot. With origin "English",
// "English_K8_1.00.lcd1" becomes "German_K8_1.00.lcd1" for "German". Other names, and LCD names
// too short to hold such a part, become the language plus the extension.
std::string DestinationName(std::string_view name, std::string_view originLanguage,
                            std::string_view language) {
    const std::string extension = FileExtension(name);
    if (FamilyOf(extension) == Family::Lcd && name.size() > originLanguage.size() + extension.size()) {
        const auto underscore = name.find('_');
        const auto lastDot = name.rfind('.');
        if (underscore != std::string_view::npos && lastDot != std::string_view::npos && underscore < lastDot)
            return std::string(language) + std::string(name.substr(underscore, lastDot - underscore)) +
                   extension;
    }
    return std::string(language) + extension;
}

// A CR LF pair becomes one space, and any lone CR or LF becomes a space each: "a\r\nb" gives "a
// b", while "a\n\nb" gives "a  b". A text without breaks returns at once, uncopied.
void LanguageDocument::NormaliseLine(std::string& text) {
    if (text.find_first_of("\r\n") == std::string::npos)
        return;
    std::string line;
    line.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue; // CR LF: one break
        line += text[i] == '\r' || text[i] == '\n' ? ' ' : text[i];
    }
    text = std::move(line);
}

// Each row is saved as one line, so a pasted break must not reach the row and split the saved
// line.
void LanguageDocument::SetDestination(std::size_t index, std::string text) {
    NormaliseLine(text);
    m_rows[index].Destination = std::move(text);
}

// Rows of a file whose destination failed to read are locked, because SaveBlock refuses to save
// that file anyway. Rows outside every file stay editable.
bool LanguageDocument::Editable(std::size_t index) const {
    if (ReadOnly(index))
        return false;
    const auto file = FileOfRow(index);
    return !file || m_files[*file].DestinationError.empty();
}

// Resets the whole document. FirstRow keeps its default until LoadColumn reads the origin.
void LanguageDocument::StartOrigin(std::vector<std::string> fileNames) {
    m_rows.clear();
    m_files.clear();
    m_trailing.Clear();
    m_originLanguage.clear();
    m_destinationLanguage.clear();
    m_readDestination.clear();
    for (auto& name : fileNames) {
        const std::string extension = FileExtension(name);
        DocumentFile file;
        file.Name = std::move(name);
        file.Extension = extension;
        file.Kind = FamilyOf(extension);
        m_files.push_back(std::move(file));
    }
}

// One past the file's last row. The last file runs to EndMark().
std::size_t LanguageDocument::FileEnd(std::size_t fileIndex) const {
    return fileIndex + 1 < m_files.size() ? m_files[fileIndex + 1].FirstRow : EndMark();
}

// The binary search relies on FirstRow never decreasing, as the origin load assigns it in file
// order. For example, with FirstRows 0, 0, 5, row 3 finds the third file as the first past it, and
// so gives the second file.
std::optional<std::size_t> LanguageDocument::FileOfRow(std::size_t index) const {
    if (index >= m_rows.size() || m_files.empty())
        return std::nullopt;
    const auto after =
        std::upper_bound(m_files.begin(), m_files.end(), index,
                         [](std::size_t row, const DocumentFile& f) { return row < f.FirstRow; });
    // Files without lines share their first row with the next file: take the last of them.
    return std::size_t(after - m_files.begin()) - 1;
}

// Only sets flags; rows marked before stay marked.
void LanguageDocument::HighlightFile(std::size_t fileIndex) {
    for (std::size_t i = m_files[fileIndex].FirstRow; i < FileEnd(fileIndex); ++i)
        m_rows[i].Highlighted = true;
}

// Collects the rows for which FromPageExact, from the current destination page to page, reports
// false, without changing anything.
std::vector<std::size_t> LanguageDocument::RowsUnfitFor(const CodePage& page) const {
    std::vector<std::size_t> rows;
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        if (!page.FromPageExact(*m_destinationPage, m_rows[i].Destination))
            rows.push_back(i);
    return rows;
}

// The rows are converted before m_destinationPage changes, because FromPage reads it as the source
// page; swapping them would convert from the new page.
void LanguageDocument::ConvertDestination(const CodePage& page) {
    for (auto& row : m_rows)
        row.Destination = page.FromPage(*m_destinationPage, row.Destination);
    m_destinationPage = &page;
}

// The origin text converted into the destination's page, for rows whose destination copies the
// origin, such as comment and key-less rows.
std::string LanguageDocument::OriginAsDestination(std::size_t index) const {
    return m_destinationPage->FromPage(*m_originPage, m_rows[index].Origin);
}

// A recovered interrupted save is reported first. An origin load wipes the rows and the notes and
// gives both columns the declared page; a destination load sets only its own page.
std::vector<LoadProblem> LanguageDocument::LoadColumn(const LanguageFolders& folders,
                                                      std::string_view language, Column column) {
    std::vector<LoadProblem> problems;
    if (const std::string recovered = folders.RecoverInterruptedSave(language); !recovered.empty())
        problems.push_back({{}, {}, recovered, false});
    const LanguageCodePage declared = folders.CodePageOf(language);
    if (!declared.Error.empty())
        problems.push_back({{}, {}, Lx(LexTexts::CodePageUnusable, {declared.Error}), true});
    if (column == Column::Origin) {
        m_originLanguage = language;
        m_rows.clear();
        m_review.clear();
        m_comments.clear();
        m_notesRead = false;
        m_originPage = m_destinationPage = declared.Page;
    } else {
        m_destinationLanguage = language;
        m_readDestination = language;
        m_destinationPage = declared.Page;
    }
    for (std::size_t k = 0; k < m_files.size(); ++k) {
        DocumentFile& file = m_files[k];
        const std::string fileName = column == Column::Origin ? file.Name : DestinationFileName(k, language);
        std::string& error = column == Column::Origin ? file.OriginError : file.DestinationError;
        error.clear();
        // FirstRow is taken before the file's lines are added, so a file without lines shares it
        // with the next file.
        if (column == Column::Origin)
            file.FirstRow = m_rows.size();
        else
            file.UnusedLines.clear();
        // A code page that cannot be used would turn every text into the wrong letters.
        LinesResult read = declared.Error.empty()
                               ? folders.ReadLines(language, fileName, *declared.Page)
                               : LinesResult{{}, false, Lx(LexTexts::CodePageCannotBeUsed), {}, {}};
        // With an unusable code page every file reads as empty with an error. Only the single
        // code-page problem is reported then, not one per file.
        if (!read.ok) {
            error = read.Error;
            if (declared.Error.empty())
                problems.push_back(
                    {m_rows.empty() ? std::string() : m_rows.back().Key, fileName, read.Error, true});
        }
        if (!read.Notice.empty())
            problems.push_back({{}, fileName, read.Notice, false});
        (column == Column::Origin ? file.OriginStamp : file.DestinationStamp) = read.Stamp;
        if (!read.Lines.empty())
            ApplyFirstLineRule(read.Lines.front(), file.Extension);
        if (column == Column::Origin)
            LoadOriginFile(k, read.Lines);
        else
            LoadDestinationFile(k, read.Lines, problems);
    }
    // Notes go with the destination, so an origin load alone leaves them cleared.
    if (column == Column::Destination)
        ReadNotes(folders, language, problems);
    return problems;
}

void LanguageDocument::LoadOriginFile(std::size_t fileIndex, std::vector<std::string>& lines) {
    for (std::size_t i = 0; i < lines.size(); ++i)
        AddOriginRow(m_files[fileIndex], i, lines[i]);
}

// rowNumber is the 1-based number the held-aside table is keyed on, the same one DestinationLines
// passes as index + 1. A comment text, or a language line without '=', makes a read-only row whose
// destination copies the origin. An empty line gives an empty, key-less row.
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
        // The LCD key is the line's first three characters, or fewer on a shorter line.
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
        // Every panel line goes through Rewrite, held part or not, under its line index and row
        // number.
        m_trailing.For(file.Extension)->Rewrite(lineIndex, split.Held, rowNumber);
        break;
    }
    case Family::Plain:
        row.Origin = line;
        break;
    }
    m_rows.push_back(std::move(row));
}

// Destination lines are paired by the number each one carries. A sorted look-up over
// the whole file (the one the programs use) lets a single key of another length shift
// every later text onto the wrong number; a line must never cost another its text.
void LanguageDocument::PairLanguageTexts(std::size_t fileIndex, const std::vector<std::string>& lines,
                                         std::vector<LoadProblem>& problems) {
    // Results go into the rows of this file only, from FirstRow to FileEnd.
    DocumentFile& file = m_files[fileIndex];
    // Five-digit keys first; among lines of one number, the one whose text sorts first
    // (capitals ignored), as the programs' look-up finds it.
    std::unordered_map<int, std::size_t> wellFormed, otherKeys;
    // Every line that holds something is some row's, or goes to the copy kept before a
    // save: a key that is no number ("0012x", "abc", "", "-5", twenty digits) included.
    std::vector<std::size_t> held;
    std::vector<std::size_t> keyless; // "00000=" lines: what the save writes for key-less rows
    // A line whose key matches LanguageKey of its number is well formed. Among several with the
    // same number, the whole line that sorts first ignoring case wins, so "00012=apple" beats
    // "00012=Banana". A key that only parses after trimming spaces keeps its first line.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto eq = lines[i].find('=');
        if (eq == std::string::npos)
            continue; // a comment: the rows without a number show the origin's
        held.push_back(i);
        const std::string_view key = std::string_view(lines[i]).substr(0, eq);
        const auto exact = TextNumber(key);
        if (exact && *exact > 0 && key == LanguageKey(*exact)) {
            const auto [it, inserted] = wellFormed.try_emplace(*exact, i);
            if (!inserted && CompareNoCase(lines[i], lines[it->second]) < 0)
                it->second = i;
        } else if (const auto loose = TextNumber(TrimSpaces(key)); loose && *loose > 0) {
            otherKeys.try_emplace(*loose, i);
        } else if (key == kPlaceholderLine) {
            keyless.push_back(i);
        }
    }
    // used marks the lines some row took. Held lines left unmarked become the file's unused lines.
    std::vector<bool> used(lines.size(), false);
    std::vector<std::size_t> repaired;
    std::size_t nextKeyless = 0;
    // Rows without a number always show the origin's text. The k-th placeholder line is consumed
    // by the k-th key-less row even when its text differs; it is then simply not marked used.
    for (std::size_t i = file.FirstRow; i < FileEnd(fileIndex); ++i) {
        DocumentRow& row = m_rows[i];
        const auto n = TextNumber(row.Key);
        if (!n) {
            row.Destination = OriginAsDestination(i);
            // The k-th "00000=" line stands for the k-th key-less row; it is the row's
            // when it holds what the row saves, else it is kept aside like any other.
            if (nextKeyless < keyless.size()) {
                const std::string& line = lines[keyless[nextKeyless++]];
                if (std::string_view(line).substr(line.find('=') + 1) == row.Destination)
                    used[keyless[nextKeyless - 1]] = true;
            }
            continue;
        }
        // Well-formed keys are tried first. A line found only through a loose key is listed once
        // as repaired, however many rows share its number.
        auto found = wellFormed.find(*n);
        if (found == wellFormed.end()) {
            found = otherKeys.find(*n);
            if (found == otherKeys.end()) {
                // A numbered row with no line gets an empty destination, not its origin text.
                row.Destination.clear();
                continue;
            }
            if (!used[found->second])
                repaired.push_back(found->second);
        }
        // Two rows with the same number both take the same line.
        used[found->second] = true;
        const std::string& line = lines[found->second];
        row.Destination = line.substr(line.find('=') + 1);
    }
    for (std::size_t i : held)
        if (!used[i])
            file.UnusedLines.push_back(i + 1);
    const std::string name = DestinationFileName(fileIndex, m_destinationLanguage);
    if (!repaired.empty())
        problems.push_back({{}, name, DescribeRepairedKeys(lines, repaired, *m_destinationPage), false});
    if (!file.UnusedLines.empty())
        problems.push_back({{},
                            name,
                            DescribeUnusedLines(lines, file.UnusedLines, file.Extension, *m_destinationPage),
                            false});
}

void LanguageDocument::LoadDestinationFile(std::size_t fileIndex, std::vector<std::string>& lines,
                                           std::vector<LoadProblem>& problems) {
    DocumentFile& file = m_files[fileIndex];
    // Files other than language texts are paired by position: the k-th line goes to the file's
    // k-th row.
    const std::size_t first = file.FirstRow, end = FileEnd(fileIndex);
    if (file.Kind == Family::LanguageTexts) {
        PairLanguageTexts(fileIndex, lines, problems);
        return;
    }
    // Lines past the origin's last have no row: the save cannot write them.
    for (std::size_t i = end - first; i < lines.size(); ++i)
        if (!lines[i].empty())
            file.UnusedLines.push_back(i + 1);
    if (!file.UnusedLines.empty())
        problems.push_back({{},
                            DestinationFileName(fileIndex, m_destinationLanguage),
                            DescribeUnusedLines(lines, file.UnusedLines, file.Extension, *m_destinationPage),
                            false});
    // Lines are cut or padded to the row count, so a shorter destination leaves empty texts for
    // its last rows.
    lines.resize(end - first);
    for (std::size_t i = first; i < end; ++i) {
        DocumentRow& row = m_rows[i];
        std::string& line = lines[i - first];
        switch (file.Kind) {
        case Family::Lcd:
            // LCD comment rows copy the origin, whatever the destination line holds.
            row.Destination = IsCommentText(row.Origin) ? OriginAsDestination(i) : LcdDestinationText(line);
            break;
        case Family::Panel: {
            SplitLine split = PanelSplit(line);
            // The destination line's held part is passed under the same line index and row number
            // the origin load used.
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
    return DestinationName(m_files[fileIndex].Name, m_originLanguage, language);
}

// Builds one line per row, in row order. Language texts pad a numbered key to five digits ("12"
// gives "00012=..."). Rows without a number write "00000=" plus the text, which PairLanguageTexts
// reads back as placeholders in the same order. LCD and panel lines are rebuilt with their held
// part, found by 1-based row number.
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

// The origin's error is checked first. A destination error names the file of the language it was
// read from, not the one being saved.
std::string LanguageDocument::SaveBlock(std::size_t fileIndex) const {
    const DocumentFile& file = m_files[fileIndex];
    if (!file.OriginError.empty())
        return Lx(LexTexts::OriginFileUnreadable, {file.Name, file.OriginError});
    if (!file.DestinationError.empty())
        return Lx(LexTexts::DestinationFileUnreadable,
                  {DestinationFileName(fileIndex, m_readDestination), file.DestinationError});
    return {};
}

// Unused lines belong to the files read from m_readDestination, so a copy is kept only when saving
// over that language, ignoring case. On failure error is set and nullopt is returned. An empty
// kept name also gives nullopt, with no notice.
std::optional<SaveNotice> LanguageDocument::KeepUnusedLines(const LanguageFolders& folders,
                                                            std::string_view language, std::size_t fileIndex,
                                                            std::string& error) const {
    const DocumentFile& file = m_files[fileIndex];
    if (file.UnusedLines.empty() || !EqualsNoCase(language, m_readDestination))
        return std::nullopt;
    const std::string fileName = DestinationFileName(fileIndex, language);
    const auto kept = folders.KeepCopy(language, fileName);
    if (!kept.ok) {
        error = kept.error;
        return std::nullopt;
    }
    if (kept.Name.empty())
        return std::nullopt;
    return SaveNotice{fileName,
                      Lx(LexTexts::UnusedLinesKept, {fileName, Num(file.UnusedLines.size()), kept.Name})};
}

// Each file is judged alone: a blocked file, a failed copy or a target that is not a plain file
// skips that file with a problem, and the rest still go. All remaining files and the notes are
// written in one WriteFileSet. If that fails, no stamp, unused line or read language changes.
std::vector<SaveProblem> LanguageDocument::SaveDestination(const LanguageFolders& folders,
                                                           std::string_view language,
                                                           std::vector<SaveNotice>* notices) {
    std::vector<SaveProblem> problems;
    std::vector<FileToWrite> set;
    std::vector<std::size_t> setFiles;
    std::vector<SaveNotice> kept;
    for (std::size_t k = 0; k < m_files.size(); ++k) {
        const std::string fileName = DestinationFileName(k, language);
        if (const std::string block = SaveBlock(k); !block.empty()) {
            problems.push_back({fileName, Lx(LexTexts::FileNotSaved, {fileName, block})});
            continue;
        }
        std::string keepError;
        const auto copy = KeepUnusedLines(folders, language, k, keepError);
        if (!keepError.empty()) {
            problems.push_back({fileName, Lx(LexTexts::UnusedLinesNotKept, {fileName, keepError})});
            continue;
        }
        // A folder or a FIFO where the file goes is left as it is; the others still go.
        if (const std::string kind = NonRegularKind(folders.WritePath(language, fileName)); !kind.empty()) {
            problems.push_back({fileName, Lx(LexTexts::NotWrittenNotAPlainFile,
                                             {folders.WritePath(language, fileName), kind})});
            continue;
        }
        // Notices of kept copies are held back and passed out only after the whole set is written.
        if (copy)
            kept.push_back(*copy);
        set.push_back({fileName, JoinLinesCrLf(DestinationLines(k))});
        setFiles.push_back(k);
    }
    if (set.empty())
        return problems;
    // The notes are added after every text file, so stamps[i] still matches setFiles[i] below.
    // They go along when there are any, or when m_notesRead is set.
    if (HasNotes() || m_notesRead)
        set.push_back({kReviewFile, NotesText()});
    std::vector<FileStamp> stamps;
    const FileResult written = folders.WriteFileSet(language, set, &stamps);
    if (!written.ok) {
        problems.push_back({{}, Lx(LexTexts::SetNotSaved, {written.error})});
        return problems;
    }
    for (std::size_t i = 0; i < setFiles.size(); ++i) {
        DocumentFile& file = m_files[setFiles[i]];
        file.DestinationStamp = stamps[i];
        // Saving into the origin language over a file of the same name refreshes the origin stamp
        // too, so the program's own write is not later reported as a change.
        if (EqualsNoCase(language, m_originLanguage) && EqualsNoCase(set[i].Name, file.Name))
            file.OriginStamp = stamps[i]; // saved over the origin's own file
        file.UnusedLines.clear();         // they are in the kept copies now
    }
    // The document now holds what the folder holds: later saves compare with these files.
    m_readDestination = language;
    if (notices)
        notices->insert(notices->end(), kept.begin(), kept.end());
    return problems;
}

// Compares each file with the stamp taken at load or save. Files that failed to read are skipped.
// The destination is checked only when language is the one read, and a path already listed, such
// as an origin saved over, is added once.
std::vector<std::string> LanguageDocument::FilesChangedOnDisk(const LanguageFolders& folders,
                                                              std::string_view language) const {
    std::vector<std::string> changed;
    for (std::size_t k = 0; k < m_files.size(); ++k) {
        const DocumentFile& file = m_files[k];
        if (!m_originLanguage.empty() && file.OriginError.empty()) {
            const std::string path = folders.ReadPath(m_originLanguage, file.Name);
            if (ChangedSince(file.OriginStamp, path))
                changed.push_back(path);
        }
        if (!m_readDestination.empty() && EqualsNoCase(language, m_readDestination) &&
            file.DestinationError.empty()) {
            const std::string path =
                folders.ReadPath(m_readDestination, DestinationFileName(k, m_readDestination));
            if (ChangedSince(file.DestinationStamp, path) &&
                std::find(changed.begin(), changed.end(), path) == changed.end())
                changed.push_back(path);
        }
    }
    return changed;
}
