// A pseudo-terminal has no modem-control lines: the kernel refuses TIOCMGET and its
// kin with ENOTTY, and libserialport 0.1.1 gives up its open on that refusal. A cable
// with no lines wired behaves the same to the program, so this test program answers
// those requests itself for terminals: no line up, setting one is accepted and has no
// effect. Defining ioctl here takes the place of the C library's for every library the
// program loads; everything else goes to the next definition unchanged.
#include "tests/link/pty_modem_lines.h"

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <dlfcn.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

std::atomic<int> g_emulated{0};

using IoctlFn = int (*)(int, unsigned long, ...);

IoctlFn NextIoctl() {
    static const IoctlFn next = reinterpret_cast<IoctlFn>(::dlsym(RTLD_NEXT, "ioctl"));
    return next;
}

bool IsModemLineRequest(unsigned long request) {
    return request == TIOCMGET || request == TIOCMSET || request == TIOCMBIS || request == TIOCMBIC;
}

} // namespace

int EmulatedModemLineCalls() {
    return g_emulated.load();
}

extern "C" int ioctl(int fd, unsigned long request, ...) noexcept {
    va_list args;
    va_start(args, request);
    void* argument = va_arg(args, void*);
    va_end(args);
    const int saved = errno;
    const int result = NextIoctl()(fd, request, argument);
    if (result == 0 || errno != ENOTTY || !IsModemLineRequest(request) || !::isatty(fd))
        return result;
    errno = saved;
    if (request == TIOCMGET)
        *static_cast<int*>(argument) = 0;
    ++g_emulated;
    return 0;
}
