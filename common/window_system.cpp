/*
 * Predicts whether Qt will find a display by retracing its choice of platform from the arguments
 * and the environment, before any application object exists. Platforms builds the ordered list of
 * platforms, HasX11Display and HasWaylandDisplay test xcb and wayland, and MissingWindowSystem
 * turns a list with no usable entry into a reason. NoWindowMessage wraps that reason with ways to
 * start the program anyway. Variables are read through the lookup passed in, so a caller can
 * supply any environment.
 */
#include "common/window_system.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <sys/stat.h>

namespace {

// The value of a Qt option given as "-name value", "--name value" or "-name=value".
std::string OptionValue(const std::vector<std::string>& args, const std::string& name) {
    // A later match overrides an earlier one: "-platform a --platform=b" gives "b". A bare "-name"
    // as the last argument gives nothing.
    std::string value;
    for (std::size_t i = 0; i < args.size(); ++i) {
        for (const std::string& form : {"-" + name, "--" + name}) {
            if (args[i] == form && i + 1 < args.size())
                value = args[i + 1];
            else if (args[i].rfind(form + "=", 0) == 0)
                value = args[i].substr(form.size() + 1);
        }
    }
    return value;
}

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    // Empty pieces are dropped: "wayland;;xcb;" gives wayland and xcb.
    for (std::string part; std::getline(in, part, separator);)
        if (!part.empty())
            parts.push_back(part);
    return parts;
}

bool SocketExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

// The platforms Qt would try, in order.
std::vector<std::string> Platforms(const std::vector<std::string>& args, const EnvironmentLookup& env) {
    // The -platform argument outranks QT_QPA_PLATFORM, which outranks the session type; the first
    // non-empty source decides.
    std::string names = OptionValue(args, "platform");
    if (names.empty())
        names = env("QT_QPA_PLATFORM");
    if (names.empty())
        names = env("XDG_SESSION_TYPE") == "wayland" ? "wayland;xcb" : "xcb";
    std::vector<std::string> platforms;
    for (const std::string& entry : Split(names, ';'))
        platforms.push_back(entry.substr(0, entry.find(':'))); // "xcb:option" names xcb
    return platforms;
}

bool HasX11Display(const std::vector<std::string>& args, const EnvironmentLookup& env) {
    return !OptionValue(args, "display").empty() || !env("DISPLAY").empty();
}

bool HasWaylandDisplay(const EnvironmentLookup& env) {
    const std::string name = env("WAYLAND_DISPLAY");
    if (!name.empty())
        return true;
    // Without the variable a Wayland client tries wayland-0 in the runtime folder.
    const std::string runtime = env("XDG_RUNTIME_DIR");
    // Only a socket counts; a regular file named wayland-0 does not.
    return !runtime.empty() && SocketExists(runtime + "/wayland-0");
}

} // namespace

std::string ProcessEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string MissingWindowSystem(const std::vector<std::string>& args, const EnvironmentLookup& env) {
    const std::vector<std::string> platforms = Platforms(args, env);
    // A list made only of separators, such as ";;", leaves no platform and so no reason.
    if (platforms.empty())
        return {};
    std::vector<std::string> missing;
    // The first entry that has a display, or is neither xcb nor wayland, ends the check with no
    // reason; a reason comes only when every entry lacks its display.
    for (const std::string& platform : platforms) {
        if (platform == "xcb" && !HasX11Display(args, env))
            missing.push_back("DISPLAY");
        else if (platform == "wayland" && !HasWaylandDisplay(env))
            missing.push_back("WAYLAND_DISPLAY");
        else
            return {}; // a display is there, or the platform needs none (offscreen, vnc, ...)
    }
    if (missing.size() == 1)
        return "no graphical session was found (" + missing.front() + " is not set)";
    return "no graphical session was found (neither " + missing[0] + " nor " + missing[1] + " is set)";
}

std::string NoWindowMessage(const std::string& program, const std::string& reason,
                            const std::string& withoutWindow) {
    const std::pair<std::string, const char*> ways[] = {
        {"xvfb-run " + program, "a virtual display (Debian package xvfb)"},
        {"QT_QPA_PLATFORM=offscreen " + program, "nothing is shown: for scripted checks"},
    };
    // Commands are padded to the longest one plus three spaces. For program kelm, "xvfb-run kelm"
    // (13) and the offscreen line (30) give width 30, so they get 20 and 3 spaces.
    std::size_t width = 0;
    for (const auto& [command, what] : ways)
        width = std::max(width, command.size());
    std::string text = program + " cannot open its window: " + reason +
                       ".\nStart it in a desktop session, or give it a display of its own:\n";
    for (const auto& [command, what] : ways)
        text += "  " + command + std::string(width - command.size() + 3, ' ') + what + '\n';
    return text + withoutWindow + '\n';
}
