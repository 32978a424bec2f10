// A variant A 1.10 configuration edited on the voice dialer and SMS pages through their
// widgets, stored and loaded back through the archive, uploaded to the simulated
// communicator and downloaded again: every field these pages edit comes back as edited.
#include "base/customer_record.h"
#include "base/texts.h"
#include "base/ui/grid/page_grid.h"
#include "pages/device_type.h"
#include "pages/sms_page_a.h"
#include "pages/voice_dialer_page.h"
#include "tests/pages/grid_driver.h"
#include "tests/pages/wired_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::IsEmpty;
using Command = TfrmMain::Command;
using Voice = VoiceInputsGrid;
using Sms = SmsInputsGridA;
namespace Drive = GridDriver;

namespace {

// The fields the two pages edit, one "name=value" line each. The voice messages' names
// are the archive's only: no record carries them (withNames false for what comes back
// from the communicator).
std::vector<std::string> PageFields(const Tag_GlobalBuffer& image, bool withNames) {
    // One "name=value" line per field lets FieldDifferences list exactly the lines that differ.
    std::vector<std::string> fields;
    const auto add = [&fields](const std::string& name, int value) {
        fields.push_back(name + "=" + std::to_string(value));
    };
    if (withNames)
        for (std::size_t k = 0; k < kVoiceMessages; ++k)
            fields.push_back("message" + std::to_string(k + 1) + "=" + image.Messaggi[k].Descrizione);
    // The count starts at 1. Row 0 of the texts grid lands in SmsS[1], as the sample checks in the
    // test show.
    for (std::size_t k = 1; k < kSmsTexts; ++k)
        fields.push_back("sms" + std::to_string(k) + "=" + image.SmsS[k].Descrizione);
    for (std::size_t n = 0; n < 4; ++n) {
        const Tag_Ingresso& in = image.Ingressi[n];
        const std::string at = "input" + std::to_string(n + 1);
        add(at + ".Polarita", in.Polarita);
        add(at + ".Messaggio", in.Messaggio);
        add(at + ".MaskTel", in.MaskTel);
        add(at + ".MaskSms", in.MaskSms);
        add(at + ".SmsA", in.SmsA);
        add(at + ".SmsR", in.SmsR);
        add(at + ".Serv", in.Serv);
    }
    const Tag_Opzioni& o = image.Opzioni;
    add("UsaGsm", o.UsaGsm);
    add("CommutaChiama", o.CommutaChiama);
    add("VoceInLinea", o.VoceInLinea);
    add("Squillo", o.Squillo);
    add("Selezione", o.Selezione);
    add("Richiama", o.Richiama);
    return fields;
}

// Space opens the cell's drop-down editor. The popup is hidden so nothing waits on it.
// setCurrentIndex alone does not emit activated, so the signal is emitted by hand, and
// processEvents lets the choice reach the grid.
void Pick(PageGrid& grid, int row, int column, int index) {
    Drive::Focus(grid, row, column);
    Drive::Key(grid, Qt::Key_Space, " ");
    auto* combo = qobject_cast<QComboBox*>(Drive::OpenEditor(grid));
    ASSERT_NE(combo, nullptr);
    combo->hidePopup();
    combo->setCurrentIndex(index);
    emit combo->activated(index);
    QApplication::processEvents();
}

void EditVoiceDialer(WiredPages& f) {
    f.Open(Texts::PageVoiceDialer);
    PageGrid& messages = f.Grid("StringGrid2");
    PageGrid& inputs = f.Grid("HyperGrid1");
    Drive::TypeIntoCell(messages, 0, MessagesGrid::kName, "Burglary", true);
    Drive::TypeIntoCell(messages, 1, MessagesGrid::kName, "Fire", true);
    Drive::TypeIntoCell(messages, 7, MessagesGrid::kName, "Technical", true);
    Drive::Click(inputs, 0, Voice::kPolarity);
    // Picking index 1 stores Messaggio 1 for input 1.
    Pick(inputs, 0, Voice::kMessage, 1);
    Drive::Click(inputs, 0, Voice::kFirstPhone);
    Drive::Click(inputs, 0, Voice::kFirstPhone + 2);
    Pick(inputs, 1, Voice::kMessage, 7);
    Drive::Click(inputs, 1, Voice::kLastPhone);
    Drive::Click(inputs, 2, Voice::kService);
    Drive::Click(inputs, 3, Voice::kSwitch);
    Pick(inputs, 3, Voice::kMessage, 2); // a call switch still plays a message
    f.window->findChild<QRadioButton*>("RadioButton2")->click();
    f.window->findChild<QCheckBox*>("CheckBox1")->click();
}

void EditSms(WiredPages& f) {
    f.Open(Texts::PageSms);
    PageGrid& texts = f.Grid("StringGrid3");
    PageGrid& inputs = f.Grid("HyperGrid1");
    Drive::TypeIntoCell(texts, 0, SmsTextsGridA::kText, "  Burglary at Via Roma 12", true);
    Drive::TypeIntoCell(texts, 1, SmsTextsGridA::kText, "Fire at Via Roma 12", true);
    Drive::TypeIntoCell(texts, 7, SmsTextsGridA::kText, QString(120, 'x'), true);
    // Row 0 picks index 1 for activation and index 8 for restore. The restore pick is shown as
    // "SMS8" at the end of the test.
    Pick(inputs, 0, Sms::kActivation, 1);
    Pick(inputs, 0, Sms::kRestore, 8);
    // The first two phone ticks give MaskSms 0x03.
    Drive::Click(inputs, 0, Sms::kFirstPhone);
    Drive::Click(inputs, 0, Sms::kFirstPhone + 1);
    Pick(inputs, 1, Sms::kActivation, 2);
    Drive::Click(inputs, 1, Sms::kLastPhone);
    Pick(inputs, 2, Sms::kRestore, 3); // the service input's drop-downs still store
    Drive::Click(inputs, 3, Sms::kPolarity);
}

} // namespace

