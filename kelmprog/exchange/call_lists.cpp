#include "exchange/call_lists.h"

#include "base/texts.h"
#include "exchange/exchange_state.h"
#include "exchange/exchange_steps.h"
#include "exchange/port_loss.h"
#include "link/at_transport.h"
#include "link/board.h"
#include "link/sim_pin.h"

namespace {

// The text after the quote at `from` up to the next quote; npos-safe.
std::string Quoted(const std::string& line, std::size_t open, std::size_t& close) {
    // close is left at the closing quote, or at npos when the line has none; in that case the rest
    // of the line is returned.
    close = line.find('"', open + 1);
    if (close == std::string::npos)
        return line.substr(open + 1);
    return line.substr(open + 1, close - open - 1);
}

// Variant I command literals end with their carriage return; variant A's get it from AtSend.
std::string CommandText(const AtLink& link, std::string text) {
    return link.IsVariantI() ? text + "\r" : text;
}

// A list the module refuses ("ERROR" or silence) stays empty, and the others are still
// read: reading on would show the memory still selected (the SIM phone book) as calls.
CallGrid ReadList(AtLink& link, const char* memory) {
    AtSend(link, CommandText(link, std::string("AT+CPBS=\"") + memory + "\""));
    link.Wait(300);
    const LinesRead read = ReadLinesUntil(
        link, AtReadLine, 3, [](const std::string& line) { return IsOkLine(line) || IsErrorLine(line); });
    // Only an exact "OK" counts as selected. An error line or no reply gives the grid's single
    // empty row.
    if (read.last != "OK")
        return FillCallGrid({}, {});
    const std::string reply = ReadCallList(link);
    link.Wait(300);
    return FillCallGrid(CallListLines(reply), link.ws.Text(Texts::NotAvailable));
}

bool LoadCallListsA(AtLink& link, CallLists& lists) {
    BusyCursor busy(link.ui);
    BorrowedPort borrowed(link.ws, link.ui);
    TransferProgress progress(link, kCallListsGauge, link.ws.Text(Texts::CallListsCaption));
    progress.Activate();
    if (!ModuleReadyForTransferA(link, Texts::DownloadNoAnswer))
        return false;
    if (!OpenQuietLineA(link))
        return false;
    link.ws.ModuleReady = true;
    lists.DialledShown = false;
    lists.Received = ReadList(link, "RC");
    lists.Missed = ReadList(link, "MC");
    // The SIM phone book is selected again so the module is not left on a call list. Variant A's
    // literal has no carriage return because AtSend adds it.
    AtSend(link, "AT+CPBS=\"SM\"");
    link.Wait(300);
    return true;
}

bool LoadCallListsI(AtLink& link, CallLists& lists) {
    TransferProgress progress(link, kCallListsGauge, link.ws.Text(Texts::CallListsCaption));
    progress.Activate();
    BusyCursor busy(link.ui);
    if (!AtEnsureOpen(link))
        return false;
    PortCloser closer(link.comm);
    if (!UnlockSimIfAsked(link))
        return false;
    if (!BoardEnter(link, false)) {
        ShowText(link, Texts::CommunicatorNotReady);
        return false;
    }
    lists.DialledShown = true;
    lists.Received = ReadList(link, "RC");
    lists.Missed = ReadList(link, "MC");
    lists.Dialled = ReadList(link, "DC");
    AtSend(link, "AT+CPBS=\"MT\"\r");
    link.Wait(300);
    BoardLeave(link);
    return true;
}

} // namespace

std::string ReadCallList(AtLink& link) {
    AtSend(link, CommandText(link, "AT+CPBR=1,10"));
    link.Wait(200);
    std::string reply;
    const auto start = link.clock().Now();
    // Reads until the final OK, until four whole seconds have passed since the start, or until the
    // link is abandoned, whichever comes first. A reply cut off by the time limit is returned as
    // it is.
    while (!AtReadUntilOk(link, reply) && link.clock().WholeSecondsSince(start) < 4 && !link.Abandoned()) {
    }
    return reply;
}

std::vector<std::string> CallListLines(const std::string& reply) {
    return CutReplyLines(reply);
}

CallGrid FillCallGrid(const std::vector<std::string>& lines, const std::string& noName) {
    // The grid starts with one empty row, which each entry fills before a new empty row is
    // appended. The trailing empty row is removed at the end unless it is the only one, so an
    // empty list shows one empty row.
    CallGrid grid{CallGridRow{}};
    for (const auto& line : lines) {
        const auto first = line.find('"');
        if (first == std::string::npos)
            continue;
        std::size_t close = 0;
        // The first quoted text is the number, and the next quoted text, if any, is the label:
        // 1,"123",129,"HOME" gives number 123 and label HOME. Lines without a quote, or with an
        // empty number, are skipped and take no row number.
        const std::string number = Quoted(line, first, close);
        if (number.empty())
            continue;
        std::string label;
        if (close != std::string::npos) {
            const auto open = line.find('"', close + 1);
            if (open != std::string::npos)
                label = Quoted(line, open, close);
        }
        // The row number is the grid's size while its last row is filled, so rows are numbered 1,
        // 2, 3.
        grid.back() = {std::to_string(grid.size()), label.empty() ? noName : label, number, label.empty()};
        grid.emplace_back();
    }
    if (grid.size() > 1)
        grid.pop_back();
    return grid;
}

bool LoadCallLists(ExchangeState& ws, Ui& ui, CallLists& lists) {
    PortLossUi told(ws, ui);
    AtLink link(ws, told);
    const bool read = link.IsVariantI() ? LoadCallListsI(link, lists) : LoadCallListsA(link, lists);
    // Only a lost port overrides the loader's result; the loss is shown once, through the wrapper.
    if (!told.Lost())
        return read;
    lists.Complete = false;
    told.ShowMessageText(PortLostText(ws), MessageKind::Error, ButtonOk);
    return false;
}
