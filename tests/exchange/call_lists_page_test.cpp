// The call-lists page against the simulated communicator of both variants.
#include "base/texts.h"
#include "base/ui/hint_bar.h"
#include "exchange/ui/call_grid_model.h"
#include "exchange/ui/call_lists_page.h"
#include "tests/exchange/screen_helpers.h"

#include <QGroupBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The received list gets one named and one unnamed entry, and the missed and dialled lists get one
// each, so every grid has rows to show.
void FillCalls(ExchangeFixture& f) {
    f.sim->Update([](sim::Faults&, sim::ModuleState& m, sim::ControllerState&) {
        m.phoneBooks["RC"][1] = {"0212345678", 129, "Home"};
        m.phoneBooks["RC"][2] = {"+393331112222", 145, ""};
        m.phoneBooks["MC"][1] = {"0698765432", 129, "Office"};
        m.phoneBooks["DC"][1] = {"112", 129, "Emergency"};
    });
}

// Returns the three columns of a row as the page's model gives them: position, label and number.
QStringList Row(const CallGridModel& model, int row) {
    return {Cell(model, row, 0).toString(), Cell(model, row, 1).toString(), Cell(model, row, 2).toString()};
}

TEST(CallListsPage, VariantAFillsReceivedAndMissedFromTheModule) {
    ExchangeFixture f("A");
    FillCalls(f);
    TfrmChiamate page(f.ws, f.ui);
    page.show();
    // Variant A has no dialled list and no hint text, so both stay hidden.
    EXPECT_FALSE(page.groupEffettuate->isVisible());
    EXPECT_FALSE(page.StaticText1->isVisible());
    EXPECT_EQ(page.Received().rowCount(), 1) << "an empty grid shows one empty row";

    // Clicking SpeedButton4 loads the lists; received entry 2 has no name.
    QTest::mouseClick(page.SpeedButton4, Qt::LeftButton);
    ASSERT_EQ(page.Received().rowCount(), 2);
    EXPECT_EQ(Row(page.Received(), 0), (QStringList{"1", "Home", "0212345678"}));
    // An entry without a name shows text 164.
    EXPECT_EQ(Row(page.Received(), 1),
              (QStringList{"2", QString::fromStdString(f.Text(Texts::NotAvailable)), "+393331112222"}));
    EXPECT_EQ(Row(page.Missed(), 0), (QStringList{"1", "Office", "0698765432"}));
    // A variant A load sets the progress maximum to 16 and shows no message.
    EXPECT_EQ(f.ui.progressMaximum, 16);
    EXPECT_TRUE(f.ui.messages.empty());
    EXPECT_TRUE(page.SpeedButton4->isEnabled());

    // Readable cell by cell, each with its column.
    EXPECT_EQ(AccessibleCellText(*page.gRicevute, 0, 1), "Name: Home");
    EXPECT_EQ(AccessibleCellText(*page.gRicevute, 1, 2), "Number: +393331112222");
    EXPECT_EQ(page.gRicevute->accessibleName(), QString::fromStdString(f.Text(Texts::ReceivedCalls)));
}

TEST(CallListsPage, VariantIReadsThreeListsAndARefusedListStaysEmpty) {
    ExchangeFixture f("I-motorola");
    FillCalls(f);
    // The module refuses to select the received-calls list.
    f.beforeSend = [&f](const std::string& line) {
        f.SetFaults([&](sim::Faults& x) {
            // beforeSend runs before each line, so the fault is set only for the line that selects
            // RC and cleared for every other line.
            x.errorCommand = line.find("\"RC\"") != std::string::npos ? "+CPBS" : "";
        });
    };
    TfrmChiamate page(f.ws, f.ui);
    page.show();
    EXPECT_TRUE(page.groupEffettuate->isVisible());
    ASSERT_TRUE(page.StaticText1->isVisible());
    EXPECT_EQ(page.StaticText1->text(), QString::fromStdString(f.Text(Texts::CallListsHintBar)));

    // From the keyboard: the button takes the focus and Space presses it.
    page.SpeedButton4->setFocus();
    QTest::keyClick(page.SpeedButton4, Qt::Key_Space);
    // The refused list keeps its single empty row while missed and dialled are read.
    EXPECT_EQ(page.Received().rowCount(), 1);
    EXPECT_EQ(Row(page.Received(), 0), (QStringList{"", "", ""}));
    EXPECT_EQ(Row(page.Missed(), 0), (QStringList{"1", "Office", "0698765432"}));
    EXPECT_EQ(Row(page.Dialled(), 0), (QStringList{"1", "Emergency", "112"}));
    // After reading, the port is closed and the controller has left pass-through.
    EXPECT_FALSE(CommIsOpen(f.ws.CommPort));
    EXPECT_FALSE(f.sim->Board().passThrough);
}

TEST(CallListsPage, ControllerRefusingPassThroughKeepsTheGridsAndSaysSo) {
    ExchangeFixture f("I-ericsson");
    FillCalls(f);
    TfrmChiamate page(f.ws, f.ui);
    // A first load fills the dialled grid; the controller refuses the second.
    page.LoadCallLists();
    ASSERT_EQ(page.Dialled().rowCount(), 1);
    f.SetFaults([](sim::Faults& x) { x.refusePassThrough = true; });
    page.LoadCallLists();
    ASSERT_EQ(f.ui.messages.size(), 1u);
    EXPECT_EQ(f.ui.messages[0].text, f.Text(Texts::CommunicatorNotReady));
    EXPECT_EQ(Row(page.Dialled(), 0), (QStringList{"1", "Emergency", "112"})) << "what was read stays";
}

} // namespace
