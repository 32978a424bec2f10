#pragma once
#include "base/ui_seam.h"
#include "link/at_link.h"

#include <cstdint>
#include <optional>
#include <string>

struct AppState;

// Data byte 2 of the controller's state reply ("8").
inline constexpr int kSimWaitsForPinBit = 0;
inline constexpr int kSimNotReadyBit = 1;

// What one unlock attempt with a typed PIN came to.
enum class PinOutcome {
    Unlocked, // the PIN was taken and the PIN request switched off
    Refused,  // the module refused the PIN (or it was not a PIN): the SIM still waits for one
    Abort,    // the controller did not answer properly
    TryAgain, // nothing was sent (no pass-through), or the request could not be switched off
};

// Before the status monitor starts: asks the controller; when the SIM waits for its PIN,
// asks the user for it (Ui::AskSimPin) until it is unlocked, refused or the user gives up.
// Closes the port at the end.
bool SimPinGate(AtLink& link);
// On an open port: the controller reports the SIM ready.
bool SimReady(AtLink& link);
// On an open port: data byte 2 of the controller's state reply ("8"), nullopt when it
// did not answer properly.
std::optional<std::uint8_t> ControllerSimState(AtLink& link);
// One attempt with a PIN as typed (blanks around it are removed). Never stored or traced.
// A PIN that is not all digits is refused before anything is sent. A refusal is told with
// the attempts the SIM has left, where the module says.
PinOutcome SimUnlock(AtLink& link, const std::string& typedPin);

// Any exchange, on its open port, before it relies on the SIM: when the SIM waits for its
// PIN the installer is asked for it (with the attempts left), as the status monitor does.
// Variant A asks the module itself ("AT+CPIN?"), variant I the controller. False only when
// the SIM still waits for its PIN (the installer gave up, or the PIN was refused, which has
// been told): the exchange then ends. A state that cannot be read lets it go on to meet what
// it meets.
// `unlockedNow` (when given) tells whether the SIM was waiting and has just been unlocked.
bool UnlockSimIfAsked(AtLink& link, bool* unlockedNow = nullptr);

// The attempts the SIM has left for its PIN, where the module tells ("+CPINR", "^SPIC";
// 0 when it wants its PUK); -1 when it does not. On an open port, the module reached.
int PinAttemptsLeft(AtLink& link);

// What is said above a PIN question: the refusal and the attempts left; empty when nothing.
std::string PinQuestionText(const AppState& app, const PinQuestion& question);
