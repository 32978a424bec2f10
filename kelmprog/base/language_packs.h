#pragma once
#include <string>
#include <vector>

class Ui;

// A language pack, LANGUAGE/<name>.CMP, carries the files of one language as parts,
// each introduced by a marker line "BOF ->" followed by the part's file name.
inline constexpr const char* kPackMarker = "BOF ->";

// A pack whose content is refused is renamed to <name>.CMP.refused, so that the next
// start neither tries it again nor warns again; fixed and renamed back, it is unpacked.
inline constexpr const char* kRefusedPackSuffix = ".refused";

struct UnpackResult {
    int PacksUnpacked = 0;
    // One message per pack that was not unpacked; the other packs are unpacked anyway.
    std::vector<std::string> Errors;
};

// Whether the pack of the given language is waiting to be unpacked.
bool LanguagePackWaiting(const std::string& languageDir, const std::string& languageName);

// Splits every waiting pack into its language folder and deletes the pack. A part
// name that could reach outside that folder refuses the whole pack before anything is
// written; so does a pack without parts or without a usable language name. A pack that
// cannot be read or written stays in place for the next start.
UnpackResult UnpackLanguagePacksIn(const std::string& languageDir, void (*pump)(void*) = nullptr,
                                   void* pumpContext = nullptr);

// The start-up step: hourglass, unpacking, the error in a warning box.
void UnpackLanguagePacks(const std::string& languageDir, Ui& ui);
