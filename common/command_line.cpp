/*
 * Wraps CLI11 parsing so that a failed parse is explained by walking the same arguments again by
 * hand. ParseCommandLine lets the library parse; for help and version it lets the library print
 * and returns its status, and for a parse error it runs Walk over the words. Walk follows
 * subcommands and options down the app tree and stops at the first word that fits nowhere, naming
 * the likeliest intended word through NearestWord. The helpers only read the app tree: options are
 * looked up through the chain of parents, subcommands one level down.
 */
#include "common/command_line.h"

#include "common/nearest_word.h"
#include "common/version.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <iostream>

namespace {

// "kelmctl customers": the names from the program down to app.
std::string CommandPath(const CLI::App& app) {
    // The recursion ends at the root, whose name starts the path, so a command two levels down
    // yields "prog sub subsub".
    const CLI::App* parent = app.get_parent();
    return parent ? CommandPath(*parent) + ' ' + app.get_name() : app.get_name();
}

// Walks from app up to the root, so an option set on a parent is still found while the arguments
// are inside one of its subcommands; the nearest holder wins.
const CLI::Option* FindOption(const CLI::App* app, const std::string& name) {
    for (; app; app = app->get_parent())
        if (const CLI::Option* option = app->get_option_no_throw(name))
            return option;
    return nullptr;
}

// The option names a word beginning with "-" may have meant: those of the command and
// of the commands above it.
std::vector<std::string> OptionNames(const CLI::App* app) {
    std::vector<std::string> names;
    for (; app; app = app->get_parent())
        for (const CLI::Option* option : app->get_options()) {
            // Long names get "--" and short names "-" so they compare with the word as it was
            // typed.
            for (const std::string& name : option->get_lnames())
                names.push_back("--" + name);
            for (const std::string& name : option->get_snames())
                names.push_back("-" + name);
        }
    return names;
}

std::vector<std::string> CommandNames(const CLI::App& app) {
    std::vector<std::string> names;
    // The filter accepts every subcommand; only direct subcommands are listed, not theirs.
    for (const CLI::App* sub : app.get_subcommands([](const CLI::App*) { return true; }))
        names.push_back(sub->get_name());
    return names;
}

const CLI::App* FindCommand(const CLI::App& app, const std::string& name) {
    // Only direct subcommands are searched, and the first whose name matches wins.
    for (const CLI::App* sub : app.get_subcommands([](const CLI::App*) { return true; }))
        if (sub->check_name(name))
            return sub;
    return nullptr;
}

// The commands under app that take an option, in alphabetical order ("download,
// upload"); empty for none.
std::string CommandsTaking(const CLI::App& app, const std::string& option) {
    std::vector<std::string> found;
    for (const CLI::App* sub : app.get_subcommands([](const CLI::App*) { return true; }))
        if (sub->get_option_no_throw(option) || !CommandsTaking(*sub, option).empty())
            found.push_back(sub->get_name());
    // Sorting fixes the message's order whatever order the commands were added in.
    std::sort(found.begin(), found.end());
    std::string names;
    for (const std::string& name : found)
        names += (names.empty() ? "" : ", ") + name;
    return names;
}

bool TakesPositionals(const CLI::App& app) {
    // Only app's own options are checked, not its parents'.
    for (const CLI::Option* option : app.get_options())
        if (option->get_positional())
            return true;
    return false;
}

// Words people type for the help and the version, which are options here.
std::string OptionForWord(const std::string& word) {
    if (word == "help")
        return "--help";
    if (word == "version")
        return "--version";
    return {};
}

std::string Mistyped(const CLI::App& app, const std::string& word, const std::string& what,
                     const std::string& meant) {
    // With path "prog", word "downlaod", what "a command" and meant "download" this gives "prog:
    // 'downlaod' is not a command. Did you mean 'download'?" and a line pointing at "prog --help"
    // for the commands; any other what points at the options.
    std::string text = CommandPath(app) + ": '" + word + "' is not " + what + '.';
    if (!meant.empty())
        text += " Did you mean '" + meant + "'?";
    return text + "\nRun '" + CommandPath(app) + " --help' for the " +
           (what == "a command" ? "commands." : "options.");
}

bool IsNumber(const std::string& text) {
    // Only signs, digits and points pass: "-5" and "-1.5" are numbers, so Walk treats them as
    // values rather than options, while "-x" is not.
    return text.find_first_not_of("-+.0123456789") == std::string::npos;
}

// How far the arguments got: the command they reached, and the first word that has no
// place there, named with the one meant.
struct WalkResult {
    // The command where the walk stopped; ParseCommandLine puts its path before the library's
    // error.
    const CLI::App* reached;
    std::string mistyped;
};

WalkResult Walk(const CLI::App& app, const std::vector<std::string>& args) {
    const CLI::App* current = &app;
    // Values still owed to the last option: one, or (for a list) as many as follow.
    int owed = 0;
    for (const std::string& arg : args) {
        // Past "--" every word is positional, so nothing after it is reported.
        if (arg == "--")
            break;
        // A lone "-" and negative numbers fall through to the word checks below.
        if (arg.size() > 1 && arg[0] == '-' && !IsNumber(arg)) {
            // "--name=value" gives "--name"; a short option keeps its first two characters, so
            // "-ofile" gives "-o".
            const std::string name = arg[1] == '-' ? arg.substr(0, arg.find('=')) : arg.substr(0, 2);
            const CLI::Option* option = FindOption(current, name);
            if (!option) {
                // An option taken by some subcommand below is reported as placed before its
                // command rather than as misspelled.
                const std::string owners = CommandsTaking(*current, name);
                if (!owners.empty())
                    return {current, CommandPath(*current) + ": '" + name +
                                         "' goes after the command it is for: " + owners + ".\nRun '" +
                                         CommandPath(*current) + " --help' for the commands."};
                return {current,
                        Mistyped(*current, name, "an option", NearestWord(name, OptionNames(current)))};
            }
            // A value joined to the option ("--out=x", "-ox") leaves nothing owed; otherwise the
            // option's maximum item count is owed, zero for a flag.
            const bool valueGiven = arg.find('=') != std::string::npos || (arg[1] != '-' && arg.size() > 2);
            owed = valueGiven ? 0 : option->get_items_expected_max();
            continue;
        }
        // Subcommand names are checked before owed values, so a word naming a subcommand is taken
        // as that command even right after an option expecting a value, and changing command
        // clears what is owed.
        if (const CLI::App* command = FindCommand(*current, arg)) {
            current = command;
            owed = 0;
            continue;
        }
        if (owed > 0) {
            --owed;
            continue;
        }
        const std::vector<std::string> commands = CommandNames(*current);
        // A command without subcommands, or one taking positionals, accepts stray words; only a
        // command that expects a subcommand name reports them.
        if (commands.empty() || TakesPositionals(*current))
            continue;
        // "help" and "version" are suggested as their options before any near command name is
        // looked for.
        std::string meant = OptionForWord(arg);
        if (meant.empty())
            meant = NearestWord(arg, commands);
        return {current, Mistyped(*current, arg, "a command", meant)};
    }
    return {current, {}};
}

} // namespace

