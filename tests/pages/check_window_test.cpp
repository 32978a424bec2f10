// Programming > Check configuration in the wired window: the problem listed with its page
// and cell, Go to opens that cell, Fix mends it; and an upload refused while it stands.
#include "app/ui/check_window.h"
#include "base/texts.h"
#include "base/ui/grid/grid_model.h"
#include "base/ui/grid/page_grid.h"
#include "tests/pages/wired_window.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::HasSubstr;

namespace {

// A 20-character name in phone slot 4 is over the module's 16-character limit, and this is the
// only problem found. Slot 4 is listed as "Phone 05".
TEST(CheckWindow, ListsTheProblemGoesToItsCellAndMendsIt) {
    WiredPages f(kDeviceTypeI, "1.00", "I-motorola");
    f.Start();
    f.ws.Image.NumeriTelefonici[4] = {"Mario Rossi, Milano!", "0212345678"};
    f.window->RunCommand(TfrmMain::Command::CheckConfiguration);
    auto* check = f.window->findChild<TfrmCheck*>("TfrmCheck");
    ASSERT_NE(check, nullptr);
    ASSERT_EQ(check->Problems().size(), 1u);
    EXPECT_TRUE(check->lblNote->text().isEmpty()) << "the module's limits were read";
    EXPECT_EQ(check->lvProblems->topLevelItem(0)->text(1).toStdString(),
              "Phone numbers, Phone 05, Description: " + f.ws.Text(Texts::ProblemNameTooLong) + " 20 > 16");
    EXPECT_TRUE(check->btFix->isEnabled());
    // This block runs only when KELM_SCREENSHOT_DIR is set. It adds values for the picture, then
    // puts OUTRESERV and SMSIntervallo back and checks again before the rest of the test runs.
    if (const QString folder = qEnvironmentVariable("KELM_SCREENSHOT_DIR"); !folder.isEmpty()) {
        f.ws.Image.SmsS[2].Descrizione = "x";
        f.ws.Image.Uscite[1].OUTRESERV = 1;
        f.ws.Image.Uscite[1].Messaggio = "CANCELLO2";
        f.ws.Image.Opzioni.SMSIntervallo = 1000000;
        check->CheckAgain();
        check->resize(900, 300);
        QDir().mkpath(folder);
        EXPECT_TRUE(check->grab().save(folder + "/check-configuration.png"));
        f.ws.Image.Uscite[1].OUTRESERV = 0;
        f.ws.Image.Opzioni.SMSIntervallo = 0;
        check->CheckAgain();
    }

    check->btGoTo->click();
    // Processing events lets the page that Go to opened appear before it is looked for.
    QApplication::processEvents();
    ASSERT_NE(f.OpenPage(), nullptr);
    EXPECT_EQ(f.OpenPage()->objectName(), "TfrmTelefono");
    // Go to selects row 4, column 1 of the phone grid, the cell of the problem.
    EXPECT_EQ(f.Grid("StringGrid1").currentIndex(), f.Grid("StringGrid1").Model().index(4, 1));

    check->btFix->click();
    QApplication::processEvents();
    // Fix cuts the name to its first 16 characters.
    EXPECT_EQ(f.ws.Image.NumeriTelefonici[4].Descrizione, "Mario Rossi, Mil");
    EXPECT_TRUE(check->Problems().empty());
    EXPECT_THAT(check->lblNote->text().toStdString(), HasSubstr(f.ws.Text(Texts::CheckNoProblems)));
    // The page shows the mended name, at the same cell.
    EXPECT_EQ(f.Grid("StringGrid1").Model().index(4, 1).data().toString(), "Mario Rossi, Mil");
}

TEST(CheckWindow, TheUploadIsRefusedWhileAnErrorStandsAndSaysWhat) {
    WiredPages f(kDeviceTypeI, "1.00", "I-ericsson");
    f.Start();
    // The letter in this receiving centre number is an error that holds back the upload.
    f.ws.Image.ComDig.Numero2 = "0212x4";
    f.window->RunCommand(TfrmMain::Command::Upload);
    ASSERT_EQ(f.ui.messages.size(), 1u);
    EXPECT_THAT(f.ui.messages[0].text, HasSubstr(f.ws.Text(Texts::CheckRefusesUpload)));
    // The refusal names the page and the field that still has the problem.
    EXPECT_THAT(f.ui.messages[0].text, HasSubstr("Digital communicator, Receiving centre numbers 2"));
    // Mended, the upload goes through and closes with its report.
    f.ws.Image.ComDig.Numero2 = "02124";
    f.ui.messages.clear();
    f.window->RunCommand(TfrmMain::Command::Upload);
    ASSERT_EQ(f.ui.messages.size(), 1u);
    // With the number back to digits only, the upload runs, and its single message starts with the
    // upload-finished text.
    EXPECT_EQ(f.ui.messages[0].text.rfind(f.ws.Text(Texts::UploadFinished), 0), 0u) << f.ui.messages[0].text;
}

} // namespace
