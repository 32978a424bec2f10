/*
 * Tests the smaller windows: the serial port dialog (the ports offered, the stored choice, by-id
 * names, timing and verification, cancel), the manual viewer, the progress dialog and its
 * connection to QtUi, the logo page and the LCD display. DialogFixture builds no main window and
 * loads the settings from the fixture's store into the workspace. Tests that change the store call
 * LoadSettings again, so that the workspace and the next dialog see the change. Files such as the
 * manual, device nodes and by-id links are written into the fixture's temporary folder.
 */
#include "app/ui/help_window.h"
#include "app/ui/logo_page.h"
#include "app/ui/serial_dialog.h"
#include "base/edition.h"
#include "base/startup.h"
#include "base/texts.h"
#include "base/ui/lcd_display.h"
#include "base/ui/progress_dialog.h"
#include "base/ui/qt_ui.h"
#include "tests/app/main_window_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPageSize>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QPdfWriter>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>

#include <gtest/gtest.h>

#include <filesystem>

namespace {
// A fixture without a window: the dialogs need only the workspace and the settings.
struct DialogFixture : MainWindowFixture {
    // Settings are loaded at construction, so every test starts with a workspace that matches the
    // store.
    DialogFixture() { LoadSettings(); }
    void LoadSettings();
};

void DialogFixture::LoadSettings() {
    // sync() flushes the store before it is read; the leading :: is needed because this member's
    // name hides the free LoadSettings.
    store.sync();
    ::LoadSettings(ws, store, ui, {dir.path(), "English", '/', "", ""});
}

QStringList RadioCaptions(const QWidget& dialog) {
    // Collects the radio buttons' captions in the order findChildren returns them, for comparison
    // with the order the dialog offers.
    QStringList captions;
    for (const auto* radio : dialog.findChildren<QRadioButton*>())
        captions << radio->text();
    return captions;
}

void WritePdf(const std::string& path, int pages) {
    // Writes a real A6 PDF with "Page n" on each page; newPage comes before every page but the
    // first, so there are exactly `pages` pages. The painter is declared after the writer and so
    // is destroyed first, which ends painting before the writer finishes the file.
    QPdfWriter writer(QString::fromStdString(path));
    writer.setPageSize(QPageSize(QPageSize::A6));
    QPainter painter(&writer);
    for (int i = 0; i < pages; ++i) {
        if (i > 0)
            writer.newPage();
        painter.drawText(100, 100, QString("Page %1").arg(i + 1));
    }
}
} // namespace

// The four fixed COM captions come first, then the given devices in order; with nothing stored,
// the first one, COM 1, is selected.
TEST(PortDialog, OffersComPortsThenTheMachinesPortsWithTheLanguagesCaptions) {
    DialogFixture f;
    TfrmSerial dialog(f.ws, f.store, f.ui, {"/dev/ttyUSB0", "/dev/ttyACM1"});
    EXPECT_EQ(dialog.windowTitle(), "Serial port");
    EXPECT_EQ(dialog.findChild<QGroupBox*>()->title(), "Communication port");
    EXPECT_EQ(RadioCaptions(dialog),
              (QStringList{"COM 1", "COM 2", "COM 3", "COM 4", "/dev/ttyUSB0", "/dev/ttyACM1"}));
    EXPECT_EQ(dialog.Selected(), 0);
    EXPECT_EQ(dialog.findChild<QPushButton*>("BitBtn1")->text(), "OK");
    EXPECT_EQ(dialog.findChild<QPushButton*>("BitBtn2")->text(), "Close");
}

