#pragma once

struct LinkState;

// The port record as the program starts with it: closed, COM n from the settings (or the
// "Communication/Device" path), 9600 baud, 8 data bits, no parity, one stop bit. Call
// after LoadSettings.
void InitCommPort(LinkState& ws);
