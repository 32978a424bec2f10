#pragma once
#include "archive/customer_record.h"
#include "common/branding.h"
#include "common/language_table.h"
#include "config/image_types.h"
#include "frame/paths.h"
#include "frame/settings.h"
#include "link/comm.h"
#include "link/poll_state.h"

#include <atomic>
#include <string>

// Everything the program holds for its whole run. Created once by each program
// (and by each test); core functions take the parts they need by reference.
struct Workspace {
    AppSettings Settings;
    AppPaths Paths;
    LanguageTable Language;
    Branding Brand;
    CustomerRecord CurrentCustomer;
    // The configuration being edited, its copy from the last point where it was known to be
    // saved, and the number of output functions set in it (the outputs page allows 7).
    Tag_GlobalBuffer Image;
    Tag_GlobalBuffer Snapshot;
    int AssignedFunctionCount = 7;
    // Last phone-book entry index of the current variant (7 for its 8 entries, 94 for
    // 95); set with the page tree, read by the pages and the transfers.
    int PhoneEntryCount = 7;

    // Flags shared with the worker threads: each is written by one side only.
    std::atomic<bool> AppClosing{false};
    std::atomic<bool> StatusPolling{false};
    std::atomic<bool> ModuleReady{false};
    std::atomic<bool> ProgressActive{false};
    // A command that talks to the communicator is running (a second one is refused).
    std::atomic<bool> CommandRunning{false};

    // The serial port and the module polling thread. The thread uses the port and the
    // flags above, so Polling (which ends it) comes after them.
    TComm CommPort;
    PollState Polling;

    // Language text number n of the current language, or the empty text.
    std::string Text(int n) const { return Language.Text(n); }
    bool IsVariantI() const { return CurrentCustomer.IsVariantI(); }
};

// Free-function spelling of Workspace::Text for code that reads better that way.
inline std::string LangText(const Workspace& ws, int n) { return ws.Text(n); }
