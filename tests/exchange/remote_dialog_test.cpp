// The remote programming dialogs against the simulated communicator and a scratch archive.
#include "archive/customer_store.h"
#include "base/paths.h"
#include "base/texts.h"
#include "config/image.h"
#include "exchange/ui/remote_dialog.h"
#include "exchange/ui/remote_number_dialog.h"
#include "exchange/ui/remote_send_progress.h"
#include "tests/exchange/screen_helpers.h"
#include "tests/support/temp_dir.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

// Two customers share a scratch archive on the I-motorola variant. Bianchi is stored first, with
// prefix 0041 and another Numero1. Rossi is stored last from the plain sample, so he stays the
// current customer and the working image matches his archived one. TelCentrale is set only after
// storing, for the number dialog to propose.
class RemoteDialogTest : public ::testing::Test {
protected:
    TempDir dir;
    ExchangeFixture f{"I-motorola"};
    int rossi = 0;
    int bianchi = 0;

    RemoteDialogTest() {
        f.ws.Paths = DerivePaths(dir.path(), kDefaultDataPath, '/');
        f.ws.Brand.DeviceTypeNames = DefaultDeviceTypeNames();
        // Bianchi's unit has another prefix and centre number; Rossi's is the image now loaded.
        FillSampleImage(f.ws.Image);
        f.ws.Image.Opzioni.Prefisso = "0041";
        f.ws.Image.ComDig.Numero1 = "0311111111";
        bianchi = Store("Bianchi", "0008");
        // Refilling resets the prefix and Numero1 to the sample values, so Rossi's image differs
        // from Bianchi's in just those two fields.
        FillSampleImage(f.ws.Image);
        rossi = Store("Rossi", "0007");
        f.ws.CurrentCustomer.TelCentrale = "+39 335 123-4567";
        f.ui.messages.clear();
    }

    int Store(const char* name, const char* code) {
        // The current customer is cleared first, so each stored record carries only its type, name
        // and code. StoreCustomer then leaves the assigned serial in SerialCli.
        f.ws.CurrentCustomer = {};
        f.ws.CurrentCustomer.TipoCentrale = kDeviceTypeI;
        f.ws.CurrentCustomer.Nome = name;
        f.ws.CurrentCustomer.CodiceCliente = code;
        f.ui.answers = {ButtonYes};
        EXPECT_TRUE(StoreCustomer(f.ws, f.ui, ""));
        return f.ws.CurrentCustomer.SerialCli;
    }

    static QStringList MemoLines(const TfrmProgRemota& dialog) {
        const QString text = dialog.Memo1->toPlainText();
        // An empty memo gives an empty list instead of the single empty string that split would
        // return.
        return text.isEmpty() ? QStringList() : text.split('\n');
    }
    static void Select(TfrmProgRemota& dialog, const QString& name) {
        const auto found = dialog.lvClienti->findItems(name, Qt::MatchExactly, 0);
        ASSERT_EQ(found.size(), 1);
        dialog.lvClienti->setCurrentItem(found.front());
    }
};

TEST_F(RemoteDialogTest, CompareWithTheLoadedCustomerGivesNothingAndTheWorkStaysAsItWas) {
    const Tag_GlobalBuffer image = f.ws.Image;
    TfrmProgRemota dialog(f.ws, f.ui);
    ASSERT_EQ(dialog.lvClienti->topLevelItemCount(), 2);
    ASSERT_NE(dialog.lvClienti->currentItem(), nullptr);
    // The dialog preselects the row of the customer now loaded.
    EXPECT_EQ(dialog.lvClienti->currentItem()->text(0), "Rossi") << "the customer now loaded is chosen";

    // Comparing Rossi with his own archive lists nothing and leaves BitBtn2 disabled. Only a
    // non-empty comparison enables it, as with Bianchi below.
    QTest::mouseClick(dialog.BitBtn1, Qt::LeftButton);
    EXPECT_THAT(MemoLines(dialog), IsEmpty());
    EXPECT_FALSE(dialog.BitBtn2->isEnabled());

    // Against the other customer: what differs, and nothing else.
    Select(dialog, "Bianchi");
    QTest::mouseClick(dialog.BitBtn1, Qt::LeftButton);
    const QStringList lines = MemoLines(dialog);
    EXPECT_FALSE(lines.isEmpty());
    // Only the prefix and Numero1 differ from Bianchi, so the list stays short.
    EXPECT_LT(lines.size(), 10);
    EXPECT_TRUE(dialog.BitBtn2->isEnabled());
    EXPECT_TRUE(f.ws.Image == image) << "the working image is the one before the comparison";
    EXPECT_EQ(f.ws.CurrentCustomer.Nome.str(), "Rossi");
    EXPECT_EQ(f.ws.CurrentCustomer.SerialCli, rossi);

    // Everything: 99 phone-book commands besides the records.
    QTest::mouseClick(dialog.BitBtn4, Qt::LeftButton);
    EXPECT_GT(MemoLines(dialog).size(), 99);
    EXPECT_TRUE(f.ui.messages.empty());
}

