// The main window wired to the archive, the transfers and the module polling, over a
// start folder of its own and the in-process simulator on virtual time.
#include "app/ui/connection_bar.h"
#include "app/ui/frame_area.h"
#include "app/ui/left_column.h"
#include "app/ui/main_wiring.h"
#include "app/ui/page_host.h"
#include "app/ui/serial_dialog.h"
#include "archive/customer_store.h"
#include "archive/ui/customer_panel_controller.h"
#include "base/texts.h"
#include "base/ui/lcd_display.h"
#include "base/ui/qt_text.h"
#include "common/files.h"
#include "config/image.h"
#include "exchange/status_state.h"
#include "exchange/ui/call_lists_page.h"
#include "exchange/ui/status_cells_a.h"
#include "exchange/ui/status_page.h"
#include "link/link_setup.h"
#include "link/polling.h"
#include "link/sim_device.h"
#include "link/virtual_clock.h"
#include "simulator/communicator.h"
#include "tests/app/main_window_fixture.h"
#include "tests/app/wired_window.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>

#include <atomic>
#include <cstdlib>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using Command = TfrmMain::Command;

namespace {

TEST(MainWiring, SaveStoresTheCustomerInitAsksAboutEditsAndClosingCanBeCancelled) {
    WiredWindow f;
    f.Start();
    EXPECT_FALSE(f.Action("remota1").isEnabled());
    EXPECT_TRUE(f.Action("impostazioni1").isEnabled());

    f.ws.Image.Opzioni.Prefisso = "0039";
    f.window->RunCommand(Command::Save);
    EXPECT_THAT(f.CustomerNames(), ElementsAre("Rossi"));
    EXPECT_TRUE(ImageUnchanged(f.ws));
    EXPECT_TRUE(f.ui.messages.empty());

    // Init with an edit: text 126; No drops the edit and starts a new customer.
    f.ws.Image.Opzioni.Prefisso = "0041";
    f.ui.answers = {ButtonNo};
    f.window->RunCommand(Command::Init);
    ASSERT_EQ(f.ui.messages.size(), 1u);
    EXPECT_EQ(f.ui.messages[0].text, f.ws.Text(Texts::AskSaveChanges));
    EXPECT_EQ(f.ui.messages[0].buttons, unsigned(ButtonYes | ButtonNo));
    EXPECT_NE(f.ws.Image.Opzioni.Prefisso, "0041");
    EXPECT_TRUE(ImageUnchanged(f.ws));
    EXPECT_TRUE(f.ws.CurrentCustomer.Nome.str().empty());
    EXPECT_THAT(f.CustomerNames(), ElementsAre("Rossi"));

    // Yes stores first, through the form.
    f.ws.Image.Opzioni.Prefisso = "0041";
    f.formName = "Bianchi";
    f.ui.answers = {ButtonYes};
    f.window->RunCommand(Command::Init);
    EXPECT_THAT(f.CustomerNames(), ElementsAre("Bianchi", "Rossi"));

    // Closing with an edit: Cancel keeps the window and the polling; No closes and ends it.
    f.ws.Image.Opzioni.Prefisso = "0042";
    f.ui.answers = {ButtonCancel};
    EXPECT_FALSE(f.window->close());
    EXPECT_EQ(f.ui.messages.back().buttons, unsigned(ButtonYes | ButtonNo | ButtonCancel));
    EXPECT_TRUE(PollingRunning(f.ws));
    f.ui.answers = {ButtonNo};
    EXPECT_TRUE(f.window->close());
    EXPECT_TRUE(f.ws.AppClosing);
    EXPECT_FALSE(PollingRunning(f.ws));
    EXPECT_THAT(f.CustomerNames(), ElementsAre("Bianchi", "Rossi"));
}

// Yes to text 126 keeps the edits: a form that then stores nothing leaves the window
// open and the image as it was, for Init and for closing alike.
TEST(MainWiring, YesToSavingAndACancelledFormNeitherClosesNorDropsTheEdits) {
    WiredWindow f;
    f.Start();
    f.wiring->Customers().showCustomerForm = [] { return false; };
    f.ws.Image.Opzioni.Prefisso = "0041";

    f.ui.answers = {ButtonYes};
    f.window->RunCommand(Command::Init);
    EXPECT_EQ(f.ws.Image.Opzioni.Prefisso, "0041");

    f.ui.answers = {ButtonYes};
    EXPECT_FALSE(f.window->close());
    EXPECT_FALSE(f.ws.AppClosing);
    EXPECT_TRUE(PollingRunning(f.ws));
    EXPECT_EQ(f.ws.Image.Opzioni.Prefisso, "0041");

    f.ui.answers = {ButtonNo};
    EXPECT_TRUE(f.window->close());
}

// A data folder of the installer's own that is not there (a typing error, a drive not
// mounted): said once at start, again at each archive command, and the window works on
// without an archive; nothing is created in its place.
TEST(MainWiring, AMissingDataFolderIsNamedAtStartAndAtEachArchiveCommandAndNothingIsMade) {
    WiredWindow f;
    const std::string missing = f.dir / "Typo/Data";
    f.Set("Miscellaneous/DataPath", missing.c_str());
    f.Start();
    const auto namesTheFolderOnce = [&] {
        ASSERT_EQ(f.ui.messages.size(), 1u) << ::testing::PrintToString(f.MessageTexts());
        EXPECT_NE(f.ui.messages[0].text.find(missing), std::string::npos) << f.ui.messages[0].text;
        f.ui.messages.clear();
    };
    namesTheFolderOnce();
    EXPECT_TRUE(f.CustomerNames().empty());
    EXPECT_FALSE(f.TreeCaptions().isEmpty());
    EXPECT_TRUE(PollingRunning(f.ws));

    f.window->RunCommand(Command::Save);
    namesTheFolderOnce();
    EXPECT_FALSE(DirectoryExists(f.dir / "Typo"));
}

TEST(MainWiring, PollingReportsTheNetworkAndTheTransferCommandsRoundTripOnVariantA) {
    WiredWindow f;
    f.Start();
    ASSERT_TRUE(PollingRunning(f.ws));
    EXPECT_TRUE(f.LcdPanelShown());
    ASSERT_TRUE(f.WaitForModule());
    // The operator's name on the second link line, the first one emptied.
    const LcdDisplay& lcd = f.window->Lcd();
    EXPECT_EQ(lcd.Line(LcdDisplay::kLinkLine1), "");
    EXPECT_FALSE(lcd.Line(LcdDisplay::kLinkLine2).empty());
    EXPECT_NE(lcd.Line(LcdDisplay::kLinkLine2), f.ws.Text(Texts::LcdIdle2));

    f.ws.Image.NumeriTelefonici[0].Numero = "0212345678";
    f.window->RunCommand(Command::Upload);
    EXPECT_EQ(f.ui.progressCaption, "Send");
    ResetImage(f.ws, false);
    f.window->RunCommand(Command::Download);
    // Each says it went through, what it moved and how long it took.
    ASSERT_EQ(f.MessageTexts().size(), 2u) << f.MessageTexts().front();
    EXPECT_EQ(f.MessageTexts()[0].rfind(f.ws.Text(Texts::UploadFinished) + " 3 ", 0), 0u)
        << f.MessageTexts()[0];
    EXPECT_THAT(f.MessageTexts()[0], ::testing::HasSubstr(", 1 " + f.ws.Text(Texts::ClosingPhoneNumbers)));
    EXPECT_EQ(f.MessageTexts()[1].rfind(f.ws.Text(Texts::DownloadFinished) + " 3 ", 0), 0u)
        << f.MessageTexts()[1];
    EXPECT_EQ(f.ui.messages[1].kind, MessageKind::Information);
    f.ui.messages.clear();
    EXPECT_EQ(f.ui.progressCaption, "Load");
    EXPECT_EQ(f.ws.Image.NumeriTelefonici[0].Numero, "0212345678");
    EXPECT_TRUE(PollingRunning(f.ws)); // the thread has its port back

    // While the status page polls, the transfers are refused with text 161.
    f.ws.StatusPolling = true;
    f.ui.progressCaption.clear();
    f.window->RunCommand(Command::Download);
    EXPECT_THAT(f.MessageTexts(), ElementsAre(f.ws.Text(Texts::StatusPollingActive)));
    EXPECT_TRUE(f.ui.progressCaption.empty());
    f.ws.StatusPolling = false;
}

TEST(MainWiring, LoadingACustomerOfTheOtherVariantRebuildsTheTreeAndStopsPolling) {
    WiredWindow f;
    f.Start();
    ASSERT_TRUE(PollingRunning(f.ws));

    // A variant I customer in the archive, then a new variant A one in memory.
    f.ws.CurrentCustomer.TipoCentrale = kDeviceTypeI;
    ResetImage(f.ws, false);
    f.window->RunCommand(Command::Save);
    f.ws.CurrentCustomer.TipoCentrale = kDeviceTypeA;
    f.window->RunCommand(Command::Init);
    ASSERT_EQ(f.TreeCaptions().value(0), "VR7214-A");

    QTreeView& list = f.window->CustomerList();
    ASSERT_EQ(list.model()->rowCount(), 1);
    list.setCurrentIndex(list.model()->index(0, 0));
    emit list.doubleClicked(list.model()->index(0, 0));

    EXPECT_EQ(f.ws.CurrentCustomer.TipoCentrale, kDeviceTypeI);
    EXPECT_EQ(f.TreeCaptions().value(0), "VR7214-I");
    EXPECT_TRUE(f.TreeCaptions().contains(FromCp1252(f.ws.Text(Texts::PageDigitalCommunicator))));
    EXPECT_EQ(f.window->windowTitle(), "VR7214-I - Rossi");
    EXPECT_FALSE(f.LcdPanelShown());
    EXPECT_FALSE(PollingRunning(f.ws));
    EXPECT_TRUE(ImageUnchanged(f.ws));
    EXPECT_TRUE(f.ui.messages.empty()) << f.ui.messages.front().text;
}

// The user's own actions while a command waits with the windows alive must not mix
// with that command: a customer loaded (of the other variant) during the wait for the
// port, or an upload started while the polling thread is still ending its cycle.
struct BusyWindow : WiredWindow {
    std::thread::id mainThread = std::this_thread::get_id();
    bool transferring = false;
    int sendsWhilePolled = 0; // sends of a transfer while the polling thread had the port
    std::atomic<bool> signalAsked{false};

