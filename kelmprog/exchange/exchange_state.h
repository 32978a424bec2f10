#pragma once
#include "config/image_state.h"
#include "link/link_state.h"

// An exchange with the communicator sends or fills the configuration image over the
// link. LinkState comes last so that its polling thread ends before the image goes.
struct ExchangeState : ImageState, LinkState {
protected:
    ~ExchangeState() = default;
};
