/*
 * Works out which Windows code page a language folder's files use, from an INI file in that
 * folder, and turns language files saved as UTF-8, UTF-16 or UTF-32 back into bytes of that page.
 * ReadLanguageFile ties the steps together: it reads the declared page, falling back to
 * Windows-1252 with an error text, reads the file within a size limit, and passes the bytes to
 * DecodeLanguageFile. Decoding tries the Unicode forms first, then refuses other text holding zero
 * bytes, then converts UTF-8 only when it is marked or looks like UTF-8; other bytes are kept as
 * they are.
 */
#include "common/language_code_page.h"

#include "common/bounded_files.h"
#include "common/ini.h"
#include "common/text.h"
#include "common/utf8.h"

#include <cstdint>
#include <filesystem>
#include <utility>
#include <vector>

std::optional<int> ParseCodePageName(std::string_view text) {
    // Case and blanks are ignored, so " cp1251 " and "Windows-1251" both leave "1251"; at most one
    // prefix is removed.
    const std::string upper = UpperAscii(TrimSpaces(text));
    std::string_view number = upper;
    for (std::string_view prefix : {"WINDOWS-", "CP"})
        if (number.starts_with(prefix)) {
            number.remove_prefix(prefix.size());
            break;
        }
    // A sign is refused so that "CP-1252" is not read as a number.
    if (number.empty() || number.front() == '-' || number.front() == '+')
        return std::nullopt;
    return ParseInt(number);
}

LanguageCodePage ReadLanguageCodePage(const std::string& languageFolder) {
    // Starting from Windows-1252 with no error means a missing file selects it silently, and Page
    // is never null on return.
    LanguageCodePage result{&CodePage::Windows1252(), {}};
    const std::string path = JoinNative(languageFolder, EntryNameNoCase(languageFolder, kCodePageFile));
    if (!FileExists(path))
        return result;
    const BoundedRead read = ReadFileAtMost(path, kMaxCodePageFile, "The code-page file");
    if (!read.Bytes) {
        result.Error = read.Error + "; Windows-1252 is used";
        return result;
    }
    const std::string value = IniFile::FromText(*read.Bytes).ReadString("Language", "CodePage", "");
    const auto number = ParseCodePageName(value);
    // A number Find cannot convert is treated like an unreadable value.
    const CodePage* page = number ? CodePage::Find(*number) : nullptr;
    if (!page) {
        std::string known;
        for (int n : SupportedCodePages())
            known += (known.empty() ? "" : ", ") + std::to_string(n);
        result.Error = path + " declares the code page \"" + ShownValue(value) +
                       "\", which cannot be used (known code pages: " + known + ")";
        return result;
    }
    result.Page = page;
    return result;
}

FileResult WriteLanguageCodePage(const std::string& languageFolder, const CodePage& page) {
    const std::string path = JoinNative(languageFolder, EntryNameNoCase(languageFolder, kCodePageFile));
    // Windows-1252 is the default, so it is recorded by removing the file; an absent file is no
    // error, as remove reports none for it.
    if (page.Number() == 1252) {
        std::error_code ec;
        std::filesystem::remove(std::filesystem::path(path), ec);
        if (ec)
            return {false, "Cannot remove " + path + ": " + ec.message()};
        return {};
    }
    // Written with CR LF line ends, in the form ReadLanguageCodePage reads back.
    return WriteFileBytes(path, "[Language]\r\nCodePage=" + std::to_string(page.Number()) + "\r\n");
}

namespace {
// UTF-16 and UTF-32, as editors on Windows save "Unicode" text: with a byte-order mark,
// or (tools that omit it) recognised by the zero bytes every letter of the Latin range
// carries and by decoding to text without control characters.
struct UnicodeForm {
    const char* Name;
    std::size_t Unit;
    bool BigEndian;
};
constexpr UnicodeForm kUtf32Le{"UTF-32", 4, false}, kUtf32Be{"UTF-32", 4, true}, kUtf16Le{"UTF-16", 2, false},
    kUtf16Be{"UTF-16", 2, true};

std::uint32_t UnitAt(std::string_view bytes, std::size_t at, const UnicodeForm& form) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < form.Unit; ++i) {
        // For little-endian the unit's bytes are read from last to first: UTF-16 bytes 41 00 give
        // 00 then 41, so 0x0041.
        const auto byte =
            std::uint32_t(static_cast<unsigned char>(bytes[at + (form.BigEndian ? i : form.Unit - 1 - i)]));
        value = (value << 8) | byte;
    }
    return value;
}

