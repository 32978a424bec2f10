#include "link/link_setup.h"

#include "link/link_state.h"

void InitCommPort(LinkState& ws) {
    TComm& c = ws.CommPort;
    CommClose(c);
    c.PortNumber = ws.Settings.PortNumber;
    c.DevicePath = ws.Settings.Device;
    c.Provider.reset();
    c.BaudIndex = 6;
    c.ParityIndex = 0;
    c.DataBitsIndex = 4;
    c.StopBitsIndex = 0;
    c.HandshakeIndex = 0;
    c.RxQueueSize = 2048;
    c.TxQueueSize = 2048;
    ws.Polling.ModuleIdentityNeeded = true;
    // The thread that meets the failure reports it, so the window shows it at once.
    c.OnLost = [&ws](const std::string& reason) {
        ws.Connection.Report(ConnectionState::PortGone, CommDevicePath(ws.CommPort), reason);
    };
}
