#include "base/language_packs.h"

#include "base/ui_seam.h"
#include "common/bounded_files.h"
#include "common/files.h"
#include "common/text.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPackExtension = ".CMP";
// A language's files are a few hundred kilobytes; a pack far larger is not one, and
// reading it would hold up the start and the packs after it.
constexpr std::uintmax_t kMaxPackSize = 16 * 1024 * 1024;
// Language and part names are short ("Italiano", "Kelmprog.ln3"); a name near the
// file system's own limit would fail only when written, after the folder was made.
constexpr std::size_t kMaxNameLength = 100;

struct Part {
    std::string name;
    std::vector<std::string_view> lines; // views into the pack's bytes
};

// Why a language or part name cannot name a file inside the language folder, or nothing
// when it can. A control character is refused too: a NUL would cut the name the system
// sees (the part landing in another file), and a write that fails on the others would keep
// the pack coming back. Blanks at either end and a final dot are refused as Windows drops
// them: " .CMP" would make a folder " " that no language is called.
std::string NameProblem(const std::string& name) {
    if (name.empty() || name == "." || name == "..")
        return "is not a name";
    if (name.size() > kMaxNameLength)
        return "is longer than " + std::to_string(kMaxNameLength) + " characters";
    if (FindControlCharacter(name) != std::string::npos)
        return "holds a control character";
    if (name.find_first_of("/\\:") != std::string::npos || name.find("..") != std::string::npos)
        return "is not a plain file name";
    if (name.front() == ' ' || name.back() == ' ' || name.back() == '.')
        return "begins or ends with a blank or ends with a dot";
    return {};
}

bool IsPack(const fs::directory_entry& entry) {
    const std::string name = entry.path().filename().string();
    std::error_code ec;
    // A link named like a pack is taken too, and refused when read.
    return (entry.is_regular_file(ec) || entry.is_symlink(ec)) && name.size() > kPackExtension.size() &&
           EqualsNoCase(std::string_view(name).substr(name.size() - kPackExtension.size()), kPackExtension);
}

std::vector<fs::path> WaitingPacks(const std::string& languageDir) {
    std::vector<fs::path> packs;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(fs::path(languageDir), ec))
        if (IsPack(entry))
            packs.push_back(entry.path());
    std::sort(packs.begin(), packs.end());
    return packs;
}