// The text as UTF-8, or nullopt when it is not well formed in that form (or holds
// control characters other than tab and line ends: then it is not text).
std::optional<std::string> DecodeUnicode(std::string_view bytes, const UnicodeForm& form) {
    // A trailing partial unit means the bytes are not in this form.
    if (bytes.size() % form.Unit != 0)
        return std::nullopt;
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t at = 0; at < bytes.size(); at += form.Unit) {
        char32_t code = UnitAt(bytes, at, form);
        // A high surrogate needs a low one in the next unit: D83D then DE00 gives 0x10000 + (0x3D
        // << 10) + 0x200 = 0x1F600.
        if (form.Unit == 2 && code >= 0xD800 && code <= 0xDBFF) {
            if (at + 2 >= bytes.size())
                return std::nullopt;
            const char32_t low = UnitAt(bytes, at + 2, form);
            if (low < 0xDC00 || low > 0xDFFF)
                return std::nullopt;
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
            // Together with the loop step this moves past both units of the pair.
            at += 2;
        } else if ((code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) {
            return std::nullopt;
        }
        // Refusing control characters keeps binary data whose zero bytes happen to line up from
        // passing as text.
        if (code < 0x20 && code != '\t' && code != '\r' && code != '\n')
            return std::nullopt;
        AppendUtf8(out, code);
    }
    return out;
}

struct Unicode {
    // Null when no Unicode form was found; set with Valid false when a mark was found but its
    // content failed to decode.
    const UnicodeForm* Form = nullptr;
    bool Valid = false;
    std::string Utf8;
};

Unicode FindUnicode(std::string_view bytes) {
    const auto marked = [&](std::string_view mark) { return bytes.starts_with(mark); };
    // The UTF-32 little-endian mark comes before the UTF-16 one because it begins with the same
    // two bytes, and the first match wins.
    const std::pair<std::string_view, const UnicodeForm*> marks[] = {
        {std::string_view("\xFF\xFE\0\0", 4), &kUtf32Le},
        {std::string_view("\0\0\xFE\xFF", 4), &kUtf32Be},
        {"\xFF\xFE", &kUtf16Le},
        {"\xFE\xFF", &kUtf16Be},
    };
    for (const auto& [mark, form] : marks)
        if (marked(mark)) {
            if (auto text = DecodeUnicode(bytes.substr(mark.size()), *form))
                return {form, true, std::move(*text)};
            // A marked text that fails to decode is not tried in any other form.
            return {form, false, {}};
        }
    // Without a zero byte no unmarked UTF-16 or UTF-32 is considered.
    if (bytes.find('\0') == std::string_view::npos)
        return {};
    // Where the zero bytes stand tells the form: the high bytes of the Latin letters.
    std::size_t zeros[4] = {};
    // zeros[k] counts the zero bytes at offsets whose remainder by 4 is k.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        zeros[i % 4] += bytes[i] == '\0';
    const std::size_t units = bytes.size() / 4;
    std::vector<const UnicodeForm*> forms;
    // UTF-32 is considered only when every unit has a zero at its high byte.
    if (bytes.size() % 4 == 0 && zeros[3] == units)
        forms.push_back(&kUtf32Le);
    if (bytes.size() % 4 == 0 && zeros[0] == units)
        forms.push_back(&kUtf32Be);
    // For "A\0B\0" zeros[1] and zeros[3] are 1: UTF-32LE is tried first and gives 0x00420041,
    // above 0x10FFFF, so it fails, and UTF-16LE gives "AB".
    forms.push_back(zeros[1] + zeros[3] >= zeros[0] + zeros[2] ? &kUtf16Le : &kUtf16Be);
    for (const UnicodeForm* form : forms)
        if (auto text = DecodeUnicode(bytes, *form))
            return {form, true, std::move(*text)};
    return {};
}
} // namespace

