/*
 * Checks the spelling of UTF-8 texts with Hunspell. Open finds a dictionary for a locale in a list
 * of folders and keeps the Hunspell object together with an encoder and a decoder for the
 * dictionary's own encoding; Close drops all of it along with the cache of known words. Check
 * removes accelerators, splits the rest into words at Qt's word boundaries, skips what is not a
 * word to check and asks Known, which converts each new word to the dictionary encoding once and
 * caches the answer. Suggest converts in both directions, and Check and Suggest return nothing
 * while no dictionary is open.
 */
#include "lexmend/spelling.h"

#include "common/files.h"
#include "common/text.h"

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTextBoundaryFinder>

#include <hunspell/hunspell.hxx>

#include <cstdlib>

namespace {
// What the folder holds for a locale, in the order a name is preferred.
std::string FindDictionary(const std::string& dir, std::string_view locale) {
    const QString language = QString::fromUtf8(locale.data(), qsizetype(locale.size()));
    QStringList names;
    // A bare language first tries the doubled name, so "it" tries it_IT and then it; a name with
    // '_' such as pt_BR is tried only as given.
    if (!language.contains('_'))
        names << language + "_" + language.toUpper();
    names << language;
    for (const QString& name : names)
        if (FileExists(JoinNative(dir, (name + ".dic").toStdString())) &&
            FileExists(JoinNative(dir, (name + ".aff").toStdString())))
            return name.toStdString();
    // Only a bare language goes on to scan the folder for any regional variant.
    if (language.contains('_'))
        return {};
    // The list is sorted by name, so the alphabetically first variant with both files is taken,
    // for example de_AT before de_CH.
    const QStringList others =
        QDir(QString::fromStdString(dir)).entryList({language + "_*.dic"}, QDir::Files, QDir::Name);
    for (const QString& file : others) {
        // chopped(4) removes ".dic"; a .dic file without a matching .aff is passed over.
        const QString name = file.chopped(4);
        if (FileExists(JoinNative(dir, (name + ".aff").toStdString())))
            return name.toStdString();
    }
    return {};
}

// Hunspell names some encodings its own way.
std::string EncodingName(const std::string& name) {
    if (name == "microsoft-cp1251")
        return "windows-1251";
    // For example "ISO8859-1" becomes "ISO-8859-1".
    if (name.starts_with("ISO8859"))
        return "ISO-" + name.substr(3);
    return name;
}

bool IsAbbreviation(const QString& word) {
    // A word counts when it has more than one character, is unchanged by upper-casing and is
    // changed by lower-casing: "GSM" qualifies, while "A", "Gsm" and "123" do not.
    return word.size() > 1 && word == word.toUpper() && word != word.toLower();
}
} // namespace

Speller::Speller() = default;
Speller::~Speller() = default;

std::vector<std::string> Speller::DictionaryDirs() {
    std::vector<std::string> dirs;
    // DICPATH folders come first, split at ':' with empty entries dropped.
    if (const char* extra = std::getenv("DICPATH"))
        for (const QString& dir : QString::fromLocal8Bit(extra).split(':', Qt::SkipEmptyParts))
            dirs.push_back(dir.toStdString());
    for (const char* dir : {"/usr/share/hunspell", "/usr/share/myspell", "/usr/share/myspell/dicts"})
        dirs.emplace_back(dir);
    return dirs;
}

bool Speller::Open(std::string_view locale, const std::vector<std::string>& dirs) {
    // Closing first means a failed Open leaves checking off with an empty cache rather than
    // keeping the previous dictionary.
    Close();
    if (locale.empty())
        return false;
    for (const std::string& dir : dirs) {
        const std::string name = FindDictionary(dir, locale);
        if (name.empty())
            continue;
        auto hunspell = std::make_unique<Hunspell>(JoinNative(dir, name + ".aff").c_str(),
                                                   JoinNative(dir, name + ".dic").c_str());
        const std::string encoding = EncodingName(hunspell->get_dict_encoding());
        auto encode = std::make_unique<QStringEncoder>(encoding.c_str());
        auto decode = std::make_unique<QStringDecoder>(encoding.c_str());
        // When Qt cannot convert this dictionary's encoding, the Hunspell object is discarded and
        // the next folder is tried.
        if (!encode->isValid() || !decode->isValid())
            continue; // an encoding the system cannot convert: no checking beats wrong marks
        m_hunspell = std::move(hunspell);
        m_encode = std::move(encode);
        m_decode = std::move(decode);
        m_name = name;
        return true;
    }
    return false;
}

