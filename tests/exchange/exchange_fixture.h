#pragma once
#include "app/workspace.h"
#include "link/virtual_clock.h"
#include "simulator/communicator.h"
#include "tests/support/recording_ui.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// A workspace talking to an in-process simulator on virtual time, in English.
class ExchangeFixture {
public:
    // kind: "A", "I-motorola", "I-ericsson"; firmware: the communicator's revision
    // (variant A), also taken as the selected one.
    explicit ExchangeFixture(const std::string& kind, const std::string& firmware = "1.10");
    ~ExchangeFixture();

    Workspace ws;
    RecordingUi ui;
    VirtualClock clock;
    std::shared_ptr<sim::Communicator> sim;
    // Every command written to the port, as the trace shows it ("at+cmgr=2<CR>").
    std::vector<std::string> sent;
    // Called with each command before the simulator sees it (to switch faults part way).
    std::function<void(const std::string&)> beforeSend;

    // Texts of the messages shown so far.
    std::vector<std::string> MessageTexts() const;
    std::string Text(int n) const { return ws.Text(n); }
    int CountSent(const std::string& prefix) const;
    // From the next command that starts with `prefix` (the n-th one) on, the communicator
    // says nothing any more.
    void SilenceFrom(const std::string& prefix, int nth = 1);
    void SetFaults(const std::function<void(sim::Faults&)>& change);
    // The original sequences exactly: their fixed waits, one read of each item, no read-back.
    void OriginalPace() {
        ws.Settings.Timing = ExchangeTiming::Standard;
        ws.Settings.VerifyTransfers = false;
    }
    // "The upload failed." and the items, as the upload names them.
    std::string UploadFailedNaming(const std::vector<std::string>& items) const;
    std::string DownloadFailedNaming(const std::vector<std::string>& items) const;
};

// A configuration with something other than the default in most fields.
void FillSampleImage(Tag_GlobalBuffer& image);
// The image without the moments a download takes from the controller and the clock rather
// than from the records.
Tag_GlobalBuffer WithoutTimers(Tag_GlobalBuffer image);
