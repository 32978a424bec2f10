/*
 * Turns a lost port into one message. PortLossUi notes the connection's loss count when it is
 * built. Once that count changes, the first message that is not a question becomes PortLostText,
 * and later ones get OK without being shown.
 */
#include "exchange/port_loss.h"

#include "base/texts.h"
#include "link/link_state.h"

std::string PortLostText(const LinkState& ws) {
    const ConnectionStatus status = ws.Connection.Current();
    std::string text = ws.Text(Texts::PortLost);
    if (!status.Device.empty())
        text += "\n" + status.Device + (status.Detail.empty() ? "" : ": " + status.Detail);
    return text;
}

PortLossUi::PortLossUi(LinkState& ws, Ui& inner)
    : ForwardingUi(inner), m_ws(ws), m_lossesBefore(ws.Connection.Current().Losses) {}

bool PortLossUi::Lost() const {
    return m_ws.Connection.Current().Losses != m_lossesBefore;
}

MessageButton PortLossUi::ShowMessageText(const std::string& text, MessageKind kind, unsigned buttons) {
    // Yes, No or Cancel among the buttons makes it a question, which always reaches the inner Ui.
    const bool question = (buttons & (ButtonYes | ButtonNo | ButtonCancel)) != 0;
    if (question || !Lost())
        return m_inner.ShowMessageText(text, kind, buttons);
    if (m_told)
        return ButtonOk;
    m_told = true;
    return m_inner.ShowMessageText(PortLostText(m_ws), MessageKind::Error, ButtonOk);
}
