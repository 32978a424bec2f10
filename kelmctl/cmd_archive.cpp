// kelmctl archive copy --from ARCHIVE --to ARCHIVE [--merge]: moves a whole customer
// archive between the SQLite files of a data folder and a PostgreSQL server, either way.
#include "archive/archive_copy.h"
#include "common/cp1252.h"
#include "common/text.h"
#include "kelmctl/command_registry.h"
#include "kelmctl/context.h"

#include <CLI/CLI.hpp>

#include <iostream>

namespace {

// Appended to the help text of both --from and --to, after each one's own opening words.
constexpr const char* kArchiveHelp =
    "sqlite:FOLDER (a data folder holding Clienti.db) or a postgresql:// URI; "
    "the server's password comes from ~/.pgpass, a service file or PGPASSWORD";

// The parsed command line of archive copy; Setup keeps one static instance that CLI11 fills while
// parsing and the callback later reads.
struct CopyOptions {
    std::string from;
    std::string to;
    bool merge = false;
};

void Copy(KelmctlContext& c, const CopyOptions& o) {
    c.Start();
    // Both locations are parsed before either is checked; the first with a Problem text is printed
    // as a usage error and nothing is opened or copied.
    const ArchiveLocation from = ParseArchiveLocation(o.from, PathSeparator());
    const ArchiveLocation to = ParseArchiveLocation(o.to, PathSeparator());
    for (const ArchiveLocation* location : {&from, &to})
        if (!location->Problem.empty()) {
            std::cerr << location->Problem << '\n';
            c.exitCode = ExitUsage;
            return;
        }
    try {
        // Customers refused during the copy do not throw: they come back in report.Refused, are
        // listed after the summary and turn the exit code to failure. Any exception is printed and
        // fails the command as well.
        const ArchiveCopyReport report = CopyArchive(from, to, o.merge, c.ui);
        std::cout << "Copied " << report.Copied << " customers (" << report.WithConfiguration
                  << " with their configuration) from " << DescribeArchive(from) << " to "
                  << DescribeArchive(to) << '\n';
        for (const auto& refused : report.Refused)
            std::cout << "Refused " << refused.SerialCli << " \"" << Cp1252ToUtf8(refused.Nome)
                      << "\": " << refused.Reason << '\n';
        if (!report.Refused.empty()) {
            std::cout << report.Refused.size() << " customers were not copied\n";
            c.exitCode = ExitFailed;
        }
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        c.exitCode = ExitFailed;
    }
}

void Setup(CLI::App& app, KelmctlContext& c) {
    auto* archive = app.add_subcommand("archive", "The customer archive as a whole");
    archive->require_subcommand(1);
    // Static because CLI11 runs the callback after Setup has returned; the lambda captures only
    // the context.
    static CopyOptions options;
    auto* copy = archive->add_subcommand(
        "copy", "Copy every customer with its configuration and note into another archive");
    copy->add_option("--from", options.from, std::string("the archive to read: ") + kArchiveHelp)->required();
    copy->add_option("--to", options.to, std::string("the archive to write: ") + kArchiveHelp)->required();
    copy->add_flag(
        "--merge", options.merge,
        "write into an archive that already holds customers (those whose name or code it holds are "
        "refused)");
    copy->callback([&c] { Copy(c, options); });
}

} // namespace

KELMCTL_COMMAND_GROUP(archive, Setup);
