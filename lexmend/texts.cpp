/*
 * Holds the tool's own interface texts as layers that are searched in order: the chosen language's
 * file, then English's file, then a built-in English table. Load rebuilds the layers and keeps the
 * built-in table at the end. Lx looks a number up in the process-wide current set, which UseTexts
 * replaces, and converts the text it finds from its layer's code page to UTF-8.
 */
#include "lexmend/texts.h"

#include "common/files.h"
#include "common/language_code_page.h"
#include "common/text.h"

#include <utility>

extern const unsigned char kBuiltInEnglishTexts[];
extern const std::size_t kBuiltInEnglishTextsSize;

namespace {
constexpr const char* kEnglish = "English";

LexmendTexts& Current() {
    static LexmendTexts texts;
    return texts;
}
} // namespace

std::string OwnTextsFileName(std::string_view language) {
    return std::string(language) + std::string(kOwnTextsExtension);
}

LexmendTexts::LexmendTexts() {
    Layer builtIn;
    builtIn.Table.AssignText(
        std::string_view(reinterpret_cast<const char*>(kBuiltInEnglishTexts), kBuiltInEnglishTextsSize));
    m_layers.push_back(std::move(builtIn));
}

std::vector<std::string> LexmendTexts::Load(const std::string& languageDir, const std::string& language) {
    std::vector<std::string> problems;
    std::vector<Layer> layers;
    std::vector<std::string> names{language};
    // English is not added a second time when it is itself the chosen language, compared without
    // case.
    if (!EqualsNoCase(language, kEnglish))
        names.push_back(kEnglish);
    for (const auto& name : names) {
        const std::string folder = JoinNative(languageDir, EntryNameNoCase(languageDir, name));
        const std::string file = OwnTextsFileName(name);
        if (!FileExists(JoinNative(folder, EntryNameNoCase(folder, file))))
            continue;
        LanguageFile read = ReadLanguageFile(folder, file);
        // A code-page problem is reported, but the file may still load; only a failed read skips
        // it.
        if (!read.PageError.empty())
            problems.push_back(read.PageError);
        if (!read.ok) {
            problems.push_back(read.Error);
            continue;
        }
        Layer layer;
        layer.Table.AssignText(read.Text);
        layer.Table.SetPage(*read.Page);
        layers.push_back(std::move(layer));
    }
    // The last layer is the built-in table, as the constructor and every Load place it there;
    // moving it keeps the compiled texts without parsing them again.
    layers.push_back(std::move(m_layers.back())); // the built-in English stays last
    m_layers = std::move(layers);
    m_language = language;
    return problems;
}

std::string LexmendTexts::Text(int n) const {
    // An empty text in one layer falls through to the next, so untranslated numbers show in
    // English; a number that no layer has gives an empty string.
    for (const Layer& layer : m_layers)
        if (std::string text = layer.Table.Text(n); !text.empty())
            return layer.Table.Page().ToUtf8(text);
    return {};
}

const LexmendTexts& CurrentTexts() {
    return Current();
}

void UseTexts(LexmendTexts texts) {
    Current() = std::move(texts);
}

std::string FillText(std::string_view text, std::initializer_list<std::string_view> args) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only "%1" to "%9" are filled, one digit each, so "%10" becomes the first argument
        // followed by "0"; a number beyond the arguments, such as "%3" with two, stays as written.
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
            const std::size_t n = std::size_t(text[i + 1] - '1');
            if (n < args.size()) {
                out += *(args.begin() + n);
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

std::string Lx(int n) {
    return CurrentTexts().Text(n);
}

std::string Lx(int n, std::initializer_list<std::string_view> args) {
    return FillText(CurrentTexts().Text(n), args);
}

std::string Num(std::size_t n) {
    return std::to_string(n);
}