// The lines of text, CR LF, LF and CR all ending one, as views into it.
std::vector<std::string_view> LineViews(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        lines.push_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

std::string PartText(const Part& part) {
    std::size_t size = 0;
    for (const auto line : part.lines)
        size += line.size() + 2;
    std::string text;
    text.reserve(size);
    for (const auto line : part.lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

// Reads the pack into its parts; lines before the first marker open the first part.
std::string SplitPack(std::string_view text, std::vector<Part>& parts, void (*pump)(void*), void* ctx) {
    std::vector<std::string_view> leading;
    for (const auto line : LineViews(text)) {
        if (line.starts_with(kPackMarker)) {
            // Blanks between the marker and the name are layout, not part of the name.
            const std::string name = TrimSpaces(line.substr(std::string_view(kPackMarker).size()));
            if (const std::string problem = NameProblem(name); !problem.empty())
                return "the part name \"" + ShownValue(name) + "\" " + problem +
                       "; nothing of the pack was unpacked.";
            parts.push_back({name, parts.empty() ? std::move(leading) : std::vector<std::string_view>{}});
            if (pump)
                pump(ctx);
        } else if (parts.empty()) {
            leading.push_back(line);
        } else {
            parts.back().lines.push_back(line);
        }
    }
    if (parts.empty())
        return "The language pack holds no parts; nothing was unpacked.";
    return {};
}

// What became of one pack: unpacked (no message), refused for its content or for where it
// would be written, or left in place because the files could not be read or written.
struct PackOutcome {
    std::string message;
    bool refused = false;
};

PackOutcome Refused(std::string message) {
    return {std::move(message), true};
}

// The language's folder, the existing one whatever the case of its name (where the packs
// come from names ignore case: a second folder differing only in case would never be
// read), made when missing; never a link.
std::optional<NoFollowFolder> TargetFolder(const NoFollowFolder& languages, const std::string& languageDir,
                                           const std::string& packName, bool& made, PackOutcome& outcome) {
    const std::string name = EntryNameNoCase(languageDir, packName);
    const std::string path = JoinNative(languageDir, name);
    switch (languages.Kind(name)) {
    case NoFollowFolder::Entry::Link:
        outcome =
            Refused(path + " is a symbolic link, which is not followed: nothing of the pack was written.");
        return std::nullopt;
    case NoFollowFolder::Entry::File:
    case NoFollowFolder::Entry::Other:
        outcome = Refused(path + " is not a folder: nothing of the pack was written.");
        return std::nullopt;
    case NoFollowFolder::Entry::Missing:
    case NoFollowFolder::Entry::Folder:
        break;
    }
    std::string error;
    auto folder = languages.SubFolder(name, made, error);
    if (!folder)
        outcome = {error};
    return folder;
}

// Every part's file in the folder (over existing files whatever the case of their names);
// a link or a folder of that name refuses the pack before anything is written.
std::string PartFiles(const NoFollowFolder& folder, const std::vector<Part>& parts,
                      std::vector<std::string>& files) {
    for (const auto& part : parts) {
        files.push_back(EntryNameNoCase(folder.Path(), part.name));
        switch (folder.Kind(files.back())) {
        case NoFollowFolder::Entry::Link:
            return JoinNative(folder.Path(), files.back()) +
                   " is a symbolic link, which is not followed: nothing of the pack was written.";
        case NoFollowFolder::Entry::Folder:
        case NoFollowFolder::Entry::Other:
            return JoinNative(folder.Path(), files.back()) +
                   " is not a plain file: nothing of the pack was written.";
        case NoFollowFolder::Entry::Missing:
        case NoFollowFolder::Entry::File:
            break;
        }
    }
    return {};
}

PackOutcome UnpackOne(const fs::path& pack, const std::string& languageDir, void (*pump)(void*), void* ctx) {
    const std::string fileName = pack.filename().string();
    const std::string packName = fileName.substr(0, fileName.size() - kPackExtension.size());
    if (const std::string problem = NameProblem(packName); !problem.empty())
        return Refused("Language pack \"" + ShownValue(fileName) + "\": its language name " + problem + ".");
    const BoundedRead read = ReadFileAtMost(pack.string(), kMaxPackSize, "Language pack", Links::Refuse);
    if (!read.Bytes)
        return {read.Error, read.Refused};
    std::vector<Part> parts;
    if (const std::string error = SplitPack(*read.Bytes, parts, pump, ctx); !error.empty())
        return Refused(fileName + ": " + error);

    std::string error;
    const auto languages = NoFollowFolder::Open(languageDir, error);
    if (!languages)
        return {error};
    PackOutcome outcome;
    bool made = false;
    const auto folder = TargetFolder(*languages, languageDir, packName, made, outcome);
    if (!folder)
        return outcome;
    std::vector<std::string> files;
    if (const std::string problem = PartFiles(*folder, parts, files); !problem.empty()) {
        if (made)
            languages->RemoveFolder(fs::path(folder->Path()).filename().string());
        return Refused(fileName + ": " + problem);
    }
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const FileResult written = folder->Write(files[i], PartText(parts[i]));
        if (!written.ok) {
            // A folder this pack made is not left behind half filled.
            if (made) {
                for (std::size_t k = 0; k <= i; ++k)
                    folder->Remove(files[k]);
                languages->RemoveFolder(fs::path(folder->Path()).filename().string());
            }
            return {written.error};
        }
    }
    std::error_code ec;
    fs::remove(pack, ec);
    if (ec)
        return {"Cannot delete language pack " + pack.string() + ": " + ec.message()};
    return {};
}

// Renames a refused pack out of the way and says where it went.
std::string SetAside(const fs::path& pack, const std::string& message) {
    fs::path aside = pack;
    aside += kRefusedPackSuffix;
    std::error_code ec;
    fs::rename(pack, aside, ec);
    if (ec)
        return message + " It could not be set aside (" + ec.message() +
               ") and is tried again at the next start.";
    return message + " It was renamed to " + aside.filename().string() + ".";
}

} // namespace

bool LanguagePackWaiting(const std::string& languageDir, const std::string& languageName) {
    for (const auto& pack : WaitingPacks(languageDir)) {
        const std::string name = pack.filename().string();
        if (EqualsNoCase(name.substr(0, name.size() - kPackExtension.size()), languageName))
            return true;
    }
    return false;
}

UnpackResult UnpackLanguagePacksIn(const std::string& languageDir, void (*pump)(void*), void* pumpContext) {
    UnpackResult result;
    for (const auto& pack : WaitingPacks(languageDir)) {
        const PackOutcome outcome = UnpackOne(pack, languageDir, pump, pumpContext);
        if (outcome.message.empty())
            ++result.PacksUnpacked;
        else
            result.Errors.push_back(outcome.refused ? SetAside(pack, outcome.message) : outcome.message);
    }
    return result;
}

void UnpackLanguagePacks(const std::string& languageDir, Ui& ui) {
    UnpackResult result;
    {
        BusyCursor busy(ui);
        result = UnpackLanguagePacksIn(
            languageDir, [](void* u) { static_cast<Ui*>(u)->Pump(); }, &ui);
    }
    if (!result.Errors.empty()) {
        std::string text = JoinLinesCrLf(result.Errors);
        text.resize(text.size() - 2); // no line end after the last message
        ui.ShowMessageText(text, MessageKind::Warning, ButtonOk);
    }
}
