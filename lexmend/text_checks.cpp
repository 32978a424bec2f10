/*
 * Compares an origin text with its translation on three counts: accelerators, placeholders, and
 * control characters and escapes. The result is a set of CheckProblem bits that
 * DescribeCheckProblems turns into words from the tool's own texts. Each count comes from a
 * scanner over the bytes, and placeholders and special runs are sorted, so only which ones occur
 * and how often matters, not their order.
 */
#include "lexmend/text_checks.h"

#include "lexmend/texts.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <vector>

namespace {
bool Digit(char c) {
    return std::isdigit((unsigned char)c) != 0;
}

std::size_t Accelerators(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&')
            continue;
        // For example "Save && &Close" counts 1: "&&" is skipped as a pair, and a '&' before a
        // space or at the end counts nothing.
        if (i + 1 < text.size() && text[i + 1] == '&')
            ++i; // "&&" shows one "&"
        else if (i + 1 < text.size() && text[i + 1] != ' ')
            ++count;
    }
    return count;
}

// "%s", "%-5.2f", "%ld", "%1" .. "%99", "{0}"; "%%" is a plain "%".
std::vector<std::string> Placeholders(std::string_view text) {
    static constexpr std::string_view kConversions = "sdiuxXcfeEgGp";
    std::vector<std::string> found;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%') {
            if (i + 1 < text.size() && text[i + 1] == '%') {
                ++i;
                continue;
            }
            std::size_t j = i + 1;
            // A digit 1-9 after '%' starts a positional placeholder such as "%1", unless the
            // digits are followed by a conversion letter; then they are a width, as in "%5d", and
            // the printf scan below takes over.
            if (j < text.size() && Digit(text[j]) && text[j] != '0') {
                while (j < text.size() && Digit(text[j]))
                    ++j;
                if (j >= text.size() || kConversions.find(text[j]) == std::string_view::npos) {
                    found.emplace_back(text.substr(i, j - i)); // "%1"
                    i = j - 1;
                    continue;
                }
            }
            // The printf form is flags, width, precision and l/h length followed by a conversion
            // letter, so "%ld" and "%-5.2f" are kept whole, while a '%' with no conversion letter
            // after it, as in "50% off", yields nothing.
            j = i + 1;
            while (j < text.size() &&
                   std::string_view("-+ #0123456789.lh").find(text[j]) != std::string_view::npos)
                ++j;
            if (j < text.size() && kConversions.find(text[j]) != std::string_view::npos) {
                found.emplace_back(text.substr(i, j - i + 1));
                i = j;
            }
        } else if (text[i] == '{') {
            std::size_t j = i + 1;
            while (j < text.size() && Digit(text[j]))
                ++j;
            // At least one digit and a closing brace are needed, so "{}" and "{x}" are not
            // placeholders.
            if (j > i + 1 && j < text.size() && text[j] == '}') {
                found.emplace_back(text.substr(i, j - i + 1));
                i = j;
            }
        }
    }
    // Sorting makes "%1 %2" and "%2 %1" compare equal, letting a translation reorder its
    // placeholders.
    std::sort(found.begin(), found.end());
    return found;
}

// Control characters, and the escapes "\n", "\r", "\t" written out.
std::vector<std::string> SpecialRuns(std::string_view text) {
    std::vector<std::string> found;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = (unsigned char)text[i];
        // Each control byte, such as a tab, counts alone; a written-out "\n" counts as one
        // two-byte run, and i++ skips the escape's letter.
        if (c < 0x20)
            found.emplace_back(1, char(c));
        else if (c == '\\' && i + 1 < text.size() &&
                 std::string_view("nrt").find(text[i + 1]) != std::string_view::npos)
            found.emplace_back(text.substr(i++, 2));
    }
    std::sort(found.begin(), found.end());
    return found;
}

bool Blank(std::string_view text) {
    return text.find_first_not_of(' ') == std::string_view::npos;
}
} // namespace

unsigned CheckTranslation(std::string_view origin, std::string_view destination) {
    // An empty destination, or one of only spaces, counts as untranslated and has no problems.
    if (Blank(destination))
        return 0;
    unsigned problems = 0;
    const std::size_t accelerators = Accelerators(origin);
    // Checked only when the origin has an accelerator, so a translation that adds one to an origin
    // without any is not flagged.
    if (accelerators > 0 && Accelerators(destination) != accelerators)
        problems |= kCheckAccelerator;
    if (Placeholders(origin) != Placeholders(destination))
        problems |= kCheckPlaceholders;
    if (SpecialRuns(origin) != SpecialRuns(destination))
        problems |= kCheckSpecial;
    return problems;
}

std::string DescribeCheckProblems(unsigned problems) {
    struct Word {
        unsigned flag;
        int text;
    };
    static constexpr std::array<Word, 3> kWords = {{
        {kCheckAccelerator, LexTexts::CheckAccelerator},
        {kCheckPlaceholders, LexTexts::CheckPlaceholders},
        {kCheckSpecial, LexTexts::CheckSpecial},
    }};
    std::string text;
    // Problems are joined in the table's order; kCheckGlossary has no entry, so that bit adds no
    // words here.
    for (const auto& word : kWords)
        if (problems & word.flag)
            text += (text.empty() ? "" : "; ") + Lx(word.text);
    return text;
}
