/*
 * Checks translations against a term glossary. Texts are folded to UTF-16 with accelerators,
 * accents and case removed before any comparison. TermsUsed tries terms longest first and blanks
 * each whole-word match, so a shorter term cannot match inside it. TermsMissing keeps the used
 * terms none of whose forms appear anywhere in the folded translation. ParseGlossary and
 * GlossaryText read and write the tab-separated file form.
 */
#include "lexmend/glossary.h"

#include "common/files.h"
#include "lexmend/texts.h"

#include <QString>

#include <algorithm>

namespace {
// Capitals, accents and accelerators set aside: "Zóna", "&zona" and "ZONA" are one word.
std::u16string Fold(std::string_view utf8) {
    // The '&' goes before normalising; NFD then splits "ó" into "o" and a combining mark, which
    // the loop below drops.
    const QString decomposed = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()))
                                   .remove('&')
                                   .normalized(QString::NormalizationForm_D);
    QString folded;
    folded.reserve(decomposed.size());
    for (const QChar c : decomposed)
        if (c.category() != QChar::Mark_NonSpacing)
            folded += c;
    folded = folded.toCaseFolded();
    return folded.toStdU16String();
}

bool WordChar(char16_t c) {
    return QChar(c).isLetterOrNumber();
}

// Always gives at least one part and keeps empty ones: "a||b" gives "a", "", "b".
std::vector<std::string> SplitAt(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (auto at = text.find(separator); at != std::string_view::npos; at = text.find(separator, from)) {
        parts.emplace_back(text.substr(from, at - from));
        from = at + 1;
    }
    parts.emplace_back(text.substr(from));
    return parts;
}

// Finds the term as a whole word (a plural "s" or "es" after it allowed) and blanks it
// out of text, so a shorter term does not find it again. Whether it was there.
bool TakeWord(std::u16string& text, const std::u16string& term) {
    bool found = false;
    // A hit right after a letter or digit is inside a longer word and is skipped.
    for (std::size_t at = text.find(term); at != std::u16string::npos; at = text.find(term, at + 1)) {
        if (at > 0 && WordChar(text[at - 1]))
            continue;
        std::size_t end = at + term.size();
        // "es" is tried before "s". For the term "box", "boxes" matches, but in "boxest" neither
        // ending qualifies, and the 'e' after "box" rejects the hit.
        for (const std::u16string_view plural : {u"es", u"s"})
            if (std::u16string_view(text).substr(end).starts_with(plural)) {
                if (end + plural.size() >= text.size() || !WordChar(text[end + plural.size()])) {
                    end += plural.size();
                    break;
                }
            }
        if (end < text.size() && WordChar(text[end]))
            continue;
        // Spaces, not removal, so the positions of later hits and word boundaries stay as they
        // were.
        std::fill(text.begin() + std::ptrdiff_t(at), text.begin() + std::ptrdiff_t(end), u' ');
        found = true;
    }
    return found;
}
} // namespace

void TermGlossary::Add(std::string source, std::string translation, std::vector<std::string> forms) {
    std::erase_if(forms, [](const std::string& form) { return form.empty(); });
    // The translation becomes the only form before the empty-translation check, which refuses the
    // term anyway.
    if (forms.empty())
        forms.push_back(translation);
    Folded folded{Fold(source), {}};
    for (const std::string& form : forms)
        folded.Forms.push_back(Fold(form));
    // Tested after folding: a source of only '&' or accent marks folds to nothing and is refused.
    if (folded.Source.find_first_not_of(u' ') == std::u16string::npos || translation.empty())
        return;
    m_terms.push_back({std::move(source), std::move(translation), std::move(forms)});
    m_folded.push_back(std::move(folded));
    m_longestFirst.push_back(m_terms.size() - 1);
    // Stable, so terms of equal folded length keep the order they were added in.
    std::stable_sort(m_longestFirst.begin(), m_longestFirst.end(), [this](std::size_t a, std::size_t b) {
        return m_folded[a].Source.size() > m_folded[b].Source.size();
    });
}

std::vector<const GlossaryEntry*> TermGlossary::TermsUsed(std::string_view origin) const {
    std::vector<const GlossaryEntry*> used;
    if (m_terms.empty())
        return used;
    std::u16string text = Fold(origin);
    for (const std::size_t i : m_longestFirst)
        if (TakeWord(text, m_folded[i].Source))
            used.push_back(&m_terms[i]);
    return used;
}

std::vector<const GlossaryEntry*> TermGlossary::TermsMissing(std::string_view origin,
                                                             std::string_view translation) const {
    std::vector<const GlossaryEntry*> missing = TermsUsed(origin);
    if (missing.empty())
        return missing;
    const std::u16string text = Fold(translation);
    std::erase_if(missing, [&](const GlossaryEntry* term) {
        // TermsUsed's pointers point into m_terms, so the difference is the index into the
        // parallel m_folded.
        const Folded& folded = m_folded[std::size_t(term - m_terms.data())];
        return std::any_of(folded.Forms.begin(), folded.Forms.end(), [&](const std::u16string& form) {
            // A plain substring search, so the form "zona" is found in "zonas".
            return text.find(form) != std::u16string::npos;
        });
    });
    return missing;
}

TermGlossaryRead ParseGlossary(std::string_view utf8) {
    TermGlossaryRead read;
    if (utf8.starts_with("\xEF\xBB\xBF"))
        utf8.remove_prefix(3); // a byte-order mark left by an editor
    const std::vector<std::string> lines = SplitLines(utf8);
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const std::string& line = lines[n];
        if (line.find_first_not_of(" \t") == std::string::npos || line.starts_with('#'))
            continue;
        if (line.starts_with('=')) {
            read.Value.Keep(line.substr(1));
            continue;
        }
        const std::vector<std::string> fields = SplitAt(line, '\t');
        // Reported with a 1-based line number; fields past the third are ignored.
        if (fields.size() < 2 || fields[0].empty() || fields[1].empty()) {
            read.Problems.push_back(Lx(LexTexts::GlossaryLineNotATerm, {Num(n + 1), line}));
            continue;
        }
        read.Value.Add(fields[0], fields[1],
                       fields.size() > 2 ? SplitAt(fields[2], '|') : std::vector<std::string>{});
    }
    return read;
}

std::string GlossaryText(const TermGlossary& glossary) {
    std::string text;
    for (const GlossaryEntry& term : glossary.Terms()) {
        text += term.Source + '\t' + term.Translation;
        // Forms are written only when they differ from the translation alone, so a read of this
        // text gives the same forms back.
        if (term.Forms.size() != 1 || term.Forms.front() != term.Translation) {
            text += '\t';
            for (std::size_t i = 0; i < term.Forms.size(); ++i)
                text += (i ? "|" : "") + term.Forms[i];
        }
        text += '\n';
    }
    for (const std::string& word : glossary.KeptWords())
        text += '=' + word + '\n';
    return text;
}

std::string GlossaryFileName(std::string_view originLanguage) {
    return "lexmend-glossary-" + std::string(originLanguage) + ".tsv";
}