void Speller::Close() {
    m_hunspell.reset();
    m_encode.reset();
    m_decode.reset();
    m_name.clear();
    // The cache is cleared because its answers belong to the dictionary that gave them, and this
    // also drops every word added with Accept.
    m_known.clear();
}

void Speller::Accept(const std::string& word) {
    // Accepted words go into the same cache that Known reads, marked true, so they are never sent
    // to Hunspell.
    if (!word.empty())
        m_known[word] = true;
}

// Needs an open dictionary, since it uses m_encode and m_hunspell directly; Check ensures one
// before calling.
bool Speller::Known(const std::string& word) const {
    // try_emplace inserts a provisional entry only for a word not seen before, and only then is
    // Hunspell asked and the entry overwritten.
    const auto [it, inserted] = m_known.try_emplace(word, true);
    if (inserted) {
        const QByteArray bytes = m_encode->encode(QString::fromStdString(word));
        // A word the encoding cannot represent counts as known, so it is never marked; resetState
        // clears the encoder's error for the next word.
        it->second = m_encode->hasError() || m_hunspell->spell(bytes.toStdString());
        m_encode->resetState();
    }
    return it->second;
}

std::vector<Speller::Miss> Speller::Check(std::string_view utf8) const {
    std::vector<Miss> misses;
    if (!m_hunspell)
        return misses;
    const QString text = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    // An accelerator "&" inside a word ("Fi&le") is no break in it: words are found in
    // the text without them, and their places mapped back.
    QString plain;
    std::vector<int> placeOf;
    for (int i = 0; i < text.size(); ++i) {
        // A single '&' before anything but '&' is dropped, and a trailing '&' stays as text; for
        // example "Fi&le" gives plain "File" with places 0, 1, 3 and 4.
        if (text[i] == '&' && i + 1 < text.size() && text[i + 1] != '&')
            continue;
        if (text[i] == '&')
            ++i; // "&&" stands for one "&"
        plain += text[i];
        placeOf.push_back(i);
    }
    placeOf.push_back(int(text.size()));
    QTextBoundaryFinder words(QTextBoundaryFinder::Word, plain);
    for (int start = 0; start < plain.size();) {
        words.setPosition(start);
        // toNextBoundary gives the next boundary after start, or -1 when there is none, and end <=
        // start ends the loop.
        int end = words.toNextBoundary();
        if (end <= start)
            break;
        const QString word = plain.mid(start, end - start);
        const QChar before = start > 0 ? plain[start - 1] : QChar(' ');
        // Spaces and punctuation fail the letter test; a word right after '%', '\\' or '{' is
        // taken as part of a placeholder or escape (the "s" of "%s", the "n" of "\n"), and a word
        // containing any digit is skipped.
        const bool isWord = word[0].isLetter() && before != '%' && before != '\\' && before != '{' &&
                            std::none_of(word.begin(), word.end(), [](QChar c) { return c.isDigit(); });
        if (isWord && !IsAbbreviation(word) && !Known(word.toStdString()))
            misses.push_back({placeOf[std::size_t(start)],
                              placeOf[std::size_t(end - 1)] + 1 - placeOf[std::size_t(start)],
                              word.toStdString()});
        start = end;
    }
    return misses;
}

std::vector<std::string> Speller::Suggest(const std::string& word) const {
    std::vector<std::string> out;
    if (!m_hunspell)
        return out;
    const QByteArray bytes = m_encode->encode(QString::fromStdString(word));
    m_encode->resetState();
    for (const std::string& suggestion : m_hunspell->suggest(bytes.toStdString())) {
        // Each suggestion arrives in the dictionary's encoding and is decoded to UTF-8, and the
        // decoder is reset after each one so its state does not carry over to the next.
        out.push_back(QString(m_decode->decode(QByteArray::fromStdString(suggestion))).toStdString());
        m_decode->resetState();
    }
    return out;
}
