// The pages in the wired main window: an edit survives every way of leaving the page,
// a page's edits survive Save and Load, and Init and the device type command with the
// device type dialog.
#include "base/customer_record.h"
#include "base/settings.h"
#include "base/texts.h"
#include "base/ui/grid/page_grid.h"
#include "config/image.h"
#include "link/polling.h"
#include "pages/device_type.h"
#include "pages/outputs_page.h"
#include "pages/phone_numbers_page.h"
#include "tests/pages/grid_driver.h"
#include "tests/pages/wired_window.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QSpinBox>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::Contains;
using ::testing::ElementsAre;
using Command = TfrmMain::Command;
using Column = PhoneNumbersPage::Column;
namespace Drive = GridDriver;

namespace {

// Types a number into entry 1 of the phone page and leaves its editor open.
void TypeNumberWithoutEnter(WiredPages& f, const QString& number) {
    f.OpenPhoneNumbers();
    PageGrid& grid = f.Grid("StringGrid1");
    Drive::Focus(grid, 0, Column::kNumber);
    Drive::Type(grid, number);
    ASSERT_NE(Drive::OpenEditor(grid), nullptr);
}

std::string FirstNumber(const WiredPages& f) {
    return f.ws.Image.NumeriTelefonici[0].Numero;
}

} // namespace

TEST(PageRoutes, AnEditStillBeingTypedReachesTheImageBeforeSaveInitAndClosing) {
    // Save: the stored customer carries it.
    {
        WiredPages f(kDeviceTypeA, "1.10", "A");
        f.Start();
        TypeNumberWithoutEnter(f, "0511");
        f.window->RunCommand(Command::Save);
        EXPECT_THAT(f.CustomerNames(), ElementsAre("Rossi"));
        EXPECT_EQ(f.ws.Snapshot.NumeriTelefonici[0].Numero, "0511");
        f.wiring->askDeviceType = [] { return std::optional<DeviceTypeChoice>({kDeviceTypeA, "1.10"}); };
        f.window->RunCommand(Command::Init);
        ASSERT_NE(FirstNumber(f), "0511");
        f.LoadCustomer();
        EXPECT_EQ(FirstNumber(f), "0511");
    }
    // Init: the edit counts as a change, so the question comes; No drops it, as asked.
    {
        WiredPages f(kDeviceTypeA, "1.10", "A");
        f.Start();
        TypeNumberWithoutEnter(f, "0522");
        f.ui.answers = {ButtonNo};
        f.AnswerDeviceTypeDialog(DeviceTypeChoices::kModelA, DeviceTypeChoices::kFirmware11, true);
        f.window->RunCommand(Command::Init);
        EXPECT_THAT(f.MessageTexts(), ElementsAre(f.ws.Text(Texts::AskSaveChanges)));
        EXPECT_EQ(FirstNumber(f), "");
    }
    // Closing the window: the question comes; Cancel keeps the window and the edit.
    {
        WiredPages f(kDeviceTypeI, "1.00", "I-motorola");
        f.Start();
        TypeNumberWithoutEnter(f, "0533");
        f.ui.answers = {ButtonCancel};
        EXPECT_FALSE(f.window->close());
        EXPECT_THAT(f.MessageTexts(), ElementsAre(f.ws.Text(Texts::AskSaveChanges)));
        EXPECT_EQ(FirstNumber(f), "0533");
        f.ui.answers = {ButtonNo};
        EXPECT_TRUE(f.window->close());
    }
}

TEST(PageRoutes, UploadSendsTheEditStillBeingTypedAndADownloadIsNotOverwrittenByThePage) {
    WiredPages f(kDeviceTypeA, "1.10", "A");
    f.Start();
    ASSERT_TRUE(f.WaitForModule());
    TypeNumberWithoutEnter(f, "0544");
    f.window->RunCommand(Command::Upload);
    EXPECT_TRUE(f.MessageTexts().empty()) << f.MessageTexts().front();
    EXPECT_EQ(f.OpenPage()->objectName(), "TfrmLogo");

    // A number typed after the upload, then a download: the page closes first, so what
    // the communicator holds is what the image and the page show afterwards.
    TypeNumberWithoutEnter(f, "0555");
    f.window->RunCommand(Command::Download);
    EXPECT_TRUE(f.MessageTexts().empty()) << f.MessageTexts().front();
    EXPECT_EQ(FirstNumber(f), "0544");
    f.OpenPhoneNumbers();
    EXPECT_EQ(f.Grid("StringGrid1").model()->index(0, Column::kNumber).data().toString(), "0544");
}

