#pragma once

// How many modem-line requests on a pseudo-terminal this test program has answered
// itself (see pty_modem_lines.cpp).
int EmulatedModemLineCalls();
