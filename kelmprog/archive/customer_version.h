#pragma once
#include <cstdint>

class ArchiveDb;

// A fingerprint of everything the archive holds for one customer: the master row and
// every detail row, value by value. Two reads give the same number exactly when nothing
// of the customer changed in between (a store by another workstation always changes the
// rows it rewrites, if only their date). 0 when there is no master row of that serial.
std::uint64_t CustomerVersion(ArchiveDb& db, int serial);
