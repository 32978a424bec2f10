// kelmctl sheet CUSTOMER --out FILE.pdf: an archived customer's configuration sheet as a
// PDF file, as File > Export PDF... writes it, without a window.
#include "archive/archived_configuration.h"
#include "archive/customer_list.h"
#include "base/edition.h"
#include "common/cp1252.h"
#include "common/version.h"
#include "common/text.h"
#include "kelmctl/command_registry.h"
#include "kelmctl/context.h"
#include "sheet/sheet_document.h"
#include "sheet/ui/sheet_paper.h"

#include <CLI/CLI.hpp>

#include <QDateTime>
#include <QLocale>

#include <iostream>

namespace {

// Filled by CLI11: CUSTOMER, --out, --all and --paper.
struct SheetCommandOptions {
    std::string customer;
    std::string out;
    bool all = false;
    std::string paper;
};

// A customer named by its serial, its code or its name (letters compared without regard
// to case); nullopt with the reason printed when none or several are meant.
std::optional<int> FindCustomer(KelmctlContext& c, const std::string& named) {
    // The customer list is read through the terminal UI, sorted by name.
    const CustomerList list = ListCustomers(c.ws, c.ui, CustomerOrder::Nome);
    const std::string wanted = Utf8ToCp1252(named);
    std::vector<int> found;
    for (const CustomerListItem& item : list.Items)
        if (std::to_string(item.SerialCli) == named || EqualsNoCase(item.CodiceCliente, wanted) ||
            EqualsNoCase(item.Nome, wanted))
            found.push_back(item.SerialCli);
    // Only exactly one match is accepted. If "12" is customer 12's serial and another customer's
    // code, the customer is ambiguous and nothing is written.
    if (found.size() == 1)
        return found[0];
    std::cerr << (found.empty() ? "No customer of this program is " : "Several customers are ") << named
              << '\n';
    return std::nullopt;
}

void Sheet(KelmctlContext& c, const SheetCommandOptions& o) {
    c.Start();
    const auto serial = FindCustomer(c, o.customer);
    if (!serial) {
        c.exitCode = ExitFailed;
        return;
    }
    const auto configuration = ReadArchivedConfiguration(c.ws, c.ui, *serial);
    if (!configuration) {
        c.exitCode = ExitFailed;
        return;
    }
    SheetOptions options;
    // Without --all the sheet lists only the settings that differ from the defaults.
    options.OnlyChanged = !o.all;
    // The print moment is the current time in the system locale's short format.
    options.Printed =
        QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat).toStdString();
    options.Program = VersionLine("Kelmprog");
    options.Model = Cp1252ToUtf8(ModelName(configuration->Customer->TipoCentrale));
    const SheetDocument sheet =
        BuildSheet(*configuration, ModelOf(*configuration->Customer), c.ws.Language, options);
    // With no --paper the system locale's paper is used. "letter" in any case gives Letter;
    // anything else that passed the check, that is "a4", gives A4.
    const QPageSize paper = o.paper.empty()                              ? PaperOfLocale(QLocale::system())
                            : CLI::detail::to_lower(o.paper) == "letter" ? QPageSize(QPageSize::Letter)
                                                                         : QPageSize(QPageSize::A4);
    // An empty string from WriteSheetPdf means the file was written. Anything else is printed to
    // standard error and the run fails.
    if (const std::string error = WriteSheetPdf(sheet, o.out, paper); !error.empty()) {
        std::cerr << error << '\n';
        c.exitCode = ExitFailed;
    }
}

void Setup(CLI::App& app, KelmctlContext& c) {
    // Static, so the fields that CLI11 writes stay alive until the callback runs.
    static SheetCommandOptions o;
    auto* sheet =
        app.add_subcommand("sheet", "Write an archived customer's configuration sheet as a PDF file");
    sheet->add_option("CUSTOMER", o.customer, "the customer's serial, code or name")->required();
    sheet->add_option("--out", o.out, "the PDF file to write")->required();
    sheet->add_flag("--all", o.all, "every setting, not only those that differ from the defaults");
    sheet->add_option("--paper", o.paper, "a4 or letter (default: the locale's)")
        ->check(CLI::IsMember({"a4", "letter"}, CLI::ignore_case));
    sheet->callback([&c] { Sheet(c, o); });
}

} // namespace

// Registers the sheet group with the command list.
KELMCTL_COMMAND_GROUP(sheet, Setup);
