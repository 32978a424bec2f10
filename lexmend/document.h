#pragma once
#include "lexmend/families.h"
#include "lexmend/language_folders.h"
#include "lexmend/trailing_parts.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The rows of an origin language beside those of a destination language: every line of
// every origin file is one row, in file-list order. The destination column is written
// back as a complete file set. Nothing here talks to the user: loads and saves return
// what went wrong and the caller shows it.

enum class Column { Origin = 1, Destination = 2 };

enum class RowStyle {
    Plain,
    ReadOnly,       // LCD comment rows
    ReadOnlyItalic, // comment and key-less rows of language-text files
};

struct DocumentRow {
    std::string Origin;
    std::string Destination;
    std::string Key; // text number or layout tag; empty for the other families
    RowStyle Style = RowStyle::Plain;
    bool Highlighted = false;
};

struct DocumentFile {
    std::string Name; // the origin file's name
    std::string Extension;
    Family Kind = Family::Plain;
    std::size_t FirstRow = 0; // index of its first row
};

struct LoadProblem {
    std::string LastKey; // the row key read last before the failure
    std::string FileName;
    std::string Message;
};

struct SaveProblem {
    std::string FileName;
    std::string Message;
};

class LanguageDocument {
public:
    // Opening an origin: every row, file, key and held-aside part goes; the file list
    // becomes fileNames (already filtered and sorted).
    void StartOrigin(std::vector<std::string> fileNames);

    std::vector<LoadProblem> LoadColumn(const LanguageFolders& folders, std::string_view language,
                                        Column column);
    std::vector<SaveProblem> SaveDestination(const LanguageFolders& folders, std::string_view language) const;

    // The name of file k of the list in a destination language.
    std::string DestinationFileName(std::size_t fileIndex, std::string_view language) const;
    // The lines file k gets when the destination is saved.
    std::vector<std::string> DestinationLines(std::size_t fileIndex) const;

    std::size_t RowCount() const { return m_rows.size(); }
    const DocumentRow& Row(std::size_t index) const { return m_rows[index]; }
    // A row is one line of its file: a line break in the text becomes a blank, or the
    // saved file would gain a line and every later line would pair with the wrong row.
    void SetDestination(std::size_t index, std::string text);
    bool ReadOnly(std::size_t index) const { return m_rows[index].Style != RowStyle::Plain; }

    const std::vector<DocumentFile>& Files() const { return m_files; }
    // One past the last row: where a file after the last would begin.
    std::size_t EndMark() const { return m_rows.size(); }
    std::size_t FileEnd(std::size_t fileIndex) const;
    std::optional<std::size_t> FileOfRow(std::size_t index) const;

    const std::string& OriginLanguage() const { return m_originLanguage; }
    const std::string& DestinationLanguage() const { return m_destinationLanguage; }
    void SetDestinationLanguage(std::string name) { m_destinationLanguage = std::move(name); }

    // Marks every row of file k red, until the next origin.
    void HighlightFile(std::size_t fileIndex);

    const TrailingParts& Trailing() const { return m_trailing; }

private:
    void LoadOriginFile(std::size_t fileIndex, std::vector<std::string>& lines);
    void LoadDestinationFile(std::size_t fileIndex, std::vector<std::string>& lines);
    void AddOriginRow(const DocumentFile& file, std::size_t lineIndex, const std::string& line);

    std::vector<DocumentFile> m_files;
    std::vector<DocumentRow> m_rows;
    TrailingParts m_trailing;
    std::string m_originLanguage;
    std::string m_destinationLanguage;
};

// The number a key stands for when it reads as a non-zero integer.
std::optional<int> TextNumber(std::string_view key);
