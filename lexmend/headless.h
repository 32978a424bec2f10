#pragma once
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

// The tool without its window, for translators' scripts and checks: loads an origin
// and a destination as the language dialog would, reports and saves.
struct HeadlessOptions {
    std::string Origin;
    std::string Destination;
    bool Report = false;
    std::string SaveAs;                       // empty: no save
    std::string AutoFile;                     // a numbered text file Auto fills from; empty: none
    std::string MissingReportDir;             // where the missing texts are listed; empty: nowhere
    std::optional<std::vector<int>> Products; // nullopt: every installed product
    std::string Root = ".";                   // the folder holding the LANGUAGE worked on
    std::string ShippedRoot;                  // an installed LANGUAGE read beneath it; empty: none
    std::string FilesRoot;                    // the branding file's folder; empty: Root
    std::string ProgramsDir;                  // where the programs are when not in Root
};

// Exit status: 0 done, 1 a file could not be read or written (or the origin has no
// files), 2 bad input (a name refused, a save that would overwrite the origin's texts).
int RunHeadless(const HeadlessOptions& options, std::ostream& out, std::ostream& err);
