// A configuration edited on the phone numbers and outputs pages through their widgets,
// stored and loaded back through the archive, uploaded to the simulated communicator and
// downloaded again: every field these pages edit comes back as it was edited.
#include "base/customer_record.h"
#include "base/ui/grid/page_grid.h"
#include "pages/device_type.h"
#include "pages/output_rules.h"
#include "pages/outputs_page.h"
#include "pages/phone_numbers_page.h"
#include "tests/pages/grid_driver.h"
#include "tests/pages/wired_window.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::IsEmpty;
using Command = TfrmMain::Command;
using Phone = PhoneNumbersPage::Column;
using A = OutputsGridA;
using I = OutputsGridI;
namespace Drive = GridDriver;

namespace {

struct Variant {
    const char* name;
    std::uint8_t type;
    const char* firmware;
    const char* simulator;
};

// The fields the two pages edit, one "name=value" line each, for readable differences.
// Variant A records carry the phone numbers but not their names: those go through the
// archive only (withNames false for what comes back from a variant A communicator).
std::vector<std::string> PageFields(const Tag_GlobalBuffer& image, bool variantI, bool withNames) {
    std::vector<std::string> fields;
    const auto add = [&fields](const std::string& name, const std::string& value) {
        fields.push_back(name + "=" + value);
    };
    const int entries = variantI ? 95 : 8;
    for (int i = 0; i < entries; ++i) {
        const Tag_NumeroTelefonico& e = image.NumeriTelefonici[std::size_t(i)];
        const std::string at = "entry" + std::to_string(i + 1);
        add(at + ".Numero", e.Numero);
        if (withNames)
            add(at + ".Descrizione", e.Descrizione);
        if (variantI)
            add(at + ".Uscite", std::to_string(e.Uscite));
    }
    add("Prefisso", image.Opzioni.Prefisso);
    add("CifreRim", std::to_string(image.Opzioni.CifreRim));
    add("CodUscSms", image.Opzioni.CodUscSms);
    for (int k = 0; k < (variantI ? 4 : 5); ++k) {
        const Tag_Uscita& u = image.Uscite[std::size_t(k)];
        const std::string at = "output" + std::to_string(k + 1);
        add(at + ".Polarita", std::to_string(u.Polarita));
        add(at + ".OUTRESERV", std::to_string(u.OUTRESERV));
        add(at + ".Messaggio", u.Messaggio);
        if (variantI) {
            add(at + ".MaskEventiKELM_I", std::to_string(u.MaskEventiKELM_I));
            add(at + ".Tipo", std::to_string(u.Tipo));
            // A bistable output has no on-time: the records say so with 255, the page
            // with 0 for an output it changed.
            add(at + ".TempoOn",
                u.Tipo || (u.TempoOn != 0 && u.TempoOn != 255) ? std::to_string(u.TempoOn) : "none");
            add(at + ".Conferma", std::to_string(u.Conferma));
        } else {
            for (int f = 0; f < kOutputFunctionColumns; ++f)
                add(at + ".function" + std::to_string(f), std::to_string(u.*OutputFunctionFlag(f)));
        }
    }
    return fields;
}

void TypeBox(QLineEdit* box, const QString& text) {
    ASSERT_NE(box, nullptr);
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
}

void EditPhoneNumbers(WiredPages& f, bool variantI) {
    f.OpenPhoneNumbers();
    PageGrid& grid = f.Grid("StringGrid1");
    Drive::TypeIntoCell(grid, 0, Phone::kName, "Owner");
    Drive::TypeIntoCell(grid, 0, Phone::kNumber, "+393351234567");
    Drive::TypeIntoCell(grid, 1, Phone::kName, "Neighbour");
    Drive::TypeIntoCell(grid, 1, Phone::kNumber, "0212345678");
    Drive::TypeIntoCell(grid, 3, Phone::kNumber, "112");
    Drive::TypeIntoCell(grid, 7, Phone::kName, "Guard");
    Drive::TypeIntoCell(grid, 7, Phone::kNumber, "3471112223");
    if (variantI) {
        Drive::TypeIntoCell(grid, 40, Phone::kName, "Far away");
        Drive::TypeIntoCell(grid, 40, Phone::kNumber, "0611122233");
        Drive::Click(grid, 0, Phone::kOutput1); // output 1: entries 1 to 4
        Drive::Click(grid, 3, Phone::kOutput1);
        Drive::Focus(grid, 5, Phone::kOutput1 + 2); // output 3: entry 6, by keyboard
        Drive::Key(grid, Qt::Key_Space, " ");
    }
    TypeBox(f.window->findChild<QLineEdit*>("edPrefisso"), "0039");
    f.window->findChild<QSpinBox*>("seCifreRim")->setValue(2);
}

void EditOutputsA(WiredPages& f) {
    f.OpenOutputs();
    PageGrid& grid = f.Grid("HyperGrid2");
    Drive::Click(grid, 0, A::kFirstFunction); // FP off output 1
    Drive::Click(grid, 1, A::kFirstFunction); // and onto output 2
    Drive::Click(grid, 2, A::kPolarity);      // output 3 active low
    Drive::Focus(grid, 4, A::kReserved);      // output 5 reserved (its CO and CI go)
    Drive::Key(grid, Qt::Key_Space, " ");
    Drive::TypeIntoCell(grid, 4, A::kCommand, "GATE 1");
    TypeBox(f.window->findChild<QLineEdit*>("Edit1"), "12ab");
}

void EditOutputsI(WiredPages& f) {
    f.OpenOutputs();
    PageGrid& grid = f.Grid("hgOutI");
    // Outputs 1 and 3 were reserved by their phone numbers.
    Drive::TypeIntoCell(grid, 0, I::kCommand, "GATE");
    Drive::Click(grid, 0, I::kTimed);
    Drive::TypeIntoCell(grid, 0, I::kOnTime, "45");
    Drive::Focus(grid, 0, I::kConfirm);
    Drive::Key(grid, Qt::Key_Space, " ");
    auto* combo = qobject_cast<QComboBox*>(Drive::OpenEditor(grid));
    ASSERT_NE(combo, nullptr);
    combo->hidePopup();
    combo->setCurrentIndex(1);
    emit combo->activated(1); // by SMS
    QApplication::processEvents();
    Drive::Focus(grid, 2, I::kConfirm);
    Drive::Key(grid, Qt::Key_Space, " ");
    combo = qobject_cast<QComboBox*>(Drive::OpenEditor(grid));
    ASSERT_NE(combo, nullptr);
    combo->hidePopup();
    combo->setCurrentIndex(1);
    emit combo->activated(1); // by call: no command word, two items
    QApplication::processEvents();
    Drive::Click(grid, 1, I::kFirstEvent + 3); // output 2: event 4 too
    Drive::Click(grid, 1, I::kFirstEvent + 7); // and event 8
    Drive::Click(grid, 3, I::kPolarity);       // output 4 active low
    TypeBox(f.window->findChild<QLineEdit*>("Edit1"), "7788");
}

class PagesEndToEnd : public ::testing::TestWithParam<Variant> {};

TEST_P(PagesEndToEnd, EditedOnThePagesStoredLoadedUploadedAndDownloadedComesBackEqual) {
    const Variant& setup = GetParam();
    const bool variantI = setup.type == kDeviceTypeI;
    WiredPages f(setup.type, setup.firmware, setup.simulator);
    f.Start();
    // New configurations keep the type (the device type dialog confirmed as it opens).
    f.wiring->askDeviceType = [&setup] {
        return std::optional<DeviceTypeChoice>({setup.type, setup.firmware});
    };

    EditPhoneNumbers(f, variantI);
    variantI ? EditOutputsI(f) : EditOutputsA(f);
    f.CloseOpenPage();
    const std::vector<std::string> edited = PageFields(f.ws.Image, variantI, true);
    // The edits are really there (a sample, so that an empty run cannot pass).
    EXPECT_EQ(f.ws.Image.NumeriTelefonici[0].Numero, "+393351234567");
    EXPECT_EQ(f.ws.Image.Opzioni.CodUscSms, variantI ? "7788" : "12ab");
    if (variantI) {
        EXPECT_EQ(f.ws.Image.Uscite[0].Conferma, 1);
        EXPECT_EQ(f.ws.Image.Uscite[2].Conferma, 2);
        EXPECT_EQ(f.ws.Image.Uscite[0].TempoOn, 45);
        EXPECT_EQ(f.ws.Image.NumeriTelefonici[3].Uscite, 0x01);
    } else {
        EXPECT_EQ(f.ws.Image.Uscite[4].Messaggio, "GATE 1");
        EXPECT_EQ(f.ws.Image.Uscite[1].FP, 1);
    }

    // Store, start anew, load back.
    f.window->RunCommand(Command::Save);
    f.window->RunCommand(Command::Init);
    ASSERT_NE(PageFields(f.ws.Image, variantI, true), edited);
    f.LoadCustomer();
    EXPECT_THAT(FieldDifferences(PageFields(f.ws.Image, variantI, true), edited), IsEmpty())
        << "after Save and Load";
    // And the pages show it again.
    f.OpenPhoneNumbers();
    EXPECT_EQ(f.Grid("StringGrid1").model()->index(7, Phone::kName).data().toString(), "Guard");
    f.CloseOpenPage();

    // Upload, start anew, download.
    if (!variantI) {
        ASSERT_TRUE(f.WaitForModule());
    }
    // Variant A: output 5 reserved leaves CO and CI on no output; the upload asks
    // about each, and the installer confirms.
    f.ui.answers = {ButtonYes, ButtonYes};
    f.window->RunCommand(Command::Upload);
    if (!variantI) {
        EXPECT_EQ(f.ui.messages.size(), 3u) << "the two questions and the closing message";
        f.ui.messages.clear();
    }
    ASSERT_TRUE(f.MessageTexts().empty()) << f.MessageTexts().front();
    f.window->RunCommand(Command::Init);
    ASSERT_NE(PageFields(f.ws.Image, variantI, true), edited);
    f.window->RunCommand(Command::Download);
    ASSERT_TRUE(f.MessageTexts().empty()) << f.MessageTexts().front();
    std::vector<std::string> expected;
    for (const std::string& line : edited)
        if (variantI || line.find(".Descrizione=") == std::string::npos)
            expected.push_back(line);
    EXPECT_THAT(FieldDifferences(PageFields(f.ws.Image, variantI, variantI), expected), IsEmpty())
        << "after upload and download";
}

INSTANTIATE_TEST_SUITE_P(Pages, PagesEndToEnd,
                         ::testing::Values(Variant{"A_1_10", kDeviceTypeA, "1.10", "A"},
                                           Variant{"I_motorola", kDeviceTypeI, "1.00", "I-motorola"},
                                           Variant{"I_ericsson", kDeviceTypeI, "1.00", "I-ericsson"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
