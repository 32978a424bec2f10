#pragma once
#include "config/image_types.h"

struct ImageState;

// What brought the working configuration to what it holds, as the customer's history
// tells each version's cause: the installer's edits, a download from the communicator, an
// upload to it, an import from a file, or a version restored from the history.
enum class ConfigurationCause { Edit, Download, Upload, Import, Restore };

// The working image came from `cause` just now (a download read it, an upload sent it).
void NoteImageOrigin(ImageState& ws, ConfigurationCause cause);
// The cause a store of the working image records: the last noted one while the image is
// still what it was then, else the installer's edits.
ConfigurationCause CauseOfStore(const ImageState& ws);