// The dialog stores the choice; the window puts it to use (main_wiring_test).
TEST(PortDialog, Com3AndOkStoresThree) {
    DialogFixture f;
    // A stored device is set first, to show that choosing a COM port removes it.
    f.Set("Communication/Device", "/dev/ttyUSB0");
    f.LoadSettings();
    TfrmSerial dialog(f.ws, f.store, f.ui, {});
    // Positions are zero-based: 2 is COM 3, which is stored as "3".
    dialog.Select(2);
    dialog.findChild<QPushButton*>("BitBtn1")->click();
    EXPECT_EQ(f.Stored("Communication/LocalPort"), "3");
    EXPECT_FALSE(f.store.contains("Communication/Device")); // COM n replaces a device
    EXPECT_TRUE(f.ui.messages.empty());
    EXPECT_TRUE(f.ws.Settings.PortChosen);
    // The dialog does not change the port in use; the window does, once nothing uses it.
    EXPECT_EQ(f.ws.Settings.PortNumber, 1);
    // The workspace still holds the loaded device; only the store changed.
    EXPECT_EQ(f.ws.Settings.Device, "/dev/ttyUSB0");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST(PortDialog, AMachinePortIsStoredAsTheDevice) {
    DialogFixture f;
    f.Set("Communication/LocalPort", "2");
    f.LoadSettings();
    TfrmSerial dialog(f.ws, f.store, f.ui, {"/dev/ttyUSB0"});
    // Stored port 2 selects position 1; position 4 is the first device after the four COM ports.
    EXPECT_EQ(dialog.Selected(), 1);
    dialog.Select(4);
    dialog.Confirm();
    EXPECT_EQ(f.Stored("Communication/Device"), "/dev/ttyUSB0");
    EXPECT_EQ(f.Stored("Communication/LocalPort"), "2");
    // The workspace gets no device from the dialog, just as with a COM choice.
    EXPECT_TRUE(f.ws.Settings.Device.empty());

    // Next time the dialog shows the device as the choice.
    f.LoadSettings();
    TfrmSerial again(f.ws, f.store, f.ui, {"/dev/ttyUSB0"});
    EXPECT_EQ(again.Selected(), 4);
}

// An adapter is offered and kept by its /dev/serial/by-id/ name, which a replug does not change.
TEST(PortDialog, AnAdapterIsOfferedAndStoredByItsByIdName) {
    DialogFixture f;
    // Builds a device file and a relative by-id link to it in the temporary folder, and passes the
    // dialog that folder as the by-id folder.
    const std::string usb0 = f.dir.Write("dev/ttyUSB0", "");
    std::filesystem::create_directories(f.dir / "by-id");
    const std::string byId = f.dir / "by-id/usb-FTDI_FT232R_A50285BI-if00-port0";
    std::filesystem::create_symlink("../dev/ttyUSB0", byId);
    TfrmSerial dialog(f.ws, f.store, f.ui, {usb0}, nullptr, f.dir / "by-id");
    // A by-id link is shown by its name, followed by the device it points to.
    EXPECT_EQ(RadioCaptions(dialog).last().toStdString(),
              "usb-FTDI_FT232R_A50285BI-if00-port0 (" + usb0 + ")");
    dialog.Select(4);
    dialog.Confirm();
    EXPECT_EQ(f.Stored("Communication/Device").toStdString(), byId);

    // Unplugged, it is still the choice (and still offered), by the same name.
    std::filesystem::remove(usb0);
    // With the device gone the link dangles, yet the stored name is still offered and selected,
    // captioned by its path alone.
    f.LoadSettings();
    TfrmSerial unplugged(f.ws, f.store, f.ui, {}, nullptr, f.dir / "by-id");
    EXPECT_EQ(unplugged.Selected(), 4);
    EXPECT_EQ(RadioCaptions(unplugged).last().toStdString(), byId);

    // A device stored by its kernel name is found under its by-id name too.
    std::filesystem::remove(byId);
    // Recreates the link and stores the kernel path, to check that the dialog maps it back to the
    // by-id entry.
    f.dir.Write("dev/ttyUSB0", "");
    std::filesystem::create_symlink("../dev/ttyUSB0", byId);
    f.Set("Communication/Device", usb0.c_str());
    f.LoadSettings();
    TfrmSerial byKernelName(f.ws, f.store, f.ui, {usb0}, nullptr, f.dir / "by-id");
    EXPECT_EQ(byKernelName.Selected(), 4);
}

// Below the ports: the transfers' timing and verification, stored for the next transfer.
// With KELM_SCREENSHOT_DIR set, the dialog is saved there as port-dialog.png.
TEST(PortDialog, TimingAndVerificationAreStoredWithOk) {
    DialogFixture f;
    TfrmSerial dialog(f.ws, f.store, f.ui, {"/dev/ttyUSB0"});
    // The screenshot is taken only when the variable names a folder.
    if (const QString folder = qEnvironmentVariable("KELM_SCREENSHOT_DIR"); !folder.isEmpty()) {
        dialog.adjustSize();
        QDir().mkpath(folder);
        EXPECT_TRUE(dialog.grab().save(folder + "/port-dialog.png"));
    }
    auto* timing = dialog.findChild<QComboBox*>("Timing");
    auto* verify = dialog.findChild<QCheckBox*>("Verify");
    ASSERT_TRUE(timing && verify);
    // Index 0 is the fast timing, and verification starts checked.
    EXPECT_EQ(timing->itemText(0), "Fast: go on as soon as the communicator has answered");
    EXPECT_EQ(timing->currentIndex(), 0);
    EXPECT_TRUE(verify->isChecked());
    EXPECT_FALSE(timing->accessibleName().isEmpty());
    timing->setCurrentIndex(1);
    verify->setChecked(false);
    dialog.findChild<QPushButton*>("BitBtn1")->click();
    // Index 1 is stored as "standard" and verification as "0"; unlike the port, both reach the
    // workspace at once.
    EXPECT_EQ(f.Stored("Communication/Timing"), "standard");
    EXPECT_EQ(f.Stored("Communication/Verify"), "0");
    EXPECT_EQ(f.ws.Settings.Timing, ExchangeTiming::Standard);
    EXPECT_FALSE(f.ws.Settings.VerifyTransfers);

    // A new dialog shows the stored choices.
    TfrmSerial again(f.ws, f.store, f.ui, {});
    EXPECT_EQ(again.findChild<QComboBox*>("Timing")->currentIndex(), 1);
    EXPECT_FALSE(again.findChild<QCheckBox*>("Verify")->isChecked());
}

TEST(PortDialog, CancelChangesNothing) {
    DialogFixture f;
    TfrmSerial dialog(f.ws, f.store, f.ui, {});
    dialog.Select(3);
    // BitBtn2 closes the dialog without storing the selection or showing a message.
    dialog.findChild<QPushButton*>("BitBtn2")->click();
    EXPECT_FALSE(f.store.contains("Communication/LocalPort"));
    EXPECT_TRUE(f.ui.messages.empty());
}

// Stored port 7 lies beyond COM 1 to COM 4, so nothing is selected, OK is disabled, and even a
// direct Confirm keeps "7".
TEST(PortDialog, APortBeyondTheListIsNotOverwrittenByAccident) {
    DialogFixture f;
    f.Set("Communication/LocalPort", "7");
    f.LoadSettings();
    TfrmSerial dialog(f.ws, f.store, f.ui, {});
    EXPECT_EQ(dialog.Selected(), -1);
    EXPECT_FALSE(dialog.findChild<QPushButton*>("BitBtn1")->isEnabled());
    dialog.Confirm();
    EXPECT_EQ(f.Stored("Communication/LocalPort"), "7");
    EXPECT_TRUE(f.ui.messages.empty());
}

TEST(Manual, MissingManualDoesNothing) {
    DialogFixture f;
    // With no manual file, neither function complains: OpenManual returns null and ShowManual
    // shows nothing.
    EXPECT_EQ(OpenManual(f.ws, f.ui, 0, nullptr), nullptr);
    ShowManual(f.ws, f.ui, 0, nullptr);
    EXPECT_TRUE(f.ui.messages.empty());
}

TEST(Manual, UnreadableManualSaysText1124) {
    DialogFixture f;
    // A file with a PDF header but no document is found yet cannot be loaded, and it gives exactly
    // one error message.
    f.dir.Write("HELP/VR7214.PDF", "%PDF-1.4 this is not really a document");
    EXPECT_EQ(OpenManual(f.ws, f.ui, 0, nullptr), nullptr);
    ASSERT_EQ(f.ui.messages.size(), 1u);
    EXPECT_EQ(f.ui.messages[0].text, f.ws.Text(Texts::ManualNotShown));
    EXPECT_EQ(f.ui.messages[0].kind, MessageKind::Error);
}

TEST(Manual, OpensAtTheAskedPageWithThePathAsCaption) {
    DialogFixture f;
    // Writing a file into HELP creates that folder, so WritePdf can write at ManualPath.
    f.dir.Write("HELP/placeholder", "");
    const std::string path = ManualPath(f.ws);
    WritePdf(path, 3);
    // Page 2 is zero-based, so it is the third of the three pages.
    auto window = OpenManual(f.ws, f.ui, 2, nullptr);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(f.ui.messages.empty());
    EXPECT_EQ(window->windowTitle().toStdString(), path);
    EXPECT_EQ(window->Document()->pageCount(), 3);
    EXPECT_EQ(window->View()->pageNavigator()->currentPage(), 2);
    EXPECT_EQ(window->View()->objectName(), "Pdf1");

    // The view draws on a thread of its own from the document: it must go first.
    bool viewGone = false, viewGoneFirst = false;
    // The destroyed signals record the order, so viewGoneFirst is true only if the view was
    // destroyed before the document.
    QObject::connect(window->View(), &QObject::destroyed, [&] { viewGone = true; });
    QObject::connect(window->Document(), &QObject::destroyed, [&] { viewGoneFirst = viewGone; });
    window.reset();
    EXPECT_TRUE(viewGoneFirst);
}

TEST(ProgressDialog, KindsMoveTheGauge) {
    TfrmProg dialog;
    // Sets the maximum and the caption; Advance then adds its amount, so 1 followed by 2 gives 3.
    dialog.SetRange(119, "Send");
    EXPECT_EQ(dialog.windowTitle(), "Send");
    dialog.Apply(ProgressKind::Show, 0);
    EXPECT_TRUE(dialog.isVisible());
    dialog.Apply(ProgressKind::Advance, 1);
    dialog.Apply(ProgressKind::Advance, 2);
    EXPECT_EQ(dialog.Value(), 3);
    dialog.Apply(static_cast<ProgressKind>(7), 50); // unknown kinds do nothing
    EXPECT_EQ(dialog.Value(), 3);
    // A transfer that takes more steps than its estimate is not shown as done.
    dialog.Apply(ProgressKind::Advance, 500);
    // 3 + 500 = 503 lies beyond the maximum of 119, yet the gauge stays below its full scale; only
    // Full fills it.
    EXPECT_EQ(dialog.Value(), 503);
    EXPECT_LT(dialog.Shown(), TfrmProg::kGaugeScale);
    // A new range starts again from 0, both in value and in the gauge shown.
    dialog.SetRange(36, "Load");
    EXPECT_EQ(dialog.Value(), 0);
    EXPECT_EQ(dialog.Shown(), 0);
    dialog.Apply(ProgressKind::Full, 0);
    EXPECT_EQ(dialog.Shown(), TfrmProg::kGaugeScale);
    dialog.Finish();
    EXPECT_FALSE(dialog.isVisible());
}

TEST(ProgressDialog, TheUiSeamDrivesTheDialog) {
    TfrmProg dialog;
    QtUi ui;
    // ConnectProgress makes QtUi's progress calls (range, show, advance and hide) reach the
    // dialog.
    ConnectProgress(ui, dialog);
    ui.SetProgressRange(165, "Send");
    ui.ShowProgress(ProgressKind::Show, 0);
    ui.ShowProgress(ProgressKind::Advance, 5);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.Maximum(), 165);
    EXPECT_EQ(dialog.Value(), 5);
    ui.HideProgress();
    EXPECT_FALSE(dialog.isVisible());
}

