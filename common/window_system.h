#pragma once
#include <functional>
#include <string>
#include <vector>

// Whether a Qt program can expect a window system before it makes its application
// object: Qt ends the process with an abort when the platform it picks has no display,
// which tells a user nothing. The check follows Qt's own choice of platform: the
// -platform argument, else QT_QPA_PLATFORM (a list separated by ";", tried in order),
// else wayland for a Wayland session and xcb otherwise.

// Reads one environment variable; empty when unset.
using EnvironmentLookup = std::function<std::string(const char* name)>;
std::string ProcessEnvironment(const char* name);

// Why no platform the program would try can open a window ("neither DISPLAY nor
// WAYLAND_DISPLAY is set"); empty when one may (including platforms that need no
// display, such as offscreen, and platforms this check does not know). args are the
// program's arguments without the program itself.
std::string MissingWindowSystem(const std::vector<std::string>& args, const EnvironmentLookup& env);

// The message a windowed program prints when it cannot open its window: the program,
// the reason, how to run it anyway, and what works without a window.
std::string NoWindowMessage(const std::string& program, const std::string& reason,
                            const std::string& withoutWindow);
