#include "link/sim_pin.h"

#include "base/app_state.h"
#include "base/texts.h"
#include "common/text.h"
#include "link/at_transport.h"
#include "link/board.h"
#include "link/comm.h"

#include <algorithm>

namespace {

// What a module's retry counter looks like: the command, and the part of its answer
// before the number of attempts.
struct RetryCounter {
    const char* command;
    const char* prefix;
};
// The standard counter first, then the one modules of the TC35 family have instead.
constexpr RetryCounter kRetryCounters[] = {
    {"AT+CPINR=\"SIM PIN\"", "+CPINR: SIM PIN,"},
    {"AT^SPIC", "^SPIC:"},
};

// Variant I commands carry their own carriage return (AtSend adds it only for variant A).
std::string Command(const AtLink& link, std::string text) {
    return link.IsVariantI() ? text + "\r" : text;
}

void Tell(AtLink& link, const std::string& text) {
    link.ui.ShowMessageText(text, MessageKind::Warning, ButtonOk);
}

// The module's own word on its SIM: nullopt when it did not say.
std::optional<std::string> ModulePinState(AtLink& link) {
    std::string answer;
    if (!AtQuery(link, Command(link, "AT+CPIN?"), answer) || !ContainsNoCase(answer, "+CPIN:"))
        return std::nullopt;
    return TrimSpaces(answer.substr(FindNoCase(answer, "+CPIN:") + 6));
}

// The SIM no longer waits for its PIN: an earlier try took it but the request could not be
// switched off (the module refuses a second PIN, and the switch-off checks the PIN anyway).
bool PinAlreadyTaken(AtLink& link) {
    const auto state = ModulePinState(link);
    return state && ContainsNoCase(*state, "READY");
}

// The PIN goes into module commands between quotes: only digits may.
bool IsPinText(const std::string& pin) {
    return !pin.empty() && std::all_of(pin.begin(), pin.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// With the module reached: the PIN, then switching the PIN request off, so the communicator
// works unattended after its next power-up (the module may still be busy with the SIM
// just after the PIN, hence the pauses and three tries).
PinOutcome SendPin(AtLink& link, const std::string& pin) {
    if (!AtCommand(link, Command(link, "AT+CPIN=\"" + pin + "\"")) && !PinAlreadyTaken(link)) {
        Tell(link, PinQuestionText(link.ws, {PinAttemptsLeft(link), true}));
        return PinOutcome::Refused;
    }
    link.Wait(1000);
    for (int attempt = 0; attempt < 3; ++attempt) {
        link.Wait(1000);
        if (AtCommand(link, Command(link, "AT+CLCK=\"SC\",0,\"" + pin + "\"")))
            return PinOutcome::Unlocked;
    }
    Tell(link, link.ws.Text(Texts::PinRequestNotSwitchedOff));
    return PinOutcome::TryAgain;
}

// One attempt as it goes for the variant: straight to the module, or through the controller.
PinOutcome Attempt(AtLink& link, const std::string& typedPin) {
    if (link.IsVariantI())
        return SimUnlock(link, typedPin);
    const std::string pin = TrimSpaces(typedPin);
    if (!IsPinText(pin)) {
        Tell(link, link.ws.Text(Texts::PinRefused));
        return PinOutcome::Refused;
    }
    BusyCursor busy(link.ui);
    return SendPin(link, pin);
}

// Asks for the PIN until the SIM is unlocked, the installer gives up, or a PIN is refused
// (a wrong PIN costs an attempt: the next one is the installer's own decision). The
// question tells the attempts left where the module says.
bool AskUntilUnlocked(AtLink& link, int attemptsLeft) {
    for (;;) {
        const auto pin = link.ui.AskSimPin({attemptsLeft, false});
        if (!pin)
            return false;
        const PinOutcome outcome = Attempt(link, *pin);
        if (outcome == PinOutcome::TryAgain)
            continue;
        return outcome == PinOutcome::Unlocked;
    }
}

// Variant I: the attempts left need the module, behind the controller.
int AttemptsThroughController(AtLink& link) {
    if (!BoardEnter(link, false)) {
        // A refusal may still be arriving after its first byte: the rest is read and
        // dropped, so it cannot pass for the answer to the next question.
        while (AtReadChar(link) >= 0 && !link.Abandoned()) {
        }
        return -1;
    }
    const int left = PinAttemptsLeft(link);
    BoardLeave(link);
    return left;
}

// The SIM waits for its PIN: the window shows it, and the installer is asked.
bool UnlockWaitingSim(AtLink& link) {
    link.ws.Connection.Report(ConnectionState::SimLocked, CommDevicePath(link.comm));
    const int left = link.IsVariantI() ? AttemptsThroughController(link) : PinAttemptsLeft(link);
    const bool unlocked = AskUntilUnlocked(link, left);
    if (unlocked)
        link.ws.Connection.Report(ConnectionState::Connected, CommDevicePath(link.comm));
    return unlocked;
}

} // namespace

int PinAttemptsLeft(AtLink& link) {
    const auto state = ModulePinState(link);
    if (state && ContainsNoCase(*state, "PUK"))
        return 0;
    for (const auto& counter : kRetryCounters) {
        std::string answer;
        if (!AtQuery(link, Command(link, counter.command), answer))
            continue;
        const std::size_t at = FindNoCase(answer, counter.prefix);
        if (at == std::string::npos)
            continue;
        if (const auto left =
                ParseInt(TrimSpaces(answer.substr(at + std::string_view(counter.prefix).size()))))
            return *left;
    }
    return -1;
}

std::string PinQuestionText(const AppState& app, const PinQuestion& q) {
    std::string text = q.Refused ? app.Text(Texts::PinRefused) : std::string();
    if (q.AttemptsLeft >= 0)
        text += (text.empty() ? "" : " ") + app.Text(Texts::PinAttemptsLeft) + " " +
                std::to_string(q.AttemptsLeft);
    return text;
}

PinOutcome SimUnlock(AtLink& link, const std::string& typedPin) {
    BusyCursor busy(link.ui);
    const std::string pin = TrimSpaces(typedPin);
    if (!IsPinText(pin)) {
        Tell(link, link.ws.Text(Texts::PinRefused));
        return PinOutcome::Refused;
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

std::optional<std::uint8_t> ControllerSimState(AtLink& link) {
    AtSend(link, "8");
    BoardBuffer buffer{};
    if (!AtReadBytes(link, buffer, 3, true))
        return std::nullopt;
    return buffer[1];
}

bool SimReady(AtLink& link) {
    const auto state = ControllerSimState(link);
    return state && !BitTest(*state, kSimNotReadyBit);
}

bool UnlockSimIfAsked(AtLink& link, bool* unlockedNow) {
    bool waits = false;
    if (link.IsVariantI()) {
        const auto state = ControllerSimState(link);
        waits = state && BitTest(*state, kSimWaitsForPinBit);
    } else {
        const auto state = ModulePinState(link);
        waits = state && ContainsNoCase(*state, "SIM PIN");
    }
    const bool unlocked = waits && UnlockWaitingSim(link);
    if (unlockedNow)
        *unlockedNow = unlocked;
    return !waits || unlocked;
}

bool SimPinGate(AtLink& link) {
    if (!AtEnsureOpen(link))
        return false;
    bool ready = false;
    if (const auto state = ControllerSimState(link))
        ready = !BitTest(*state, kSimWaitsForPinBit) || UnlockWaitingSim(link);
    CommClose(link.comm);
    return ready;
}
