#pragma once
#include "common/code_page.h"
#include "lexmend/families.h"
#include "lexmend/language_folders.h"
#include "lexmend/trailing_parts.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The rows of an origin language beside those of a destination language: every line of
// every origin file is one row, in file-list order. The destination column is written
// back as a complete file set. Nothing here talks to the user: loads and saves return
// what went wrong and the caller shows it.

enum class Column { Origin = 1, Destination = 2 };

// The side file of a destination language that holds its rows' review state and
// translators' comments (JSON, UTF-8); no program reads it as texts.
inline constexpr const char* kReviewFile = "lexmend-review.json";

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

// Where a translator stands with a row's text.
enum class Review : std::uint8_t {
    None,        // not looked at since it was translated
    NeedsReview, // filled by Pre-translate, or its origin text changed since it was reviewed
    Reviewed,
};

struct DocumentFile {
    std::string Name; // the origin file's name
    std::string Extension;
    Family Kind = Family::Plain;
    std::size_t FirstRow = 0; // index of its first row
    // Why the origin or the destination file could not be read; such a file is never
    // saved, or its rows (unknown, so empty) would replace the texts it holds.
    std::string OriginError;
    std::string DestinationError;
    // Lines of the destination file (numbered from 1) that no row took: texts whose
    // number the origin lacks, a second line for one number, lines past the origin's
    // last. The save cannot write them, so it first keeps the file they came from.
    std::vector<std::size_t> UnusedLines;
    // What the files were when read (or last saved), to tell whether another program
    // changed them since.
    FileStamp OriginStamp;
    FileStamp DestinationStamp;
};

struct LoadProblem {
    std::string LastKey; // the row key read last before the failure
    std::string FileName;
    std::string Message;
    // false: a notice (a file converted, lines left over); the file is still usable.
    bool Blocking = true;
};

struct SaveProblem {
    std::string FileName;
    std::string Message;
};

struct SaveNotice {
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
    // Files that could not be read are left alone; notices tell what else the save did.
    std::vector<SaveProblem> SaveDestination(const LanguageFolders& folders, std::string_view language,
                                             std::vector<SaveNotice>* notices = nullptr);

    // The files another program changed (or made, or removed) since they were read or
    // saved: the origin's, and the destination's when language is the one read (the one
    // a save would replace). Full paths.
    std::vector<std::string> FilesChangedOnDisk(const LanguageFolders& folders,
                                                std::string_view language) const;
    // The language the destination texts were read from (or last saved as).
    const std::string& ReadDestination() const { return m_readDestination; }

    // The name of file k of the list in a destination language.
    std::string DestinationFileName(std::size_t fileIndex, std::string_view language) const;
    // The lines file k gets when the destination is saved.
    std::vector<std::string> DestinationLines(std::size_t fileIndex) const;
    // Why file k cannot be saved (it could not be read), or empty.
    std::string SaveBlock(std::size_t fileIndex) const;

    std::size_t RowCount() const { return m_rows.size(); }
    const DocumentRow& Row(std::size_t index) const { return m_rows[index]; }
    // A row is one line of its file: a line break in the text becomes a blank, or the
    // saved file would gain a line and every later line would pair with the wrong row.
    void SetDestination(std::size_t index, std::string text);
    // The line break rule of SetDestination, on a text in place.
    static void NormaliseLine(std::string& text);
    bool ReadOnly(std::size_t index) const { return m_rows[index].Style != RowStyle::Plain; }
    // Whether the user may change a row's destination text: not a read-only row, nor one
    // of a file whose destination could not be read (that file is not saved).
    bool Editable(std::size_t index) const;

    const std::vector<DocumentFile>& Files() const { return m_files; }
    // One past the last row: where a file after the last would begin.
    std::size_t EndMark() const { return m_rows.size(); }
    std::size_t FileEnd(std::size_t fileIndex) const;
    std::optional<std::size_t> FileOfRow(std::size_t index) const;

    const std::string& OriginLanguage() const { return m_originLanguage; }
    const std::string& DestinationLanguage() const { return m_destinationLanguage; }
    void SetDestinationLanguage(std::string name) { m_destinationLanguage = std::move(name); }

    // The code pages the two columns' bytes are in. Until a destination is opened the
    // destination column holds the origin's page.
    const CodePage& OriginPage() const { return *m_originPage; }
    const CodePage& DestinationPage() const { return *m_destinationPage; }
    // Rows whose destination text the page cannot hold.
    std::vector<std::size_t> RowsUnfitFor(const CodePage& page) const;
    // Moves the destination column into another page; every text must fit (RowsUnfitFor).
    void ConvertDestination(const CodePage& page);
    // An origin text as the destination column's bytes.
    std::string OriginAsDestination(std::size_t index) const;

    // Review state and translator's comment (UTF-8) per row; they start empty with each
    // origin and are read from and saved to the destination's side file.
    Review ReviewOf(std::size_t index) const {
        return index < m_review.size() ? m_review[index] : Review::None;
    }
    void SetReview(std::size_t index, Review state);
    const std::string& CommentOf(std::size_t index) const;
    void SetComment(std::size_t index, std::string text);
    bool HasNotes() const;

    // Marks every row of file k red, until the next origin.
    void HighlightFile(std::size_t fileIndex);

    const TrailingParts& Trailing() const { return m_trailing; }

private:
    void LoadOriginFile(std::size_t fileIndex, std::vector<std::string>& lines);
    void LoadDestinationFile(std::size_t fileIndex, std::vector<std::string>& lines,
                             std::vector<LoadProblem>& problems);
    void PairLanguageTexts(std::size_t fileIndex, const std::vector<std::string>& lines,
                           std::vector<LoadProblem>& problems);
    void AddOriginRow(const DocumentFile& file, std::size_t lineIndex, const std::string& line);
    // Keeps the file a save is about to replace when it holds lines no row took.
    std::optional<SaveNotice> KeepUnusedLines(const LanguageFolders& folders, std::string_view language,
                                              std::size_t fileIndex, std::string& error) const;

    // The side file's lines, and what it holds when read, for a destination language.
    void ReadNotes(const LanguageFolders& folders, std::string_view language,
                   std::vector<LoadProblem>& problems);
    std::string NotesText() const;

    std::vector<Review> m_review;
    std::unordered_map<std::size_t, std::string> m_comments;
    bool m_notesRead = false; // the destination had a side file
    std::vector<DocumentFile> m_files;
    std::vector<DocumentRow> m_rows;
    TrailingParts m_trailing;
    std::string m_originLanguage;
    std::string m_destinationLanguage;
    std::string m_readDestination; // the language the destination texts were read from
    const CodePage* m_originPage = &CodePage::Windows1252();
    const CodePage* m_destinationPage = &CodePage::Windows1252();
};

// The number a key stands for when it reads as a non-zero integer.
std::optional<int> TextNumber(std::string_view key);

// A destination file name for an origin file name (DestinationFileName without a document).
std::string DestinationName(std::string_view originName, std::string_view originLanguage,
                            std::string_view language);
