/*
 * Compares a language's walked texts with English's texts at the same path. It adds gtest failures
 * instead of stopping, so one walk reports every fault. A character counts as the language's own
 * if it is ASCII, one of a fixed set of punctuation signs, or allowed by the language's code page:
 * Greek or Cyrillic script, the listed own letters for 1250, and any printable character
 * otherwise. Accelerator clashes are counted per window or menu and reported only where the
 * language has more clashing letters than English.
 */
#include "tests/languages/walk_checks.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <map>

bool OwnCharacter(const ShippedLanguage& language, QChar c) {
    if (c.unicode() < 0x80 || QString("–—„“”‘’«»…°№·").contains(c))
        return true;
    if (language.CodePage == 1253)
        return c.script() == QChar::Script_Greek;
    if (language.CodePage == 1251)
        return c.script() == QChar::Script_Cyrillic;
    // For Windows-1250 only the listed letters pass, compared in lower case, so "Ł" passes through
    // "ł" but "é" fails.
    if (language.CodePage == 1250)
        return QString::fromUtf8(language.OwnLetters).contains(c.toLower());
    return c.isPrint(); // a Windows-1252 language: the programs' own page
}

bool LeftInEnglish(const QString& text, const Glossary& glossary, const QStringList& names) {
    // Kept words and names are removed as exact, case-sensitive substrings. Any run of three small
    // ASCII letters that is left, such as the "ort" of "Port", counts as English.
    QString words = text;
    for (const auto& kept : glossary.KeptWords)
        words.replace(QString::fromStdString(kept), "");
    for (const QString& name : names)
        words.replace(name, "");
    return words.contains(QRegularExpression("[a-z]{3}"));
}

void ExpectLikeEnglish(const ShippedLanguage& language, const ShownText& shown, const ShownText& origin) {
    const std::string where =
        std::string(language.Name) + " " + shown.Path + " \"" + shown.Text.toStdString() + "\"";
    EXPECT_FALSE(!origin.Text.trimmed().isEmpty() && shown.Text.trimmed().isEmpty())
        << where << " is empty; English: \"" << origin.Text.toStdString() << "\"";
    EXPECT_LE(shown.Text.count('?'), origin.Text.count('?')) << where << " has a \"?\" English has not";
    // The character check stops at the first foreign character, so a text read in the wrong code
    // page gives one failure rather than one per character.
    for (const QChar c : shown.Text)
        if (!OwnCharacter(language, c)) {
            ADD_FAILURE() << where << " shows U+" << std::hex << int(c.unicode()) << std::dec
                          << ", not a letter of " << language.Name;
            break;
        }
    if (shown.Clipped && !origin.Clipped)
        ADD_FAILURE() << where << " is clipped: it needs " << shown.Need << " and has " << shown.Room
                      << " (English \"" << origin.Text.toStdString() << "\" needs " << origin.Need << ")";
}

namespace {
// Groups accelerator letters by the path up to its last "/", that is by the window or menu holding
// the item. Only letters taken by more than one item are kept.
std::map<std::string, std::map<QChar, int>> MnemonicClashes(const std::vector<ShownText>& walk) {
    std::map<std::string, std::map<QChar, int>> letters;
    for (const ShownText& text : walk)
        if (!text.Mnemonic.isNull())
            ++letters[text.Path.substr(0, text.Path.rfind('/'))][text.Mnemonic];
    std::map<std::string, std::map<QChar, int>> clashes;
    for (const auto& [menu, counts] : letters)
        for (const auto& [letter, count] : counts)
            if (count > 1)
                clashes[menu][letter] = count;
    return clashes;
}
} // namespace

void ExpectNoNewMnemonicClashes(const ShippedLanguage& language, const std::vector<ShownText>& walk,
                                const std::vector<ShownText>& english) {
    const auto englishClashes = MnemonicClashes(english);
    // A menu passes when English also has clashes there and the language has no more clashing
    // letters than English. Otherwise each of its clashing letters is reported; for example, two
    // clashes against English's one reports both.
    for (const auto& [menu, letters] : MnemonicClashes(walk)) {
        const auto it = englishClashes.find(menu);
        if (it != englishClashes.end() && letters.size() <= it->second.size())
            continue;
        for (const auto& [letter, count] : letters)
            ADD_FAILURE() << language.Name << " " << menu << ": " << count << " items take the accelerator \""
                          << QString(letter).toStdString() << "\"";
    }
}
