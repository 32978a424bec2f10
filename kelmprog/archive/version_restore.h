#pragma once
#include <cstdint>

class Ui;
struct ImageState;

// Return to a version of a customer's history: the customer is loaded as the archive holds
// it now, its configuration becomes the version's, and it is stored at once as the
// customer's newest version (cause Restore). The particulars and the note stay as they
// are now: a version brings back the configuration. The installer has agreed already, so
// the store's overwrite question is answered Yes. False, with the working configuration
// and customer as they were, when the version or the customer cannot be read or the store
// fails (said through ui).
bool RestoreVersion(ImageState& ws, Ui& ui, int serial, std::int64_t number);
