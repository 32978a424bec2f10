#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Ui;
struct ArchiveLocation;
struct ImageState;

// The two orders of the customer list: by name (the default) or by customer code
// (the list's second column was clicked).
enum class CustomerOrder { Nome, CodiceCliente };

// The window's list shows at most this many customers.
inline constexpr int kCustomerListLimit = 32000;
// A limit for ListCustomers that lists every customer (the command line's list).
inline constexpr int kEveryCustomer = 0;

struct CustomerListItem {
    std::string Nome;
    std::string CodiceCliente;
    std::string Comune;
    std::string Rel_firmware;
    int SerialCli = 0;
};

// What a customer list widget shows, by position: the items, the hint of each and the
// position-to-serial map (at least kCustomerListLimit + 1 entries, and one more than the
// items, -1 where no item is).
struct CustomerList {
    std::vector<CustomerListItem> Items;
    std::vector<int> Serials = std::vector<int>(kCustomerListLimit + 1, -1);

    // The serial at a position, -1 for a position with no item.
    int SerialAt(int position) const;
    // The hint of the item at a position (made when asked for: a list shows one at a
    // time); empty for a position with no item.
    std::string Hint(int position) const;
};

// The customers of this program (device types 21 and 22) in the given order. A missing
// master file gives an empty list and no message. Past limit customers the limit
// message is shown once and the list ends there (kEveryCustomer: no limit); a failure
// is shown in an error box and the list holds what was read before it.
CustomerList ListCustomers(const ImageState& ws, Ui& ui, CustomerOrder order, int limit = kCustomerListLimit);

// No archive file yet in the data folder: no customer and no code taken. A data folder of
// the installer's choosing that is not there is not such a case: it is said, as at every
// operation.
bool NoArchiveYet(const ArchiveLocation& location);

// The hint of one item: the name, ":" and the town, ":" and the firmware, on three
// lines separated by carriage returns.
std::string CustomerHint(const CustomerListItem& item);

// The first code from "0000" to "9999" that no row of the master table holds, whatever
// its device type; empty when every code is taken or the archive failed (shown through ui).
std::string NewCustomerCode(const ImageState& ws, Ui& ui);

// The note of the current customer's master row; nullopt when the customer was never
// stored, has no row or the archive failed (shown through ui).
std::optional<std::string> LoadCustomerNote(const ImageState& ws, Ui& ui);

// Type-ahead in a customer list: the position of the next item after selected whose
// caption starts with c (letters compared without regard to case), wrapping round to
// the top and ending with the selected item itself; -1 when no item is selected or
// none starts with c.
int NextItemStartingWith(int count, int selected, char c,
                         const std::function<std::string_view(int)>& caption);
int NextItemStartingWith(const std::vector<std::string>& captions, int selected, char c);
