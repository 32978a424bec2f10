// V.250 basic commands of the simulated module: echo, the form of result codes, the
// stored profile, S-parameters and ATI.
#include "simulator/gsm_module.h"

#include "simulator/sim_text.h"

#include <algorithm>
#include <optional>
#include <string>

namespace sim {
namespace {

// A basic command's value: left out it is 0; nullopt above `highest`.
std::optional<int> Value(const AtCommand& c, int highest) {
    const auto v = c.args.empty() ? std::optional<int>(0) : ParseNumber(c.args);
    if (!v || *v > highest)
        return std::nullopt;
    return v;
}

void Ok(GsmModule&, const AtCommand&, Reply&, Time) {}

// A setting the simulated line has nothing to apply to (no call to hang up, no DCD or
// DTR wiring, CONNECT texts without data calls, the profile already being the power-up
// one): a module takes every value it knows and refuses any other.
template <int Highest> void Setting(GsmModule&, const AtCommand& c, Reply& r, Time) {
    if (!Value(c, Highest))
        r.final = "ERROR";
}

template <bool ModuleSettings::*Flag> void Switch(GsmModule& m, const AtCommand& c, Reply& r, Time) {
    const auto v = Value(c, 1);
    if (!v)
        r.final = "ERROR";
    else
        m.state.settings.*Flag = *v == 1;
}

void Reset(GsmModule& m, const AtCommand& c, Reply& r, Time) {
    if (!Value(c, 0))
        r.final = "ERROR";
    else
        m.ResetSettings();
}

struct Register {
    int number, initial, lowest, highest;
};

// The line ends stay CR and LF: the command reader knows no other.
constexpr Register kRegisters[] = {
    {0, 0, 0, 255}, {3, 13, 13, 13}, {4, 10, 10, 10}, {5, 8, 8, 8},
    {6, 2, 2, 10},  {7, 60, 1, 255}, {8, 2, 0, 255},  {10, 2, 1, 254},
};

void SRegister(GsmModule& m, const AtCommand& c, Reply& r, Time) {
    const auto equals = c.args.find('=');
    const auto number = ParseNumber(c.args.substr(0, equals));
    const Register* reg = nullptr;
    for (const auto& candidate : kRegisters)
        if (number && candidate.number == *number)
            reg = &candidate;
    if (!reg) {
        r.final = "ERROR";
        return;
    }
    if (c.form == CommandForm::Test) {
        r.lines.push_back("(" + std::to_string(reg->lowest) + "-" + std::to_string(reg->highest) + ")");
        return;
    }
    if (c.form == CommandForm::Read) {
        const auto it = m.state.settings.sRegisters.find(reg->number);
        const std::string value =
            std::to_string(it == m.state.settings.sRegisters.end() ? reg->initial : it->second);
        r.lines.push_back(std::string(3 - std::min<std::size_t>(3, value.size()), '0') + value);
        return;
    }
    const std::string text = c.args.substr(equals + 1);
    const auto value = text.empty() ? std::optional<int>(0) : ParseNumber(text);
    if (!value || *value < reg->lowest || *value > reg->highest) {
        r.final = "ERROR";
        return;
    }
    m.state.settings.sRegisters[reg->number] = *value;
}

void Information(GsmModule& m, const AtCommand& c, Reply& r, Time) {
    const auto page = Value(c, 255);
    if (!page || std::size_t(*page) >= m.profile.information.size() || m.profile.information[*page].empty()) {
        r.final = "ERROR";
        return;
    }
    r.lines = m.profile.information[*page];
}

constexpr CommandEntry kBasic[] = {
    {"", Ok, kExec},
    {"E", Switch<&ModuleSettings::echo>, kExec | kSet},
    {"V", Switch<&ModuleSettings::verbose>, kExec | kSet},
    {"Q", Switch<&ModuleSettings::quiet>, kExec | kSet},
    {"Z", Reset, kExec | kSet},
    {"&F", Reset, kExec | kSet},
    {"&W", Setting<0>, kExec | kSet},
    {"&C", Setting<1>, kExec | kSet},
    {"&D", Setting<2>, kExec | kSet},
    {"X", Setting<4>, kExec | kSet},
    {"H", Setting<0>, kExec | kSet},
    {"S", SRegister, kSet | kRead | kTest},
    {"I", Information, kExec | kSet},
};

} // namespace

std::span<const CommandEntry> BasicCommands() {
    return kBasic;
}

} // namespace sim
