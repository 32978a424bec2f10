#include "base/language_packs.h"

#include "base/ui_seam.h"
#include "common/files.h"
#include "common/text.h"

#include <algorithm>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPackExtension = ".CMP";

struct Part {
    std::string name;
    std::vector<std::string> lines;
};

// A part name must name a file inside the language folder and nothing else. A control
// character is refused too: a NUL would cut the name the system sees (the part landing in
// another file), and a write that fails on the others would keep the pack coming back.
bool SafeFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..")
        return false;
    const bool control = std::any_of(name.begin(), name.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7F;
    });
    return !control && name.find_first_of("/\\:") == std::string::npos &&
           name.find("..") == std::string::npos;
}

bool IsPack(const fs::directory_entry& entry) {
    const std::string name = entry.path().filename().string();
    return entry.is_regular_file() && name.size() > kPackExtension.size() &&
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

// Reads the pack into its parts; lines before the first marker open the first part.
std::string SplitPack(const std::string& text, std::vector<Part>& parts, void (*pump)(void*), void* ctx) {
    std::vector<std::string> leading;
    for (auto& line : SplitLines(text)) {
        if (line.rfind(kPackMarker, 0) == 0) {
            // Blanks between the marker and the name are layout, not part of the name.
            const std::string name = TrimSpaces(line.substr(std::string_view(kPackMarker).size()));
            if (!SafeFileName(name))
                return "Language pack part name \"" + name +
                       "\" is not a plain file name; nothing of the pack was unpacked.";
            parts.push_back({name, parts.empty() ? std::move(leading) : std::vector<std::string>{}});
            if (pump)
                pump(ctx);
        } else if (parts.empty()) {
            leading.push_back(std::move(line));
        } else {
            parts.back().lines.push_back(std::move(line));
        }
    }
    if (parts.empty())
        return "The language pack holds no parts; nothing was unpacked.";
    return {};
}

// What became of one pack: unpacked (no message), refused for its content, or left in
// place because the files could not be read or written.
struct PackOutcome {
    std::string message;
    bool refused = false;
};

PackOutcome Refused(std::string message) {
    return {std::move(message), true};
}

PackOutcome UnpackOne(const fs::path& pack, const std::string& languageDir, void (*pump)(void*), void* ctx) {
    const std::string fileName = pack.filename().string();
    const std::string packName = fileName.substr(0, fileName.size() - kPackExtension.size());
    if (!SafeFileName(packName))
        return Refused("Language pack " + fileName + " has no usable language name.");
    std::string error;
    const auto bytes = ReadFileBytes(pack.string(), &error);
    if (!bytes)
        return {error};
    std::vector<Part> parts;
    error = SplitPack(*bytes, parts, pump, ctx);
    if (!error.empty())
        return Refused(fileName + ": " + error);

    // Into the language's folder and over its files whatever the case of their names, as
    // where the packs come from: a second folder or file differing only in case would
    // never be read.
    const std::string folder = JoinNative(languageDir, EntryNameNoCase(languageDir, packName));
    std::error_code ec;
    fs::create_directories(fs::path(folder), ec);
    if (ec)
        return {"Cannot create folder " + folder + ": " + ec.message()};
    for (const auto& part : parts) {
        const FileResult written =
            WriteFileBytes(JoinNative(folder, EntryNameNoCase(folder, part.name)), JoinLinesCrLf(part.lines));
        if (!written.ok)
            return {written.error};
    }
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
