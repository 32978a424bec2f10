// kelmctl customers list [--order nome|codice], export SERIAL, import FILE [--overwrite],
// delete SERIAL: the customer archive without windows, under the same rules as the program.
#include "archive/archive_location.h"
#include "archive/customer_list.h"
#include "archive/customer_master.h"
#include "archive/customer_store.h"
#include "common/cp1252.h"
#include "common/files.h"
#include "common/text.h"
#include "config/customer_document.h"
#include "config/image.h"
#include "config/image_json.h"
#include "kelmctl/command_registry.h"
#include "kelmctl/context.h"

#include <CLI/CLI.hpp>

#include <iostream>

namespace {

// Answers Yes to the overwrite question, and passes everything else to the terminal.
class OverwritingUi : public ForwardingUi {
public:
    using ForwardingUi::ForwardingUi;
    MessageButton ShowMessageText(const std::string& text, MessageKind kind, unsigned buttons) override {
        if (buttons == unsigned(ButtonYes | ButtonNo))
            return ButtonYes;
        return m_inner.ShowMessageText(text, kind, buttons);
    }
};

// Notes whether a failure was shown. The archive reports a table it could not read and
// goes on with the others; a script must not take what came out then for the archive.
class FailureNotingUi : public ForwardingUi {
public:
    using ForwardingUi::ForwardingUi;
    MessageButton ShowMessageText(const std::string& text, MessageKind kind, unsigned buttons) override {
        failed = failed || kind == MessageKind::Warning || kind == MessageKind::Error;
        return m_inner.ShowMessageText(text, kind, buttons);
    }
    bool failed = false;
};

bool OfThisProgram(int tipo) {
    return tipo == kDeviceTypeA || tipo == kDeviceTypeI;
}

// Loads a customer of this program into the workspace; other programs' customers
// are not ours to show or change. An archive that failed has said why.
bool LoadOwnCustomer(KelmctlContext& c, FailureNotingUi& ui, int serial) {
    ResetImage(c.ws, false);
    // An archive not started yet holds no customer: that is the answer, not a missing file.
    const bool none = NoArchiveYet(ArchiveLocationOf(c.ws));
    if (none || !LoadCustomer(c.ws, ui, serial) || !OfThisProgram(c.ws.CurrentCustomer.TipoCentrale)) {
        if (!ui.failed)
            std::cerr << "No customer of this program has the serial " << serial << '\n';
        c.exitCode = ExitFailed;
        return false;
    }
    return true;
}

// One field of the tab-separated list: a tab or a line break inside a name would start
// another field or another customer, so they and the backslash are written as escapes,
// and any other control character (a NUL, an escape sequence from another program's
// row) as \xHH.
std::string ListField(std::string_view text) {
    std::string field;
    field.reserve(text.size());
    for (const char ch : text) {
        switch (ch) {
        case '\\':
            field += "\\\\";
            break;
        case '\t':
            field += "\\t";
            break;
        case '\n':
            field += "\\n";
            break;
        case '\r':
            field += "\\r";
            break;
        default:
            field += EscapeControls(std::string_view(&ch, 1), false);
        }
    }
    return field;
}

void List(KelmctlContext& c, CustomerOrder order) {
    c.Start();
    FailureNotingUi ui(c.ui);
    // A script wants every customer; the window's list stops at its limit.
    const CustomerList list = ListCustomers(c.ws, ui, order, kEveryCustomer);
    if (ui.failed) {
        c.exitCode = ExitFailed;
        return;
    }
    std::cout << "SerialCli\tCodiceCliente\tNome\tComune\tRel_firmware\n";
    // Escaped again once in UTF-8, where a byte the page leaves undefined may become a C1
    // control; the tabs between fields and the line end stay.
    for (const auto& item : list.Items)
        std::cout << EscapeControls(Cp1252ToUtf8(std::to_string(item.SerialCli) + '\t' +
                                                 ListField(item.CodiceCliente) + '\t' + ListField(item.Nome) +
                                                 '\t' + ListField(item.Comune) + '\t' +
                                                 ListField(item.Rel_firmware) + '\n'));
    if (list.Items.size() > std::size_t(kCustomerListLimit))
        std::cerr << "Note: " << list.Items.size()
                  << " customers listed; the window's customer list shows the first " << kCustomerListLimit
                  << ".\n";
}

void Export(KelmctlContext& c, int serial) {
    c.Start();
    FailureNotingUi ui(c.ui);
    if (!LoadOwnCustomer(c, ui, serial))
        return;
    const std::string note = LoadCustomerNote(c.ws, ui).value_or("");
    if (ui.failed) {
        c.exitCode = ExitFailed;
        return;
    }
    std::cout << CustomerDocumentToJson(c.ws.CurrentCustomer, note, c.ws.Image).dump(2) << '\n';
}

// Reads the export document; the error text when it is not one.
std::string ReadDocument(const std::string& path, CustomerRecord& customer, Tag_GlobalBuffer& image,
                         std::string& note) {
    std::string error;
    const auto bytes = ReadFileBytes(path, &error);
    if (!bytes)
        return path + ": " + error;
    const auto json = ParseJsonText(*bytes, error);
    if (!json)
        return path + ": " + error;
    CustomerDocument document;
    if (error = CustomerDocumentFromJson(*json, document); !error.empty())
        return path + ": " + error;
    customer = document.Customer;
    image = document.Image;
    note = document.Note;
    if (!OfThisProgram(customer.TipoCentrale))
        return path + ": Customer: TipoCentrale must be 21 or 22";
    // The customer form's rules: a name is needed, and the code has four digits.
    if (customer.Nome.empty())
        return path + ": Customer: Nome must not be empty";
    customer.CodiceCliente = CustomerCodeText(customer.CodiceCliente.str());
    return {};
}

void Import(KelmctlContext& c, const std::string& path, bool overwrite) {
    c.Start();
    CustomerRecord customer = c.ws.CurrentCustomer;
    Tag_GlobalBuffer image = c.ws.Image;
    std::string note;
    if (const std::string error = ReadDocument(path, customer, image, note); !error.empty()) {
        std::cerr << error << '\n';
        c.exitCode = ExitUsage;
        return;
    }
    // The row is found by name, as the form does; the file's serial says nothing here.
    customer.SerialCli = 0;
    customer.HasNote = !note.empty();
    c.ws.CurrentCustomer = customer;
    c.ws.Image = image;
    OverwritingUi yes(c.ui);
    Ui& ui = overwrite ? static_cast<Ui&>(yes) : static_cast<Ui&>(c.ui);
    if (!StoreCustomer(c.ws, ui, note)) {
        c.exitCode = ExitFailed; // the refusal or failure was printed through the seam
        return;
    }
    std::cout << c.ws.CurrentCustomer.SerialCli << '\n';
}

void Delete(KelmctlContext& c, int serial) {
    c.Start();
    FailureNotingUi ui(c.ui);
    if (!LoadOwnCustomer(c, ui, serial))
        return;
    if (!DeleteCustomer(c.ws, c.ui, serial))
        c.exitCode = ExitFailed;
}

// A customer's serial, as the archive numbers them: from 1 up.
const CLI::Validator kSerial(
    [](const std::string& text) -> std::string {
        const auto serial = ParseInt(text);
        if (serial && *serial >= 1)
            return {};
        return "'" + text +
               "' is not a customer's serial: serials are whole numbers from 1 up (kelmctl "
               "customers list shows them)";
    },
    "POSITIVE");

void Setup(CLI::App& app, KelmctlContext& c) {
    auto* customers = app.add_subcommand("customers", "The customer archive");
    customers->require_subcommand(1);

    static std::string order = "nome";
    auto* list = customers->add_subcommand(
        "list", "List this program's customers (serial, code, name, town, firmware)");
    list->add_option("--order", order, "nome (default) or codice")
        ->check(CLI::IsMember({"nome", "codice"}, CLI::ignore_case));
    list->callback([&c] {
        List(c,
             CLI::detail::to_lower(order) == "codice" ? CustomerOrder::CodiceCliente : CustomerOrder::Nome);
    });

    static int serial = 0;
    auto* exportCommand =
        customers->add_subcommand("export", "Print a customer and its configuration as JSON");
    exportCommand->add_option("SERIAL", serial, "the customer's serial")->required()->check(kSerial);
    exportCommand->callback([&c] { Export(c, serial); });

    static std::string file;
    static bool overwrite = false;
    auto* import = customers->add_subcommand(
        "import", "Store a customer from an export file, as the customer form does");
    import->add_option("FILE", file, "JSON file written by export")->required();
    import->add_flag("--overwrite", overwrite, "replace a customer of the same name without asking");
    import->callback([&c] { Import(c, file, overwrite);
});

auto* remove = customers->add_subcommand("delete", "Delete a customer and its configuration");
remove->add_option("SERIAL", serial, "the customer's serial")->required()->check(kSerial);
remove->callback([&c] { Delete(c, serial); });
} // namespace

} // namespace

KELMCTL_COMMAND_GROUP(customers, Setup);
