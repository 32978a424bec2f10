#pragma once
#include <string>

struct ExchangeState;
struct ImageState;

// What a transfer that went through did, for the message that closes it: an installer who
// sees no word after an upload cannot tell a finished one from one that never started.
struct TransferReport {
    bool Upload = false;
    int Records = 0;      // configuration records written or read
    int PhoneNumbers = 0; // phone-book numbers written or read
    double Seconds = 0;
    bool Verified = false; // the communicator was read back and holds exactly the configuration
};

// The counts of a transfer of the configuration now in the working image, for the current
// customer's device type and firmware.
TransferReport ReportFor(const ImageState& ws, bool upload);

// "Upload finished: 14 records, 8 phone numbers (12.4 s)." and, when verified, that the
// communicator holds exactly this configuration. The window may add lines of its own below
// (the comparison with the archive), so the text ends without a line break.
std::string ClosingText(const ImageState& ws, const TransferReport& report);
