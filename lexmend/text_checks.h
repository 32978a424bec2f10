#pragma once
#include <string>
#include <string_view>

// What translators most often break without seeing it: the accelerator ("&" before the
// letter a menu is reached by; "&&" is a plain "&"), the placeholders a program fills
// in ("%s", "%1", "{0}") and the control characters and escapes ("\n") that lay a
// text out. A translation should keep each of them.

enum CheckProblem : unsigned {
    kCheckAccelerator = 1,  // the origin has an accelerator; the translation none, or more
    kCheckPlaceholders = 2, // not the same placeholders
    kCheckSpecial = 4,      // not the same control characters and escapes
    kCheckGlossary = 8,     // a glossary term of the origin is not in the translation
};

// The problems of a translation (0 when none; an empty translation has none).
unsigned CheckTranslation(std::string_view origin, std::string_view destination);

// The problems in words, "; " between them (UTF-8).
std::string DescribeCheckProblems(unsigned problems);
