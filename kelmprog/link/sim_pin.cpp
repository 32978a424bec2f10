#include "link/sim_pin.h"

#include "base/texts.h"
#include "common/text.h"
#include "link/at_transport.h"
#include "link/board.h"

#include <algorithm>

namespace {

std::optional<std::uint8_t> ControllerState(AtLink& link) {
    AtSend(link, "8");
    BoardBuffer buffer{};
    if (!AtReadBytes(link, buffer, 3, true))
        return std::nullopt;
    return buffer[1];
}

void PinFailed(AtLink& link) {
    link.Tell(Texts::PinFailed, MessageKind::Warning);
}

// The SIM no longer waits for its PIN: an earlier try took it but the request could not be
// switched off (the module refuses a second PIN, and the switch-off checks the PIN anyway).
bool PinAlreadyTaken(AtLink& link) {
    std::string answer;
    return AtQuery(link, "AT+CPIN?\r", answer) && ContainsNoCase(answer, "READY");
}

// With pass-through entered: the PIN, then switching the PIN request off (the module may
// still be busy with the SIM just after the PIN, hence the pauses and three tries).
PinOutcome SendPin(AtLink& link, const std::string& pin) {
    if (!AtCommand(link, "AT+CPIN=\"" + pin + "\"\r") && !PinAlreadyTaken(link)) {
        PinFailed(link);
        return PinOutcome::Abort;
    }
    link.Wait(1000);
    for (int attempt = 0; attempt < 3; ++attempt) {
        link.Wait(1000);
        if (AtCommand(link, "AT+CLCK=\"SC\",0,\"" + pin + "\"\r"))
            return PinOutcome::Unlocked;
    }
    PinFailed(link);
    return PinOutcome::TryAgain;
}

// The PIN goes into module commands between quotes: only digits may.
bool IsPinText(const std::string& pin) {
    return !pin.empty() && std::all_of(pin.begin(), pin.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

PinOutcome SimUnlock(AtLink& link, const std::string& typedPin) {
    BusyCursor busy(link.ui);
    const std::string pin = TrimSpaces(typedPin);
    if (!IsPinText(pin)) {
        PinFailed(link);
        return PinOutcome::Abort;
    }
    if (!BoardGreets(link))
        return PinOutcome::Abort;
    AtSendByte(link, kBoardEnterPassThrough);
    PinOutcome outcome = PinOutcome::TryAgain;
    if (AtReadChar(link) == kBoardAccepted)
        outcome = SendPin(link, pin);
    // Whatever happened in pass-through, the controller is taken out of it again.
    link.Wait(200);
    AtSendByte(link, kBoardLeave);
    link.Wait(200);
    AtReadChar(link);
    return outcome;
}

bool SimReady(AtLink& link) {
    const auto state = ControllerState(link);
    return state && !BitTest(*state, kSimNotReadyBit);
}

bool SimPinGate(AtLink& link) {
    if (!AtEnsureOpen(link))
        return false;
    bool ready = false;
    if (const auto state = ControllerState(link)) {
        ready = true;
        if (BitTest(*state, kSimWaitsForPinBit)) {
            ready = false;
            for (;;) {
                const auto pin = link.ui.AskPin();
                if (!pin)
                    break;
                const PinOutcome outcome = SimUnlock(link, *pin);
                if (outcome == PinOutcome::TryAgain)
                    continue;
                ready = outcome == PinOutcome::Unlocked;
                break;
            }
        }
    }
    CommClose(link.comm);
    return ready;
}
