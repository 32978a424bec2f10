#pragma once
#include "simulator/gsm_module.h"
#include "simulator/module_state.h"
#include "simulator/output_queue.h"

#include <cstdint>
#include <string>

namespace sim {

// The controller of a variant I communicator: one-byte commands answered by three data
// bytes and an additive checksum, and a pass-through mode in which it relays every byte
// to the GSM module (and the module's answers back) until the leave byte 255.
class Controller {
public:
    Controller(ControllerState& state, GsmModule& module, const Faults& faults, OutputQueue& out,
               std::string firmware, Stats& stats);

    void Receive(unsigned char byte, Time now);

    // Data byte 2 of the "8" reply: bit 0 the SIM waits for its PIN, bit 1 it is not ready.
    std::uint8_t ServiceByte(Time now) const;
    std::uint8_t SignalLevel() const;

private:
    void Reply3(std::uint8_t a, std::uint8_t b, std::uint8_t c, Time now);
    void ReplyText(const char* text, Time now) { Reply3(text[0], text[1], text[2], now); }
    void ReplyCount(std::int32_t minutes, Time now);
    void Command(unsigned char byte, Time now);
    void Answer(std::string_view bytes, Time now);

    ControllerState& m_state;
    GsmModule& m_module;
    const Faults& m_faults;
    OutputQueue& m_out;
    std::string m_firmware;
    Stats& m_stats;
};

} // namespace sim
