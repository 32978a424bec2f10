#pragma once
#include "base/ui_seam.h"
#include "link/exchange_timing.h"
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
    // The last line read fell silent inside the line: what came of it is not a line, and the
    // rest, still on its way, must not be taken for the next one.
    bool brokenLine = false;
    // The pace of this exchange (the setting, unless a caller chose); a device that missed
    // a fast step is given the rest of the exchange at Standard.
    ExchangeTiming timing;
    // The device missed a fast command: the rest of the exchange runs at Standard timing,
    // and no command goes sooner than kSlowDeviceGapMs after the device's last byte.
    bool slowDevice = false;
    static constexpr int kSlowDeviceGapMs = 300;

    AtLink(LinkState& w, Ui& u)
        : ws(w), ui(u), comm(w.CommPort), variant(w.CurrentCustomer.TipoCentrale), quiet(IsSilent(u)),
          timing(w.Settings.Timing) {}
    AtLink(LinkState& w, Ui& u, TComm& c, std::uint8_t type)
        : ws(w), ui(u), comm(c), variant(type), quiet(IsSilent(u)), timing(w.Settings.Timing) {}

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
    bool Fast() const { return timing == ExchangeTiming::Fast; }
    // A fixed wait of the original sequence: kept at Standard; at Fast the read that follows
    // ends when its answer is complete, which makes the wait an upper bound.
    void Pause(int ms) const {
        if (!Fast())
            Wait(ms);
    }
    void FallBackToStandard() {
        timing = ExchangeTiming::Standard;
        slowDevice = true;
    }
    // A gap a device needs after a change of its state (Fast only; Standard's waits hold it).
    void Guard(GuardGap gap) const {
        if (Fast())
            Wait(GuardGapMs(gap));
    }
    bool IsVariantI() const { return variant == kDeviceTypeI; }

private:
    static bool IsSilent(const Ui& u) { return dynamic_cast<const SilentUi*>(&u) != nullptr; }
};
