#pragma once
#include "base/customer_record.h"

#include <functional>
#include <string>

class ArchiveDb;
class Ui;
struct ImageState;

// What became of a store. The numbers are the ones the rest of the program knows.
enum class StoreOutcome {
    Stored = 0,
    NameOfOtherType = 1,   // the name belongs to a customer of another device type
    OverwriteDeclined = 2, // the user answered No to overwriting the customer of that name
    CodeInUse = 3,         // the code belongs to another customer
    Failed = 4,            // the archive failed; nothing was written
    // Another workstation changed the customer since it was loaded here, and the user
    // chose to keep that version: nothing was written, and the caller loads it.
    KeptOther = 5,
};

// Stores the record with its note as a master row of "Clienti", found by name (never by
// the record's serial). Refusals and failures are shown through ui. On Stored the record
// holds the row's serial, the date of the store and the fingerprint of the rows written.
//
// Overwriting the row this record was loaded from, when another workstation changed that
// customer since (its fingerprint is no longer the record's), asks instead of the plain
// overwrite question whether to overwrite the other's version (Yes), keep it (No: the
// outcome KeptOther) or go back (Cancel: OverwriteDeclined).
StoreOutcome StoreCustomerMaster(const ImageState& ws, Ui& ui, CustomerRecord& record,
                                 const std::string& note);

// Loads the master row of serial into ws.CurrentCustomer; false when there is none (the
// record is then untouched) or the archive failed (shown through ui).
bool LoadCustomerMaster(ImageState& ws, Ui& ui, int serial);

// For the store of a whole customer: writes the detail rows of the serial inside the
// master row's transaction, so both commit together or not at all.
using DetailRowsWriter = std::function<void(ArchiveDb& db, int serial)>;

// StoreCustomerMaster with the detail rows written by details (may be empty).
StoreOutcome StoreCustomerRows(const ImageState& ws, Ui& ui, CustomerRecord& record, const std::string& note,
                               const DetailRowsWriter& details);

// Reads the master row of serial into record inside an open session; false when absent.
// A master row whose TipoCentrale lies outside 0..255 is an error, as in a JSON file.
bool ReadMasterRow(ArchiveDb& db, int serial, CustomerRecord& record);
