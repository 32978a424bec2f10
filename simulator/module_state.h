#pragma once
#include "simulator/sim_types.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace sim {

struct SmsMessage {
    std::string status = "STO UNSENT"; // text-mode <stat>
    std::string address;
    std::string text;
};

struct PhoneEntry {
    std::string number;
    int type = 129;
    std::string text;
};

// The module's settings: ATZ and AT&F put them back to their power-up values.
struct ModuleSettings {
    bool echo = true;
    bool verbose = true; // ATV1: result codes as words framed by CR LF
    bool quiet = false;  // ATQ1: no result codes at all
    // The communicator's firmware sets its module to text mode at power-up; errors are the
    // bare "ERROR" of 27.007's default until a program asks for numbers (+CMEE=1).
    int cmgf = 1;
    int cmee = 0;
    std::string charset; // +CSCS
    int csdh = 0;
    int cregMode = 0;
    int copsFormat = 0;
    int cusdMode = 0;
    int csms = 0;
    std::array<int, 5> cnmi{};
    std::array<int, 4> csmp{17, 167, 0, 0}; // <fo>, <vp>, <pid>, <dcs>
    std::map<int, int> sRegisters;
};

// What the GSM module keeps: its memories survive a power cycle (and, with kelmsim
// --state, a restart); the rest is the state of the running module.
struct ModuleState {
    // SIM and module memories, by memory name ("SM", "MT", "RC", "MC", "DC").
    std::map<std::string, std::map<int, PhoneEntry>> phoneBooks;
    std::map<int, SmsMessage> sms;
    std::vector<SmsMessage> sentSms; // sent with +CMGS, oldest first (not kept in the state file)
    std::string pin = "1234";
    bool pinLock = false; // the SIM asks for its PIN at power-up
    int rssi = 17;
    std::string operatorName = "I TIM";
    std::string creditText = "Credito residuo 12,50 EUR";
    std::string serviceCentre = "+393359609600";

    // Running state.
    ModuleSettings settings;
    std::string phoneBook; // selected memory
    bool pinEntered = false;
    int pinAttempts = 3;
    int functionality = 1; // +CFUN: 1 full, 0 minimum, 4 transmit and receive off
    Time simBusyUntil{};
};

// The controller of a variant I communicator.
struct ControllerState {
    std::uint8_t inputLevels = 0x00;
    std::uint8_t inputPolarity = 0x0F;
    std::uint8_t serviceBits = 0x00; // bits 2..7; bits 0 and 1 come from the SIM
    std::uint8_t outputState = 0x00;
    std::uint8_t outputPolarity = 0x00;
    std::uint8_t outputTimed = 0x00;
    std::array<std::uint8_t, 4> onTime{255, 255, 255, 255};
    std::uint8_t warnings = 0x00;
    std::uint8_t supply = 200;
    std::int32_t smsMinutes = 0;    // 0: no periodic SMS planned
    std::int32_t reportMinutes = 0; // 0: no test report planned
    bool passThrough = false;
    bool armed = false; // "?" was answered: the next byte may be a mode byte
};

} // namespace sim