void AddVersionFlag(CLI::App& app, const std::string& programName) {
    app.set_version_flag("--version", VersionLine(programName),
                         "Print the program's name, release and source revision");
}

std::string MistypedWordMessage(const CLI::App& app, const std::vector<std::string>& args) {
    return Walk(app, args).mistyped;
}

std::optional<int> ParseCommandLine(CLI::App& app, int argc, const char* const* argv) {
    try {
        // parse returns normally only when the line was taken, so nullopt tells the caller to go
        // on.
        app.parse(argc, argv);
        return std::nullopt;
    } catch (const CLI::Success& e) {
        // CLI11 throws CLI::Success for help and version; app.exit prints them and returns their
        // status.
        return app.exit(e, std::cout, std::cerr);
    } catch (const CLI::ParseError& e) {
        // Skips argv[0], the program name; with argc zero the list is empty.
        const std::vector<std::string> args(argv + std::min(argc, 1), argv + argc);
        const WalkResult walk = Walk(app, args);
        // The walk's own message wins; otherwise the library's text is shown under the path of the
        // command the walk reached.
        if (!walk.mistyped.empty())
            std::cerr << walk.mistyped << '\n';
        else
            std::cerr << CommandPath(*walk.reached) << ": " << e.what() << "\nRun '"
                      << CommandPath(*walk.reached) << " --help' for more information.\n";
        // Every parse error ends with status 2, whichever message was printed.
        return 2;
    }
}
