/*
 * The guard's handler passes each Qt message on to the handler that was installed before it. After
 * a fatal message it also prints the guard's message and exits with status 1.
 */
#include "common/window_start_guard.h"

#include <QtGlobal>

#include <cstdlib>
#include <iostream>

namespace {

QtMessageHandler g_previous = nullptr;
std::string g_message;

void EndWithoutWindow(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    g_previous(type, context, text);
    if (type != QtFatalMsg)
        return;
    std::cerr << g_message;
    std::cerr.flush();
    // Exiting inside the handler keeps Qt from going on to its own abort.
    std::_Exit(1);
}

} // namespace

WindowStartGuard::WindowStartGuard(std::string message) {
    g_message = std::move(message);
    g_previous = qInstallMessageHandler(EndWithoutWindow);
}

WindowStartGuard::~WindowStartGuard() {
    qInstallMessageHandler(g_previous);
}
