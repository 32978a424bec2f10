// The SMS page's credit button without its widgets, against the simulated communicator:
// the answer shown, no answer said plainly, the port opened and closed, refused while
// another command holds the port.
#include "base/texts.h"
#include "link/comm.h"
#include "pages/sim_credit.h"
#include "tests/link/link_fixture.h"

#include <gtest/gtest.h>

TEST(SimCredit, ShowsTheOperatorsAnswerAndClosesThePort) {
    for (const char* kind : {"I-ericsson", "I-motorola"}) {
        SimFixture f(kind);
        EXPECT_TRUE(AskSimCredit(f.ws, f.ui)) << kind;
        ASSERT_EQ(f.ui.messages.size(), 1u) << kind;
        // From the first quote on, as the module words it.
        EXPECT_EQ(f.ui.messages[0].text.rfind("\"Credito residuo 12,50 EUR\",", 0), 0u) << kind;
        EXPECT_FALSE(CommIsOpen(f.ws.CommPort)) << kind;
        EXPECT_FALSE(f.sim->Board().passThrough) << kind;
        EXPECT_FALSE(f.ws.CommandRunning) << kind;
    }
}

TEST(SimCredit, SaysSoWhenTheModuleGivesNoAnswer) {
    SimFixture f("I-ericsson");
    f.Faults([](sim::Faults& x) { x.noNetwork = true; });
    EXPECT_TRUE(AskSimCredit(f.ws, f.ui));
    EXPECT_EQ(f.MessageTexts(), (std::vector<std::string>{f.ws.Text(Texts::NotAvailable)}));
    EXPECT_FALSE(CommIsOpen(f.ws.CommPort));
}

TEST(SimCredit, ControllerThatRefusesPassThroughIsNotReady) {
    SimFixture f("I-ericsson");
    f.Faults([](sim::Faults& x) { x.refusePassThrough = true; });
    EXPECT_FALSE(AskSimCredit(f.ws, f.ui));
    EXPECT_EQ(f.MessageTexts(), (std::vector<std::string>{f.ws.Text(Texts::CommunicatorNotReady)}));
    EXPECT_FALSE(CommIsOpen(f.ws.CommPort));
}

TEST(SimCredit, MissingPortShowsText119AndABusyPortIsLeftAlone) {
    SimFixture f("I-ericsson");
    f.ws.CommPort.Provider.reset();
    f.ws.CommPort.DevicePath = "/nonexistent/ttyKELM";
    EXPECT_FALSE(AskSimCredit(f.ws, f.ui));
    ASSERT_EQ(f.MessageTexts().size(), 1u);
    EXPECT_EQ(f.MessageTexts()[0].rfind(f.ws.Text(Texts::PortNotAvailable) + "\n/nonexistent/ttyKELM: ", 0),
              0u);

    SimFixture busy("I-ericsson");
    busy.ws.CommandRunning = true; // a transfer holds the port
    EXPECT_FALSE(AskSimCredit(busy.ws, busy.ui));
    busy.ws.CommandRunning = false;
    busy.ws.StatusPolling = true; // the status page does
    EXPECT_FALSE(AskSimCredit(busy.ws, busy.ui));
    EXPECT_TRUE(busy.ui.messages.empty());
    EXPECT_TRUE(busy.sent.empty());
}