    BusyWindow() {
        const auto wire = beforeShow;
        beforeShow = [this, wire] {
            wire();
            ws.CommPort.Trace = [this](TraceDirection direction, const std::string& line) {
                if (direction != TraceDirection::Sent)
                    return;
                if (std::this_thread::get_id() != mainThread) {
                    if (line.rfind("at+csq", 0) == 0)
                        signalAsked = true;
                    return;
                }
                if (transferring && ws.Polling.PortInUse.Held() && !ws.Polling.Borrowed)
                    ++sendsWhilePolled;
            };
        };
        Start();
        // A variant I customer in the archive, then a new variant A one in memory.
        ws.CurrentCustomer.TipoCentrale = kDeviceTypeI;
        ResetImage(ws, false);
        window->RunCommand(Command::Save);
        ws.CurrentCustomer.TipoCentrale = kDeviceTypeA;
        window->RunCommand(Command::Init);
    }
    // Returns with the polling thread inside its cycle: it has just asked for the signal
    // and waits for its answer, holding the port.
    void WaitInPollingCycle() {
        signalAsked = false;
        while (!signalAsked) {
            clock.SleepFor(std::chrono::milliseconds(10));
            QApplication::processEvents();
        }
    }
    void DoubleClickCustomer() {
        QTreeView& list = window->CustomerList();
        list.setCurrentIndex(list.model()->index(0, 0));
        emit list.doubleClicked(list.model()->index(0, 0));
    }
    void Transfer(Command command) {
        transferring = true;
        window->RunCommand(command);
        transferring = false;
    }
};

TEST(MainWiring, NoCustomerIsLoadedWhileAVariantATransferWaitsForThePort) {
    for (const Command command : {Command::Upload, Command::Download}) {
        SCOPED_TRACE(command == Command::Upload ? "upload" : "download");
        BusyWindow f;
        ASSERT_EQ(f.CustomerNames().size(), 1);
        ASSERT_TRUE(f.WaitForModule());
        f.ws.Image.NumeriTelefonici[0].Numero = "0212345678";
        TakeSnapshot(f.ws);

        // The polling thread is in its cycle: the transfer waits for it, and the user
        // double-clicks the variant I customer meanwhile.
        f.WaitInPollingCycle();
        f.ui.atNextPump = [&f] { f.DoubleClickCustomer(); };
        f.Transfer(command);
        EXPECT_FALSE(f.ui.atNextPump);
        EXPECT_EQ(f.ws.CurrentCustomer.TipoCentrale, kDeviceTypeA);
        EXPECT_TRUE(f.ws.CurrentCustomer.Nome.str().empty());
        if (command == Command::Upload) { // the image sent is the one the upload started with
            EXPECT_EQ(f.ws.Image.NumeriTelefonici[0].Numero, "0212345678");
        }
        EXPECT_TRUE(PollingRunning(f.ws));
        // Only the closing message: nothing failed.
        ASSERT_EQ(f.MessageTexts().size(), 1u) << f.MessageTexts().front();
        EXPECT_EQ(
            f.MessageTexts()[0].rfind(
                f.ws.Text(command == Command::Upload ? Texts::UploadFinished : Texts::DownloadFinished), 0),
            0u);
    }
}

TEST(MainWiring, ATransferStartedWhileThePollingThreadEndsWaitsForItsCycle) {
    for (const Command command : {Command::Upload, Command::Download}) {
        SCOPED_TRACE(command == Command::Upload ? "upload" : "download");
        BusyWindow f;
        ASSERT_TRUE(PollingRunning(f.ws));
        // Loading the variant I customer stops the polling; while the load waits for the
        // thread, the user starts a transfer for that customer.
        bool ran = false;
        f.WaitInPollingCycle();
        f.ui.atNextPump = [&] {
            f.Transfer(command);
            ran = true;
        };
        f.DoubleClickCustomer();
        ASSERT_TRUE(ran);
        EXPECT_EQ(f.ws.CurrentCustomer.TipoCentrale, kDeviceTypeI);
        EXPECT_FALSE(PollingRunning(f.ws));
        EXPECT_GT(f.ui.progressMaximum, 0);
        EXPECT_EQ(f.sendsWhilePolled, 0)
            << "the port was used by the transfer and the polling thread at once";
    }
}

// The tree's page node with that caption's language text.
void ChoosePage(WiredWindow& f, int captionText) {
    QTreeWidgetItem* root = f.Tree().topLevelItem(0);
    for (int i = 0; root && i < root->childCount(); ++i)
        if (root->child(i)->text(0) == FromCp1252(f.ws.Text(captionText)))
            f.Tree().setCurrentItem(root->child(i));
    QApplication::processEvents();
}

int ThreadCount() {
    return int(QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

TEST(MainWiring, StatusPageOfVariantAKeepsThePortAndThePageWhilePolling) {
    WiredWindow f;
    f.Start();
    ASSERT_TRUE(f.WaitForModule());
    ChoosePage(f, Texts::PageStatus);
    auto* page = qobject_cast<TfrmStato*>(f.window->Pages().OpenPage());
    ASSERT_NE(page, nullptr);
    QTest::mouseClick(page->SpeedButton1, Qt::LeftButton);
    ASSERT_TRUE(f.ws.StatusPolling);
    page->Timer1->stop(); // the ticks are the test's
    page->OnTimer1();
    EXPECT_FALSE(page->Cells->Serving->PictureName().empty());
    // The main LCD's network line and picture go while the page polls.
    EXPECT_EQ(f.window->Lcd().Line(LcdDisplay::kLinkLine2), "");
    EXPECT_FALSE(f.window->Lcd().HasPicture());

    // Another page, closing the window, loading, transfers: refused with text 161.
    ChoosePage(f, Texts::PageCallLists);
    EXPECT_EQ(f.window->Pages().OpenPage(), page);
    EXPECT_EQ(f.Tree().currentItem()->text(0), FromCp1252(f.ws.Text(Texts::PageStatus)));
    EXPECT_FALSE(f.window->close());
    f.window->RunCommand(Command::Upload);
    EXPECT_THAT(f.MessageTexts(),
                ElementsAre(f.ws.Text(Texts::StatusPollingActive), f.ws.Text(Texts::StatusPollingActive),
                            f.ws.Text(Texts::StatusPollingActive)));
    EXPECT_TRUE(f.ws.Polling.PollSuspend);

    // A mouse click on another node is refused the same way, and the highlight stays on
    // the status page's node (the click's own selection came after the refusal).
    QTreeWidgetItem* root = f.Tree().topLevelItem(0);
    for (int i = 0; i < root->childCount(); ++i)
        if (root->child(i)->text(0) == FromCp1252(f.ws.Text(Texts::PageCallLists)))
            QTest::mouseClick(f.Tree().viewport(), Qt::LeftButton, {},
                              f.Tree().visualItemRect(root->child(i)).center());
    QApplication::processEvents();
    EXPECT_EQ(f.window->Pages().OpenPage(), page);
    ASSERT_EQ(f.Tree().selectedItems().size(), 1);
    EXPECT_EQ(f.Tree().selectedItems()[0]->text(0), FromCp1252(f.ws.Text(Texts::PageStatus)));
    EXPECT_EQ(f.Tree().currentItem()->text(0), FromCp1252(f.ws.Text(Texts::PageStatus)));

    // Polling off: the module polling resumes and the page may go.
    QTest::mouseClick(page->SpeedButton1, Qt::LeftButton);
    EXPECT_FALSE(f.ws.StatusPolling);
    EXPECT_FALSE(f.ws.Polling.PollSuspend);
    ChoosePage(f, Texts::PageCallLists);
    EXPECT_NE(qobject_cast<TfrmChiamate*>(f.window->Pages().OpenPage()), nullptr);
    f.ws.ModuleReady = false;
    EXPECT_TRUE(f.WaitForModule()) << "the polling thread reports again";
}

TEST(MainWiring, StatusPageOfVariantIStopsItsWorkerWhenAnotherPageIsChosen) {
    WiredWindow f;
    f.simKind = "I-motorola";
    f.Set("Miscellaneous/TipoCentrale", "22");
    f.Start();
    const int threadsBefore = ThreadCount();
    ChoosePage(f, Texts::PageStatus);
    auto* page = qobject_cast<TfrmStato*>(f.window->Pages().OpenPage());
    ASSERT_NE(page, nullptr);
    page->Timer2->stop();
    page->OnTimer2();
    ASSERT_TRUE(page->WorkerRunning());
    const auto end = f.clock.Now() + std::chrono::seconds(60);
    while (page->StatusPictureIndex() != PictureAnswered && f.clock.Now() < end) {
        f.clock.WaitUntil(f.clock.Now() + std::chrono::milliseconds(100),
                          [page] { return page->MessagesWaiting(); });
        QApplication::processEvents();
    }
    ASSERT_EQ(page->StatusPictureIndex(), PictureAnswered);
    EXPECT_EQ(ThreadCount(), threadsBefore + 1);

    ChoosePage(f, Texts::PageCallLists);
    EXPECT_NE(qobject_cast<TfrmChiamate*>(f.window->Pages().OpenPage()), nullptr);
    EXPECT_EQ(ThreadCount(), threadsBefore) << "no thread left running";
    EXPECT_FALSE(CommIsOpen(f.ws.CommPort)) << "no port left open";
    EXPECT_TRUE(f.MessageTexts().empty()) << f.MessageTexts().front();
}

// The port dialog's choice is used at once: the polling thread moves to the new port.
// While the status page polls, it is kept for the next start, as before.
TEST(MainWiring, AChosenPortIsUsedAtOnceUnlessTheStatusPagePolls) {
    WiredWindow f;
    f.Start();
    ASSERT_TRUE(f.WaitForModule());
    const auto answer = [&f](int item) {
        QTimer::singleShot(0, f.window.get(), [item] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<TfrmSerial*>(top); dialog && dialog->isVisible()) {
                    dialog->Select(item);
                    dialog->Confirm();
                }
        });
    };
    f.ws.StatusPolling = true;
    answer(2);
    f.window->ShowPortDialog();
    EXPECT_THAT(f.MessageTexts(), ElementsAre(f.ws.Text(Texts::PortChangedRestart)));
    EXPECT_EQ(f.ws.CommPort.PortNumber, 1);
    f.ws.StatusPolling = false;
    f.ui.messages.clear();

    answer(1); // COM 2, which this machine does not have: that is said at once
    f.window->ShowPortDialog();
    ASSERT_EQ(f.MessageTexts().size(), 1u);
    EXPECT_EQ(f.MessageTexts()[0].rfind(f.ws.Text(Texts::PortNotAvailable) + "\n" + DefaultDevicePath(2), 0),
              0u);
    EXPECT_EQ(f.ws.CommPort.PortNumber, 2);
    EXPECT_EQ(f.ws.CommPort.DevicePath, "");
    EXPECT_TRUE(PollingRunning(f.ws)) << "it waits for the new port";
    f.clock.SleepFor(std::chrono::seconds(3));
    QApplication::processEvents();
    EXPECT_EQ(f.ws.Connection.Current().Device, DefaultDevicePath(2));
    EXPECT_EQ(f.ws.Connection.State(), ConnectionState::PortGone);
    EXPECT_THAT(f.window->Connection().lblConnection->text().toStdString(),
                ::testing::HasSubstr(DefaultDevicePath(2) + ": " + f.ws.Text(Texts::ConnectionPortGone)));
}

// Each connection state on the LCD and in the status bar, as the polling thread meets it.
// With KELM_SCREENSHOT_DIR set, the window is saved there in each (connection-*.png).
TEST(MainWiring, EachConnectionStateShowsOnTheLcdAndInTheStatusBar) {
    struct Case {
        const char* name;
        std::function<void(WiredWindow&)> arrange;
        ConnectionState state;
        int line1, line2; // LCD texts, 0: the operator's name on line 2
    };
    const Case cases[] = {
        {"connected", [](WiredWindow&) {}, ConnectionState::Connected, 0, 0},
        {"no-cable",
         [](WiredWindow& f) {
             f.sim().Update(
                 [](sim::Faults& x, sim::ModuleState&, sim::ControllerState&) { x.silent = true; });
         },
         ConnectionState::NoCable, Texts::LcdNoAnswer1, Texts::LcdNoAnswer2},
        {"port-gone",
         [](WiredWindow& f) {
             f.ws.CommPort.Provider.reset();
             f.ws.CommPort.DevicePath = "/dev/ttyUSB9";
         },
         ConnectionState::PortGone, Texts::LcdPortClosed1, Texts::LcdPortClosed2},
        {"sim-locked",
         [](WiredWindow& f) {
             f.sim().Update(
                 [](sim::Faults&, sim::ModuleState& m, sim::ControllerState&) { m.pinLock = true; });
             f.sim().PowerCycle();
         },
         ConnectionState::SimLocked, Texts::LcdSimLocked1, Texts::LcdSimLocked2},
        {"busy",
         [](WiredWindow& f) {
             f.sim().Update([](sim::Faults& x, sim::ModuleState&, sim::ControllerState&) {
                 x.unsolicited = true;
                 x.unsolicitedEvery = std::chrono::seconds(1);
                 x.unsolicitedLines = {"CONNECT 9600"}; // a data call holds the line
             });
         },
         ConnectionState::Busy, Texts::LcdLineBusy1, Texts::LcdLineBusy2},
    };
    const QString folder = qEnvironmentVariable("KELM_SCREENSHOT_DIR");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WiredWindow f;
        f.afterWiring = [&] { c.arrange(f); };
        f.Start();
        const auto end = f.clock.Now() + std::chrono::seconds(60);
        while (f.ws.Connection.State() != c.state && f.clock.Now() < end) {
            f.clock.SleepFor(std::chrono::milliseconds(200));
            QApplication::processEvents();
        }
        f.clock.SleepFor(std::chrono::milliseconds(500));
        QApplication::processEvents();
        ASSERT_EQ(f.ws.Connection.State(), c.state);
        const LcdDisplay& lcd = f.window->Lcd();
        if (c.line1 != 0) {
            EXPECT_EQ(lcd.Line(LcdDisplay::kLinkLine1), f.ws.Text(c.line1));
            EXPECT_EQ(lcd.Line(LcdDisplay::kLinkLine2), f.ws.Text(c.line2));
        } else {
            EXPECT_FALSE(lcd.Line(LcdDisplay::kLinkLine2).empty());
        }
        EXPECT_THAT(f.window->Connection().lblConnection->text().toStdString(),
                    ::testing::HasSubstr(f.ws.Text(ConnectionText(c.state))));
        EXPECT_EQ(f.window->Connection().btUnlockSim->isVisible(), c.state == ConnectionState::SimLocked);
        EXPECT_TRUE(f.MessageTexts().empty() || c.state == ConnectionState::PortGone);
        if (!folder.isEmpty()) {
            QDir().mkpath(folder);
            EXPECT_TRUE(f.window->grab().save(folder + "/connection-" + c.name + ".png"));
        }
    }
}

