#pragma once
#include "archive/archive_location.h"

#include <string>
#include <vector>

class Ui;

// What a copy of a whole archive did.
struct ArchiveCopyReport {
    int Copied = 0;            // master rows written into the target
    int WithConfiguration = 0; // of them, customers of this program with all their detail rows
    struct Refusal {
        int SerialCli = 0; // in the source
        std::string Nome;  // Windows-1252, as everywhere in the core
        std::string Reason;
    };
    std::vector<Refusal> Refused;
};

// Copies every customer of one archive into another, either engine on either side: each
// master row with its note, and for this program's customers (device types 21 and 22)
// every detail row, value for value. A customer keeps its serial where the target has it
// free. A target that already holds customers is refused unless merge is set; when
// merging, a customer whose name or code the target already holds is refused and
// reported, as a store would refuse it, and the others go on. The copy is one
// transaction on the target: a failure of either archive leaves the target as it was
// (thrown as ArchiveError). Progress goes to ui. Reading the source never creates anything.
ArchiveCopyReport CopyArchive(const ArchiveLocation& from, const ArchiveLocation& to, bool merge, Ui& ui);