LanguageFileText DecodeLanguageFile(std::string_view bytes, const CodePage& page, std::string_view fileName) {
    LanguageFileText result;
    if (Unicode unicode = FindUnicode(bytes); unicode.Form) {
        const std::string form = unicode.Form->Name;
        // An invalid marked text leaves converted empty and Unfit of the empty UTF-8 empty, so the
        // message says not well formed.
        auto converted = unicode.Valid ? page.FromUtf8Exact(unicode.Utf8) : std::nullopt;
        if (!converted) {
            result.ok = false;
            const std::string unfit = page.Unfit(unicode.Utf8);
            result.Error = std::string(fileName) + " is a " + form + " file" +
                           (unfit.empty() ? std::string(" that is not well formed")
                                          : " holding characters that " + page.Name() + " cannot store (" +
                                                unfit + ")") +
                           ": it was not read. Save it in " + page.Name() + " and open it again.";
            return result;
        }
        result.Text = std::move(*converted);
        result.Notice = std::string(fileName) + " was a " + form + " file: it was converted to " +
                        page.Name() + ", the code page it is saved in.";
        return result;
    }
    // A text in a Windows code page never holds a zero byte: this is something else.
    if (bytes.find('\0') != std::string_view::npos) {
        result.ok = false;
        result.Error =
            std::string(fileName) +
            " is not a text file (it holds zero bytes, and is neither UTF-16 nor UTF-32): it was not read.";
        return result;
    }
    // The mark is stripped so its bytes do not reach the page conversion.
    const bool marked = bytes.starts_with(kUtf8ByteOrderMark);
    if (marked)
        bytes.remove_prefix(kUtf8ByteOrderMark.size());
    // Unmarked bytes that do not look like UTF-8 are taken as already in the page, with no notice.
    if (!marked && !LooksLikeUtf8(bytes)) {
        result.Text = std::string(bytes);
        return result;
    }
    // Exact conversion: one character the page cannot hold refuses the whole file, so nothing is
    // half converted.
    auto converted = page.FromUtf8Exact(bytes);
    if (!converted) {
        result.ok = false;
        const std::string unfit = page.Unfit(bytes);
        result.Error = std::string(fileName) + " is a UTF-8 file" +
                       (unfit.empty() || unfit == "\xEF\xBF\xBD"
                            ? std::string(" with malformed characters")
                            : " holding characters that " + page.Name() + " cannot store (" + unfit + ")") +
                       ": it was not read. Save it in " + page.Name() + " and open it again.";
        return result;
    }
    result.Text = std::move(*converted);
    result.Notice = std::string(fileName) + " was a UTF-8 file: it was converted to " + page.Name() +
                    ", the code page it is saved in.";
    return result;
}

LanguageFile ReadLanguageFile(const std::string& languageFolder, const std::string& fileName) {
    LanguageFile file;
    const LanguageCodePage declared = ReadLanguageCodePage(languageFolder);
    file.Page = declared.Page;
    // A page error is kept for the caller, but reading goes on with the fallback page.
    file.PageError = declared.Error;
    const std::string path = JoinNative(languageFolder, EntryNameNoCase(languageFolder, fileName));
    const BoundedRead read = ReadFileAtMost(path, kMaxLanguageFile, "The language file");
    if (!read.Bytes) {
        file.Error = read.Error;
        return file;
    }
    const auto& bytes = read.Bytes;
    // declared.Page is never null, since ReadLanguageCodePage starts from Windows-1252.
    LanguageFileText text = DecodeLanguageFile(*bytes, *declared.Page, fileName);
    file.ok = text.ok;
    file.Text = std::move(text.Text);
    file.Notice = std::move(text.Notice);
    file.Error = std::move(text.Error);
    return file;
}
