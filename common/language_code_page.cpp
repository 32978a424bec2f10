#include "common/language_code_page.h"

#include "common/bounded_files.h"
#include "common/ini.h"
#include "common/text.h"
#include "common/utf8.h"

#include <filesystem>

std::optional<int> ParseCodePageName(std::string_view text) {
    const std::string upper = UpperAscii(TrimSpaces(text));
    std::string_view number = upper;
    for (std::string_view prefix : {"WINDOWS-", "CP"})
        if (number.starts_with(prefix)) {
            number.remove_prefix(prefix.size());
            break;
        }
    if (number.empty() || number.front() == '-' || number.front() == '+')
        return std::nullopt;
    return ParseInt(number);
}

LanguageCodePage ReadLanguageCodePage(const std::string& languageFolder) {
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
    if (page.Number() == 1252) {
        std::error_code ec;
        std::filesystem::remove(std::filesystem::path(path), ec);
        if (ec)
            return {false, "Cannot remove " + path + ": " + ec.message()};
        return {};
    }
    return WriteFileBytes(path, "[Language]\r\nCodePage=" + std::to_string(page.Number()) + "\r\n");
}

LanguageFileText DecodeLanguageFile(std::string_view bytes, const CodePage& page, std::string_view fileName) {
    LanguageFileText result;
    const bool marked = bytes.starts_with(kUtf8ByteOrderMark);
    if (marked)
        bytes.remove_prefix(kUtf8ByteOrderMark.size());
    if (!marked && !LooksLikeUtf8(bytes)) {
        result.Text = std::string(bytes);
        return result;
    }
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
    file.PageError = declared.Error;
    const std::string path = JoinNative(languageFolder, EntryNameNoCase(languageFolder, fileName));
    const BoundedRead read = ReadFileAtMost(path, kMaxLanguageFile, "The language file");
    if (!read.Bytes) {
        file.Error = read.Error;
        return file;
    }
    const auto& bytes = read.Bytes;
    LanguageFileText text = DecodeLanguageFile(*bytes, *declared.Page, fileName);
    file.ok = text.ok;
    file.Text = std::move(text.Text);
    file.Notice = std::move(text.Notice);
    file.Error = std::move(text.Error);
    return file;
}
