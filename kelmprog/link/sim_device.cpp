/*
 * Lets a path beginning with sim: stand for a built-in simulated communicator. SimDevice reads and
 * writes a sim::Communicator against the link's clock, so bytes arrive at their scheduled clock
 * times. SimProvider hands out devices over one shared communicator, so reopening the port keeps
 * the simulator's state. UseSimulator and AttachSimulator replace the port record's provider with
 * one of these.
 */
#include "link/sim_device.h"

#include "link/comm.h"
#include "link/link_state.h"
#include "simulator/communicator.h"

namespace {

constexpr std::string_view kPrefix = "sim:";

class SimDevice final : public CommDevice {
public:
    SimDevice(std::shared_ptr<sim::Communicator> sim, Clock& clock) : m_sim(std::move(sim)), m_clock(clock) {}

    int InQueue() override {
        const auto n = m_sim->Available(m_clock.Now());
        // Gives -1 only once the line has hung up and nothing is left to read; an empty live line
        // gives 0.
        return n == 0 && Dead() ? -1 : int(n);
    }
    int Read(char* buffer, int count) override {
        return int(m_sim->Take(buffer, std::size_t(count), m_clock.Now()));
    }

    int ReadByteUntil(Clock& clock, Clock::TimePoint deadline) override {
        const auto next = m_sim->NextByteTime(clock.Now());
        if (!next && Dead())
            return kReadFailed;
        // When no byte is due before the deadline, the clock sleeps to the deadline and one last
        // take is tried then.
        if (!next || *next > deadline) {
            clock.SleepUntil(deadline);
            return TakeOne(clock);
        }
        // Sleeps on the clock to the byte's scheduled time, then takes it.
        clock.SleepUntil(*next);
        return TakeOne(clock);
    }

    bool Write(const char* data, int count) override {
        // Writes fail after hang-up, and ErrorText then says the line hung up.
        if (Dead())
            return false;
        m_sim->Receive(std::string_view(data, std::size_t(count)), m_clock.Now());
        return true;
    }

    bool SetDtr(bool) override { return true; }
    bool Close() override { return true; }
    std::intptr_t NativeHandle() const override { return 1; }
    LineSettings ReadBack() const override { return {}; }
    std::string ErrorText() const override { return Dead() ? "The line hung up" : std::string(); }

private:
    // The line hung up and everything sent before that has arrived.
    bool Dead() const { return m_sim->HungUp() && !m_sim->NextByteTime(m_clock.Now()); }

    int TakeOne(Clock& clock) {
        char c = 0;
        return m_sim->Take(&c, 1, clock.Now()) == 1 ? static_cast<unsigned char>(c) : -1;
    }

    std::shared_ptr<sim::Communicator> m_sim;
    Clock& m_clock;
};

class SimProvider final : public DeviceProvider {
public:
    explicit SimProvider(std::shared_ptr<sim::Communicator> sim) : m_sim(std::move(sim)) {}
    std::unique_ptr<CommDevice> Open(const std::string&, const LineSettings&, Clock& clock,
                                     std::string&) override {
        return std::make_unique<SimDevice>(m_sim, clock);
    }

private:
    std::shared_ptr<sim::Communicator> m_sim;
};

} // namespace

bool IsSimulatorPath(std::string_view path) {
    // Only the prefix decides here; whether the rest names a known kind is left to sim::ParseKind.
    return path.substr(0, kPrefix.size()) == kPrefix;
}

std::shared_ptr<DeviceProvider> MakeSimulatorProvider(std::string_view path) {
    if (!IsSimulatorPath(path))
        return nullptr;
    const auto config = sim::ParseKind(path.substr(kPrefix.size()));
    if (!config)
        return nullptr;
    return MakeSimulatorProvider(std::make_shared<sim::Communicator>(*config));
}

std::shared_ptr<DeviceProvider> MakeSimulatorProvider(std::shared_ptr<sim::Communicator> communicator) {
    return std::make_shared<SimProvider>(std::move(communicator));
}

void AttachSimulator(TComm& comm, std::shared_ptr<sim::Communicator> communicator) {
    // The open port is closed first, so the next open goes through the new provider.
    CommClose(comm);
    comm.DevicePath = "sim:attached";
    comm.Provider = MakeSimulatorProvider(std::move(communicator));
}

bool UseSimulator(LinkState& ws, std::string_view kind) {
    auto config = sim::ParseKind(kind);
    if (!config)
        return false;
    const std::string firmware = ws.CurrentCustomer.Rel_firmware;
    // Variant A takes the current customer's firmware when one is recorded; otherwise the kind's
    // own firmware stays.
    if (config->variant == sim::Variant::A && !firmware.empty())
        config->firmware = firmware;
    AttachSimulator(ws.CommPort, std::make_shared<sim::Communicator>(*config));
    // Replaces the sim:attached name that AttachSimulator set with one carrying the kind, so the
    // port record names the chosen kind.
    ws.CommPort.DevicePath = "sim:" + std::string(kind);
    return true;
}
