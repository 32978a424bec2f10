// Call lists read from the simulated module of both variants, and the grid rules.
#include "base/texts.h"
#include "exchange/call_lists.h"
#include "tests/exchange/exchange_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Lets gtest print a row as its three fields in failure messages.
void PrintTo(const CallGridRow& row, std::ostream* os) {
    *os << "{" << row.RowNumber << ", " << row.Label << ", " << row.Number << "}";
}

namespace {

// A grid with no calls still holds one empty row, as the page shows it.
const CallGrid kEmpty{CallGridRow{}};

void FillCalls(ExchangeFixture& f) {
    f.sim->Update([](sim::Faults&, sim::ModuleState& m, sim::ControllerState&) {
        m.phoneBooks["RC"][1] = {"0212345678", 129, "Home"};
        m.phoneBooks["RC"][2] = {"+393331112222", 145, ""};
        m.phoneBooks["DC"][1] = {"112", 129, "Emergency"};
    });
}

TEST(CallGridRules, RowsFromReplyLines) {
    // The not-available text handed to FillCallGrid; a row that uses it as its label carries true
    // as its last field.
    const std::string none = "n/a";
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        CallGrid grid;
    } cases[] = {
        {"empty list", {"OK"}, kEmpty},
        {"label and number",
         {"+CPBR: 1,\"0212\",129,\"Home\"", "+CPBR: 2,\"555\",129,\"\"", "OK"},
         {{"1", "Home", "0212"}, {"2", "n/a", "555", true}}},
        {"empty number adds nothing",
         {"+CPBR: 1,\"\",129,\"Nobody\"", "+CPBR: 2,\"7\",129,\"X\""},
         {{"1", "X", "7"}}},
        {"no closing quote", {"+CPBR: 1,\"0212"}, {{"1", "n/a", "0212", true}}},
    };
    // An empty list gives the single empty row, an entry with an empty number is skipped, and a
    // missing OK or closing quote still yields a row with the number up to the end.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FillCallGrid(c.lines, none), c.grid);
    }
    // The length 19 is given because the literal holds a NUL, where construction from a plain char
    // pointer would stop; blank lines and the NUL before OK are dropped.
    const std::string reply("\r\n+CPBR: 1\r\n\r\n\0OK\r\n", 19);
    EXPECT_THAT(CallListLines(reply), ElementsAre("+CPBR: 1", "OK"));
}

TEST(CallLists, VariantAReadsReceivedAndMissedCalls) {
    ExchangeFixture f("A");
    FillCalls(f);
    CallLists lists;
    // Variant A reads the received and missed lists only, never selects DC, and ends back on SM.
    ASSERT_TRUE(LoadCallLists(f.ws, f.ui, lists));
    EXPECT_FALSE(lists.DialledShown);
    EXPECT_EQ(lists.Received,
              (CallGrid{{"1", "Home", "0212345678"}, {"2", f.Text(Texts::NotAvailable), "+393331112222", true}}));
    EXPECT_EQ(lists.Missed, kEmpty);
    EXPECT_EQ(f.CountSent("AT+CPBS=\"DC\""), 0);
    EXPECT_EQ(f.sim->Module().phoneBook, "SM"); // back on the SIM phone book
    EXPECT_EQ(f.ui.progressMaximum, 16);
    EXPECT_EQ(f.ui.progressCaption, f.Text(Texts::CallListsCaption));
    EXPECT_THAT(f.MessageTexts(), IsEmpty());
}

// The module answers ERROR when the received-calls list is selected, and only then.
void RefuseReceivedList(ExchangeFixture& f) {
    f.beforeSend = [&f](const std::string& line) {
        f.SetFaults([&](sim::Faults& x) {
            x.errorCommand = line.find("\"RC\"") != std::string::npos ? "+CPBS" : "";
        });
    };
}

