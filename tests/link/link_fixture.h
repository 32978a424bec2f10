/*
 * Builds a test workspace whose serial port talks to an in-process simulator on a virtual clock,
 * with English texts loaded and every traced line kept in sent or received. Tests build it with a
 * simulator kind and firmware. They then open exchanges through Link and change the simulator
 * between steps with Faults or Module.
 */
#pragma once
#include "app/workspace.h"
#include "base/language.h"
#include "link/at_link.h"
#include "link/sim_device.h"
#include "link/virtual_clock.h"
#include "simulator/communicator.h"
#include "tests/support/recording_ui.h"
#include "tests/support/temp_dir.h"

#include <memory>
#include <string>
#include <vector>

// A workspace whose port reaches an in-process simulator on virtual time, with the
// English texts loaded and every traced line kept.
struct SimFixture {
    VirtualClock clock; // outlives the workspace and its polling thread
    RecordingUi ui;
    Workspace ws;
    std::shared_ptr<sim::Communicator> sim;
    std::vector<std::string> sent;
    std::vector<std::string> received;

    explicit SimFixture(const std::string& kind = "A", const std::string& firmware = "1.10") {
        AppPaths paths;
        paths.LanguageDir = SourceDir() + "/assets/LANGUAGE/";
        paths.BitmapDir = "/run/BITMAP/";
        ws.Paths = paths;
        LoadLanguageFile(ws.Language, paths, "English");
        const auto config = sim::ParseKind(kind + ":" + firmware);
        sim = std::make_shared<sim::Communicator>(*config);
        // Variant A maps to device type A; every other variant maps to type I.
        ws.CurrentCustomer.TipoCentrale = config->variant == sim::Variant::A ? kDeviceTypeA : kDeviceTypeI;
        ws.CurrentCustomer.Rel_firmware = "1.10";
        ws.CommPort.Clock = &clock;
        AttachSimulator(ws.CommPort, sim);
        // The callback holds this, so a copy of the fixture would still fill the original's sent
        // and received vectors.
        ws.CommPort.Trace = [this](TraceDirection d, const std::string& line) {
            (d == TraceDirection::Sent ? sent : received).push_back(line);
        };
    }

    AtLink Link() { return AtLink(ws, ui); }
    Clock::TimePoint Now() const { return clock.Now(); }
    double SecondsSince(Clock::TimePoint start) const { return clock.SecondsSince(start); }
    void Faults(const std::function<void(sim::Faults&)>& change) {
        sim->Update([&](sim::Faults& f, sim::ModuleState&, sim::ControllerState&) { change(f); });
    }
    void Module(const std::function<void(sim::ModuleState&)>& change) {
        sim->Update([&](sim::Faults&, sim::ModuleState& m, sim::ControllerState&) { change(m); });
    }
    // Keeps only the text of each recorded message, in recording order, so tests can compare
    // against translated strings.
    std::vector<std::string> MessageTexts() const {
        std::vector<std::string> texts;
        for (const auto& m : ui.messages)
            texts.push_back(m.text);
        return texts;
    }
};
