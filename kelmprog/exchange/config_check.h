#pragma once
#include "config/image_types.h"
#include "link/phone_book_limits.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

struct ExchangeState;
struct ImageState;

// The configuration checked against what the connected module and the communicator can
// hold, before it is sent. The pages let through what a download, the archive or an
// imported file brought in, and a module's SIM may take fewer characters than the pages
// do: found only at the write, such a value fails an upload half way, after the old
// configuration was erased. Found here, it is named with its page and cell, and most can
// be mended in one step.

enum class CheckSeverity {
    Error,   // the upload would fail or the communicator would hold something else: it is refused
    Warning, // it goes through, but what is sent differs from what the page shows
};

// The page a problem is edited on.
enum class CheckPage { PhoneNumbers, Sms, Outputs, DigitalCommunicator };

// What the problem is in: the field of the image (and so the page's cell or box).
enum class CheckField {
    PhoneName,      // phone numbers page, name cell of entry Item
    PhoneNumber,    // phone numbers page, number cell of entry Item
    DialPrefix,     // phone numbers page, prefix box
    SmsTextA,       // SMS page (variant A), text Item (1..8)
    SmsActivation,  // SMS page (variant I), activation text of row Item
    SmsRestore,     // SMS page (variant I), restore text of row Item
    CommandWord,    // outputs page, command word of output Item
    OutputNumbers,  // phone numbers page, the output column of output Item
    SmsCode,        // outputs page (variant A), SMS command code box
    CentreNumber,   // digital communicator page, receiving centre number Item
    SmsInterval,    // SMS page (variant I), the periodic SMS interval
    ReportInterval, // digital communicator page, the test report interval
    CreditInterval, // SMS page (variant I), the credit check interval
};

CheckPage PageOf(CheckField field);

struct CheckProblem {
    CheckSeverity Severity = CheckSeverity::Error;
    CheckField Field = CheckField::PhoneName;
    int Item = 0; // 0-based: entry, row, output or centre
    // What is wrong, naming the page and the item (language texts, Windows-1252).
    std::string Text;
    // What the one-step mend does (cut, remove characters, replace); empty when there is
    // no plain one, and then Fix is empty too.
    std::string FixText;
    std::function<void(Tag_GlobalBuffer&)> Fix;
};

// What the configuration is checked against. Without the module's phone-book limits (no
// communicator connected) names and numbers are held to the pages' own limits only.
struct CheckLimits {
    std::optional<PhoneBookLimits> PhoneBook;
    // The highest phone-book entry the communicator writes on this module (variant I behind
    // a MOTOROLA module: 199); 0 for the variant's usual one (8, or 100).
    int HighestEntry = 0;
};

// Every problem, in the order of the pages.
std::vector<CheckProblem> CheckConfiguration(const ImageState& ws, const CheckLimits& limits);

bool HasErrors(const std::vector<CheckProblem>& problems);

// One line per problem ("Error: ..." / "Warning: ..."), for a message box or a terminal.
std::string ProblemListText(const ImageState& ws, const std::vector<CheckProblem>& problems);
