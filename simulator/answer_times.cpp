#include "simulator/answer_times.h"

#include <algorithm>

namespace sim {
namespace {

struct Timed {
    AnswerClass answerClass;
    Duration time;
};

// In the middle of what modules of the TC35, GM47 and G20 families take.
constexpr Timed kTimes[] = {
    {AnswerClass::Plain, milliseconds(30)},         {AnswerClass::SimRead, milliseconds(120)},
    {AnswerClass::SimWrite, milliseconds(350)},     {AnswerClass::SimDelete, milliseconds(300)},
    {AnswerClass::MessageStore, milliseconds(400)},
};

struct CommandClass {
    const char* name;
    AnswerClass answerClass;
};

// A phone-book write without a number erases the entry: a write all the same. The
// message write command itself only opens the prompt; the text's store is MessageStore.
constexpr CommandClass kClasses[] = {
    {"+CPBR", AnswerClass::SimRead},  {"+CMGR", AnswerClass::SimRead},   {"+CMGL", AnswerClass::SimRead},
    {"+CPBW", AnswerClass::SimWrite}, {"+CMGD", AnswerClass::SimDelete}, {"+CPMS", AnswerClass::SimRead},
};

int Rank(AnswerClass c) {
    return int(AnswerTime(c).count());
}

} // namespace

AnswerClass ClassOf(const AtCommand& command) {
    if (command.form == CommandForm::Test)
        return AnswerClass::Plain;
    for (const auto& c : kClasses)
        if (command.name == c.name)
            return c.answerClass;
    return AnswerClass::Plain;
}

AnswerClass ClassOf(const CommandLine& line) {
    AnswerClass slowest = AnswerClass::Plain;
    for (const auto& command : line.commands)
        if (Rank(ClassOf(command)) > Rank(slowest))
            slowest = ClassOf(command);
    return slowest;
}

Duration AnswerTime(AnswerClass answerClass) {
    const auto it = std::find_if(std::begin(kTimes), std::end(kTimes),
                                 [&](const Timed& t) { return t.answerClass == answerClass; });
    return it == std::end(kTimes) ? kQuickAnswerTime : it->time;
}

} // namespace sim