TEST(PageRoutes, InitShowsTheDeviceTypeDialogAndANewTypeGetsItsTreeAndDefaults) {
    WiredPages f(kDeviceTypeA, "1.10", "A");
    f.Start();
    ASSERT_TRUE(PollingRunning(f.ws));
    TypeNumberWithoutEnter(f, "0566");

    // Cancel in the dialog changes nothing: the edit, the type and the polling stay.
    f.ui.answers = {ButtonNo};
    f.AnswerDeviceTypeDialog(DeviceTypeChoices::kModelI, DeviceTypeChoices::kFirmware10, false);
    f.window->RunCommand(Command::Init);
    EXPECT_TRUE(f.deviceTypeDialogSeen);
    EXPECT_EQ(FirstNumber(f), "0566");
    EXPECT_EQ(f.ws.CurrentCustomer.TipoCentrale, kDeviceTypeA);
    EXPECT_EQ(f.TreeCaptions().value(0), "VR7214-A");
    EXPECT_TRUE(PollingRunning(f.ws));

    // OK with the "-I" model: a new variant I configuration, its tree, no polling, and
    // the type saved for the next start.
    f.ui.answers = {ButtonNo};
    f.AnswerDeviceTypeDialog(DeviceTypeChoices::kModelI, DeviceTypeChoices::kFirmware11, true);
    f.window->RunCommand(Command::Init);
    EXPECT_TRUE(f.deviceTypeDialogSeen);
    EXPECT_EQ(f.ws.CurrentCustomer.TipoCentrale, kDeviceTypeI);
    EXPECT_EQ(f.ws.CurrentCustomer.Rel_firmware.str(), "1.00"); // the "-I" model has one family
    EXPECT_EQ(f.TreeCaptions().value(0), "VR7214-I");
    EXPECT_EQ(f.ws.PhoneEntryCount, 94);
    EXPECT_FALSE(PollingRunning(f.ws));
    EXPECT_EQ(FirstNumber(f), "");
    EXPECT_TRUE(ImageUnchanged(f.ws));
    EXPECT_EQ(f.Stored("Miscellaneous/TipoCentrale"), "22");
    EXPECT_EQ(f.Stored("Miscellaneous/Firmware"), "1.00");
    EXPECT_EQ(f.window->windowTitle(), "VR7214-I");
    f.OpenPhoneNumbers();
    EXPECT_EQ(f.Grid("StringGrid1").model()->rowCount(), 95);
}

TEST(PageRoutes, TheDeviceTypeCommandAsksBeforeANewTypeDropsTheEditsAndKeepsThemForAFirmwareChange) {
    WiredPages f(kDeviceTypeA, "1.00", "A");
    f.Start();
    QAction& command = f.Action("impostazioni1");
    ASSERT_TRUE(command.isEnabled());

    // A new firmware family alone keeps the configuration; the outputs page then has
    // its reserve and command columns.
    TypeNumberWithoutEnter(f, "0577");
    f.AnswerDeviceTypeDialog(DeviceTypeChoices::kModelA, DeviceTypeChoices::kFirmware11, true);
    command.trigger();
    EXPECT_TRUE(f.deviceTypeDialogSeen);
    EXPECT_TRUE(f.ui.messages.empty());
    EXPECT_EQ(FirstNumber(f), "0577");
    EXPECT_EQ(f.ws.CurrentCustomer.Rel_firmware.str(), "1.10");
    EXPECT_EQ(f.Stored("Miscellaneous/Firmware"), "1.10");
    f.OpenOutputs();
    EXPECT_FALSE(f.Grid("HyperGrid2").isColumnHidden(OutputsGridA::kReserved));

    // A new type with unsaved edits: text 126 with Cancel, which changes nothing.
    f.ui.answers = {ButtonCancel};
    f.AnswerDeviceTypeDialog(DeviceTypeChoices::kModelI, DeviceTypeChoices::kFirmware10, true);
    command.trigger();
    ASSERT_EQ(f.ui.messages.size(), 1u);
    EXPECT_EQ(f.ui.messages[0].text, f.ws.Text(Texts::AskSaveChanges));
    EXPECT_EQ(f.ui.messages[0].buttons, unsigned(ButtonYes | ButtonNo | ButtonCancel));
    EXPECT_EQ(f.ws.CurrentCustomer.TipoCentrale, kDeviceTypeA);
    EXPECT_EQ(FirstNumber(f), "0577");
    EXPECT_EQ(f.Stored("Miscellaneous/TipoCentrale"), "21");
    EXPECT_EQ(f.OpenPage()->objectName(), "TfrmLogo");

    // Yes stores them first, then the new type starts from its defaults.
    f.ui.answers = {ButtonYes};
    f.AnswerDeviceTypeDialog(DeviceTypeChoices::kModelI, DeviceTypeChoices::kFirmware10, true);
    command.trigger();
    EXPECT_THAT(f.CustomerNames(), ElementsAre("Rossi"));
    EXPECT_EQ(f.ws.CurrentCustomer.TipoCentrale, kDeviceTypeI);
    EXPECT_TRUE(f.ws.CurrentCustomer.Nome.str().empty());
    EXPECT_EQ(FirstNumber(f), "");
    EXPECT_EQ(f.TreeCaptions().value(0), "VR7214-I");
    EXPECT_FALSE(PollingRunning(f.ws));
    EXPECT_EQ(f.Stored("Miscellaneous/TipoCentrale"), "22");

    // The stored customer is the variant A one, with the edit.
    f.ui.answers = {ButtonNo};
    f.LoadCustomer();
    EXPECT_EQ(f.ws.CurrentCustomer.TipoCentrale, kDeviceTypeA);
    EXPECT_EQ(FirstNumber(f), "0577");
}
