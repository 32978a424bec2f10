#pragma once
#include <string>

namespace CLI {
class App;
}
struct KelmctlContext;

// What a command that talks to a communicator is told: the port, the variant and firmware
// of the communicator there, and whether to print the line's traffic.
struct PortOptions {
    std::string port;
    std::string variant = "A";
    std::string firmware;
    bool trace = false;
    std::string timing; // empty: the setting Communication/Timing
    bool noVerify = false;
};

void AddPortOptions(CLI::App* command, PortOptions& o, bool variantOption = true, bool portRequired = true);

// Download and upload read what they transferred again unless told not to.
void AddVerifyOption(CLI::App* command, PortOptions& o);

// The program's start, then the port and the communicator the command is for. Nothing
// polls the module here, so the link counts as ready: the firmware and quiet-line
// checks of each sequence still make sure the communicator answers.
bool Connect(KelmctlContext& c, const PortOptions& o);

// The program's start and the communicator's kind, without a port (commands that work on
// an image alone).
void SelectDevice(KelmctlContext& c, const PortOptions& o);

// A JSON image into the working image; false (exit status 2, the reason printed) when it
// cannot be read.
bool ReadImage(KelmctlContext& c, const std::string& path);
