#pragma once
#include <string>

class Ui;

// A language pack, LANGUAGE/<name>.CMP, carries the files of one language as parts,
// each introduced by a marker line "BOF ->" followed by the part's file name.
inline constexpr const char* kPackMarker = "BOF ->";

struct UnpackResult {
    int PacksUnpacked = 0;
    std::string Error; // the first failure; that pack and the ones after it stay in place
};

// Whether the pack of the given language is waiting to be unpacked.
bool LanguagePackWaiting(const std::string& languageDir, const std::string& languageName);

// Splits every waiting pack into its language folder and deletes the pack. A part
// name that could reach outside that folder refuses the whole pack.
UnpackResult UnpackLanguagePacksIn(const std::string& languageDir, void (*pump)(void*) = nullptr,
                                   void* pumpContext = nullptr);

// The start-up step: hourglass, unpacking, the error in a warning box.
void UnpackLanguagePacks(const std::string& languageDir, Ui& ui);
