// The review state and comments of the rows, kept beside the language files in a side
// file of their own: the language files stay exactly as the programs read them.
#include "common/plain_files.h"
#include "lexmend/document.h"
#include "lexmend/row_identity.h"
#include "lexmend/texts.h"

#include <nlohmann/json.hpp>

namespace {
// Indexed by the Review value both ways: kStates[state] when writing and Review(s) when reading,
// so the order here must follow the enum's. Index 0 is never matched when reading.
constexpr const char* kStates[] = {"", "needs review", "reviewed"};
// A lasting empty string, so that CommentOf can return a reference when a row has no comment.
const std::string kNoComment;
} // namespace

void LanguageDocument::SetReview(std::size_t index, Review state) {
    // m_review grows to the row count on demand, with new rows starting as None; an index beyond
    // the rows is ignored.
    if (m_review.size() < m_rows.size())
        m_review.resize(m_rows.size(), Review::None);
    if (index < m_review.size())
        m_review[index] = state;
}

const std::string& LanguageDocument::CommentOf(std::size_t index) const {
    const auto it = m_comments.find(index);
    return it == m_comments.end() ? kNoComment : it->second;
}

void LanguageDocument::SetComment(std::size_t index, std::string text) {
    // An empty comment removes the entry, so m_comments holds only real comments and HasNotes
    // reflects them.
    if (text.empty())
        m_comments.erase(index);
    else
        m_comments[index] = std::move(text);
}

bool LanguageDocument::HasNotes() const {
    return !m_comments.empty() ||
           std::any_of(m_review.begin(), m_review.end(), [](Review r) { return r != Review::None; });
}

void LanguageDocument::ReadNotes(const LanguageFolders& folders, std::string_view language,
                                 std::vector<LoadProblem>& problems) {
    // Every state and comment is reset first, so rows the file does not name, or all rows when
    // there is no file, end with none.
    m_review.assign(m_rows.size(), Review::None);
    m_comments.clear();
    const std::string path = folders.ReadPath(language, kReviewFile);
    m_notesRead = FileExists(path);
    if (!m_notesRead)
        return;
    std::string error;
    const auto bytes = ReadRegularFileBytes(path, &error);
    // Parsing without exceptions gives a discarded value on bad JSON. That value is not an object,
    // so the file is reported as unreadable, as is a file that could not be read.
    const nlohmann::json notes = bytes ? nlohmann::json::parse(*bytes, nullptr, false) : nlohmann::json();
    if (!notes.is_object() || !notes.contains("rows") || !notes["rows"].is_array()) {
        problems.push_back({{}, kReviewFile, Lx(LexTexts::NotesUnreadable, {path}), false});
        return;
    }
    for (const auto& entry : notes["rows"]) {
        if (!entry.is_object())
            continue;
        // Missing fields take 0 or empty defaults; RowOfId reads number 0 as an id by line.
        RowId id;
        id.File = entry.value("file", std::string());
        id.Number = entry.value("number", 0);
        id.Line = entry.value("line", std::size_t(0));
        const auto row = RowOfId(*this, id);
        // Entries naming a row the document does not have are dropped.
        if (!row)
            continue;
        const std::string state = entry.value("state", std::string());
        // An unknown state string leaves the row's state as it was.
        for (std::size_t s = 1; s < std::size(kStates); ++s)
            if (state == kStates[s])
                m_review[*row] = Review(s);
        // Reviewed against an origin text that has changed since: to be looked at again.
        if (m_review[*row] == Review::Reviewed &&
            entry.value("source", std::string()) != OriginPage().ToUtf8(m_rows[*row].Origin))
            m_review[*row] = Review::NeedsReview;
        // A missing comment is read as empty and clears the row's comment.
        SetComment(*row, entry.value("comment", std::string()));
    }
}

std::string LanguageDocument::NotesText() const {
    nlohmann::json rows = nlohmann::json::array();
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const Review state = ReviewOf(i);
        const std::string& comment = CommentOf(i);
        if (state == Review::None && comment.empty())
            continue;
        const RowId id = IdOfRow(*this, i);
        // "source" stores the origin text as it was when written; on reading, a different origin
        // turns Reviewed back into NeedsReview.
        nlohmann::json entry = {{"file", id.File},
                                {"number", id.Number},
                                {"line", id.Line},
                                {"state", kStates[std::size_t(state)]},
                                {"source", OriginPage().ToUtf8(m_rows[i].Origin)}};
        if (!comment.empty())
            entry["comment"] = comment;
        rows.push_back(std::move(entry));
    }
    // Indented by one space and ended with a newline.
    return nlohmann::json({{"origin", m_originLanguage}, {"rows", rows}}).dump(1) + "\n";
}