TEST(LogoPage, ShowsTheReleaseAndOpensTheWebAddressThroughTheDesktop) {
    DialogFixture f;
    TfrmLogo logo(f.ws);
    EXPECT_EQ(logo.findChild<QLabel*>("Label4")->text(), Edition::ReleaseLine);
    EXPECT_TRUE(logo.findChild<QLabel*>("Label5")->text().contains(Edition::WebAddress));
    QUrl opened;
    // openUrl is replaced so that no browser starts; the test records the address it is asked to
    // open.
    logo.openUrl = [&](const QUrl& url) {
        opened = url;
        return true;
    };
    // Whatever link text is activated, the page opens Edition::WebAddress.
    emit logo.findChild<QLabel*>("Label5")->linkActivated("anything");
    EXPECT_EQ(opened, QUrl(Edition::WebAddress));
}

TEST(LcdDisplay, FourLinesAndAPicture) {
    TempDir dir;
    LcdDisplay lcd;
    EXPECT_EQ(lcd.objectName(), "lcd");
    lcd.SetLine(1, "Operator");
    lcd.SetLine(4, "caf\xE9");
    lcd.SetLine(0, "ignored");
    lcd.SetLine(5, "ignored");
    EXPECT_EQ(lcd.Line(1), "Operator");
    EXPECT_EQ(lcd.Line(4), "caf\xE9");
    EXPECT_EQ(lcd.Line(2), "");

    QImage bars(20, 20, QImage::Format_RGB32);
    bars.fill(Qt::green);
    const std::string picture = dir / "lcd-sign3.bmp";
    ASSERT_TRUE(bars.save(QString::fromStdString(picture)));
    EXPECT_TRUE(lcd.SetPicture(picture));
    EXPECT_TRUE(lcd.HasPicture());
    // A picture that cannot be loaded returns false and also drops the one shown before.
    EXPECT_FALSE(lcd.SetPicture(dir / "missing.bmp"));
    EXPECT_FALSE(lcd.HasPicture());
    EXPECT_TRUE(lcd.SetPicture(picture));
    // An empty path is not a failure: it clears the picture and returns true.
    EXPECT_TRUE(lcd.SetPicture(""));
    EXPECT_FALSE(lcd.HasPicture());
    // grab() paints the widget off screen, which exercises painting with text and after a picture
    // was cleared.
    lcd.grab(); // paints without a screen
}
