/*
 * Keeps pairs of origin text and translation and finds them again by exact or near origin text.
 * Add folds each origin and indexes it both by its whole folded form and by its three-character
 * pieces. Exact uses the first index; Suggest counts shared pieces to pick at most 160 candidates
 * and scores them by edit distance. FillMemory rebuilds a memory from the document and every other
 * language folder, and PlanPretranslate turns single exact matches into row changes.
 */
#include "lexmend/memory.h"

#include "lexmend/edit_distance.h"
#include "lexmend/row_state.h"
#include "lexmend/texts.h"

#include "common/text.h"

#include <QList>
#include <QString>

#include <algorithm>

namespace {
// The text is case-folded, runs of white space become one blank and the ends are trimmed, so "Save
// File" and "save file" fold alike.
std::u32string Fold(const std::string& utf8) {
    const auto ucs4 = QString::fromStdString(utf8).toCaseFolded().simplified().toUcs4();
    return std::u32string(ucs4.begin(), ucs4.end());
}

// Each Unicode code point fits in 21 bits, so three of them packed at shifts 42, 21 and 0 give a
// key unique to the triple.
std::uint64_t Gram(const std::u32string& text, std::size_t at) {
    return (std::uint64_t(text[at]) << 42) ^ (std::uint64_t(text[at + 1]) << 21) ^
           std::uint64_t(text[at + 2]);
}

// Three-letter pieces of a text, with a blank before and after so short words count.
std::vector<std::uint64_t> Grams(const std::u32string& folded) {
    const std::u32string padded = U" " + folded + U" ";
    std::vector<std::uint64_t> grams;
    for (std::size_t i = 0; i + 3 <= padded.size(); ++i)
        grams.push_back(Gram(padded, i));
    // Sorted and made unique, so a piece counts once per text: "ab" pads to " ab " and gives " ab"
    // and "ab ".
    std::sort(grams.begin(), grams.end());
    grams.erase(std::unique(grams.begin(), grams.end()), grams.end());
    return grams;
}

constexpr std::size_t kCandidates = 40; // scored exactly, out of those sharing most pieces
} // namespace

void TranslationMemory::Clear() {
    m_units.clear();
    m_exact.clear();
    m_grams.clear();
}

void TranslationMemory::Add(const std::string& origin, const std::string& translation, std::string source,
                            bool sameLanguage) {
    std::u32string folded = Fold(origin);
    // Empty or all-blank origins and empty translations are not stored, so every unit's folded
    // text is non-empty.
    if (folded.empty() || translation.empty())
        return;
    // The index is taken before the push_back, so it is the unit's place in m_units once the unit
    // is added.
    const auto index = std::uint32_t(m_units.size());
    for (const std::uint64_t gram : Grams(folded))
        m_grams[gram].push_back(index);
    m_exact[folded].push_back(index);
    m_units.push_back({std::move(folded), translation, std::move(source), sameLanguage});
}

std::vector<const std::string*> TranslationMemory::Exact(const std::string& origin) const {
    std::vector<const std::string*> found;
    const auto it = m_exact.find(Fold(origin));
    if (it == m_exact.end())
        return found;
    // Only same-language units count, and a translation already found is not listed twice. The
    // pointers point into m_units and stay valid only until m_units next grows or is cleared.
    for (const std::uint32_t u : it->second)
        if (m_units[u].SameLanguage && std::none_of(found.begin(), found.end(), [&](const std::string* t) {
                return *t == m_units[u].Translation;
            }))
            found.push_back(&m_units[u].Translation);
    return found;
}

