#pragma once
#include "archive/customer_details.h"
#include "archive/customer_master.h"

#include <string>

class Ui;
struct ImageState;

// Stores ws.CurrentCustomer with its note and every detail group of ws.Image as one
// transaction (over both files on SQLite): afterwards, even after a crash or a power loss
// half way, the archive holds either the whole old customer or the whole new one, and
// two workstations storing at one moment follow one another. True when stored (the
// record then holds the row's serial); false after a refusal or a failure, both already
// shown through ui, with the archive as it was.
bool StoreCustomer(ImageState& ws, Ui& ui, const std::string& note, const DetailRowProbe& probe = {});

// The same with its outcome. On KeptOther (another workstation's version of the customer
// was chosen over ours) that version has been loaded into ws already, as LoadCustomer does.
StoreOutcome StoreCustomerWithOutcome(ImageState& ws, Ui& ui, const std::string& note,
                                      const DetailRowProbe& probe = {});

// Loads the customer of serial into ws.CurrentCustomer and its detail rows into ws.Image,
// and recounts ws.AssignedFunctionCount, all from one moment of the archive. The caller
// resets the image first, so entries without a row keep their defaults. False, with
// nothing changed, when there is no such customer or the archive failed (shown through
// ui). A detail group that cannot be read (a table missing, a value outside the range a
// JSON file allows) is shown and keeps the image's entries; the others are still read.
bool LoadCustomer(ImageState& ws, Ui& ui, int serial);

// Removes the customer's rows from all nine tables in one transaction. The customer in
// memory stays as it is. A failure is shown through ui; the archive is then unchanged.
bool DeleteCustomer(ImageState& ws, Ui& ui, int serial);
