#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct AppState;
struct ImageState;
struct Tag_Uscita;

// What a click on the outputs page does to the working image, for both variants.

// Variant A output functions in the page's column order (FP, FG, BC, BP, MS, CO, CI).
inline constexpr int kOutputFunctionColumns = 7;
std::uint8_t Tag_Uscita::*OutputFunctionFlag(int function);

// Variant A: function `function` (page order) of output `output` (0-based) toggles. Turning
// it on is refused while any output already has it, while the output is reserved, or when
// AssignedFunctionCount would pass 7; AssignedFunctionCount follows. True when it changed.
bool ToggleOutputFunction(ImageState& ws, int output, int function);

// Variant A: the reserve flag toggles; a reserved output loses its functions
// (AssignedFunctionCount follows), an output no longer reserved its command word.
void ToggleReservedA(ImageState& ws, int output);

// Variant I: the reserve flag toggles; a reserved output loses its events, an output no
// longer reserved its timing, confirmation and command word, and no phone-book entry in
// use may switch it any more.
void ToggleReservedI(ImageState& ws, int output);

// Variant I: event `event` (0..7) of an output toggles, refused while it is reserved.
bool ToggleOutputEvent(Tag_Uscita& output, int event);
// Variant I: timed or bistable, only for a reserved output.
bool ToggleTimed(Tag_Uscita& output);

void TogglePolarity(std::uint8_t& polarity);

// Variant I confirmation drop-down: texts 200, 201, 202 for a reserved output with a
// command word; 200 and 202 without one (a call can confirm, an SMS needs the word);
// 200 alone for an output that is not reserved.
// The command word is the one the page shows, typed or stored.
std::vector<std::string> ConfirmationChoices(const AppState& app, const Tag_Uscita& output,
                                             std::string_view commandWord);
// The text shown for the stored value: texts 200, 201, 202 for 0, 1, 2; a value no text
// stands for (a download may bring up to 9) shows as its digit, and stays stored.
std::string ConfirmationText(const AppState& app, const Tag_Uscita& output);
// A choice from ConfirmationChoices, stored only for a reserved output: the chosen text's
// position in the list, where the second item of the two-item list is 2. True when
// Conferma changed.
bool StoreConfirmation(const AppState& app, Tag_Uscita& output, std::string_view commandWord, int chosen);

// The on-time as its cell shows it: empty for "none" (255), which is no time to read.
std::string OnTimeText(std::uint8_t tempoOn);
// Variant I on-time when the page closes: the typed text brought into 2..254 for a
// reserved, timed output; otherwise 0, or 255 ("none") when that is what is stored.
std::uint8_t OnTimeFromText(const Tag_Uscita& output, std::string_view text);
