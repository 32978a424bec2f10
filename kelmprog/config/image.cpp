/*
 * Builds the factory state of the configuration image and manages the working copy around it.
 * ResetImage starts from a value-initialized image and then sets each section's defaults. Labels
 * come from the language, written in Windows-1252 for the communicator. The ImageState overload
 * also resets the customer and AssignedFunctionCount. TakeSnapshot and ImageUnchanged keep a copy
 * of the image to tell whether it has been edited since.
 */
#include "config/image.h"

#include "base/texts.h"
#include "common/code_page.h"
#include "common/language_table.h"
#include "common/text.h"
#include "config/date_time.h"
#include "config/image_state.h"

// The text stays in the language's own page, so it is for display, not for the image. The number
// gets at least two digits: 7 gives "07" and 100 gives "100".
std::string NumberedLabel(const LanguageTable& language, int textNumber, int n) {
    return language.Text(textNumber) + " " + PadLeft(std::to_string(n), 2, '0');
}

namespace {

// The configuration is the communicator's Windows-1252: a default named by a language
// text is written in that page, and where the language's words do not fit it (Greek or
// Cyrillic letters) the English ones are, so nothing garbled reaches the communicator.
std::string ConfigurationWords(const LanguageTable& language, int textNumber, const char* english) {
    // When any character of the text has no Windows-1252 form, the whole English text is used
    // rather than a mixture of the two.
    const auto words = CodePage::Windows1252().FromPageExact(language.Page(), language.Text(textNumber));
    return words ? *words : english;
}

// A default as the configuration holds it: its words, a blank and the number with two digits.
std::string ConfigurationLabel(const LanguageTable& language, int textNumber, const char* english, int n) {
    return ConfigurationWords(language, textNumber, english) + " " + PadLeft(std::to_string(n), 2, '0');
}

// A pair of codes written into CodiceEvento1 and CodiceEvento2; kDefaultEventCodes holds one pair
// per event, indexed from 0.
struct EventCodes {
    const char* Qualifier;
    const char* Code;
};
// Events 1 to 8 are the alarms and restores of the four inputs; 9 to 14 the further events.
constexpr EventCodes kDefaultEventCodes[kEvents] = {
    {"1", "3A"}, {"1", "3A"}, {"1", "3A"}, {"1", "3A"}, {"1", "3A"}, {"1", "3A"}, {"1", "3A"},
    {"1", "3A"}, {"3", "51"}, {"3", "51"}, {"3", "A2"}, {"3", "A2"}, {"6", "02"}, {"6", "24"},
};

// Output k's default functions; everything else starts clear.
void DefaultOutputFunctions(Tag_Uscite& outputs) {
    // Index k is output k+1. These seven flags are the ones kDefaultAssignedFunctions counts, so
    // the two must change together.
    outputs[0].FP = 1;
    outputs[1].FG = 1;
    outputs[2].BC = 1;
    outputs[3].BP = 1;
    outputs[3].MS = 1;
    outputs[4].CO = 1;
    outputs[4].CI = 1;
}

// The default MaskEventiKELM_I of each output; index i is output i+1.
constexpr std::uint8_t kDefaultOutputEvents[kOutputs] = {1, 6, 8, 112, 0};

} // namespace

std::string DefaultPhoneLabel(const LanguageTable& language, int n) {
    return ConfigurationLabel(language, Texts::DefaultPhoneLabel, "Phone", n);
}

std::string DefaultMessageLabel(const LanguageTable& language, int n) {
    return ConfigurationLabel(language, Texts::DefaultMessageLabel, "Message", n);
}

// Entry 0 is the "None" words without a number; entries 1 and above are numbered labels.
std::string DefaultSmsText(const LanguageTable& language, int n) {
    return n == 0 ? ConfigurationWords(language, Texts::SmsNone, "None")
                  : ConfigurationLabel(language, Texts::DefaultSmsText, "SMS text", n);
}

void ResetImage(Tag_GlobalBuffer& image, const LanguageTable& language, TDateTime now) {
    // Assigning a value-initialized image first makes every field not set below zero or empty.
    image = Tag_GlobalBuffer{};

    for (std::size_t i = 0; i < kPhoneEntries; ++i)
        image.NumeriTelefonici[i].Descrizione = DefaultPhoneLabel(language, int(i) + 1);
    for (std::size_t i = 0; i < kVoiceMessages; ++i)
        image.Messaggi[i].Descrizione = DefaultMessageLabel(language, int(i) + 1);
    for (auto& input : image.Ingressi)
        input.Polarita = 1;
    for (std::size_t i = 0; i < kOutputs; ++i) {
        image.Uscite[i].Polarita = 1;
        image.Uscite[i].MaskEventiKELM_I = kDefaultOutputEvents[i];
    }
    // Called after the loop above, which sets only Polarita and the event masks of the outputs.
    DefaultOutputFunctions(image.Uscite);

    auto& o = image.Opzioni;
    o.VoceInLinea = 1;
    // The date and time fields both take the whole moment `now`.
    o.SMSDataPrimo = now;
    o.SMSOraPrimo = now;
    o.ControlloCredito = 1;

    for (std::size_t i = 0; i < kSmsTexts; ++i)
        image.SmsS[i].Descrizione = DefaultSmsText(language, int(i));

    image.ComDig.SegDataPrimo = now;
    image.ComDig.SegOraPrimo = now;
    // Called last; it overwrites only the event codes.
    DefaultEventCodes(image);
}

// The customer is reset before the image. The image uses ws.Language and the current local time,
// so the SMS and reporting start moments become now.
void ResetImage(ImageState& ws, bool alsoCustomer, const CustomerReset& resetCustomer) {
    if (alsoCustomer) {
        if (resetCustomer)
            resetCustomer(ws.CurrentCustomer);
        else
            BlankCustomerParticulars(ws.CurrentCustomer, std::chrono::system_clock::now());
    }
    ResetImage(ws.Image, ws.Language, NowDateTime());
    ws.AssignedFunctionCount = kDefaultAssignedFunctions;
}

void BlankCustomerParticulars(CustomerRecord& c, std::chrono::system_clock::time_point now) {
    c.SerialCli = 0;
    for (auto* text : {&c.Nome, &c.Indirizzo, &c.Comune, &c.Telefono, &c.TelCentrale, &c.DescrImpianto})
        *text = "";
    c.CodiceCliente = "";
    c.HasNote = false;
    // StoredVersion goes back to 0 as well.
    c.StoredVersion = 0;
    c.DataUltModifica = now;
}

void DefaultEventCodes(Tag_GlobalBuffer& image) {
    for (std::size_t i = 0; i < kEvents; ++i) {
        image.ComDig.Eventi[i].CodiceEvento1 = kDefaultEventCodes[i].Qualifier;
        image.ComDig.Eventi[i].CodiceEvento2 = kDefaultEventCodes[i].Code;
    }
}

void TakeSnapshot(ImageState& ws) {
    // A full copy by value, so later edits to the working image do not reach the snapshot.
    ws.Snapshot = ws.Image;
}

bool ImageUnchanged(const ImageState& ws) {
    // Relies on the image's own equality, which compares every field.
    return ws.Image == ws.Snapshot;
}

// For every output, each flag in kOutputFunctions is read through its member pointer. Any nonzero
// flag counts once, so a reset image's count depends on which flags DefaultOutputFunctions sets.
int CountAssignedFunctions(const Tag_GlobalBuffer& image) {
    int count = 0;
    for (const auto& output : image.Uscite)
        for (const auto& function : kOutputFunctions)
            count += output.*function.Flag != 0;
    return count;
}