// The reply ends at the module's final "OK", not at the first "ok" inside a name.
TEST(CallLists, NameHoldingOkKeepsTheRestOfTheList) {
    // In both variants, Brook contains ok, and the reader must still reach the second entry.
    for (const char* kind : {"A", "I-motorola"}) {
        SCOPED_TRACE(kind);
        ExchangeFixture f(kind);
        f.sim->Update([](sim::Faults&, sim::ModuleState& m, sim::ControllerState&) {
            m.phoneBooks["RC"][1] = {"0212345678", 129, "Brook"};
            m.phoneBooks["RC"][2] = {"0698765432", 129, "Office"};
        });
        CallLists lists;
        ASSERT_TRUE(LoadCallLists(f.ws, f.ui, lists));
        EXPECT_EQ(lists.Received, (CallGrid{{"1", "Brook", "0212345678"}, {"2", "Office", "0698765432"}}));
    }
}

// A module that refuses a call list keeps its SIM phone book selected: the communicator's
// own numbers must not be shown as calls.
TEST(CallLists, VariantARefusedListStaysEmpty) {
    ExchangeFixture f("A");
    FillCalls(f);
    f.sim->Update([](sim::Faults&, sim::ModuleState& m, sim::ControllerState&) {
        // This SIM entry would show up in the received grid if it were read after the refused
        // selection.
        m.phoneBooks["SM"][1] = {"0399999999", 129, "TELNUM1"};
    });
    RefuseReceivedList(f);
    CallLists lists;
    ASSERT_TRUE(LoadCallLists(f.ws, f.ui, lists));
    EXPECT_EQ(lists.Received, kEmpty);
    EXPECT_EQ(lists.Missed, kEmpty);
    EXPECT_EQ(f.sim->Module().phoneBook, "SM");
}

TEST(CallLists, VariantAFirmwareMismatchSaysSo) {
    // The unit reports firmware 1.12 while the customer is on 1.00, so nothing is read and one
    // mismatch message is shown.
    ExchangeFixture f("A", "1.12");
    f.ws.CurrentCustomer.Rel_firmware = "1.00";
    CallLists lists;
    EXPECT_FALSE(LoadCallLists(f.ws, f.ui, lists));
    EXPECT_THAT(f.MessageTexts(), ElementsAre(f.Text(Texts::FirmwareMismatch)));
}

TEST(CallLists, VariantIReadsAllThreeListsThroughTheController) {
    for (const char* kind : {"I-motorola", "I-ericsson"}) {
        SCOPED_TRACE(kind);
        ExchangeFixture f(kind);
        FillCalls(f);
        CallLists lists;
        ASSERT_TRUE(LoadCallLists(f.ws, f.ui, lists));
        EXPECT_TRUE(lists.DialledShown);
        EXPECT_EQ(lists.Received.size(), 2u);
        // This FillCalls sets no missed calls, so that grid stays at its empty row.
        EXPECT_EQ(lists.Missed, kEmpty);
        EXPECT_EQ(lists.Dialled, (CallGrid{{"1", "Emergency", "112"}}));
        EXPECT_FALSE(f.sim->Board().passThrough);
        EXPECT_FALSE(CommIsOpen(f.ws.CommPort));
    }
}

TEST(CallLists, VariantIRefusedListStaysEmptyAndTheOthersAreRead) {
    ExchangeFixture f("I-motorola");
    FillCalls(f);
    RefuseReceivedList(f);
    CallLists lists;
    ASSERT_TRUE(LoadCallLists(f.ws, f.ui, lists));
    // With RC refused, the other lists are still read, giving one dialled row.
    EXPECT_EQ(lists.Received, kEmpty);
    EXPECT_EQ(lists.Dialled.size(), 1u);
}

TEST(CallLists, VariantIControllerRefusingPassThrough) {
    ExchangeFixture f("I-ericsson");
    f.SetFaults([](sim::Faults& x) { x.refusePassThrough = true; });
    CallLists lists;
    // With pass-through refused, the load fails, shows one not-ready message and leaves the grid
    // at its empty row.
    EXPECT_FALSE(LoadCallLists(f.ws, f.ui, lists));
    EXPECT_THAT(f.MessageTexts(), ElementsAre(f.Text(Texts::CommunicatorNotReady)));
    EXPECT_EQ(lists.Received, kEmpty);
}

} // namespace
