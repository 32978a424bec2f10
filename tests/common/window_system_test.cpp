/*
 * Tests how MissingWindowSystem decides, from Qt command-line arguments and an injected
 * environment lookup, whether a window can open, and what NoWindowMessage tells the user when it
 * cannot. Env turns a map into that lookup, so no test reads the real environment. The table test
 * expects either an empty answer or one that contains the named missing variable, and the Wayland
 * test binds a real socket in a temporary runtime directory.
 */
#include "common/window_system.h"

#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <map>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Names absent from the map read as an empty string, so to the code under test an unset variable
// looks the same as one set to nothing.
EnvironmentLookup Env(std::map<std::string, std::string> values) {
    return [values](const char* name) {
        const auto found = values.find(name);
        return found == values.end() ? std::string() : found->second;
    };
}

} // namespace

TEST(WindowSystem, AWindowIsExpectedOnlyWhereThePlatformQtPicksHasItsDisplay) {
    struct Case {
        std::vector<std::string> args;
        std::map<std::string, std::string> env;
        const char* missing; // empty: a window may open
    };
    // The cases expect the command line to win over QT_QPA_PLATFORM, only the name before a colon
    // to count (xcb:nograb), a ';' list to be satisfied by any entry whose display is set, and a
    // Wayland session to accept either display.
    const Case cases[] = {
        {{}, {}, "DISPLAY is not set"},
        {{}, {{"DISPLAY", ":0"}}, ""},
        {{"-display", ":1"}, {}, ""},
        {{}, {{"QT_QPA_PLATFORM", "offscreen"}}, ""},
        {{"-platform", "offscreen"}, {}, ""},
        {{"-platform=minimal"}, {}, ""},
        {{"--platform", "xcb"}, {{"QT_QPA_PLATFORM", "offscreen"}}, "DISPLAY is not set"},
        {{}, {{"QT_QPA_PLATFORM", "xcb:nograb"}}, "DISPLAY is not set"},
        {{}, {{"QT_QPA_PLATFORM", "wayland"}}, "WAYLAND_DISPLAY is not set"},
        {{}, {{"QT_QPA_PLATFORM", "wayland"}, {"WAYLAND_DISPLAY", "wayland-1"}}, ""},
        {{}, {{"QT_QPA_PLATFORM", "wayland;xcb"}, {"DISPLAY", ":0"}}, ""},
        {{}, {{"XDG_SESSION_TYPE", "wayland"}}, "neither WAYLAND_DISPLAY nor DISPLAY is set"},
        {{}, {{"XDG_SESSION_TYPE", "wayland"}, {"WAYLAND_DISPLAY", "wayland-0"}}, ""},
        {{}, {{"QT_QPA_PLATFORM", "vnc"}}, ""}, // needs no display; Qt says what else it needs
    };
    for (const Case& c : cases) {
        std::string trace;
        for (const auto& a : c.args)
            trace += a + ' ';
        // Each row is labelled by its arguments and variables, so a failing expectation names the
        // row.
        for (const auto& [name, value] : c.env)
            trace += name + '=' + value + ' ';
        SCOPED_TRACE(trace);
        const std::string missing = MissingWindowSystem(c.args, Env(c.env));
        // An empty expected text means nothing may be reported missing; otherwise the answer only
        // has to contain that text, not equal it.
        if (*c.missing)
            EXPECT_NE(missing.find(c.missing), std::string::npos) << missing;
        else
            EXPECT_EQ(missing, "");
    }
}

// Without WAYLAND_DISPLAY a Wayland client still finds the compositor's usual socket.
TEST(WindowSystem, TheUsualWaylandSocketIsADisplay) {
    TempDir runtime;
    const auto env = Env({{"QT_QPA_PLATFORM", "wayland"}, {"XDG_RUNTIME_DIR", runtime.path()}});
    EXPECT_NE(MissingWindowSystem({}, env), "");
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = runtime / "wayland-0";
    // The address was zero-filled, so a path strictly shorter than sun_path keeps a terminating
    // zero.
    ASSERT_LT(path.size(), sizeof address.sun_path);
    path.copy(address.sun_path, path.size());
    // Binding creates the socket file under the runtime directory, and that file is what turns the
    // answer to empty.
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(MissingWindowSystem({}, env), "");
    ::close(fd);
}

TEST(WindowSystem, TheMessageSaysWhatIsMissingAndHowToRunAnyway) {
    const std::string text =
        NoWindowMessage("kelmprog", "no graphical session was found (DISPLAY is not set)",
                        "Without a window: kelmctl --help.");
    // Each fragment only has to appear somewhere: the reason after the program name, the xvfb-run
    // and offscreen commands, and the caller's hint followed by a newline.
    for (const char* part :
         {"kelmprog cannot open its window: no graphical session was found (DISPLAY is not set).",
          "xvfb-run kelmprog", "QT_QPA_PLATFORM=offscreen kelmprog", "Without a window: kelmctl --help.\n"})
        EXPECT_NE(text.find(part), std::string::npos) << part << " in\n" << text;
}
