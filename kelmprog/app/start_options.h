#pragma once
#include <QStringList>

#include <cstdint>
#include <optional>
#include <string>

// Kelmprog's command line, read before anything else: --help and --version answer
// without a window system, and a wrong option ends the program before it looks for one.

struct StartOptions {
    // A simulator kind for this run's port ("A", "I-motorola", "I-ericsson"); empty: the
    // port of the settings.
    std::string simulate;
};

// The simulators a run can start with, and the device type each one is.
struct SimulatorKind {
    const char* name;
    std::uint8_t deviceType;
};
const SimulatorKind* FindSimulatorKind(const std::string& name);

// What the command line asked for: options to start with, or an end at once (help,
// version, a wrong option) with what to print and the exit status.
struct StartCommand {
    std::optional<StartOptions> options;
    int exitCode = 0;
    std::string out;
    std::string err;
};

// arguments: the whole command line, program first, Qt's own options (-platform,
// -display, -style, ...) included: they are taken here and left to the application.
StartCommand ParseStartOptions(const QStringList& arguments, const std::string& versionLine);
