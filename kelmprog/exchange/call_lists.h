#pragma once
#include "exchange/exchange_state.h"
#include "link/at_link.h"

#include <string>
#include <vector>

// The module's call lists: received, missed and (variant I) dialled calls.

// One data row of a call grid: row number, label, number (all empty in the empty row).
struct CallGridRow {
    std::string RowNumber;
    std::string Label; // the module's name for the number (Windows-1252), or the language's "not available"
    std::string Number;
    bool Unnamed = false; // Label is the language's text
    friend bool operator==(const CallGridRow&, const CallGridRow&) = default;
};
// The data rows below the grid's header row; never empty (an empty list shows one empty row).
using CallGrid = std::vector<CallGridRow>;

struct CallLists {
    CallGrid Received{CallGridRow{}};
    CallGrid Missed{CallGridRow{}};
    CallGrid Dialled{CallGridRow{}};
    bool DialledShown = false; // variant I only
    // False when the port was lost while the lists were read: they hold only what came first.
    bool Complete = true;
};

// The reply of one list read: "AT+CPBR=1,10" and everything up to the final "ok".
std::string ReadCallList(AtLink& link);
// The reply cut at carriage returns; line feeds and zero bytes dropped, empty lines skipped.
std::vector<std::string> CallListLines(const std::string& reply);
// The grid rows of a list's lines; an entry without a label shows `noName`.
CallGrid FillCallGrid(const std::vector<std::string>& lines, const std::string& noName);

// The page's load button: reads the lists of the current variant into `lists` (grids
// of lists that could not be read stay empty). False when nothing could be read, or when
// the port was lost on the way (lists.Complete false, the loss told once).
bool LoadCallLists(ExchangeState& ws, Ui& ui, CallLists& lists);
