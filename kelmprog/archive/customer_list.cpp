#include "archive/customer_list.h"

#include "archive/archive_errors.h"
#include "archive/archive_session.h"
#include "common/files.h"
#include "common/text.h"
#include "config/image_state.h"

#include <bitset>

namespace {

constexpr int kCodeCount = 10000;
constexpr const char* kLimitMessage = "Customer counter exceed maximum allowed (32000)";

// One row past the limit is read, so that the limit is noticed and reported.
const char* ListQuery(CustomerOrder order) {
    switch (order) {
    case CustomerOrder::Nome:
        return "SELECT Nome, CodiceCliente, Comune, Rel_firmware, SerialCli FROM main.Clienti "
               "WHERE TipoCentrale IN (?1, ?2) ORDER BY Nome COLLATE NOCASE, SerialCli LIMIT ?3";
    case CustomerOrder::CodiceCliente:
        return "SELECT Nome, CodiceCliente, Comune, Rel_firmware, SerialCli FROM main.Clienti "
               "WHERE TipoCentrale IN (?1, ?2) ORDER BY CodiceCliente COLLATE NOCASE, SerialCli LIMIT ?3";
    }
    return nullptr;
}

// The number of a four-digit code, or -1 for any other text.
int CodeNumber(const std::string& code) {
    if (code.size() != kCustomerCodeLength)
        return -1;
    for (char c : code)
        if (c < '0' || c > '9')
            return -1;
    return ParseIntOr(code, -1);
}

} // namespace

int CustomerList::SerialAt(int position) const {
    return position >= 0 && position < int(Serials.size()) ? Serials[std::size_t(position)] : -1;
}

std::string CustomerHint(const CustomerListItem& item) {
    return item.Nome + "\r:" + item.Comune + "\r:" + item.Rel_firmware;
}

CustomerList ListCustomers(const ImageState& ws, Ui& ui, CustomerOrder order) {
    CustomerList list;
    if (!FileExists(MasterFilePath(ws.Paths)))
        return list;
    try {
        ArchiveSession session(ws.Paths);
        SqliteStatement rows(session.Db().Handle(), ListQuery(order));
        // Only this program's device types are listed; the other programs' customers stay out.
        rows.BindInt(1, kDeviceTypeA).BindInt(2, kDeviceTypeI).BindInt(3, kCustomerListLimit + 1);
        while (rows.Step()) {
            if (list.Items.size() == std::size_t(kCustomerListLimit)) {
                ui.ShowMessageText(kLimitMessage, MessageKind::Information, ButtonOk);
                break;
            }
            CustomerListItem item{rows.Ansi(0), rows.Ansi(1), rows.Ansi(2), rows.Ansi(3), int(rows.Int(4))};
            list.Serials[list.Items.size()] = item.SerialCli;
            list.Hints.push_back(CustomerHint(item));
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
        ArchiveSession session(ws.Paths);
        std::bitset<kCodeCount> taken;
        SqliteStatement codes(session.Db().Handle(), "SELECT DISTINCT CodiceCliente FROM main.Clienti");
        while (codes.Step())
            if (const int n = CodeNumber(codes.Ansi(0)); n >= 0)
                taken.set(std::size_t(n));
        for (int n = 0; n < kCodeCount; ++n)
            if (!taken.test(std::size_t(n)))
                return CustomerCodeText(std::to_string(n));
    } catch (const std::exception& e) {
        ShowArchiveFailure(ui, e, MessageKind::Warning);
    }
    return {};
}

std::optional<std::string> LoadCustomerNote(const ImageState& ws, Ui& ui) {
    if (ws.CurrentCustomer.SerialCli < 1)
        return std::nullopt;
    try {
        ArchiveSession session(ws.Paths);
        SqliteStatement note(session.Db().Handle(), "SELECT Note FROM main.Clienti WHERE SerialCli = ?1");
        note.BindInt(1, ws.CurrentCustomer.SerialCli);
        if (note.Step())
            return note.Ansi(0);
    } catch (const std::exception& e) {
        ShowArchiveFailure(ui, e, MessageKind::Warning);
    }
    return std::nullopt;
}

int NextItemStartingWith(const std::vector<std::string>& captions, int selected, char c) {
    const int count = int(captions.size());
    if (selected < 0 || selected >= count)
        return -1;
    const std::string_view wanted(&c, 1);
    for (int step = 1; step <= count; ++step) {
        const int i = (selected + step) % count;
        if (EqualsNoCase(std::string_view(captions[std::size_t(i)]).substr(0, 1), wanted))
            return i;
    }
    return -1;
}
