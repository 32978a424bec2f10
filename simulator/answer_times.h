#pragma once
#include "simulator/at_command.h"
#include "simulator/sim_types.h"

namespace sim {

// How long a module takes before it answers, by what the command makes it do: a plain
// query is answered from the module's own memory, a read goes to the SIM card, a write or
// a delete waits for the SIM's memory to be written. The controller of a variant I
// communicator answers its one-byte commands from its own memory.
enum class AnswerClass { Plain, SimRead, SimWrite, SimDelete, MessageStore };

AnswerClass ClassOf(const AtCommand& command);
// The slowest class of a command line's commands.
AnswerClass ClassOf(const CommandLine& line);
Duration AnswerTime(AnswerClass answerClass);

inline constexpr Duration kControllerAnswerTime = milliseconds(20);
// Without realistic answer times every reply still takes the module a moment.
inline constexpr Duration kQuickAnswerTime = milliseconds(20);

} // namespace sim
