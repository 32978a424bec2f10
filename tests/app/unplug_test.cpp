// The window on a real cable, pulled out and plugged in again: kelmsim serves on a
// pseudo-terminal reached through a link in a temporary folder (as /dev/serial/by-id/
// names an adapter); killing it is the unplug, starting a new one under the same link
// the replug. Real time throughout.
#include "app/ui/connection_bar.h"
#include "app/ui/main_wiring.h"
#include "app/ui/page_host.h"
#include "archive/customer_store.h"
#include "archive/ui/customer_panel_controller.h"
#include "base/texts.h"
#include "base/ui/hint_bar.h"
#include "base/ui/lcd_display.h"
#include "exchange/port_loss.h"
#include "exchange/status_state.h"
#include "exchange/transfer_commands.h"
#include "exchange/ui/call_lists_page.h"
#include "exchange/ui/status_page.h"
#include "link/comm.h"
#include "link/link_setup.h"
#include "tests/pages/page_window.h"
#include "tests/support/kelmsim_process.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTreeWidget>

#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::HasSubstr;
using Clocked = std::chrono::steady_clock;

namespace {

struct Cable : PageWindow {
    std::vector<std::string> kelmsimArgs;
    std::string link = dir / "serial/by-id/usb-Kelm_Test_Adapter-if00-port0";
    std::string state = dir / "kelmsim.state";
    std::optional<Kelmsim> sim;
    MainWiring* wiring = nullptr;

    Cable(std::uint8_t type, std::vector<std::string> args)
        : PageWindow(type, "1.00"), kelmsimArgs(std::move(args)) {
        kelmsimArgs.insert(kelmsimArgs.end(), {"--state", state});
        std::filesystem::create_directories(dir / "serial/by-id");
        Plug();
        Set("Communication/Device", link.c_str());
        beforeShow = [this] {
            InitCommPort(ws);
            wiring = new MainWiring(*window, ws, ui);
            wiring->Customers().showCustomerForm = [this] {
                ws.CurrentCustomer.Nome = "Rossi";
                return StoreCustomer(ws, ui, "");
            };
        };
        Start();
    }
    ~Cable() {
        window.reset();
        CommClose(ws.CommPort);
    }

    void Plug() {
        sim.emplace(kelmsimArgs);
        ASSERT_FALSE(sim->path().empty()) << "kelmsim did not start";
        std::error_code ec;
        std::filesystem::remove(link, ec);
        std::filesystem::create_symlink(sim->path(), link);
    }
    // The adapter pulled out: the terminal's other end goes, and udev removes its link.
    void Unplug() {
        sim.reset();
        std::error_code ec;
        std::filesystem::remove(link, ec);
    }

