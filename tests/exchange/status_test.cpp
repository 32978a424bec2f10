// The status monitor: drawing rules, the variant A tick and the variant I worker
// running against the simulated controller.
#include "base/texts.h"
#include "exchange/status_tick_a.h"
#include "exchange/status_view.h"
#include "exchange/status_worker.h"
#include "link/board.h"
#include "link/polling.h"
#include "tests/exchange/exchange_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <mutex>
#include <thread>

using ::testing::Contains;

namespace {

TEST(StatusRules, SignalSupplyAndPictures) {
    // Turns a text number into "T" followed by that number, so the assertions can see which text
    // was picked.
    const auto text = [](int n) { return "T" + std::to_string(n); };
    struct Case {
        std::uint8_t signal;
        std::string picture;
    } cases[] = {{24, "nosign.bmp"}, {25, "lcd-sign1.bmp"}, {99, "lcd-sign4.bmp"}, {255, "lcd-sign10.bmp"}};
    for (const auto& c : cases) {
        Tag_StatoDispositivo s;
        s.SignalLevel = c.signal;
        s.SupplyLevel = 200;
        const StatusLcd lcd = StatusLcdView(s, "I TIM", text);
        EXPECT_EQ(lcd.picture, c.picture) << int(c.signal);
        EXPECT_EQ(lcd.line4, c.signal > 24 ? "I TIM" : "T160");
        EXPECT_EQ(lcd.line3, c.signal > 24 ? "" : "T159");
    }
    EXPECT_EQ(SupplyHint(200), std::optional<std::string>("12.90 Volt"));
    // A supply of 255 gives no hint at all.
    EXPECT_EQ(SupplyHint(255), std::nullopt);
    EXPECT_EQ(SupplyImage(200), 7);
    EXPECT_EQ(SupplyImage(100), 4);
    // Cell level 17 gives lcd-sign6, 40 gives the none picture, and 120 gives no picture.
    EXPECT_EQ(CellPicture(17), std::optional<std::string>("lcd-sign6.bmp"));
    EXPECT_EQ(CellPicture(40), std::optional<std::string>("none.bmp"));
    EXPECT_EQ(CellPicture(120), std::nullopt);
    // Output n is commanded by the character '0' + n - 1, so 1 gives '0' and 4 gives '3'.
    EXPECT_EQ(OutputCommand(1), '0');
    EXPECT_EQ(OutputCommand(4), '3');
}

TEST(StatusRules, GridCells) {
    const auto text = [](int n) { return "T" + std::to_string(n); };
    // Input n reads bit n-1 of each field. Input 1 has the same bit in the first two fields and is
    // off, while input 2's bits differ and it is on.
    StatusInputs in{0b0001, 0b0011, 0b11000100};
    EXPECT_EQ(InputCells(in, 1, text).active, kImageOff); // level equals polarity
    EXPECT_EQ(InputCells(in, 2, text).active, kImageOn);
    EXPECT_EQ(InputCells(in, 2, text).polarity, kPolarityH);
    EXPECT_EQ(InputCells(in, 3, text).polarity, kPolarityL);
    // Input 1 joins texts 177 and 176, input 3 shows text 504, and input 4 has no service cell.
    EXPECT_EQ(InputCells(in, 1, text).serviceNames, "T177 / T176");
    EXPECT_EQ(InputCells(in, 2, text).service, std::optional<int>(kImageOff));
    EXPECT_EQ(InputCells(in, 3, text).serviceNames, "T504");
    EXPECT_EQ(InputCells(in, 4, text).service, std::nullopt);
    StatusOutputs out;
    out.OutputPolarityBits = 0b0001;
    out.OutputStateBits = 0b0010;
    out.OutputTimedBits = 0b0110;
    out.OnTime = {255, 30, 255, 7};
    // A set polarity bit reads L, so output 1 is L and output 2 is H.
    EXPECT_EQ(OutputCells(out, 1).polarity, kPolarityL);
    EXPECT_EQ(OutputCells(out, 2).polarity, kPolarityH);
    EXPECT_EQ(OutputCells(out, 2).state, kImageOn);
    // Output 2 is timed with an on time of 30, so it shows the timed picture and its time.
    EXPECT_EQ(OutputCells(out, 2).timer, std::optional<int>(kImageTimed));
    EXPECT_EQ(OutputCells(out, 2).onTime, "30");
    EXPECT_EQ(OutputCells(out, 3).timer, std::nullopt); // timed but no on time
    EXPECT_EQ(OutputCells(out, 4).onTime, "");          // on time but not timed
}

TEST(StatusRules, NeighbourCellsOfAMonpReply) {
    // A heading line comes first, then nine cell lines whose second column is 0, 3, …, 24, and
    // only the first six count.
    std::string reply = "chann rs  dBm\r\n";
    for (int k = 0; k < 9; ++k)
        reply += "  " + std::to_string(100 + k) + " " + std::to_string(3 * k) + " -90\r\n";
    reply += "\r\nOK";
    EXPECT_EQ(NeighbourValues(reply), (std::vector<int>{0, 3, 6, 9, 12, 15}));
    // A second column that is not a number reads as 0.
    EXPECT_EQ(NeighbourValues("head\r\n12 x\r\n"), std::vector<int>{0});
    // Fewer cells than six: the final "OK" is no cell, so the pictures past the last one clear.
    EXPECT_EQ(NeighbourValues("chann rs  dBm\r\n504   18  -74\r\n22   12  -86\r\n\r\nOK"),
              (std::vector<int>{18, 12}));
}

TEST(StatusLeave, RefusedWhileVariantAPolls) {
    ExchangeFixture f("A");
    // Leaving is allowed until variant A status polling starts, and while it runs leaving is
    // refused with the polling-active text.
    EXPECT_TRUE(StatusLeaveAllowed(f.ws, f.ui));
    ASSERT_TRUE(StartStatusPollingA(f.ws, f.ui));
    EXPECT_FALSE(StatusLeaveAllowed(f.ws, f.ui));
    EXPECT_THAT(f.MessageTexts(), Contains(f.Text(Texts::StatusPollingActive)));
    // The link lives only inside the lambda, so it is gone before polling stops.
    const CellPictures cells = [&] {
        AtLink link(f.ws, f.ui);
        return StatusTickA(link);
    }();
    EXPECT_EQ(cells.Serving, std::optional<std::string>("lcd-sign6.bmp")); // the simulator's +CSQ: 17
    StopStatusPollingA(f.ws);
    EXPECT_TRUE(StatusLeaveAllowed(f.ws, f.ui));
    // Once status polling stops, the port is closed.
    EXPECT_FALSE(CommIsOpen(f.ws.CommPort));
}

// The module starts with echo on: its echo of "at^monp" is not the heading, so every
// cell line keeps its own picture.
TEST(StatusTickA, NeighbourCellsPastTheEcho) {
    ExchangeFixture f("A");
    ASSERT_TRUE(StartStatusPollingA(f.ws, f.ui));
    AtLink link(f.ws, f.ui);
    const CellPictures cells = StatusTickA(link);
    StopStatusPollingA(f.ws);
    using Picture = std::optional<std::string>;
    // The simulator's cells: rs 18, 25, 12, 30, 7, 3.
    EXPECT_EQ(cells.Neighbours, (std::array<Picture, 6>{"lcd-sign6.bmp", "lcd-sign9.bmp", "lcd-sign4.bmp",
                                                        "lcd-sign10.bmp", "lcd-sign3.bmp", "lcd-sign1.bmp"}));
}

// A device that counts every use by the test thread while the polling thread may be
// using the port: the test thread may only touch it after borrowing it.
class StrayUseDevice final : public CommDevice {
public:
    // Wraps a device so that every call that reads, writes or changes the line first runs check.
    // The three const queries pass straight through.
    StrayUseDevice(std::unique_ptr<CommDevice> inner, std::function<void()> check)
        : m_inner(std::move(inner)), m_check(std::move(check)) {}
    // The comma operator runs the check, then returns whatever the inner device gives.
    int InQueue() override { return m_check(), m_inner->InQueue(); }
    int Read(char* b, int n) override { return m_check(), m_inner->Read(b, n); }
    int ReadByteUntil(Clock& c, Clock::TimePoint t) override {
        return m_check(), m_inner->ReadByteUntil(c, t);
    }
    bool Write(const char* d, int n) override { return m_check(), m_inner->Write(d, n); }
    bool SetDtr(bool on) override { return m_check(), m_inner->SetDtr(on); }
    bool Close() override { return m_check(), m_inner->Close(); }
    std::intptr_t NativeHandle() const override { return m_inner->NativeHandle(); }
    LineSettings ReadBack() const override { return m_inner->ReadBack(); }
    std::string ErrorText() const override { return m_inner->ErrorText(); }

private:
    std::unique_ptr<CommDevice> m_inner;
    std::function<void()> m_check;
};

class StrayUseProvider final : public DeviceProvider {
public:
    // Wraps each device the inner provider opens. A failed open stays null, with error as the
    // inner provider set it.
    StrayUseProvider(std::shared_ptr<DeviceProvider> inner, std::function<void()> check)
        : m_inner(std::move(inner)), m_check(std::move(check)) {}
    std::unique_ptr<CommDevice> Open(const std::string& path, const LineSettings& s, Clock& clock,
                                     std::string& error) override {
        auto device = m_inner->Open(path, s, clock, error);
        return device ? std::make_unique<StrayUseDevice>(std::move(device), m_check) : nullptr;
    }

private:
    std::shared_ptr<DeviceProvider> m_inner;
    std::function<void()> m_check;
};

TEST(StatusTickA, StoppingNeverTouchesThePortAfterGivingItBack) {
    int strayUses = 0; // outlives the fixture, whose end closes the port
    ExchangeFixture f("A");
    const auto testThread = std::this_thread::get_id();
    // Installed before polling starts, so every device opened from here on is wrapped.
    f.ws.CommPort.Provider = std::make_shared<StrayUseProvider>(f.ws.CommPort.Provider, [&] {
        // A use counts only when it comes from the test thread while the polling thread runs and
        // has not lent out the port.
        if (std::this_thread::get_id() == testThread && PollingRunning(f.ws) && !f.ws.Polling.Borrowed)
            ++strayUses;
    });
    StartStopPolling(f.ws, f.ui, true);
    EXPECT_TRUE(PollingRunning(f.ws));
    // The tick and the stop run while polling is running, which is the case where the port could
    // be closed under it.
    if (StartStatusPollingA(f.ws, f.ui)) {
        AtLink link(f.ws, f.ui);
        StatusTickA(link);
        StopStatusPollingA(f.ws);
    } else {
        ADD_FAILURE() << "status polling did not start";
    }
    EXPECT_EQ(strayUses, 0) << "the port was closed under the polling thread";
    StopPolling(f.ws, f.ui); // before the fixture's clock goes
}

// The worker against the simulator, watched from the test thread on virtual time.
class StatusWorkerTest : public ::testing::Test {
protected:
    // Members are built in order, so the worker, declared last, is destroyed first, before the
    // lock, the posted list and the fixture it refers to.
    ExchangeFixture f{"I-motorola"};
    std::mutex lock;
    std::vector<StatusMessage> posted;
    // The callback appends under the lock because the worker posts while the test thread reads the
    // posted list.
    StatusWorker worker{f.ws, [this](StatusMessage m) {
                            std::lock_guard g(lock);
                            posted.push_back(m);
                        }};