std::vector<Suggestion> TranslationMemory::Suggest(const std::string& origin, std::size_t max,
                                                   int minScore) const {
    const std::u32string folded = Fold(origin);
    std::vector<Suggestion> out;
    if (folded.empty())
        return out;
    // Units sharing the most three-letter pieces, counted in one pass over their lists.
    m_shared.assign(m_units.size(), 0);
    std::vector<std::uint32_t> touched;
    const auto grams = Grams(folded);
    for (const std::uint64_t gram : grams) {
        const auto it = m_grams.find(gram);
        if (it == m_grams.end())
            continue;
        for (const std::uint32_t u : it->second)
            if (m_shared[u]++ == 0)
                touched.push_back(u);
    }
    // A unit must share at least a third of the query's pieces, and at least one: 10 pieces need
    // 3.
    const std::size_t need = std::max<std::size_t>(1, grams.size() / 3);
    std::erase_if(touched, [&](std::uint32_t u) { return m_shared[u] < need; });
    // Only the units sharing the most pieces are scored, at most kCandidates * 4 = 160 of them.
    const auto take = std::min(touched.size(), kCandidates * 4);
    std::partial_sort(touched.begin(), touched.begin() + std::ptrdiff_t(take), touched.end(),
                      [&](std::uint32_t a, std::uint32_t b) { return m_shared[a] > m_shared[b]; });
    touched.resize(take);
    for (const std::uint32_t u : touched) {
        const Unit& unit = m_units[u];
        const std::size_t longest = std::max(unit.Folded.size(), folded.size());
        // The score is 100 minus the edit distance as a percentage of the longer text, rounded up:
        // a distance of 3 over 8 characters is 38, so the score is 62. longest is never 0, since
        // the query and every unit are non-empty.
        const int score = int(100 - (100 * EditDistance(unit.Folded, folded) + longest - 1) / longest);
        if (score < minScore)
            continue;
        // A translation already suggested from the same language side is skipped, so the first one
        // met, in shared-piece order, keeps its score.
        const bool known = std::any_of(out.begin(), out.end(), [&](const Suggestion& s) {
            return s.Text == unit.Translation && s.SameLanguage == unit.SameLanguage;
        });
        if (!known)
            out.push_back({score, unit.Translation, unit.Source, unit.SameLanguage});
    }
    // Higher scores come first; on a tie, same-language translations go before others, and equal
    // ones keep their order.
    std::stable_sort(out.begin(), out.end(), [](const Suggestion& a, const Suggestion& b) {
        return a.Score != b.Score ? a.Score > b.Score : a.SameLanguage > b.SameLanguage;
    });
    if (out.size() > max)
        out.resize(max);
    return out;
}

void FillMemory(TranslationMemory& memory, const LanguageDocument& doc, const LanguageFolders& folders) {
    memory.Clear();
    const auto add = [&](const LanguageDocument& from, const std::string& language, bool same) {
        for (std::size_t i = 0; i < from.RowCount(); ++i) {
            const DocumentRow& row = from.Row(i);
            // Read-only rows, rows with an empty origin and rows whose destination is empty or a
            // copy of the origin are left out.
            if (!from.Editable(i) || row.Origin.empty() || row.Destination.empty() ||
                row.Destination == row.Origin)
                continue;
            const auto file = from.FileOfRow(i);
            const std::string where =
                from.DestinationFileName(*file, language) +
                (row.Key.empty() ? std::string() : " " + from.OriginPage().ToUtf8(row.Key));
            memory.Add(from.OriginPage().ToUtf8(row.Origin), from.DestinationPage().ToUtf8(row.Destination),
                       Lx(LexTexts::SuggestionSource, {language, where}), same);
        }
    };
    // The document's own rows go in first, as same-language.
    add(doc, doc.DestinationLanguage(), true);
    for (const std::string& language : folders.Languages()) {
        if (EqualsNoCase(language, doc.OriginLanguage()) || EqualsNoCase(language, doc.DestinationLanguage()))
            continue;
        // The copy takes its destination column from that language. The origin and destination
        // languages are passed over.
        LanguageDocument other = doc; // the same rows, paired with that language's files
        other.LoadColumn(folders, language, Column::Destination);
        add(other, language, false);
    }
}

std::vector<RowChange> PlanPretranslate(const LanguageDocument& doc, const TranslationMemory& memory) {
    std::vector<RowChange> changes;
    for (std::size_t i = 0; i < doc.RowCount(); ++i) {
        if (!Untranslated(doc, i))
            continue;
        const auto found = memory.Exact(doc.OriginPage().ToUtf8(doc.Row(i).Origin));
        if (found.size() != 1)
            continue; // none, or two that differ: the translator chooses
        // A translation that the destination code page cannot hold exactly is not applied.
        if (auto text = doc.DestinationPage().FromUtf8Exact(*found.front()))
            changes.push_back({i, doc.Row(i).Destination, std::move(*text)});
    }
    return changes;
}
