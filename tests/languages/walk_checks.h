#pragma once
#include "tests/languages/shipped_languages.h"
#include "tests/languages/widget_walk.h"

#include <QStringList>

// The checks a walked text of a language passes against the English text at its place.

// Characters a language's texts may hold beyond ASCII: its letters and the typographer's
// punctuation. A file read in another code page shows other letters and signs.
bool OwnCharacter(const ShippedLanguage& language, QChar c);

// Whether text, the same as English's, is English still: a word of three small letters is
// left once the words the glossary keeps and names (of languages, files) are taken out.
bool LeftInEnglish(const QString& text, const Glossary& glossary, const QStringList& names = {});

// Adds a failure when shown is empty where English is not, has a "?" or a letter not of
// the language, or is clipped where English is not.
void ExpectLikeEnglish(const ShippedLanguage& language, const ShownText& shown, const ShownText& origin);

// Adds a failure for each window or menu where two items take one accelerator letter
// (Alt and the letter reaches only the first) that English has not.
void ExpectNoNewMnemonicClashes(const ShippedLanguage& language, const std::vector<ShownText>& walk,
                                const std::vector<ShownText>& english);
