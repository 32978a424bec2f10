/*
 * Notes what last set the working image; stores report that cause until the image changes.
 */
#include "config/image_origin.h"

#include "config/image_state.h"

void NoteImageOrigin(ImageState& ws, ConfigurationCause cause) {
    ws.Origin = cause;
    ws.OriginImage = ws.Image;
}

ConfigurationCause CauseOfStore(const ImageState& ws) {
    return ws.Image == ws.OriginImage ? ws.Origin : ConfigurationCause::Edit;
}