// The status bar's button while the SIM waits for its PIN: the PIN asked for, the SIM
// unlocked, and the polling thread sees the network again.
TEST(MainWiring, TheStatusBarButtonUnlocksAWaitingSim) {
    WiredWindow f;
    f.afterWiring = [&] {
        f.sim().Update([](sim::Faults&, sim::ModuleState& m, sim::ControllerState&) { m.pinLock = true; });
        f.sim().PowerCycle();
    };
    f.Start();
    const auto end = f.clock.Now() + std::chrono::seconds(60);
    while (f.ws.Connection.State() != ConnectionState::SimLocked && f.clock.Now() < end) {
        f.clock.SleepFor(std::chrono::milliseconds(200));
        QApplication::processEvents();
    }
    ASSERT_TRUE(f.window->Connection().btUnlockSim->isVisible());
    f.ui.pins = {std::string("1234")};
    f.window->Connection().btUnlockSim->click();
    EXPECT_EQ(f.ui.pinQuestions.size(), 1u);
    EXPECT_FALSE(f.sim().Module().pinLock);
    EXPECT_TRUE(f.WaitForModule()) << "on the network again";
    QApplication::processEvents();
    EXPECT_EQ(f.ws.Connection.State(), ConnectionState::Connected);
    EXPECT_FALSE(f.window->Connection().btUnlockSim->isVisible());
}

