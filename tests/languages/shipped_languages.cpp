/*
 * Describes the languages shipped beside English and reads their assets from the source tree.
 * Numbered texts come from a language file and are turned into UTF-8 through that file's code
 * page. Glossaries come from tab-separated lines. The glossary helpers compare text in two ways.
 * English terms are matched as whole words with an optional plural, using a regular expression
 * compiled once per term and cached. Translated stems are matched as substrings once "&" marks,
 * accents and case are removed from both sides.
 */
#include "tests/languages/shipped_languages.h"

#include "common/files.h"
#include "common/language_code_page.h"
#include "common/language_table.h"
#include "common/text.h"
#include "tests/support/temp_dir.h"

#include <QRegularExpression>

#include <QString>
#include <algorithm>
#include <filesystem>

const std::vector<ShippedLanguage>& ShippedLanguages() {
    // Built once on the first call; later calls return the same vector. Its order is the order in
    // which the parameterized suites run the languages.
    static const std::vector<ShippedLanguage> languages = {
        {"Italiano", 1252, "àèéìòù", 15},
        {"Deutsch", 1252, "äöüß", 30},
        {"Francais", 1252, "àâçéèêëîïôûùœ", 50},
        {"Espanol", 1252, "áéíóúñü¿¡", 45},
        {"Polski", 1250, "ąćęłńóśźż", 60},
        {"Ellinika", 1253, "αβγδεζηθικλμνξοπρστυφχψωάέήίόύώ", 95},
        {"Russkij", 1251, "абвгдеёжзийклмнопрстуфхцчшщъыьэюя", 95},
    };
    return languages;
}

void PrintTo(const ShippedLanguage& language, std::ostream* out) {
    *out << language.Name;
}

std::string LanguageAssetsDir() {
    return SourceDir() + "/assets/LANGUAGE";
}

std::vector<std::string> NumberedTextExtensions() {
    std::vector<std::string> extensions;
    // Only extensions that start with ".ln" count. They are sorted so the result does not depend
    // on the order in which the directory lists its files.
    for (const auto& entry : std::filesystem::directory_iterator(LanguageAssetsDir() + "/English")) {
        const std::string extension = entry.path().extension().string();
        if (extension.starts_with(".ln"))
            extensions.push_back(extension);
    }
    std::sort(extensions.begin(), extensions.end());
    return extensions;
}

LanguageTexts ReadLanguageTexts(const std::string& language, const std::string& extension) {
    LanguageTexts result;
    const LanguageFile file = ReadLanguageFile(LanguageAssetsDir() + "/" + language, language + extension);
    // A read failure, a code page error or a notice gives empty Texts, with Error holding the
    // three strings joined.
    if (!file.ok || !file.PageError.empty() || !file.Notice.empty()) {
        result.Error = file.Error + file.PageError + file.Notice;
        return result;
    }
    // Lines without "=" are skipped, and so are numbers that do not parse or are not positive. A
    // repeated number keeps its last text. Only the first "=" splits, so "12=A=B" gives text 12
    // "A=B".
    for (const std::string& line : SplitLines(file.Text)) {
        const auto equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        const auto number = ParseInt(line.substr(0, equals));
        if (number && *number > 0)
            result.Texts[*number] = file.Page->ToUtf8(line.substr(equals + 1));
    }
    return result;
}

namespace {
// Empty fields are kept: "a||b" split on "|" gives "a", "", "b", and an empty text gives one empty
// part, so the result is never empty.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (auto at = text.find(separator); at != std::string::npos; at = text.find(separator, from)) {
        parts.push_back(text.substr(from, at - from));
        from = at + 1;
    }
    parts.push_back(text.substr(from));
    return parts;
}

// Accents move as words inflect (Greek "πελάτης", "πελατών"), so stems are compared
// without them, and without case.
QString Folded(const std::string& text) {
    // Decomposes "&"-free text into base letters and combining marks, then drops the non-spacing
    // marks and folds case. For example, "Πελάτης" becomes "πελατης".
    const QString decomposed =
        QString::fromStdString(text).remove('&').normalized(QString::NormalizationForm_D);
    QString folded;
    for (const QChar c : decomposed)
        if (c.category() != QChar::Mark_NonSpacing)
            folded += c;
    return folded.toCaseFolded();
}
} // namespace

// Blank lines and lines starting with "#" are skipped, and a line starting with "=" adds a kept
// word. Any other line needs English and translation fields split by tabs, plus an optional third
// field of stems separated by "|". When that field is missing or empty, the translation itself is
// split into stems. The first line with fewer than two fields stops the read with Error set,
// keeping the terms read so far.
Glossary ReadGlossary(const std::string& language) {
    Glossary glossary;
    const auto bytes = ReadFileBytes(SourceDir() + "/assets/glossary/" + language + ".tsv", &glossary.Error);
    if (!bytes)
        return glossary;
    for (const std::string& line : SplitLines(*bytes)) {
        if (line.empty() || line.starts_with('#'))
            continue;
        if (line.starts_with('=')) {
            glossary.KeptWords.push_back(line.substr(1));
            continue;
        }
        const auto fields = Split(line, '\t');
        if (fields.size() < 2) {
            glossary.Error = "not a term: " + line;
            return glossary;
        }
        GlossaryTerm term{fields[0], fields[1], {}};
        term.Stems = Split(fields.size() > 2 && !fields[2].empty() ? fields[2] : fields[1], '|');
        glossary.Terms.push_back(std::move(term));
    }
    return glossary;
}

namespace {
const QRegularExpression& EnglishTerm(const std::string& term) {
    // One compiled expression is kept per distinct term for the life of the process. The term is
    // escaped, so its punctuation matches literally. With \b on both sides, "file" matches "Files"
    // but not "profile".
    static std::map<std::string, QRegularExpression> compiled;
    auto it = compiled.find(term);
    if (it == compiled.end())
        it = compiled
                 .emplace(term,
                          QRegularExpression(
                              "\\b" + QRegularExpression::escape(QString::fromStdString(term)) + "(s|es)?\\b",
                              QRegularExpression::CaseInsensitiveOption))
                 .first;
    return it->second;
}
} // namespace

bool HoldsEnglishTerm(const std::string& text, const std::string& term) {
    // "&" marks are removed before matching, so "&File" holds the term "file".
    return EnglishTerm(term).match(QString::fromStdString(text).remove('&')).hasMatch();
}

std::string WithoutEnglishTerm(const std::string& text, const std::string& term) {
    // Each match is replaced by a space, so the words on either side stay apart. The "&" marks are
    // gone from the result too.
    return QString::fromStdString(text).remove('&').replace(EnglishTerm(term), " ").toStdString();
}

bool HoldsStem(const std::string& text, const std::vector<std::string>& stems) {
    // Both sides are folded, and any stem found as a substring is enough: the stem "client" is
    // held by "&Clienti".
    const QString folded = Folded(text);
    for (const std::string& stem : stems)
        if (folded.contains(Folded(stem)))
            return true;
    return false;
}
