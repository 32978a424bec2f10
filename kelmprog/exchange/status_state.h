#pragma once
#include "link/module_info.h"

#include <array>
#include <cstdint>
#include <string>

// The controller's live state as the status page shows it (variant I).
struct Tag_StatoDispositivo {
    std::uint8_t SignalLevel = 0;
    std::uint8_t WarningBits = 0; // bit k: warning row k+1
    std::uint8_t SupplyLevel = 0; // volts = value * 0.061 + 0.7; 255 = no reading
    std::string FirmwareText;
    std::int32_t SmsMinutes = 0;
    std::int32_t ReportMinutes = 0;
    friend bool operator==(const Tag_StatoDispositivo&, const Tag_StatoDispositivo&) = default;
};

struct StatusInputs {
    std::uint8_t InputLevelBits = 0;    // bit r-1: input r
    std::uint8_t InputPolarityBits = 0; // bit r-1: input r
    std::uint8_t ServiceBits = 0;       // bits 0-1 SIM state, 2-7 service states of inputs 3, 2, 1
    friend bool operator==(const StatusInputs&, const StatusInputs&) = default;
};

inline constexpr std::uint8_t kNoOnTime = 255;

struct StatusOutputs {
    std::uint8_t OutputPolarityBits = 0;
    std::uint8_t OutputStateBits = 0;
    std::uint8_t OutputTimedBits = 0;
    std::array<std::uint8_t, 4> OnTime{kNoOnTime, kNoOnTime, kNoOnTime, kNoOnTime};
    friend bool operator==(const StatusOutputs&, const StatusOutputs&) = default;
};

// Everything the worker found, handed to the page as one copy.
struct StatusSnapshot {
    Tag_StatoDispositivo Status;
    StatusInputs Inputs;
    StatusOutputs Outputs;
    ModuleInfo Module;
    friend bool operator==(const StatusSnapshot&, const StatusSnapshot&) = default;
};

// What the worker tells the page (code, value).
enum StatusCode {
    StatusException = 1, // a cycle raised; ignored
    StatusPicture = 3,   // value: 0 answered, 1 a query failed, 2 busy, 3 controller not found
    StatusFirmware = 5,  // value 1: version not supported (the worker stops); 0: FirmwareText is valid
    StatusWarnings = 6,  // SignalLevel, WarningBits or SupplyLevel changed
    StatusOutputsChanged = 7,
    StatusInputsChanged = 8,
    StatusModule = 9,    // value 0: identified; 1: identification failed
    StatusActivity = 10, // value 2: a cycle starts (the activity picture turns)
    StatusTimers = 11,   // SmsMinutes and ReportMinutes are valid
    StatusPortLost = 13, // value 1: the port is gone (the worker waits for it); 0: it is back
};

struct StatusMessage {
    int code = 0;
    int value = 0;
    friend bool operator==(const StatusMessage&, const StatusMessage&) = default;
};

// Status pictures (code 3 values).
enum StatusPictureIndex {
    PictureAnswered = 0,
    PictureQueryFailed = 1,
    PictureBusy = 2,
    PictureNoController = 3
};
