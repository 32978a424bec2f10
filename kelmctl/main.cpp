/*
 * Entry point of kelmctl: it escapes standard error for the whole run and builds the command
 * parser from every registered command group, all sharing one KelmctlContext. It returns the
 * parser's own status when parsing ends the run, 1 on an exception, and otherwise the exit code
 * the chosen command left in the context.
 */
#include "common/command_line.h"
#include "kelmctl/application.h"
#include "kelmctl/command_registry.h"
#include "kelmctl/context.h"
#include "kelmctl/escaping_stream.h"

#include <CLI/CLI.hpp>

#include <QCoreApplication>

#include <exception>
#include <iostream>

std::vector<CommandGroupSetup>& CommandGroups() {
    static std::vector<CommandGroupSetup> groups;
    return groups;
}

int main(int argc, char** argv) {
    const EscapedStream messages(std::cerr);
    const auto qt = MakeApplication(argc, argv);
    CLI::App app{"kelmctl: the programming application's core without windows", "kelmctl"};
    AddVersionFlag(app, "kelmctl");
    app.require_subcommand(1);
    KelmctlContext context;
    for (const auto& setup : CommandGroups())
        setup(app, context);
    try {
        if (const std::optional<int> ended = ParseCommandLine(app, argc, argv))
            return *ended;
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        return ExitFailed;
    }
    return context.exitCode;
}
