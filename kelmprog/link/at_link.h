#pragma once
#include "base/ui_seam.h"
#include "link/link_state.h"
#include "link/unsolicited.h"

#include <cstdint>
#include <functional>

// A Ui for threads that must not reach the user directly: it shows nothing and answers
// every question with its first button.
class SilentUi final : public Ui {
public:
    MessageButton ShowMessageText(const std::string&, MessageKind, unsigned buttons) override {
        return (buttons & ButtonOk) ? ButtonOk : (buttons & ButtonYes) ? ButtonYes : ButtonNo;
    }
    void ShowProgress(ProgressKind, int) override {}
    void SetProgressRange(int, const std::string&) override {}
    void HideProgress() override {}
    void SetBusy(bool) override {}
    bool Busy() const override { return false; }
    void Pump() override {}
    std::optional<std::string> AskPin() override { return std::nullopt; }
};

// What every exchange with the communicator works with: the program's state, the way to
// the user, the port, and the variant the exchange is for (fixed for its length, so a
// worker thread never reads the device type while the main thread changes it).
struct AtLink {
    LinkState& ws;
    Ui& ui;
    TComm& comm;
    std::uint8_t variant;

    // A worker thread's link (its Ui a SilentUi) shows nothing and looks no text up: the
    // language table is the main thread's, replaced there when the language changes.
    bool quiet;

    // The reply pending on the line: what the line readers cut out of it.
    UnsolicitedFilter unsolicited;
    // When set, a read in progress gives up as soon as it holds (a worker asked to let go).
    std::function<bool()> interrupted;

    AtLink(LinkState& w, Ui& u)
        : ws(w), ui(u), comm(w.CommPort), variant(w.CurrentCustomer.TipoCentrale), quiet(IsSilent(u)) {}
    AtLink(LinkState& w, Ui& u, TComm& c, std::uint8_t type)
        : ws(w), ui(u), comm(c), variant(type), quiet(IsSilent(u)) {}

    // Shows language text n with an OK button.
    void Tell(int n, MessageKind kind) const {
        if (!quiet)
            ui.ShowMessageText(ws.Text(n), kind, ButtonOk);
    }

    Clock& clock() const { return *comm.Clock; }
    // Every wait of an exchange ends early when the program closes, the port has failed or
    // the exchange is interrupted.
    bool Abandoned() const {
        return ws.AppClosing || comm.Lost || ws.PortNodeGone || (interrupted && interrupted());
    }
    void Wait(int ms) const { clock().SleepMs(ms); }
    bool IsVariantI() const { return variant == kDeviceTypeI; }

private:
    static bool IsSilent(const Ui& u) { return dynamic_cast<const SilentUi*>(&u) != nullptr; }
};
