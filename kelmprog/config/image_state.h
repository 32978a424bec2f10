#pragma once
#include "base/app_state.h"
#include "config/image_origin.h"
#include "config/image_types.h"

// The configuration being edited, and what the pages and transfers derive from it.
struct ImageState : virtual AppState {
    // The working image, its copy from the last point where it was known to be saved,
    // and the number of output functions set in it (the outputs page allows 7).
    Tag_GlobalBuffer Image;
    Tag_GlobalBuffer Snapshot;
    int AssignedFunctionCount = 7;
    // Last phone-book entry index of the current variant (7 for its 8 entries, 94 for
    // 95); set with the page tree, read by the pages and the transfers.
    int PhoneEntryCount = 7;
    // What the working image came from, while it has not changed since (NoteImageOrigin).
    ConfigurationCause Origin = ConfigurationCause::Edit;
    Tag_GlobalBuffer OriginImage;

protected:
    ~ImageState() = default;
};
