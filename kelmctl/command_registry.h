#pragma once
#include <functional>
#include <vector>

namespace CLI {
class App;
}
struct KelmctlContext;

// Each command group lives in its own cmd_*.cpp and registers itself here, so groups
// can be added without touching the program's main.
using CommandGroupSetup = std::function<void(CLI::App& app, KelmctlContext& context)>;

std::vector<CommandGroupSetup>& CommandGroups();

struct CommandGroupRegistrar {
    explicit CommandGroupRegistrar(CommandGroupSetup setup) { CommandGroups().push_back(std::move(setup)); }
};

#define KELMCTL_COMMAND_GROUP(id, fn)                                                                        \
    static const CommandGroupRegistrar kelmctlGroup_##id {                                                   \
        fn                                                                                                   \
    }
