/*
 * Runs the SIM credit query over the AT link, holding the command guard and a busy cursor
 * throughout, and declines at once while status polling is on.
 */
#include "pages/sim_credit.h"

#include "base/texts.h"
#include "exchange/exchange_state.h"
#include "exchange/exchange_steps.h"
#include "exchange/transfer_commands.h"
#include "link/at_transport.h"
#include "link/module_queries.h"

bool AskSimCredit(ExchangeState& ws, Ui& ui) {
    if (ws.StatusPolling)
        return false;
    CommandGuard guard(ws);
    if (!guard.acquired())
        return false;
    AtLink link(ws, ui);
    BusyCursor busy(ui);
    if (!AtEnsureOpen(link))
        return false;
    // Taken only once the port is open, so it covers both returns below.
    PortCloser closer(ws.CommPort);
    if (!CreditQuery(link, true, false)) {
        // The controller did not let the module through.
        ShowText(link, Texts::CommunicatorNotReady);
        return false;
    }
    return true;
}
