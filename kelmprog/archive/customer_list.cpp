/*
 * Reads the customer master table for the customer window: the list of this program's customers,
 * the first free customer code, and the current customer's note. Each operation opens its own
 * session on an existing archive and shows failures through ui instead of throwing. The list and
 * the code first check NoArchiveYet, so a SQLite data folder with no master file gives an empty
 * list and code 0 without an error. CustomerList maps list positions to serials, and
 * NextItemStartingWith gives type-ahead over any list's captions.
 */
#include "archive/customer_list.h"

#include "archive/archive_errors.h"
#include "archive/archive_session.h"
#include "archive/archive_sql.h"
#include "common/files.h"
#include "common/text.h"
#include "config/image_state.h"

#include <bitset>
#include <limits>

namespace {

// One bit per possible code, 0 through 9999.
constexpr int kCodeCount = 10000;
constexpr const char* kLimitMessage = "Customer counter exceed maximum allowed (32000)";

// The number of a four-digit code, or -1 for any other text.
int CodeNumber(const std::string& code) {
    // Each character is checked before ParseIntOr, so signs, spaces and letters give -1; for
    // example, "12a4" is not a code.
    if (code.size() != kCustomerCodeLength)
        return -1;
    for (char c : code)
        if (c < '0' || c > '9')
            return -1;
    return ParseIntOr(code, -1);
}

} // namespace

bool NoArchiveYet(const ArchiveLocation& location) {
    // Only SQLite with no location problem counts. A data folder that is missing and may not be
    // created is left to the open, so its error is shown.
    return location.Engine == ArchiveEngine::Sqlite && location.Problem.empty() &&
           (DirectoryExists(location.DataPath) || location.MayCreateDataPath) &&
           !FileExists(MasterFilePath(location));
}

int CustomerList::SerialAt(int position) const {
    // Out-of-range positions, including -1 from a list with nothing selected, give -1 rather than
    // indexing.
    return position >= 0 && position < int(Serials.size()) ? Serials[std::size_t(position)] : -1;
}

std::string CustomerList::Hint(int position) const {
    return position >= 0 && position < int(Items.size()) ? CustomerHint(Items[std::size_t(position)])
                                                         : std::string();
}

std::string CustomerHint(const CustomerListItem& item) {
    return item.Nome + "\r:" + item.Comune + "\r:" + item.Rel_firmware;
}

CustomerList ListCustomers(const ImageState& ws, Ui& ui, CustomerOrder order, int limit) {
    CustomerList list;
    try {
        const ArchiveLocation location = ArchiveLocationOf(ws);
        if (NoArchiveYet(location))
            return list;
        ArchiveSession session(location, ArchiveSession::Open::Existing);
        ArchiveDb& db = session.Db();
        // One row past the limit is read, so that the limit is noticed and reported.
        Statement rows = db.Prepare(order == CustomerOrder::Nome ? db.Sql().ListByName : db.Sql().ListByCode);
        // Only this program's device types are listed; the other programs' customers stay out.
        const bool limited = limit != kEveryCustomer;
        // With the window's limit of 32000, the statement's last parameter is 32001, so reading
        // the 32001st row reveals that customers were cut off. Without a limit, the largest int
        // stands in.
        rows.BindInt(1, kDeviceTypeA)
            .BindInt(2, kDeviceTypeI)
            .BindInt(3, limited ? limit + 1 : std::numeric_limits<int>::max());
        while (rows.Step()) {
            // The extra row is never added: the message is shown once and the loop stops.
            if (limited && list.Items.size() == std::size_t(limit)) {
                ui.ShowMessageText(kLimitMessage, MessageKind::Information, ButtonOk);
                break;
            }
            CustomerListItem item{rows.Ansi(0), rows.Ansi(1), rows.Ansi(2), rows.Ansi(3), int(rows.Int(4))};
            // Keeps Serials at least two entries longer than Items, padding with -1, so the entry
            // after the last item also reads -1. The default size already covers the window's
            // limit, so this grows only for an unlimited list.
            if (list.Serials.size() <= list.Items.size() + 1)
                list.Serials.resize(list.Items.size() + 2, -1);
            list.Serials[list.Items.size()] = item.SerialCli;
            list.Items.push_back(std::move(item));
        }
    } catch (const std::exception& e) {
        ShowArchiveFailure(ui, e, MessageKind::Error);
    }
    return list;
}

std::string NewCustomerCode(const ImageState& ws, Ui& ui) {
    BusyCursor busy(ui);
    try {
        const ArchiveLocation location = ArchiveLocationOf(ws);
        // With no archive file, no code is taken, so the first code is free.
        if (NoArchiveYet(location))
            return CustomerCodeText("0");
        ArchiveSession session(location, ArchiveSession::Open::Existing);
        std::bitset<kCodeCount> taken;
        Statement codes = session.Db().Prepare(session.Db().Sql().CustomerCodes);
        // Codes of every device type are marked taken; text that is not a code is ignored.
        while (codes.Step())
            if (const int n = CodeNumber(codes.Ansi(0)); n >= 0)
                taken.set(std::size_t(n));
        // The lowest free number wins. When all are taken, the loop ends and the empty string
        // below is returned, as it is after a failure.
        for (int n = 0; n < kCodeCount; ++n)
            if (!taken.test(std::size_t(n)))
                return CustomerCodeText(std::to_string(n));
    } catch (const std::exception& e) {
        ShowArchiveFailure(ui, e, MessageKind::Warning);
    }
    return {};
}

std::optional<std::string> LoadCustomerNote(const ImageState& ws, Ui& ui) {
    // A serial below 1 marks a customer never stored, so no session is opened.
    if (ws.CurrentCustomer.SerialCli < 1)
        return std::nullopt;
    try {
        ArchiveSession session(ArchiveLocationOf(ws), ArchiveSession::Open::Existing);
        Statement note = session.Db().Prepare(session.Db().Sql().ReadNote);
        note.BindInt(1, ws.CurrentCustomer.SerialCli);
        // No master row for the serial falls through to nullopt.
        if (note.Step())
            return note.Ansi(0);
    } catch (const std::exception& e) {
        ShowArchiveFailure(ui, e, MessageKind::Warning);
    }
    return std::nullopt;
}

int NextItemStartingWith(int count, int selected, char c,
                         const std::function<std::string_view(int)>& caption) {
    if (selected < 0 || selected >= count)
        return -1;
    const std::string_view wanted(&c, 1);
    // Steps from 1 to count visit every other item before the selected one. For example, with
    // count 4 and selected 2, positions 3, 0, 1 and 2 are checked in turn.
    for (int step = 1; step <= count; ++step) {
        const int i = (selected + step) % count;
        // An empty caption gives an empty first letter, which never matches.
        if (EqualsNoCase(caption(i).substr(0, 1), wanted))
            return i;
    }
    return -1;
}

int NextItemStartingWith(const std::vector<std::string>& captions, int selected, char c) {
    // Adapts a vector of captions to the callback form; the lambda holds a reference, so captions
    // must outlive the call.
    return NextItemStartingWith(int(captions.size()), selected, c,
                                [&captions](int i) -> std::string_view { return captions[std::size_t(i)]; });
}
