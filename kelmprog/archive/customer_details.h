#pragma once
#include "archive/archive_schema.h"
#include "config/image_types.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class ArchiveDb;
class Ui;

// Called after every detail row written, with the count so far; lets a test stop a
// store half way. Production passes none.
using DetailRowProbe = std::function<void(int rowsWritten)>;

// Writes every detail group of the image under serial, in the caller's transaction:
// the serial's old rows of each table go first, then one row per entry the device type
// uses. Throws ArchiveError on any failure, so the caller's transaction rolls back whole.
void WriteDetailRows(ArchiveDb& db, int serial, const Tag_GlobalBuffer& image, std::uint8_t tipoCentrale,
                     const DetailRowProbe& probe = {});

// Reads every detail group of serial into the image; entries without a row keep what
// they hold and rows outside a group's entries are skipped. A group that fails is shown
// through ui and the other groups are still read. Returns the number of output function
// flags set in the image afterwards.
int ReadDetailRows(ArchiveDb& db, Ui& ui, int serial, Tag_GlobalBuffer& image);

// How many rows of a detail table one customer of a device type has.
int DetailRowCount(ArchiveTable table, std::uint8_t tipoCentrale);

// The columns a detail table's rows are written with, in order (SerialCli first).
std::vector<std::string> DetailColumns(ArchiveTable table);
