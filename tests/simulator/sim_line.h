#pragma once
#include "simulator/communicator.h"

#include <chrono>
#include <memory>
#include <string>

// Talks to a simulator the way a line would: bytes in at a time, everything due out later.
struct SimLine {
    std::shared_ptr<sim::Communicator> sim;
    sim::Time now{std::chrono::hours(1)};

    explicit SimLine(const std::string& kind)
        : sim(std::make_shared<sim::Communicator>(*sim::ParseKind(kind))) {}

    std::string Send(const std::string& bytes, sim::Duration wait = std::chrono::seconds(1)) {
        sim->Receive(bytes, now);
        now += wait;
        std::string out(sim->Available(now), '\0');
        sim->Take(out.data(), out.size(), now);
        return out;
    }

    // Variant I: the controller's "?" and pass-through byte put the line through to the module.
    void PassThrough() {
        Send("?");
        Send(std::string(1, char(195)));
    }
};
