#pragma once
#include "common/language_table.h"
#include "config/image.h"
#include "config/image_types.h"

#include <cstdio>
#include <cstdlib>

// What every reader must leave behind whatever it was fed: indexes that point into their
// lists, so that the pages and the writers never step outside them.
inline void CheckImageInvariants(const Tag_GlobalBuffer& image) {
    auto require = [](bool ok, const char* what) {
        if (!ok) {
            std::fprintf(stderr, "image invariant broken: %s\n", what);
            std::abort();
        }
    };
    for (const auto& input : image.Ingressi) {
        require(input.Messaggio < kVoiceMessages, "Messaggio");
        require(input.SmsA < kSmsTexts && input.SmsR < kSmsTexts, "SmsA/SmsR");
        require(input.SMSAttiv.size() <= 100 && input.SMSRipr.size() <= 100, "SMS texts");
    }
    for (const auto& output : image.Uscite)
        require(output.Conferma <= 9 && output.Tipo <= 1, "Conferma/Tipo");
    require(image.Opzioni.CifreRim >= 0 && image.Opzioni.CifreRim <= 9, "CifreRim");
    require(image.Opzioni.UsaGsm <= 1 && image.Opzioni.CommutaChiama <= 1, "UsaGsm/CommutaChiama");
}

// A reset image in no language at a fixed moment: readers start from what a download starts from.
inline const Tag_GlobalBuffer& FuzzBaseImage() {
    static const Tag_GlobalBuffer image = [] {
        Tag_GlobalBuffer i;
        ResetImage(i, LanguageTable{}, 46000.5);
        return i;
    }();
    return image;
}
