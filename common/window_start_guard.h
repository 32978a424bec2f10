#pragma once
#include <string>

// While it lives, Qt's fatal end of a process that cannot reach its window system (a
// display that is set but not up, a platform plugin missing) becomes the given message
// on standard error and exit status 1, instead of an abort with a core dump. Made just
// before the application object and dropped right after it, so a real fault later on
// still ends as Qt ends it.
class WindowStartGuard {
public:
    explicit WindowStartGuard(std::string message);
    ~WindowStartGuard();
    WindowStartGuard(const WindowStartGuard&) = delete;
    WindowStartGuard& operator=(const WindowStartGuard&) = delete;
};
