#pragma once
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

// The simulator is passive: it is handed the bytes the client writes together with the
// time they were written, and it time-stamps every byte it answers. Whoever reads it
// (an in-process device on a virtual or real clock, or the pseudo-terminal server)
// takes the bytes whose time has come. So replies and the client's waits agree in
// virtual time without any thread of the simulator's own.
namespace sim {

using Time = std::chrono::steady_clock::time_point;
using Duration = std::chrono::steady_clock::duration;
using std::chrono::milliseconds;

enum class Variant { A, I };
enum class ModuleKind { Siemens, Motorola, Ericsson };

// Faults switched on by tests, kelmsim options or a curious user.
struct Faults {
    bool silent = false;      // nothing comes back, not even the echo
    bool garbage = false;     // line noise before every reply
    bool unsolicited = false; // unsolicited lines arrive between replies
    Duration unsolicitedEvery = milliseconds(3000);
    // The lines, in turn. A module sends result codes of its own; any other text stands for
    // something else talking on the line.
    std::vector<std::string> unsolicitedLines{"RING", "+CREG: 1"};
    std::string errorCommand;       // these commands (e.g. "+CSQ" or "+CMEE,+CMGR") are answered ERROR
    Duration replyDelay{};          // extra delay before every reply of the module (a slow module)
    bool noNetwork = false;         // +CSQ: 99,99 and no operator
    bool busyWarnings = false;      // the controller reports warnings 5 to 7
    bool refusePassThrough = false; // the controller answers ERR instead of 254
    // An empty SMS slot reads as a bare OK instead of +CMS ERROR: 321 (modules whose empty
    // slot is an error differ here; the kind whose empty slot reads "+CMGR: 0,,0" keeps it).
    bool emptySlotOk = false;
    // A module that takes no command sent sooner than this after the end of its last answer
    // (it is still busy): the command is lost as if never sent. Zero: every command is taken.
    Duration ignoreSooner{};
};

struct Config {
    Variant variant = Variant::A;
    ModuleKind module = ModuleKind::Siemens;
    std::string firmware = "1.10"; // the communicator's firmware revision
    // Each answer comes after the time a real module takes for that kind of command (see
    // answer_times.h); off, every answer comes after a short moment.
    bool answerTimes = true;
};

// What the communicator has spent answering, for comparing a program's time with what
// the device itself takes.
struct Stats {
    Duration answering{}; // the answer times of every reply
    long answers = 0;
    std::uint64_t bytesIn = 0;  // received from the program
    std::uint64_t bytesOut = 0; // sent to the program
};

// Time one byte takes on the line at 9600 baud (rounded).
inline constexpr Duration kByteTime = std::chrono::microseconds(1042);

} // namespace sim
