#pragma once
#include "config/image_state.h"
#include "exchange/transfer_report.h"
#include "link/link_state.h"

// An exchange with the communicator sends or fills the configuration image over the
// link. LinkState comes last so that its polling thread ends before the image goes.
struct ExchangeState : ImageState, LinkState {
    // The last download or upload that went through: what it moved and how long it took.
    TransferReport LastTransfer;

protected:
    ~ExchangeState() = default;
};