TEST_F(RemoteDialogTest, SendGoesThroughTheModuleOneMessageEveryTenSecondsNamingEachCommand) {
    TfrmProgRemota dialog(f.ws, f.ui);
    Select(dialog, "Bianchi");
    dialog.BuildRemoteCommands(true);
    const std::vector<std::string> commands = dialog.Commands();
    ASSERT_GE(commands.size(), 2u);
    // Replacing askNumber keeps the number dialog from opening and fixes the destination.
    dialog.askNumber = [] { return std::optional<std::string>("+393351234567"); };

    // What the progress window shows as each message goes out.
    std::vector<std::string> shown;
    // At each AT+CMGS the progress window must be visible, and its label is recorded. The recorded
    // labels must equal the command list in order.
    f.beforeSend = [&](const std::string& line) {
        if (line.rfind("AT+CMGS", 0) != 0)
            return;
        auto* progress = dialog.findChild<RemoteSendProgress*>();
        ASSERT_NE(progress, nullptr);
        EXPECT_TRUE(progress->isVisible());
        shown.push_back(progress->lblCommand->text().toStdString());
    };
    const auto start = f.clock.Now();
    QTest::mouseClick(dialog.BitBtn2, Qt::LeftButton);
    EXPECT_EQ(dialog.LastResult(), std::optional(RemoteSendResult::Sent));
    // On the virtual clock the pauses fall between messages, not before the first. For example, 5
    // commands need at least 40 seconds.
    EXPECT_GE(f.clock.Now() - start, std::chrono::seconds(10) * int(commands.size() - 1));
    EXPECT_THAT(shown, ElementsAreArray(commands));
    std::vector<std::string> received;
    for (const auto& sms : f.sim->Module().sentSms) {
        EXPECT_EQ(sms.address, "+393351234567");
        received.push_back(sms.text);
    }
    EXPECT_THAT(received, ElementsAreArray(commands));
    // After sending, the progress window is destroyed and the port is closed.
    EXPECT_EQ(dialog.findChild<RemoteSendProgress*>(), nullptr) << "the progress window has gone";
    EXPECT_FALSE(CommIsOpen(f.ws.CommPort));
}

TEST_F(RemoteDialogTest, CancelStopsBeforeTheNextMessage) {
    TfrmProgRemota dialog(f.ws, f.ui);
    dialog.BuildRemoteCommands(false);
    dialog.askNumber = [] { return std::optional<std::string>("0612345"); };
    // The installer presses Cancel while the first message goes out.
    f.beforeSend = [&](const std::string& line) {
        if (line.rfind("AT+CMGS", 0) == 0)
            if (auto* progress = dialog.findChild<RemoteSendProgress*>())
                QTest::mouseClick(progress->btnCancel, Qt::LeftButton);
    };
    dialog.SendRemoteCommands();
    EXPECT_EQ(dialog.LastResult(), std::optional(RemoteSendResult::Cancelled));
    EXPECT_EQ(f.sim->Module().sentSms.size(), 1u);
    // How many went out is said, and the one that did is marked in the list.
    ASSERT_EQ(f.ui.messages.size(), 1u);
    // The count takes the form "sent / total", with the note about the rest on its own line.
    EXPECT_EQ(f.ui.messages[0].text, f.Text(Texts::RemoteMessagesSent) + " 1 / " +
                                         std::to_string(dialog.Commands().size()) + "\n" +
                                         f.Text(Texts::RemoteRestNotSent));
    EXPECT_EQ(dialog.SentCount(), 1u);
    const QStringList lines = dialog.Memo1->toPlainText().split('\n');
    // The sent-mark and a space prefix only the first memo line.
    EXPECT_TRUE(lines[0].startsWith(QString::fromStdString(f.Text(Texts::RemoteSentMark)) + " "));
    EXPECT_FALSE(lines[1].startsWith(QString::fromStdString(f.Text(Texts::RemoteSentMark))));
    // Cancelling leaves the board out of pass-through mode and the port closed.
    EXPECT_FALSE(f.sim->Board().passThrough);
    EXPECT_FALSE(CommIsOpen(f.ws.CommPort));
}

TEST_F(RemoteDialogTest, NumberDialogProposesTheCustomersNumberAndTakesOnlyAPhoneNumber) {
    TfrmChiamataRemota dialog(f.ws);
    // The customer's "+39 335 123-4567" is proposed as "+393351234567", with spaces and dashes
    // dropped.
    EXPECT_EQ(dialog.MaskEdit1->text(), "+393351234567");
    EXPECT_TRUE(dialog.BitBtn1->isEnabled());
    dialog.MaskEdit1->clear();
    EXPECT_FALSE(dialog.BitBtn1->isEnabled());
    // Typed letters, quotes and semicolons are refused, while digits and '#' are kept. An empty
    // field disables BitBtn1.
    QTest::keyClicks(dialog.MaskEdit1, "06a1\"2;3#");
    EXPECT_EQ(dialog.MaskEdit1->text(), "06123#");
    EXPECT_TRUE(dialog.BitBtn1->isEnabled());
    EXPECT_EQ(dialog.Number(), "06123#");
    // A 40-digit number is proposed cut to 35 characters.
    EXPECT_EQ(ProposedRemoteNumber(std::string(40, '1')).size(), 35u);
}

} // namespace
