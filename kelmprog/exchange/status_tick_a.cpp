/*
 * Runs one timer tick of the variant A status page, plus the start and stop of its polling. A tick
 * sends the neighbour-cell report command and reads up to OK. It turns the values into six
 * neighbour pictures, clearing those with no value. It then sends the signal-quality command and
 * sets the serving picture only when an answer line came. Starting suspends the module polling and
 * hands the port back if it cannot be opened.
 */
#include "exchange/status_tick_a.h"

#include "exchange/exchange_state.h"
#include "exchange/exchange_steps.h"
#include "exchange/status_view.h"
#include "link/at_transport.h"
#include "link/poll_view.h"
#include "link/polling.h"

namespace {
constexpr const char* kCellMonitor = "at^monp";
} // namespace

CellPictures StatusTickA(AtLink& link) {
    CellPictures pictures;
    AtSend(link, kCellMonitor);
    link.Wait(100);
    std::string reply;
    const auto start = link.clock().Now();
    // The loop ends on OK, after more than 5 whole seconds, or when the link is abandoned. The
    // reply is parsed in every case.
    while (!AtReadUntilOk(link, reply) && link.clock().WholeSecondsSince(start) <= 5 && !link.Abandoned()) {
    }
    const std::vector<int> values = NeighbourValues(reply, kCellMonitor);
    for (std::size_t k = 0; k < pictures.Neighbours.size(); ++k)
        pictures.Neighbours[k] = k < values.size() ? CellPicture(values[k]) : std::optional<std::string>("");

    AtSend(link, "at+csq");
    link.Wait(100);
    const LinesRead csq =
        // The module's echo names the command too; only its answer carries the value.
        ReadLinesUntil(link, AtReadLine, 5, [](const std::string& line) {
            return ContainsNoCase(line, "csq") && !IsEcho(line, "at+csq");
        });
    // With no signal-quality line, Serving stays nullopt and the serving picture is left
    // unchanged.
    if (csq.taken)
        pictures.Serving = CellPicture(SignalValue(csq.last));
    return pictures;
}

bool StartStatusPollingA(ExchangeState& ws, Ui& ui) {
    SuspendPolling(ws, ui);
    AtLink link(ws, ui);
    if (!AtEnsureOpen(link)) {
        ResumePolling(ws);
        return false;
    }
    ws.StatusPolling = true;
    return true;
}

void StopStatusPollingA(ExchangeState& ws) {
    ws.StatusPolling = false;
    // Closed while still ours: once given back, the polling thread may be using it.
    CommClose(ws.CommPort);
    ResumePolling(ws);
}