    std::size_t Count(StatusMessage m) {
        std::lock_guard g(lock);
        return std::size_t(std::count(posted.begin(), posted.end(), m));
    }
    // Waits on virtual time until m has been posted at least the given number of times, and
    // returns false once the given seconds pass.
    bool WaitFor(StatusMessage m, std::size_t times = 1, int seconds = 60) {
        return f.clock.WaitUntil(f.clock.Now() + std::chrono::seconds(seconds),
                                 [&] { return Count(m) >= times; });
    }
};

TEST_F(StatusWorkerTest, IdentifiesPollsAndSwitchesAnOutput) {
    f.sim->Update([](sim::Faults&, sim::ModuleState&, sim::ControllerState& b) {
        b.smsMinutes = 30;
        b.inputLevels = 0b0010;
    });
    worker.Start();
    // The answered picture means the first poll is complete.
    ASSERT_TRUE(WaitFor({StatusPicture, PictureAnswered}));
    // Firmware, module and timers are each posted exactly once while identifying.
    EXPECT_EQ(Count({StatusFirmware, 0}), 1u);
    EXPECT_EQ(Count({StatusModule, 0}), 1u);
    EXPECT_EQ(Count({StatusTimers, 0}), 1u);
    StatusSnapshot seen = worker.Snapshot();
    EXPECT_EQ(seen.Status.FirmwareText, "1.10");
    EXPECT_EQ(seen.Status.SmsMinutes, 30);
    EXPECT_EQ(seen.Status.SupplyLevel, 200);
    EXPECT_EQ(seen.Inputs.InputLevelBits, 0b0010);
    EXPECT_EQ(seen.Module[0].find("MOTOROLA"), 0u);
    EXPECT_EQ(seen.Outputs.OutputStateBits, 0);

    const std::size_t outputsBefore = Count({StatusOutputsChanged, 0});
    // Output 2 is command '1', and it turns on the board's bit 0b0010.
    ASSERT_TRUE(worker.QueueCommand(f.ui, OutputCommand(2)));
    ASSERT_TRUE(WaitFor({StatusOutputsChanged, 0}, outputsBefore + 1));
    EXPECT_EQ(worker.Snapshot().Outputs.OutputStateBits, 0b0010);
    EXPECT_EQ(f.sim->Board().outputState, 0b0010);

    // A second click while the first is pending waits for the worker to take it.
    ASSERT_TRUE(worker.QueueCommand(f.ui, OutputCommand(2)));
    ASSERT_TRUE(worker.QueueCommand(f.ui, OutputCommand(2)));
    // Both toggles arrive, so the OutputsChanged count reaches two past its earlier value.
    ASSERT_TRUE(WaitFor({StatusOutputsChanged, 0}, outputsBefore + 2));

    // Stop ends the worker and closes the port.
    worker.Stop(f.ui);
    EXPECT_FALSE(worker.Running());
    EXPECT_FALSE(CommIsOpen(f.ws.CommPort));
}

TEST_F(StatusWorkerTest, BusyWarningsAndTheirReset) {
    f.sim->Update([](sim::Faults&, sim::ModuleState&, sim::ControllerState& b) { b.warnings = 0x10; });
    worker.Start();
    // Warning bit 0x10 makes the worker post the busy picture.
    ASSERT_TRUE(WaitFor({StatusPicture, PictureBusy}));
    EXPECT_EQ(worker.Snapshot().Status.WarningBits, 0x10);
    // After the reset the worker posts the answered picture again and the warnings read 0.
    ASSERT_TRUE(worker.QueueCommand(f.ui, kBoardResetWarnings));
    ASSERT_TRUE(WaitFor({StatusPicture, PictureAnswered}));
    EXPECT_EQ(worker.Snapshot().Status.WarningBits, 0);
    worker.Stop(f.ui);
}

TEST_F(StatusWorkerTest, ControllerNotFoundIsRetriedAfterAPause) {
    f.SetFaults([](sim::Faults& x) { x.silent = true; });
    worker.Start();
    // Two NoController posts show the worker tried again after the first failure. Once the
    // controller answers again, so does the picture.
    ASSERT_TRUE(WaitFor({StatusPicture, PictureNoController}, 2));
    f.SetFaults([](sim::Faults& x) { x.silent = false; });
    ASSERT_TRUE(WaitFor({StatusPicture, PictureAnswered}));
    worker.Stop(f.ui);
}

TEST(StatusWorkerVersion, UnsupportedControllerStopsTheWorker) {
    ExchangeFixture f("I-motorola", "1.05");
    std::mutex lock;
    std::vector<StatusMessage> posted;
    StatusWorker worker(f.ws, [&](StatusMessage m) {
        std::lock_guard g(lock);
        posted.push_back(m);
    });
    worker.Start();
    ASSERT_TRUE(
        f.clock.WaitUntil(f.clock.Now() + std::chrono::seconds(60), [&] { return !worker.Running(); }));
    std::lock_guard g(lock);
    // StatusFirmware with 1 is what gets posted for this firmware, and the snapshot still keeps
    // the firmware text.
    EXPECT_THAT(posted, Contains(StatusMessage{StatusFirmware, 1}));
    EXPECT_EQ(worker.Snapshot().Status.FirmwareText, "1.05");
}

} // namespace