TEST(MainWiring, RemoteProgrammingOpensItsDialogForVariantIOnly) {
    WiredWindow f;
    f.Start();
    EXPECT_FALSE(f.Action("remota1").isEnabled());
    f.ws.CurrentCustomer.TipoCentrale = kDeviceTypeI;
    f.window->BuildPageTree();
    ASSERT_TRUE(f.Action("remota1").isEnabled());
    QString opened;
    QTimer::singleShot(0, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            opened = modal->objectName();
            modal->close();
        }
    });
    f.Action("remota1").trigger();
    EXPECT_EQ(opened, "TfrmProgRemota");
    f.ws.CurrentCustomer.TipoCentrale = kDeviceTypeA;
    f.window->BuildPageTree();
    EXPECT_FALSE(f.Action("remota1").isEnabled());
}

} // namespace

namespace {

// The program refuses a simulator it does not have before it opens any window.
TEST(KelmprogOptions, UnknownSimulatorEndsTheProgramWithItsChoices) {
    const char* runDir = std::getenv("KELM_RUN_DIR");
    QProcess program;
    program.start(QString::fromStdString(std::string(runDir ? runDir : KELM_RUN_DIR_DEFAULT) + "/kelmprog"),
                  {"--simulate", "B"});
    ASSERT_TRUE(program.waitForFinished(20000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 2);
    EXPECT_THAT(program.readAllStandardError().toStdString(),
                ::testing::HasSubstr("Unknown simulator 'B': use one of A, I-motorola, I-ericsson."));
}

} // namespace
