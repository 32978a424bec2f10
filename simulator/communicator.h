#pragma once
#include "simulator/controller.h"
#include "simulator/gsm_module.h"
#include "simulator/line_faults.h"
#include "simulator/module_state.h"
#include "simulator/output_queue.h"
#include "simulator/sim_types.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace sim {

// A whole communicator as the serial cable sees it: for variant A the GSM module itself,
// for variant I the controller with the module behind it. Safe to use from several
// threads (tests change faults while a client talks to it).
class Communicator {
public:
    explicit Communicator(Config config);

    const Config& config() const { return m_config; }

    // The client wrote these bytes at `now`.
    void Receive(std::string_view bytes, Time now);
    // Bytes whose time has come.
    std::size_t Available(Time now);
    std::size_t Take(char* buffer, std::size_t max, Time now);
    // When the next byte will be there (now or later); nullopt while nothing is coming.
    std::optional<Time> NextByteTime(Time now);

    // Changes or inspects the simulator's state under its lock.
    void Update(const std::function<void(Faults&, ModuleState&, ControllerState&)>& change);
    Faults GetFaults() const;
    void SetFaults(const Faults& faults);
    // The cable's fault, counted from now on (LineFaultKind::None: a clean line).
    void SetLineFault(const LineFault& fault);
    LineFault GetLineFault() const;
    bool LineFaultHappened() const;
    // The line went dead (a hang-up fault): nothing passes any more.
    bool HungUp() const;
    Stats GetStats() const;
    ModuleState Module() const;
    ControllerState Board() const;

    // Switching off and on: running state back to power-up, memories kept.
    void PowerCycle();

    // The memories as JSON, for kelmsim --state.
    std::string SaveState() const;
    bool LoadState(const std::string& json, std::string& error);

    // The text the communicator keeps in SMS slot 1 of a variant A module.
    static std::string RevisionText(const std::string& firmware);

private:
    void PumpUnsolicited(Time now);

    mutable std::mutex m_mutex;
    Config m_config;
    Faults m_faults;
    ModuleState m_module;
    ControllerState m_board;
    Stats m_stats;
    LineFaultState m_line;
    OutputQueue m_out;
    GsmModule m_gsm;
    Controller m_controller;
    std::optional<Time> m_nextUnsolicited;
    int m_unsolicitedCount = 0;
};

// "A", "I-motorola", "I-ericsson" (any letter case; "I" alone is the Motorola kind),
// optionally followed by ":" and a firmware revision.
std::optional<Config> ParseKind(std::string_view kind);

} // namespace sim
