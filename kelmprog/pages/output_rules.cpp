#include "pages/output_rules.h"

#include "base/texts.h"
#include "common/text.h"
#include "config/image_state.h"
#include "config/page_helpers.h"

#include <algorithm>
#include <array>

namespace {

// The index is the function's page column; OutputFunctionFlag indexes it with no check, so
// functions run 0..6.
constexpr std::array<std::uint8_t Tag_Uscita::*, kOutputFunctionColumns> kFunctionColumns = {
    &Tag_Uscita::FP, &Tag_Uscita::FG, &Tag_Uscita::BC, &Tag_Uscita::BP,
    &Tag_Uscita::MS, &Tag_Uscita::CO, &Tag_Uscita::CI,
};

// Each of the seven functions drives at most one output.
constexpr int kMaxAssignedFunctions = 7;

constexpr int kOnTimeDefault = 2;
constexpr int kOnTimeMin = 2;
constexpr int kOnTimeMax = 254;
constexpr std::uint8_t kOnTimeNone = 255;

// Conferma values and the texts that stand for them.
constexpr int kConfirmCall = 2;
// Indexed by the Conferma value 0..2.
constexpr std::array<int, 3> kConfirmTexts = {Texts::ConfirmNone, Texts::ConfirmSms, Texts::ConfirmCall};

Tag_Uscita& OutputAt(ImageState& ws, int output) {
    return ws.Image.Uscite[std::size_t(output)];
}

} // namespace

std::uint8_t Tag_Uscita::*OutputFunctionFlag(int function) {
    return kFunctionColumns[std::size_t(function)];
}

bool ToggleOutputFunction(ImageState& ws, int output, int function) {
    const auto flag = OutputFunctionFlag(function);
    Tag_Uscita& out = OutputAt(ws, output);
    // Turning a function off needs no checks, only the count kept in step.
    if (out.*flag) {
        out.*flag = 0;
        --ws.AssignedFunctionCount;
        return true;
    }
    // All outputs are searched; this one is known to be off here, so any hit is another output.
    const bool taken = std::any_of(ws.Image.Uscite.begin(), ws.Image.Uscite.end(),
                                   [flag](const Tag_Uscita& u) { return u.*flag != 0; });
    if (taken || out.OUTRESERV || ws.AssignedFunctionCount >= kMaxAssignedFunctions)
        return false;
    out.*flag = 1;
    ++ws.AssignedFunctionCount;
    return true;
}

void ToggleReservedA(ImageState& ws, int output) {
    Tag_Uscita& out = OutputAt(ws, output);
    out.OUTRESERV = out.OUTRESERV ? 0 : 1;
    if (!out.OUTRESERV) {
        out.Messaggio.clear();
        return;
    }
    // The count drops once per flag cleared, e.g. by 2 for an output holding FP and BC.
    for (const auto flag : kFunctionColumns)
        if (out.*flag) {
            out.*flag = 0;
            --ws.AssignedFunctionCount;
        }
}

void ToggleReservedI(ImageState& ws, int output) {
    Tag_Uscita& out = OutputAt(ws, output);
    out.OUTRESERV = out.OUTRESERV ? 0 : 1;
    if (out.OUTRESERV) {
        out.MaskEventiKELM_I = 0;
        return;
    }
    out.Tipo = 0;
    out.TempoOn = 0;
    out.Conferma = 0;
    out.Messaggio.clear();
    // Example: PhoneEntryCount 3 clears entries 0..3; a count at or above kPhoneEntries clears
    // every entry.
    const int inUse = std::clamp(ws.PhoneEntryCount + 1, 0, int(kPhoneEntries));
    for (int i = 0; i < inUse; ++i) {
        std::uint8_t& mask = ws.Image.NumeriTelefonici[std::size_t(i)].Uscite;
        mask = BitClear(mask, output);
    }
}

bool ToggleOutputEvent(Tag_Uscita& output, int event) {
    if (output.OUTRESERV)
        return false;
    // XOR flips only bit `event`, e.g. event 2 on mask 0x01 gives 0x05.
    output.MaskEventiKELM_I = std::uint8_t(output.MaskEventiKELM_I ^ (1u << event));
    return true;
}

bool ToggleTimed(Tag_Uscita& output) {
    if (!output.OUTRESERV)
        return false;
    output.Tipo = output.Tipo ? 0 : 1;
    return true;
}

void TogglePolarity(std::uint8_t& polarity) {
    polarity = polarity ? 0 : 1;
}

std::vector<std::string> ConfirmationChoices(const AppState& app, const Tag_Uscita& output,
                                             std::string_view commandWord) {
    if (!output.OUTRESERV)
        return {app.ShownText(Texts::ConfirmNone)};
    if (commandWord.empty())
        return {app.ShownText(Texts::ConfirmNone), app.ShownText(Texts::ConfirmCall)};
    return {app.ShownText(Texts::ConfirmNone), app.ShownText(Texts::ConfirmSms), app.ShownText(Texts::ConfirmCall)};
}

std::string ConfirmationText(const AppState& app, const Tag_Uscita& output) {
    if (output.Conferma < kConfirmTexts.size())
        return app.ShownText(kConfirmTexts[output.Conferma]);
    // Example: a stored 7 shows as "7".
    return std::to_string(output.Conferma);
}

bool StoreConfirmation(const AppState& app, Tag_Uscita& output, std::string_view commandWord, int chosen) {
    const std::vector<std::string> list = ConfirmationChoices(app, output, commandWord);
    if (!output.OUTRESERV || chosen < 0 || chosen >= int(list.size()))
        return false;
    // The same words may stand for two items in some language: the first one counts.
    int position = IndexOfText(list, list[std::size_t(chosen)], 0, true);
    // The two-item list is none and call, so its item 1 is stored as 2, the call value.
    if (list.size() == 2 && position == 1)
        position = kConfirmCall;
    // Choosing the stored value again reports no change.
    if (output.Conferma == position)
        return false;
    output.Conferma = std::uint8_t(position);
    return true;
}

std::string OnTimeText(std::uint8_t tempoOn) {
    return tempoOn == kOnTimeNone ? std::string() : std::to_string(tempoOn);
}

std::uint8_t OnTimeFromText(const Tag_Uscita& output, std::string_view text) {
    // 255 and 0 both say the output has no on-time; a downloaded 255 stays as it came.
    if (!output.OUTRESERV || output.Tipo != 1)
        return output.TempoOn == kOnTimeNone ? kOnTimeNone : 0;
    // The typed text is parsed and kept within 2..254, with 2 given as the fallback value.
    return std::uint8_t(ParseIntClamped(text, kOnTimeDefault, kOnTimeMin, kOnTimeMax));
}