    // Keeps the window running (real time) until done() or the limit; the seconds it took.
    template <class Done> std::optional<double> Within(double seconds, Done done) {
        const auto start = Clocked::now();
        while (!done()) {
            const double elapsed = std::chrono::duration<double>(Clocked::now() - start).count();
            if (elapsed > seconds)
                return std::nullopt;
            QApplication::processEvents(QEventLoop::AllEvents, 20);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return std::chrono::duration<double>(Clocked::now() - start).count();
    }
    ConnectionState State() const { return ws.Connection.State(); }
    std::string Bar() const { return window->Connection().lblConnection->text().toStdString(); }
    TfrmStato* Status() const { return qobject_cast<TfrmStato*>(OpenPage()); }
    // A mouse click on a node of the page tree, as the installer makes it.
    void ClickNode(int captionText) {
        QTreeWidgetItem* root = Tree().topLevelItem(0);
        for (int i = 0; i < root->childCount(); ++i)
            if (root->child(i)->text(0).toStdString() == ws.Text(captionText)) {
                const QRect at = Tree().visualItemRect(root->child(i));
                QTest::mouseClick(Tree().viewport(), Qt::LeftButton, {}, at.center());
                return;
            }
        ADD_FAILURE() << "no node " << captionText;
    }
    std::vector<std::string> Messages() const {
        std::vector<std::string> texts;
        for (const auto& m : ui.messages)
            texts.push_back(m.text);
        return texts;
    }
    int CountMessages(const std::string& part) const {
        int n = 0;
        for (const auto& m : ui.messages)
            n += m.text.find(part) != std::string::npos;
        return n;
    }
    bool Transfer(bool (*command)(ExchangeState&, Ui&, const std::string&)) {
        window->SelectRoot();
        return command(ws, ui, "&Load");
    }
};

const std::vector<std::string> kVariantI{"--variant", "I", "--module", "motorola"};
const std::vector<std::string> kVariantA{"--variant", "A", "--firmware", "1.00"};

// The status page of variant I while the cable is pulled: the window answers a click on
// another page at once, the port is seen gone within two seconds and said once, and after
// the replug the status page works again without a restart.
TEST(Unplug, VariantIStatusPageLetsTheWindowGoOnAndWorksAgainAfterTheReplug) {
    Cable c(kDeviceTypeI, kVariantI);
    c.Open(Texts::PageStatus);
    ASSERT_NE(c.Status(), nullptr);
    ASSERT_TRUE(c.Within(15, [&] { return c.Status()->StatusPictureIndex() == PictureAnswered; }));
    EXPECT_EQ(c.State(), ConnectionState::Connected);

    c.Unplug();
    EXPECT_TRUE(c.Within(2, [&] { return c.State() == ConnectionState::PortGone; })) << "seen within 2 s";
    EXPECT_TRUE(c.Within(1, [&] { return c.Bar().find(c.ws.Text(Texts::ConnectionPortGone)) != std::string::npos; }))
        << c.Bar();
    c.ClickNode(Texts::PagePhoneNumbers);
    const auto answered =
        c.Within(5, [&] { return c.OpenPage() && c.OpenPage()->objectName() == "TfrmTelefono"; });
    ASSERT_TRUE(answered) << "the window answers a click within 5 s of the unplug";
    EXPECT_TRUE(c.ui.messages.empty()) << "no box comes up by itself";

    c.Plug();
    EXPECT_TRUE(c.Within(5, [&] { return c.State() != ConnectionState::PortGone; }));
    c.Open(Texts::PageStatus);
    ASSERT_NE(c.Status(), nullptr);
    EXPECT_TRUE(c.Within(15, [&] { return c.Status()->StatusPictureIndex() == PictureAnswered; }));
    EXPECT_EQ(c.State(), ConnectionState::Connected);
}

// The page stays open through the unplug: it says so once, waits, and carries on after the replug.
TEST(Unplug, VariantIStatusPageWaitsForThePortAndCarriesOn) {
    Cable c(kDeviceTypeI, kVariantI);
    c.Open(Texts::PageStatus);
    ASSERT_TRUE(c.Within(15, [&] { return c.Status()->StatusPictureIndex() == PictureAnswered; }));
    c.Unplug();
    ASSERT_TRUE(c.Within(3, [&] { return c.Status()->StatusPictureIndex() == PictureNoController; }));
    EXPECT_THAT(c.Status()->StaticText1->text().toStdString(), HasSubstr(c.ws.Text(Texts::PortLost)));
    EXPECT_FALSE(c.Status()->WorkerRunning() && c.ws.CommPort.Device) << "the lost terminal is not held open";
    c.Plug();
    EXPECT_TRUE(c.Within(15, [&] { return c.Status()->StatusPictureIndex() == PictureAnswered; }));
    EXPECT_TRUE(c.ui.messages.empty());
}

// Variant A: the polling thread shows the lost port on the LCD (no box), waits for it, and
// after the replug the module is polled again and a download goes through.
TEST(Unplug, VariantAReplugThenDownloadSucceedsWithoutARestart) {
    Cable c(kDeviceTypeA, kVariantA);
    ASSERT_TRUE(c.Within(30, [&] { return c.ws.ModuleReady.load(); }));
    c.Unplug();
    EXPECT_TRUE(c.Within(2, [&] { return c.State() == ConnectionState::PortGone; }));
    EXPECT_TRUE(c.Within(10, [&] {
        return c.window->Lcd().Line(LcdDisplay::kLinkLine2) == c.ws.Text(Texts::LcdPortClosed2);
    }));
    EXPECT_TRUE(c.Within(10, [&] { return !c.ws.ModuleReady; }));
    EXPECT_FALSE(c.Transfer(RunDownloadCommand));
    EXPECT_EQ(c.ui.messages.size(), 1u) << "the download says why, once";

    c.Plug();
    ASSERT_TRUE(c.Within(30, [&] { return c.ws.ModuleReady.load(); })) << "polled again after the replug";
    c.ui.messages.clear();
    EXPECT_TRUE(c.Transfer(RunDownloadCommand));
    EXPECT_TRUE(c.ui.messages.empty());
}

// A download that loses its port on the way says it in those words, once; after the replug
// the same download goes through.
TEST(Unplug, VariantIDownloadAndUploadLosingThePortSayItOnce) {
    Cable c(kDeviceTypeI, kVariantI);
    for (const auto command : {RunDownloadCommand, RunUploadCommand}) {
        c.ui.messages.clear();
        std::thread puller([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(600));
            c.Unplug();
        });
        const bool done = c.Transfer(command);
        puller.join();
        EXPECT_FALSE(done);
        ASSERT_EQ(c.ui.messages.size(), 1u);
        EXPECT_EQ(c.ui.messages[0].text.rfind(c.ws.Text(Texts::PortLost), 0), 0u) << c.ui.messages[0].text;
        c.Plug();
        ASSERT_TRUE(c.Within(5, [&] { return c.State() != ConnectionState::PortGone; }));
        c.ui.messages.clear();
        EXPECT_TRUE(c.Transfer(command));
    }
}

// Call lists unplugged during Load: the message says the port was lost, and what was read
// is not shown as the whole lists.
TEST(Unplug, CallListsUnpluggedDuringLoadSayItAndShowNoListAsComplete) {
    Cable c(kDeviceTypeI, kVariantI);
    auto* page = qobject_cast<TfrmChiamate*>(c.Open(Texts::PageCallLists));
    ASSERT_NE(page, nullptr);
    std::thread puller([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        c.Unplug();
    });
    page->LoadCallLists();
    puller.join();
    ASSERT_EQ(c.ui.messages.size(), 1u);
    EXPECT_THAT(c.ui.messages[0].text, HasSubstr(c.ws.Text(Texts::PortLost)));
    EXPECT_THAT(page->StaticText1->text().toStdString(), HasSubstr(c.ws.Text(Texts::CallListsIncomplete)));
    // Opening the status page afterwards does not hang: it waits for the port.
    c.Open(Texts::PageStatus);
    EXPECT_TRUE(
        c.Within(5, [&] { return c.Status() && c.Status()->StatusPictureIndex() == PictureNoController; }));
    c.ClickNode(Texts::PagePhoneNumbers);
    EXPECT_TRUE(c.Within(5, [&] { return c.OpenPage() && c.OpenPage()->objectName() == "TfrmTelefono"; }));
}

} // namespace
