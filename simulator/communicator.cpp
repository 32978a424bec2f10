/*
 * Holds the whole simulated communicator behind one mutex, which every public method locks. The
 * methods that deal with the byte stream first emit any unsolicited codes that are due. Incoming
 * bytes pass the line-fault model first, then reach the GSM module directly (variant A) or the
 * controller (variant I), which can relay them to the module. Both share the output queue, fault
 * set and statistics owned here, and take them by reference at construction.
 */
#include "simulator/communicator.h"

#include "simulator/sim_text.h"
#include "simulator/state_file.h"

namespace sim {

// Members are built in declaration order, so the config, faults, states, stats, line and output
// queue all exist before the module and the controller take references to them.
Communicator::Communicator(Config config)
    : m_config(std::move(config)),
      m_gsm(ProfileFor(m_config.module), m_module, m_faults, m_out, m_config, m_stats),
      m_controller(m_board, m_gsm, m_faults, m_out, m_config.firmware, m_stats) {
    m_out.SetLine(&m_line);
    if (m_config.variant == Variant::A)
        m_module.sms[1] = {"STO UNSENT", "", RevisionText(m_config.firmware)};
}

std::string Communicator::RevisionText(const std::string& firmware) {
    return "KELM-A Rev. " + firmware;
}

void Communicator::Receive(std::string_view bytes, Time now) {
    std::lock_guard lock(m_mutex);
    PumpUnsolicited(now);
    for (char sent : bytes)
        for (char c : m_line.ToDevice(sent)) {
            ++m_stats.bytesIn;
            if (m_config.variant == Variant::A)
                m_gsm.Receive(c, now);
            else
                m_controller.Receive(static_cast<unsigned char>(c), now);
        }
}

// Unsolicited result codes come at their own pace, between whatever else is sent.
void Communicator::PumpUnsolicited(Time now) {
    // Switched off or silenced, the schedule is dropped: once re-enabled, the first code comes a
    // full period later instead of in a burst for the missed time.
    if (!m_faults.unsolicited || m_faults.silent) {
        m_nextUnsolicited.reset();
        return;
    }
    if (!m_nextUnsolicited)
        m_nextUnsolicited = now + m_faults.unsolicitedEvery;
    const auto& lines = m_faults.unsolicitedLines;
    // Catches up every period that has passed, stamping each code with its own due time rather
    // than now. Example: every 10 s, first due at 10 s, polled at 35 s: codes at 10, 20 and 30,
    // with the next due at 40.
    while (*m_nextUnsolicited <= now) {
        // Behind a controller the module's line reaches the cable only in pass-through: the
        // rest of the time the controller talks to the module itself.
        const bool relayed = m_config.variant == Variant::A || m_board.passThrough;
        if (relayed && !lines.empty())
            m_gsm.Unsolicited(*m_nextUnsolicited, lines[std::size_t(m_unsolicitedCount) % lines.size()]);
        ++m_unsolicitedCount;
        *m_nextUnsolicited += m_faults.unsolicitedEvery;
    }
}

std::size_t Communicator::Available(Time now) {
    std::lock_guard lock(m_mutex);
    PumpUnsolicited(now);
    return m_out.Available(now);
}

std::size_t Communicator::Take(char* buffer, std::size_t max, Time now) {
    std::lock_guard lock(m_mutex);
    PumpUnsolicited(now);
    const std::size_t n = m_out.Take(buffer, max, now);
    m_stats.bytesOut += n;
    return n;
}

std::optional<Time> Communicator::NextByteTime(Time now) {
    std::lock_guard lock(m_mutex);
    PumpUnsolicited(now);
    auto next = m_out.NextTime();
    // On a dead line only the bytes already queued are reported, never the next unsolicited code.
    if (m_line.HungUp())
        return next;
    if (m_nextUnsolicited && (!next || *m_nextUnsolicited < *next))
        next = m_nextUnsolicited;
    return next;
}

void Communicator::Update(const std::function<void(Faults&, ModuleState&, ControllerState&)>& change) {
    std::lock_guard lock(m_mutex);
    // The callback runs with the mutex held, and the mutex is not recursive, so calling another
    // Communicator method from inside it deadlocks.
    change(m_faults, m_module, m_board);
}

Faults Communicator::GetFaults() const {
    std::lock_guard lock(m_mutex);
    return m_faults;
}

void Communicator::SetFaults(const Faults& faults) {
    std::lock_guard lock(m_mutex);
    m_faults = faults;
}

void Communicator::SetLineFault(const LineFault& fault) {
    std::lock_guard lock(m_mutex);
    m_line.Set(fault);
}

LineFault Communicator::GetLineFault() const {
    std::lock_guard lock(m_mutex);
    return m_line.fault();
}

bool Communicator::LineFaultHappened() const {
    std::lock_guard lock(m_mutex);
    return m_line.Happened();
}

bool Communicator::HungUp() const {
    std::lock_guard lock(m_mutex);
    return m_line.HungUp();
}

Stats Communicator::GetStats() const {
    std::lock_guard lock(m_mutex);
    return m_stats;
}

ModuleState Communicator::Module() const {
    std::lock_guard lock(m_mutex);
    return m_module;
}

ControllerState Communicator::Board() const {
    std::lock_guard lock(m_mutex);
    return m_board;
}

void Communicator::PowerCycle() {
    std::lock_guard lock(m_mutex);
    // Pending output is dropped, the module returns to power-up settings, and the controller
    // leaves pass-through and forgets a pending '?'. The stored memories in m_module and m_board
    // are not touched here.
    m_out.Clear();
    m_gsm.PowerOn();
    m_board.passThrough = false;
    m_board.armed = false;
}

std::string Communicator::SaveState() const {
    std::lock_guard lock(m_mutex);
    return StateToJson(m_module, m_board);
}

bool Communicator::LoadState(const std::string& json, std::string& error) {
    std::lock_guard lock(m_mutex);
    return StateFromJson(json, m_module, m_board, error);
}

// Example: "i-ericsson:2.05" gives variant I, an Ericsson module and firmware "2.05". Only the
// part before the colon is upper-cased, so the firmware keeps its letter case. "A:" leaves the
// firmware empty and is refused.
std::optional<Config> ParseKind(std::string_view kind) {
    Config c;
    const auto colon = kind.find(':');
    if (colon != std::string_view::npos) {
        c.firmware = std::string(kind.substr(colon + 1));
        kind = kind.substr(0, colon);
    }
    const std::string k = UpperText(kind);
    if (k == "A") {
        c.variant = Variant::A;
        c.module = ModuleKind::Siemens;
    } else if (k == "I" || k == "I-MOTOROLA") {
        c.variant = Variant::I;
        c.module = ModuleKind::Motorola;
    } else if (k == "I-ERICSSON") {
        c.variant = Variant::I;
        c.module = ModuleKind::Ericsson;
    } else if (k == "I-SIEMENS") {
        // A module of a maker the controller's transfers do not know.
        c.variant = Variant::I;
        c.module = ModuleKind::Siemens;
    } else {
        return std::nullopt;
    }
    if (c.firmware.empty())
        return std::nullopt;
    return c;
}

} // namespace sim
