#pragma once
#include "link/at_link.h"

#include <string>

// Data byte 2 of the controller's state reply ("8").
inline constexpr int kSimWaitsForPinBit = 0;
inline constexpr int kSimNotReadyBit = 1;

// What one unlock attempt with a typed PIN came to.
enum class PinOutcome {
    Unlocked, // the PIN was taken and the PIN request switched off
    Abort,    // the controller did not answer properly, or the module refused the PIN
    TryAgain, // nothing was sent (no pass-through), or the request could not be switched off
};

// Before the status monitor starts: asks the controller; when the SIM waits for its PIN,
// asks the user for it (Ui::AskPin) until it is unlocked, refused or the user gives up.
// Closes the port at the end.
bool SimPinGate(AtLink& link);
// On an open port: the controller reports the SIM ready.
bool SimReady(AtLink& link);
// One attempt with a PIN as typed (blanks around it are removed). Never stored or traced.
// A PIN that is not all digits is refused (Abort) before anything is sent.
PinOutcome SimUnlock(AtLink& link, const std::string& typedPin);
