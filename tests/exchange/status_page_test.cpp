// The live status page against the simulated communicator, on virtual time.
#include "base/texts.h"
#include "base/ui/hint_bar.h"
#include "base/ui/lcd_display.h"
#include "exchange/status_view.h"
#include "exchange/ui/status_cells_a.h"
#include "exchange/ui/status_grids.h"
#include "exchange/ui/status_page.h"
#include "link/polling.h"
#include "tests/exchange/screen_helpers.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::Contains;

namespace {

// A variant I page shown and started at once (its start timer is the test's to fire).
struct StatusPageI {
    // The fixture is declared first so the page, built from its workspace and ui, can be destroyed
    // before it.
    ExchangeFixture f;
    std::unique_ptr<TfrmStato> page;

    // Firmware defaults to 1.10, which these tests treat as supported, while 1.05 gives the
    // unsupported case.
    explicit StatusPageI(const char* firmware = "1.10") : f("I-motorola", firmware) {
        // Pictures come from the run folder, so the page's picture names match the program's.
        UseRunFolderPictures(f.ws);
    }
    // The page is reset explicitly so the window and its worker go away while f is still alive.
    ~StatusPageI() { page.reset(); }

    void Open() {
        // No main LCD is passed, so the page draws on its own display.
        page = std::make_unique<TfrmStato>(f.ws, f.ui, nullptr);
        page->resize(900, 640);
        page->show();
        // Stopping Timer2 and calling its handler starts the page now, instead of waiting for a
        // real timer that virtual time would never fire.
        page->Timer2->stop();
        page->OnTimer2();
    }
    bool Until(const std::function<bool()>& done) {
        // The waiting predicate lets the clock wake early when the worker has posted messages, so
        // RunUntil can deliver them at once.
        return RunUntil(f, done, [this] { return page->MessagesWaiting(); });
    }
    void Board(const std::function<void(sim::ControllerState&)>& change) {
        // Changes only the controller part of the simulator state. Faults and module stay as they
        // are.
        f.sim->Update([&](sim::Faults&, sim::ModuleState&, sim::ControllerState& b) { change(b); });
    }
    int Image(const QAbstractItemModel& model, int row, int column) const {
        // Cells keep their picture number under kImageRole, and a cell without one reads as 0.
        return Cell(model, row, column, kImageRole).toInt();
    }
};

TEST(StatusPageI, GridsFollowTheCommunicator) {
    StatusPageI s;
    s.Board([](sim::ControllerState& b) {
        // These are set before Open, so the first poll already sees them.
        b.smsMinutes = 90;
        // Bit 0 set means output 1 reads L and output 2 reads H.
        b.outputPolarity = 0b0001;
    });
    s.Open();
    TfrmStato& page = *s.page;
    // The answered picture means the first full poll has come back, so every field checked below
    // is filled.
    ASSERT_TRUE(s.Until([&] { return page.StatusPictureIndex() == PictureAnswered; }));
    EXPECT_EQ(page.lblFirmware->text(), "1.10");
    EXPECT_TRUE(page.ModuleLabels[1]->text().startsWith("MOTOROLA")); // the manufacturer's label
    EXPECT_FALSE(page.ModuleLabels[0]->text().isEmpty());
    EXPECT_EQ(page.lcd->Line(4), "I TIM");
    EXPECT_TRUE(page.lcd->HasPicture());
    // In this case, a supply of 200 picks picture 7 and reads as 12.90 Volt.
    EXPECT_EQ(page.SupplyPictureIndex(), 7); // supply 200
    EXPECT_EQ(page.imgSupply->toolTip(), "12.90 Volt");
    EXPECT_FALSE(page.edSms->text().isEmpty());
    EXPECT_TRUE(page.edReport->text().isEmpty()); // no report planned
    EXPECT_EQ(s.Image(page.Outputs(), 0, OutputsModel::Polarity), kPolarityL);
    EXPECT_EQ(s.Image(page.Outputs(), 1, OutputsModel::Polarity), kPolarityH);
    EXPECT_EQ(s.Image(page.Warnings(), 0, WarningsModel::State), kImageOff);

    // The communicator changes: an input, an output (timed, with its on time), a warning, the supply.
    s.Board([](sim::ControllerState& b) {
        // 0x0F ^ 0b0100 is 0b1011, so only input 3's level bit is clear.
        b.inputLevels = 0x0F ^ 0b0100; // input 3 differs from its polarity: active
        // Output 2 is on and timed with an on time of 30, while 255 in the other slots leaves them
        // without one.
        b.outputState = 0b0010;
        b.outputTimed = 0b0010;
        b.onTime = {255, 30, 255, 255};
        b.warnings = 0x01;
        // A supply of 150 maps to picture 4 and to 9.85 Volt.
        b.supply = 150;
    });
    // The four changes can arrive over more than one poll, so the test waits for all of them
    // before checking the rest.
    ASSERT_TRUE(s.Until([&] {
        return s.Image(page.Inputs(), 2, InputsModel::State) == kImageOn &&
               s.Image(page.Outputs(), 1, OutputsModel::State) == kImageOn &&
               s.Image(page.Warnings(), 0, WarningsModel::State) == kImageOn &&
               page.SupplyPictureIndex() == 4;
    }));
    EXPECT_EQ(s.Image(page.Inputs(), 0, InputsModel::State), kImageOff);
    EXPECT_EQ(s.Image(page.Outputs(), 1, OutputsModel::Timer), kImageTimed);
    EXPECT_EQ(Cell(page.Outputs(), 1, OutputsModel::OnTime).toString(), "30");
    EXPECT_EQ(page.imgSupply->toolTip(), "9.85 Volt");

    // Each state cell says on or off to assistive technology, and carries its check state.
    EXPECT_EQ(AccessibleCellText(*page.hgWarn, 0, WarningsModel::State), "Warning 1: on");
    // With warnings 0x01 only warning 1 is set, so row 0 is checked and row 1 is not.
    EXPECT_TRUE(AccessibleCellState(*page.hgWarn, 0, WarningsModel::State).checked);
    EXPECT_FALSE(AccessibleCellState(*page.hgWarn, 1, WarningsModel::State).checked);
    EXPECT_EQ(AccessibleCellText(*page.hgIn, 2, InputsModel::State), "State: on");
    EXPECT_EQ(AccessibleCellText(*page.hgOut, 0, OutputsModel::Polarity), "Polarity: L");
    // Output 1's state bit is clear in 0b0010, so its check state is unchecked.
    EXPECT_EQ(Cell(page.Outputs(), 0, OutputsModel::State, Qt::CheckStateRole).toInt(), Qt::Unchecked);

    // Closing the page stops the worker and lets go of the port.
    EXPECT_TRUE(page.close());
    EXPECT_FALSE(page.WorkerRunning());
    EXPECT_FALSE(CommIsOpen(s.f.ws.CommPort));
}

TEST(StatusPageI, OnOffFromTheKeyboardSwitchesTheOutput) {
    StatusPageI s;
    s.Open();
    TfrmStato& page = *s.page;
    ASSERT_TRUE(s.Until([&] { return page.StatusPictureIndex() == PictureAnswered; }));

    // Space on the outputs grid switches the output of the current row.
    page.hgOut->setFocus();
    // Row 2 is output 3, and switching it sets bit 0b0100 on the board.
    page.hgOut->setCurrentIndex(page.Outputs().index(2, 0));
    QTest::keyClick(page.hgOut, Qt::Key_Space);
    // The grid changes only once the worker has sent the command and polled the new state back.
    ASSERT_TRUE(s.Until([&] { return s.Image(page.Outputs(), 2, OutputsModel::State) == kImageOn; }));
    EXPECT_EQ(s.f.sim->Board().outputState, 0b0100);

    // Shift+F10 opens the pop-up menu; Escape closes it.
    QTest::keyClick(page.hgOut, Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_TRUE(page.PopupMenu1->isVisible());
    QTest::keyClick(page.PopupMenu1, Qt::Key_Escape);
    EXPECT_FALSE(page.PopupMenu1->isVisible());

    // So does the menu key, at the current row; its ON/OFF item switches the output back.
    page.hgOut->setFocus();
    QTest::keyClick(page.hgOut, Qt::Key_Menu);
    ASSERT_TRUE(page.PopupMenu1->isVisible());
    EXPECT_EQ(page.OnOff1->text(), QString::fromStdString(s.f.Text(Texts::MenuOutputOnOff)));
    // Down then Return picks the ON/OFF item, which switches the same output back off and returns
    // the board state to 0.
    QTest::keyClick(page.PopupMenu1, Qt::Key_Down);
    QTest::keyClick(page.PopupMenu1, Qt::Key_Return);
    ASSERT_TRUE(s.Until([&] { return s.Image(page.Outputs(), 2, OutputsModel::State) == kImageOff; }));
    EXPECT_EQ(s.f.sim->Board().outputState, 0);
}

TEST(StatusPageI, BusyCommunicatorAndTheWarningsButton) {
    StatusPageI s;
    // Warning bit 0x10 is row 4, and with it set the page shows the busy picture.
    s.Board([](sim::ControllerState& b) { b.warnings = 0x10; });
    s.Open();
    TfrmStato& page = *s.page;
    ASSERT_TRUE(s.Until([&] { return page.StatusPictureIndex() == PictureBusy; }));
    EXPECT_EQ(s.Image(page.Warnings(), 4, WarningsModel::State), kImageOn);
    EXPECT_EQ(page.BitBtn1->toolTip(), QString::fromStdString(s.f.Text(Texts::HintWarningReset)));
    // The button queues the warning reset, and the answered picture comes back only once the
    // warnings are clear.
    QTest::mouseClick(page.BitBtn1, Qt::LeftButton);
    ASSERT_TRUE(s.Until([&] { return page.StatusPictureIndex() == PictureAnswered; }));
    EXPECT_EQ(s.Image(page.Warnings(), 4, WarningsModel::State), kImageOff);
    EXPECT_EQ(s.f.sim->Board().warnings, 0);
}

TEST(StatusPageI, SimWaitingForItsPin) {
    {
        StatusPageI s;
        // The PIN lock together with the power cycle makes the module restart asking for its PIN,
        // which the queued pin answers.
        s.f.sim->Update([](sim::Faults&, sim::ModuleState& m, sim::ControllerState&) { m.pinLock = true; });
        s.f.sim->PowerCycle();
        s.f.ui.pins = {std::string("1234")};
        s.Open();
        EXPECT_TRUE(s.page->WorkerRunning());
        ASSERT_TRUE(s.Until([&] { return s.page->StatusPictureIndex() == PictureAnswered; }));
    }
    {
        // The installer gives up: no worker, the failure picture.
        StatusPageI s;
        s.f.sim->Update([](sim::Faults&, sim::ModuleState& m, sim::ControllerState&) { m.pinLock = true; });
        s.f.sim->PowerCycle();
        // No pin is queued this time, so the PIN request is given up: Open ends with no worker and
        // the failure picture, and closing still releases the port.
        s.Open();
        EXPECT_FALSE(s.page->WorkerRunning());
        EXPECT_EQ(s.page->StatusPictureIndex(), PictureQueryFailed);
        EXPECT_TRUE(s.page->close());
        EXPECT_FALSE(CommIsOpen(s.f.ws.CommPort));
    }
}

TEST(StatusPageI, UnsupportedControllerSaysSoInTheHintBar) {
    // The worker refuses firmware 1.05 and then stops.
    StatusPageI s("1.05");
    s.Open();
    // Waits until the worker has stopped and its last messages are delivered, so the hint bar
    // holds its final text.
    ASSERT_TRUE(s.Until([&] { return !s.page->WorkerRunning() && !s.page->MessagesWaiting(); }));
    EXPECT_EQ(s.page->StaticText1->text(),
              QString::fromStdString(s.f.Text(Texts::ControllerVersionUnsupported)));
    // For an unsupported controller the firmware label stays empty.
    EXPECT_TRUE(s.page->lblFirmware->text().isEmpty());
}

// Variant A: the polling thread has identified the module; the page polls the cells.
TEST(StatusPageA, PollingShowsTheCellsAndTheLeaveIsRefused) {
    ExchangeFixture f("A");
    UseRunFolderPictures(f.ws);
    // Polling runs on its own thread, and the page opens only once that thread has filled
    // PolledModuleInfo[2].
    StartStopPolling(f.ws, f.ui, true);
    ASSERT_TRUE(f.clock.WaitUntil(f.clock.Now() + std::chrono::seconds(60),
                                  [&] { return !PolledModuleInfo(f.ws)[2].empty(); }));
    // The main LCD already shows a link line and a picture, so the test can see the page clear
    // both when its polling starts.
    LcdDisplay mainLcd;
    mainLcd.SetLine(LcdDisplay::kLinkLine2, "I TIM");
    mainLcd.SetPicture(RunDir() + "/BITMAP/lcd/lcd-sign6.bmp");
    {
        TfrmStato page(f.ws, f.ui, &mainLcd);
        page.show();
        EXPECT_FALSE(page.panelI->isVisible());
        EXPECT_FALSE(page.StaticText1->isVisible());
        // The module label comes from what the polling thread identified.
        EXPECT_EQ(page.ModuleLabels[0]->text(), "TC35");

        QTest::mouseClick(page.SpeedButton1, Qt::LeftButton);
        ASSERT_TRUE(f.ws.StatusPolling);
        EXPECT_TRUE(page.SpeedButton1->isChecked());
        EXPECT_TRUE(page.Timer1->isActive());
        // Starting the page's polling takes over the main LCD, clearing both its line and its
        // picture.
        EXPECT_EQ(mainLcd.Line(LcdDisplay::kLinkLine2), "");
        EXPECT_FALSE(mainLcd.HasPicture());

        // Timer1 is stopped and fired by hand for one tick, and the handler starts it again for
        // the next tick.
        page.Timer1->stop();
        page.OnTimer1();
        EXPECT_EQ(page.Cells->Serving->PictureName(), "lcd-sign6.bmp"); // +CSQ: 17
        EXPECT_TRUE(page.Cells->Serving->HasPicture());
        const char* neighbours[] = {"lcd-sign6.bmp",  "lcd-sign9.bmp", "lcd-sign4.bmp",
                                    "lcd-sign10.bmp", "lcd-sign3.bmp", "lcd-sign1.bmp"};
        for (std::size_t k = 0; k < 6; ++k)
            EXPECT_EQ(page.Cells->Neighbours[k]->PictureName(), neighbours[k]) << k;
        // The second neighbour's picture, lcd-sign9, is described as 9/10 to assistive technology.
        EXPECT_EQ(page.Cells->Neighbours[1]->accessibleDescription(), "9/10");
        EXPECT_TRUE(page.Timer1->isActive()) << "the next tick a second after this one";

        // Leaving the page is refused with text 161 while it polls.
        EXPECT_FALSE(page.close());
        EXPECT_THAT(f.MessageTexts(), Contains(f.Text(Texts::StatusPollingActive)));

        // Pressed again: polling ends, the port goes back to the polling thread.
        QTest::mouseClick(page.SpeedButton1, Qt::LeftButton);
        EXPECT_FALSE(f.ws.StatusPolling);
        EXPECT_FALSE(page.SpeedButton1->isChecked());
        EXPECT_FALSE(page.Timer1->isActive());
        // PollSuspend is false again, so the polling thread has the port back before the page
        // closes.
        EXPECT_FALSE(f.ws.Polling.PollSuspend);
        EXPECT_TRUE(page.close());
    }
    // Polling is stopped before the fixture goes, after the page is already destroyed.
    StopPolling(f.ws, f.ui);
}

TEST(StatusPageA, ButtonPopsUpWhileTheModuleIsUnknown) {
    ExchangeFixture f("A");
    TfrmStato page(f.ws, f.ui, nullptr);
    page.show();
    // No polling thread has identified the module, so the button does not stay down and polling
    // does not start.
    QTest::mouseClick(page.SpeedButton1, Qt::LeftButton);
    EXPECT_FALSE(page.SpeedButton1->isChecked());
    EXPECT_FALSE(f.ws.StatusPolling);
}

} // namespace
