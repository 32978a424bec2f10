#pragma once

struct ExchangeState;
class Ui;

// The credit button of the variant I SMS page: the communicator's module asks the
// operator for the SIM's credit and the answer is shown (text 164 when the module gives
// none). The port is opened when it is closed (text 119 when it cannot be) and closed
// afterwards. Refused, with nothing shown, while a transfer or the status page holds the
// port. True when the module was asked.
bool AskSimCredit(ExchangeState& ws, Ui& ui);
