#pragma once
#include "base/ui_seam.h"

#include <string>

struct LinkState;

// The installer is told once that the port was lost, in those words, when a command loses
// it on its way: what the command would say next ("does not answer", "failed") would send
// them looking at the communicator instead of the cable.

// Text 1408, the device and the system's reason.
std::string PortLostText(const LinkState& ws);

// The Ui of one command: from the moment the port is lost, the command's first message is
// replaced by PortLostText and the ones after it are dropped. Questions pass as they are.
class PortLossUi final : public ForwardingUi {
public:
    PortLossUi(LinkState& ws, Ui& inner);
    MessageButton ShowMessageText(const std::string& text, MessageKind kind, unsigned buttons) override;

    // The port was lost while the command ran.
    bool Lost() const;

private:
    LinkState& m_ws;
    unsigned m_lossesBefore;
    bool m_told = false;
};
