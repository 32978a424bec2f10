// The variant I SMS page and the digital communicator page through their widgets, and
// what a service use set on the one does on the other.
#include "base/customer_record.h"
#include "base/texts.h"
#include "base/ui/grid/page_grid.h"
#include "config/date_time.h"
#include "pages/digital_communicator_page.h"
#include "pages/sms_page_i.h"
#include "tests/pages/grid_driver.h"
#include "tests/pages/page_window.h"

#include <QAccessible>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimeEdit>

#include <gtest/gtest.h>

namespace {

using G = SmsEventsGridI;
using E = EventsGrid;
namespace Drive = GridDriver;

template <typename T> T* Find(PageWindow& f, const char* name) {
    auto* widget = f.window->findChild<T*>(name);
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

void TypeBox(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
}

QString Shown(PageGrid& grid, int row, int column) {
    return grid.model()->index(row, column).data().toString();
}

} // namespace

TEST(SmsFormI, ServiceUsesTextsAndTheGroupsThroughTheWidgets) {
    PageWindow f(kDeviceTypeI, "1.00");
    f.Start();
    f.ws.Image.Ingressi[2].SMSAttiv = "Fire";
    f.Open(Texts::PageSms);
    PageGrid& grid = f.Grid("HyperGrid2");
    ASSERT_EQ(grid.model()->rowCount(), 7);
    EXPECT_TRUE(Find<QLabel>(f, "StatusBar1")->isVisible());
    auto* periodic = Find<QGroupBox>(f, "gbSmsPeriodico");
    auto* date = Find<QDateEdit>(f, "dtpSmsData");
    EXPECT_FALSE(periodic->isEnabled());
    EXPECT_FALSE(Find<QLineEdit>(f, "edSmsGiorni")->isEnabled());

    // "B" of input 3 by keyboard: "A" comes with it, the input goes active low, its text
    // goes and its polarity refuses clicks.
    Drive::Focus(grid, 2, G::kServiceB);
    Drive::Key(grid, Qt::Key_Space, " ");
    EXPECT_EQ(f.ws.Image.Ingressi[2].ServKELM_I_1, 1);
    EXPECT_EQ(f.ws.Image.Ingressi[2].Polarita, 0);
    EXPECT_EQ(Shown(grid, 2, G::kActivation), "");
    Drive::Click(grid, 2, G::kPolarity);
    EXPECT_EQ(f.ws.Image.Ingressi[2].Polarita, 0);
    Drive::Focus(grid, 2, G::kActivation);
    Drive::Type(grid, "x");
    EXPECT_EQ(Drive::OpenEditor(grid), nullptr);
    QAccessibleInterface* tick =
        QAccessible::queryAccessibleInterface(&grid)->tableInterface()->cellAt(2, G::kServiceA);
    EXPECT_TRUE(tick->state().checked);

    // Arrow keys over the ticks change nothing.
    const Tag_GlobalBuffer before = f.ws.Image;
    Drive::Focus(grid, 0, G::kFirstNumber);
    for (int i = 0; i < 6; ++i)
        Drive::Key(grid, Qt::Key_Right);
    Drive::Key(grid, Qt::Key_Down);
    EXPECT_EQ(f.ws.Image, before);

    // A text of a hundred characters at most; the periodic SMS text opens its group,
    // and a service use of input 1 keeps its first date and time shut.
    Drive::Focus(grid, 0, G::kActivation);
    Drive::Type(grid, QString(101, 'a'));
    Drive::Enter(grid);
    EXPECT_EQ(Shown(grid, 0, G::kActivation).size(), 100);
    Drive::Focus(grid, G::kPeriodicRow, G::kActivation);
    Drive::Type(grid, "Test OK");
    Drive::Enter(grid);
    EXPECT_TRUE(periodic->isEnabled());
    EXPECT_TRUE(date->isEnabled());
    Drive::Click(grid, 0, G::kServiceA);
    EXPECT_FALSE(date->isEnabled());
    EXPECT_FALSE(Find<QTimeEdit>(f, "dtpSmsOra")->isEnabled());
    EXPECT_TRUE(Find<QLineEdit>(f, "edSmsGiorni")->isEnabled());
    EXPECT_EQ(f.ws.Image.Ingressi[0].SMSAttiv, ""); // input 1 is a service input now

    // The boxes hold their ranges as they are typed.
    TypeBox(Find<QLineEdit>(f, "edSmsGiorni"), "800");
    EXPECT_EQ(Find<QLineEdit>(f, "edSmsGiorni")->text(), "693");
    TypeBox(Find<QLineEdit>(f, "edSmsOre"), "3");
    TypeBox(Find<QLineEdit>(f, "edSmsMinuti"), "75");
    auto* credit = Find<QLineEdit>(f, "edCredito");
    EXPECT_FALSE(credit->isEnabled());
    QTest::mouseClick(Find<QCheckBox>(f, "cbCredito"), Qt::LeftButton);
    EXPECT_TRUE(credit->isEnabled());
    TypeBox(credit, "0");
    EXPECT_EQ(credit->text(), "1");
    TypeBox(credit, "150");
    EXPECT_EQ(credit->text(), "99");
    Find<QRadioButton>(f, "rbPriorita2")->click();

    f.CloseOpenPage();
    const Tag_Opzioni& o = f.ws.Image.Opzioni;
    EXPECT_EQ(o.SMSIntervallo, 693u * 1440 + 3 * 60 + 75);
    EXPECT_EQ(o.ControlloCreditoAttivo, 1);
    EXPECT_EQ(o.ControlloCredito, 99);
    EXPECT_EQ(o.Priorita, 1);
    EXPECT_EQ(f.ws.Image.Ingressi[6].SMSAttiv, "Test OK");

    // Shown again: the interval split anew.
    f.Open(Texts::PageSms);
    EXPECT_EQ(Find<QLineEdit>(f, "edSmsOre")->text(), "4");
    EXPECT_EQ(Find<QLineEdit>(f, "edSmsMinuti")->text(), "15");
}

TEST(SmsFormI, ServiceAOnInput2RefusesTheSendTicksOfEvents3And4) {
    PageWindow f(kDeviceTypeI, "1.00");
    f.Start();
    for (auto& event : f.ws.Image.ComDig.Eventi)
        event.Invia = 1;
    f.Open(Texts::PageSms);
    Drive::Click(f.Grid("HyperGrid2"), 1, G::kServiceA);
    f.Open(Texts::PageDigitalCommunicator);
    PageGrid& events = f.Grid("hgEventi");
    EXPECT_EQ(f.ws.Image.ComDig.Eventi[2].Invia, 0);
    EXPECT_EQ(f.ws.Image.ComDig.Eventi[3].Invia, 0);
    for (int row : {2, 3}) {
        Drive::Click(events, row, E::kSend);
        EXPECT_EQ(f.ws.Image.ComDig.Eventi[std::size_t(row)].Invia, 0) << row;
    }
    Drive::Click(events, 4, E::kSend); // input 3's events still answer
    EXPECT_EQ(f.ws.Image.ComDig.Eventi[4].Invia, 0);
    EXPECT_EQ(f.ws.Image.ComDig.Eventi[1].Invia, 1);
}

TEST(ComDigForm, CoupledCodesFiltersDefaultsAndTheTestReport) {
    PageWindow f(kDeviceTypeI, "1.00");
    f.Start();
    f.ws.Image.ComDig.Numero1 = "0212345";
    f.Open(Texts::PageDigitalCommunicator);
    PageGrid& grid = f.Grid("hgEventi");
    ASSERT_EQ(grid.model()->rowCount(), 14);
    EXPECT_EQ(Shown(grid, 0, E::kEvent), "Activation of input 1");
    EXPECT_EQ(Shown(grid, 12, E::kEvent), "Periodic test report");

    Drive::Focus(grid, 2, E::kAccount);
    Drive::Type(grid, "1g2a"); // "g" and "a" are refused
    Drive::Enter(grid);
    EXPECT_EQ(Shown(grid, 2, E::kAccount), "12");
    EXPECT_EQ(Shown(grid, 3, E::kAccount), "12");
    Drive::Focus(grid, 10, E::kAccount);
    Drive::Type(grid, "BEEF");
    Drive::Enter(grid);
    for (int row = 8; row < 14; ++row)
        EXPECT_EQ(Shown(grid, row, E::kAccount), "BEEF") << row;
    Drive::Focus(grid, 12, E::kCode);
    Drive::Key(grid, Qt::Key_F2);
    Drive::Key(grid, Qt::Key_Backspace);
    Drive::Key(grid, Qt::Key_Backspace);
    Drive::Type(grid, "07");
    Drive::Enter(grid);
    EXPECT_EQ(Shown(grid, 13, E::kCode), "24");

    // The number boxes' filter.
    auto* number = Find<QLineEdit>(f, "edNumero2");
    TypeBox(number, "+39 02*5,a");
    EXPECT_EQ(number->text(), "+3902*5,");

    // The test report group opens with event 13's send tick.
    auto* group = Find<QGroupBox>(f, "gbTestPeriodico");
    EXPECT_FALSE(group->isEnabled());
    Drive::Focus(grid, E::kTestReportRow, E::kSend);
    Drive::Key(grid, Qt::Key_Space, " ");
    EXPECT_TRUE(group->isEnabled());
    EXPECT_TRUE(Find<QLineEdit>(f, "edSegGiorni")->isEnabled());
    TypeBox(Find<QLineEdit>(f, "edSegOre"), "123"); // two digits
    EXPECT_EQ(Find<QLineEdit>(f, "edSegOre")->text(), "12");
    EXPECT_EQ(Find<QTimeEdit>(f, "dtpSegOra")->displayFormat(), "HH.mm");

    f.CloseOpenPage();
    const Tag_ComDig& c = f.ws.Image.ComDig;
    EXPECT_EQ(c.Eventi[2].CodiceUtente, "0012");
    EXPECT_EQ(c.Eventi[3].CodiceUtente, "0012");
    EXPECT_EQ(c.Eventi[13].CodiceUtente, "BEEF");
    EXPECT_EQ(c.Eventi[12].CodiceEvento2, "07");
    EXPECT_EQ(c.Eventi[0].CodiceUtente, "");
    EXPECT_EQ(c.Numero2, "+3902*5,");
    EXPECT_EQ(c.SegIntervallo, 12u * 60);

    // The default button: event codes back, account codes and send flags kept, edits
    // since the page was shown gone.
    f.Open(Texts::PageDigitalCommunicator);
    PageGrid& again = f.Grid("hgEventi");
    TypeBox(Find<QLineEdit>(f, "edNumero1"), "999");
    Find<QPushButton>(f, "btDefault")->click();
    EXPECT_EQ(Find<QLineEdit>(f, "edNumero1")->text(), "0212345");
    EXPECT_EQ(Shown(again, 12, E::kCode), "02");
    EXPECT_EQ(Shown(again, 2, E::kAccount), "0012");
    EXPECT_EQ(f.ws.Image.ComDig.Eventi[12].Invia, 1);
}