TEST(VoiceSmsEndToEnd, EditedOnThePagesStoredLoadedUploadedAndDownloadedComesBackEqual) {
    WiredPages f(kDeviceTypeA, "1.10", "A");
    f.Start();
    // The device type question is answered with A 1.10, so the commands below go ahead with this
    // variant.
    f.wiring->askDeviceType = [] { return std::optional<DeviceTypeChoice>({kDeviceTypeA, "1.10"}); };

    EditVoiceDialer(f);
    EditSms(f);
    f.CloseOpenPage();
    // Snapshot of the edited fields, voice message names included.
    const std::vector<std::string> edited = PageFields(f.ws.Image, true);
    // The edits are really there (a sample, so that an empty run cannot pass).
    const Tag_GlobalBuffer& image = f.ws.Image;
    EXPECT_EQ(image.Messaggi[7].Descrizione, "Technical");
    EXPECT_EQ(image.SmsS[1].Descrizione, "Burglary at Via Roma 12");
    EXPECT_EQ(image.Ingressi[0].Messaggio, 1);
    EXPECT_EQ(image.Ingressi[1].Messaggio, 7);
    EXPECT_EQ(image.Ingressi[0].MaskSms, 0x03);
    EXPECT_EQ(image.Ingressi[2].Serv, 1);
    EXPECT_EQ(image.Ingressi[2].SmsR, 3);
    EXPECT_EQ(image.Ingressi[3].MaskTel, 0x01);
    EXPECT_EQ(image.Ingressi[3].Messaggio, 2);
    EXPECT_EQ(image.Opzioni.CommutaChiama, 1);
    EXPECT_EQ(image.Opzioni.Squillo, 1);

    f.window->RunCommand(Command::Save);
    f.window->RunCommand(Command::Init);
    // Init must change the fields; otherwise the Save and Load comparison would pass without
    // proving anything.
    ASSERT_NE(PageFields(f.ws.Image, true), edited);
    f.LoadCustomer();
    EXPECT_THAT(FieldDifferences(PageFields(f.ws.Image, true), edited), IsEmpty()) << "after Save and Load";

    // The message name lines are dropped, because they travel only through the archive and not to
    // the communicator.
    std::vector<std::string> expected;
    for (const std::string& line : edited)
        if (line.rfind("message", 0) != 0)
            expected.push_back(line);
    ASSERT_TRUE(f.WaitForModule());
    f.window->RunCommand(Command::Upload);
    // The streamed front() is evaluated only when the assertion fails, that is, when the list is
    // not empty.
    ASSERT_TRUE(f.MessageTexts().empty()) << f.MessageTexts().front();
    f.window->RunCommand(Command::Init);
    ASSERT_NE(PageFields(f.ws.Image, false), expected);
    f.window->RunCommand(Command::Download);
    ASSERT_TRUE(f.MessageTexts().empty()) << f.MessageTexts().front();
    EXPECT_THAT(FieldDifferences(PageFields(f.ws.Image, false), expected), IsEmpty())
        << "after upload and download";

    // The pages show what came back.
    f.Open(Texts::PageSms);
    // The restore drop-down on row 0 was picked at index 8 and still reads "SMS8" after the round
    // trip.
    EXPECT_EQ(f.Grid("HyperGrid1").model()->index(0, Sms::kRestore).data().toString(), "SMS8");
    f.CloseOpenPage();
}
