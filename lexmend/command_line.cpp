/*
 * Sorts out the command-line arguments CLI11 left unparsed, and picks the folders the program
 * reads and writes. UnknownOptionProblem walks the leftovers in order, steps over Qt's own options
 * (and the separate value of those that take one), and builds a message for the first other
 * argument, suggesting the nearest long option by edit distance. ChooseWorkFolders makes a plain
 * choice between the start folder and the user's data folder.
 */
#include "lexmend/command_line.h"

#include "lexmend/edit_distance.h"
#include "lexmend/texts.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <string_view>

namespace {
struct QtOption {
    std::string_view name;
    bool takesValue;
};
// QGuiApplication's and QApplication's own options (one or two dashes, "name=value" too).
constexpr QtOption kQtOptions[] = {
    {"platform", true},
    {"platformpluginpath", true},
    {"platformtheme", true},
    {"plugin", true},
    {"qwindowgeometry", true},
    {"qwindowicon", true},
    {"qwindowtitle", true},
    {"session", true},
    {"display", true},
    {"geometry", true},
    {"style", true},
    {"stylesheet", true},
    {"name", true},
    {"title", true},
    {"qmljsdebugger", true},
    {"reverse", false},
    {"widgetcount", false},
    {"nograb", false},
    {"dograb", false},
    {"sync", false},
};

// Strips one or two leading dashes and everything from '=' on, then matches the bare name.
// valueInline tells the caller whether the value came joined ("-style=fusion"), so the next
// argument is not skipped. An argument without a dash gives nullptr.
const QtOption* QtOptionOf(std::string_view arg, bool& valueInline) {
    if (!arg.starts_with('-'))
        return nullptr;
    arg.remove_prefix(arg.starts_with("--") ? 2 : 1);
    const auto eq = arg.find('=');
    valueInline = eq != std::string_view::npos;
    const std::string_view name = arg.substr(0, eq);
    for (const QtOption& option : kQtOptions)
        if (option.name == name)
            return &option;
    return nullptr;
}

} // namespace

std::string UnknownOptionProblem(const std::vector<std::string>& remaining, const CLI::App& cli) {
    for (std::size_t i = 0; i < remaining.size(); ++i) {
        bool valueInline = false;
        if (const QtOption* qt = QtOptionOf(remaining[i], valueInline)) {
            // A Qt option given its value apart ("-style fusion") owns the next argument as well,
            // so that one is stepped over too.
            if (qt->takesValue && !valueInline)
                ++i;
            continue;
        }
        const std::string& arg = remaining[i];
        const std::string_view name = std::string_view(arg).substr(0, arg.find('='));
        std::string nearest;
        // Only names at most three edits away count. For example, "--orgin" against "--origin" is
        // one insertion, so it is offered.
        std::size_t best = 4; // further than this is no longer a typing slip
        for (const CLI::Option* option : cli.get_options()) {
            for (const std::string& longName : option->get_lnames()) {
                const std::string candidate = "--" + longName;
                const std::size_t distance = EditDistance(name, std::string_view(candidate));
                // The comparison is strict, so on a tie the first option met keeps the suggestion.
                if (distance < best) {
                    best = distance;
                    nearest = candidate;
                }
            }
        }
        // A word without a dash is reported as unexpected, with no suggestion, even when it is
        // close to an option name.
        if (!arg.starts_with('-'))
            return Lx(LexTexts::UnexpectedArgument, {arg});
        return nearest.empty() ? Lx(LexTexts::UnknownOption, {arg})
                               : Lx(LexTexts::UnknownOptionNearest, {arg, nearest});
    }
    return {};
}

// An empty userDataDir leaves no user copy to write to, so the found root is used directly, with
// no installed folder beneath it.
WorkFolders ChooseWorkFolders(const std::string& root, const std::string& userDataDir) {
    // Started in a folder of its own ("."), the program works there, as it always did.
    if (root == "." || userDataDir.empty())
        return {root, {}};
    return {userDataDir, root};
}
