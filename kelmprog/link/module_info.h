#pragma once
#include <array>
#include <cstdint>
#include <string>

// The module's identity texts. Which slot holds what depends on the writer: the polling
// thread fills model, manufacturer, revision, IMEI, SIM card identity; ModuleIdentify
// fills manufacturer, model, revision, IMEI, IMSI, operator.
struct ModuleInfo {
    std::array<std::string, 6> Slots;
    std::string& operator[](std::size_t i) { return Slots[i]; }
    const std::string& operator[](std::size_t i) const { return Slots[i]; }
    bool operator==(const ModuleInfo&) const = default;
};
using Dati_Modulo = ModuleInfo;

// Result of the last polling cycle.
struct PollResult {
    // 0: signal and operator answered; 1: the line was not quiet; 2: no answer.
    std::int32_t Status = 2;
    std::string SignalLine;
    std::string OperatorLine;
    // The port could not be opened or was lost: the thread waits for it to come back.
    bool PortLost = false;
    // The module answers, but its SIM waits for its PIN.
    bool SimLocked = false;
    bool operator==(const PollResult&) const = default;
};
using Dati_Thread = PollResult;
