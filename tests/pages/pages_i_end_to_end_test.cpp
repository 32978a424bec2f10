// A variant I configuration edited on the SMS and digital communicator pages through
// their widgets, stored and loaded back through the archive, uploaded to the simulated
// communicator (both module kinds) and downloaded again: every field these pages edit
// comes back as it was edited, but for the few the records do not carry. The SMS page's
// credit button asks the simulated module.
#include "base/customer_record.h"
#include "base/texts.h"
#include "base/ui/grid/page_grid.h"
#include "config/date_time.h"
#include "link/comm.h"
#include "pages/device_type.h"
#include "pages/digital_communicator_page.h"
#include "pages/sms_page_i.h"
#include "tests/pages/grid_driver.h"
#include "tests/pages/wired_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimeEdit>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::IsEmpty;
using Command = TfrmMain::Command;
using G = SmsEventsGridI;
using E = EventsGrid;
namespace Drive = GridDriver;

namespace {

std::string Number(int value) {
    return std::to_string(value);
}

std::string Day(TDateTime moment) {
    const DateTimeParts p = DecodeDateTime(moment);
    return Number(p.Year) + "-" + Number(p.Month) + "-" + Number(p.Day);
}

std::string HourMinute(TDateTime moment) {
    const DateTimeParts p = DecodeDateTime(moment);
    return Number(p.Hour) + ":" + Number(p.Minute);
}

// The fields the two pages edit, one "name=value" line each, for readable differences.
// Of each periodic start only what its picker shows counts: the date of the first moment,
// the hour and minute of the second.
std::vector<std::string> PageFields(const Tag_GlobalBuffer& image) {
    std::vector<std::string> fields;
    const auto add = [&fields](const std::string& name, const std::string& value) {
        fields.push_back(name + "=" + value);
    };
    for (std::size_t i = 0; i < kInputs; ++i) {
        const Tag_Ingresso& in = image.Ingressi[i];
        const std::string at = "input" + Number(int(i) + 1);
        if (i < 4)
            add(at + ".Polarita", Number(in.Polarita));
        add(at + ".MaskSms", Number(in.MaskSms));
        add(at + ".SMSAttiv", in.SMSAttiv);
        if (i < 6)
            add(at + ".SMSRipr", in.SMSRipr);
        if (i < 3) {
            add(at + ".ServKELM_I_1", Number(in.ServKELM_I_1));
            add(at + ".ServKELM_I_2", Number(in.ServKELM_I_2));
        }
    }
    const Tag_Opzioni& o = image.Opzioni;
    add("SMSDataPrimo", Day(o.SMSDataPrimo));
    add("SMSOraPrimo", HourMinute(o.SMSOraPrimo));
    add("SMSIntervallo", Number(int(o.SMSIntervallo)));
    add("ControlloCreditoAttivo", Number(o.ControlloCreditoAttivo));
    add("ControlloCredito", Number(o.ControlloCredito));
    add("Priorita", Number(o.Priorita));
    const Tag_ComDig& c = image.ComDig;
    for (int i = 0; i < 4; ++i)
        add("Numero" + Number(i + 1), CentreNumber(c, i));
    for (std::size_t e = 0; e < kEvents; ++e) {
        const Tag_Evento& ev = c.Eventi[e];
        const std::string at = "event" + Number(int(e) + 1);
        add(at + ".CodiceUtente", ev.CodiceUtente);
        add(at + ".CodiceEvento1", ev.CodiceEvento1);
        add(at + ".CodiceEvento2", ev.CodiceEvento2);
        add(at + ".Invia", Number(ev.Invia));
    }
    add("SegDataPrimo", Day(c.SegDataPrimo));
    add("SegOraPrimo", HourMinute(c.SegOraPrimo));
    add("SegIntervallo", Number(int(c.SegIntervallo)));
    return fields;
}

template <typename T> T* Find(WiredPages& f, const char* name) {
    auto* widget = f.window->findChild<T*>(name);
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

void TypeBox(QLineEdit* box, const QString& text) {
    ASSERT_NE(box, nullptr);
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
}

void EditSmsPage(WiredPages& f) {
    f.Open(Texts::PageSms);
    PageGrid& grid = f.Grid("HyperGrid2");
    Drive::TypeIntoCell(grid, 0, G::kActivation, "Burglary");
    Drive::TypeIntoCell(grid, 0, G::kRestore, "Burglary over");
    Drive::Click(grid, 0, G::kFirstNumber); // input 1 to numbers 1 and 3
    Drive::Click(grid, 0, G::kFirstNumber + 2);
    Drive::Click(grid, 1, G::kPolarity); // input 2 active low
    Drive::Click(grid, 2, G::kServiceB); // input 3: "B", so "A" and active low
    Drive::TypeIntoCell(grid, 3, G::kActivation, "Fire");
    Drive::Click(grid, 3, G::kFirstNumber + 7); // input 4 to number 8
    Drive::TypeIntoCell(grid, 4, G::kActivation, "Mains lost");
    Drive::TypeIntoCell(grid, 4, G::kRestore, "Mains back");
    Drive::TypeIntoCell(grid, G::kPeriodicRow, G::kActivation, "All well");
    Drive::Click(grid, G::kPeriodicRow, G::kFirstNumber + 1);
    Find<QDateEdit>(f, "dtpSmsData")->setDate(QDate(2027, 3, 9));
    Find<QTimeEdit>(f, "dtpSmsOra")->setTime(QTime(6, 45));
    TypeBox(Find<QLineEdit>(f, "edSmsGiorni"), "7");
    TypeBox(Find<QLineEdit>(f, "edSmsOre"), "12");
    TypeBox(Find<QLineEdit>(f, "edSmsMinuti"), "30");
    Find<QCheckBox>(f, "cbCredito")->click();
    TypeBox(Find<QLineEdit>(f, "edCredito"), "15");
    Find<QRadioButton>(f, "rbPriorita2")->click();
}

void EditDigitalCommunicatorPage(WiredPages& f) {
    f.Open(Texts::PageDigitalCommunicator);
    TypeBox(Find<QLineEdit>(f, "edNumero1"), "0212345678");
    TypeBox(Find<QLineEdit>(f, "edNumero3"), "*31,0654321");
    PageGrid& grid = f.Grid("hgEventi");
    Drive::TypeIntoCell(grid, 0, E::kAccount, "1A2B");
    Drive::TypeIntoCell(grid, 0, E::kQualifier, "1");
    Drive::TypeIntoCell(grid, 1, E::kCode, "30"); // row 2 writes event 1's code too
    Drive::TypeIntoCell(grid, 6, E::kAccount, "77");
    Drive::TypeIntoCell(grid, 9, E::kAccount, "C0DE");
    Drive::TypeIntoCell(grid, 10, E::kCode, "A5");
    for (int row : {0, 1, 6, 8, 11, E::kTestReportRow})
        Drive::Click(grid, row, E::kSend);
    Find<QDateEdit>(f, "dtpSegData")->setDate(QDate(2027, 1, 2));
    Find<QTimeEdit>(f, "dtpSegOra")->setTime(QTime(23, 5));
    TypeBox(Find<QLineEdit>(f, "edSegGiorni"), "1");
    TypeBox(Find<QLineEdit>(f, "edSegOre"), "0");
    TypeBox(Find<QLineEdit>(f, "edSegMinuti"), "0");
}

class PagesIEndToEnd : public ::testing::TestWithParam<const char*> {};

TEST_P(PagesIEndToEnd, EditedOnThePagesStoredLoadedUploadedAndDownloadedComesBackEqual) {
    WiredPages f(kDeviceTypeI, "1.00", GetParam());
    f.Start();
    f.wiring->askDeviceType = [] { return std::optional<DeviceTypeChoice>({kDeviceTypeI, "1.00"}); };

    EditSmsPage(f);
    EditDigitalCommunicatorPage(f);
    f.CloseOpenPage();
    const std::vector<std::string> edited = PageFields(f.ws.Image);
    // The edits are really there (a sample, so that an empty run cannot pass).
    EXPECT_EQ(f.ws.Image.Ingressi[2].ServKELM_I_1, 1);
    EXPECT_EQ(f.ws.Image.Opzioni.SMSIntervallo, 7u * 1440 + 12 * 60 + 30);
    EXPECT_EQ(f.ws.Image.ComDig.Eventi[1].CodiceEvento2, "30");
    EXPECT_EQ(f.ws.Image.ComDig.Eventi[13].CodiceUtente, "C0DE");

    f.window->RunCommand(Command::Save);
    f.window->RunCommand(Command::Init);
    ASSERT_NE(PageFields(f.ws.Image), edited);
    f.LoadCustomer();
    EXPECT_THAT(FieldDifferences(PageFields(f.ws.Image), edited), IsEmpty()) << "after Save and Load";

    f.window->RunCommand(Command::Upload);
    ASSERT_TRUE(f.MessageTexts().empty()) << f.MessageTexts().front();
    f.window->RunCommand(Command::Init);
    ASSERT_NE(PageFields(f.ws.Image), edited);
    f.window->RunCommand(Command::Download);
    ASSERT_TRUE(f.MessageTexts().empty()) << f.MessageTexts().front();
    // Not carried: the first periodic SMS and test report go as minutes from now in the
    // schedule entry and come back from the controller's running counts, which the
    // simulator does not start from that entry; events 10..14 travel with event 9's
    // account code only.
    const auto carried = [](const std::vector<std::string>& fields) {
        std::vector<std::string> kept;
        for (const std::string& line : fields) {
            const bool start = line.starts_with("SMSDataPrimo") || line.starts_with("SMSOraPrimo") ||
                               line.starts_with("SegDataPrimo") || line.starts_with("SegOraPrimo");
            const bool sharedAccount = line.find(".CodiceUtente") != std::string::npos &&
                                       line.starts_with("event1") && !line.starts_with("event1.");
            if (!start && !sharedAccount)
                kept.push_back(line);
        }
        return kept;
    };
    EXPECT_THAT(FieldDifferences(carried(PageFields(f.ws.Image)), carried(edited)), IsEmpty())
        << "after upload and download";
    // The page shows event 9's account code on events 10..14 and stores it for them.
    f.Open(Texts::PageDigitalCommunicator);
    f.CloseOpenPage();
    EXPECT_EQ(f.ws.Image.ComDig.Eventi[13].CodiceUtente, "C0DE");
}

INSTANTIATE_TEST_SUITE_P(Pages, PagesIEndToEnd, ::testing::Values("I-motorola", "I-ericsson"),
                         [](const auto& info) { return std::string(info.param).substr(2); });

TEST(SmsPageCredit, TheButtonShowsTheModulesAnswerAndLeavesThePortClosed) {
    WiredPages f(kDeviceTypeI, "1.00", "I-ericsson");
    f.Start();
    f.Open(Texts::PageSms);
    Find<QPushButton>(f, "btCredito")->click();
    ASSERT_EQ(f.MessageTexts().size(), 1u);
    EXPECT_NE(f.MessageTexts()[0].find("Credito residuo 12,50 EUR"), std::string::npos);
    EXPECT_FALSE(CommIsOpen(f.ws.CommPort));
    EXPECT_TRUE(Find<QPushButton>(f, "btCredito")->isEnabled());
}

} // namespace
