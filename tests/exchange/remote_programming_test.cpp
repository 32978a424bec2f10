// Remote programming: the command list against an archived customer and the sending
// through the connected module.
#include "archive/customer_store.h"
#include "base/paths.h"
#include "base/texts.h"
#include "config/image.h"
#include "config/records_i.h"
#include "exchange/remote_programming.h"
#include "tests/exchange/exchange_fixture.h"
#include "tests/support/temp_dir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Each test gets its own temporary folder and a fixture whose module string is "I-motorola".
// Members are built in declaration order, so dir exists before the constructor points the
// workspace paths into it.
class RemoteTest : public ::testing::Test {
protected:
    TempDir dir;
    ExchangeFixture f{"I-motorola"};

    RemoteTest() {
        // Every path is derived from the temporary folder, so StoreCustomer's archive writes stay
        // inside it and no test sees another test's customers.
        f.ws.Paths = DerivePaths(dir.path(), kDefaultDataPath, '/');
        f.ws.Brand.DeviceTypeNames = DefaultDeviceTypeNames();
    }
};

TEST_F(RemoteTest, SendAllOnAFreshImage) {
    // With no serial there is no archived customer to compare against, so the whole configuration
    // is listed: one command per non-empty px text plus 99 more.
    const auto commands = BuildRemoteCommands(f.ws, f.ui, std::nullopt);
    const PxTexts px = BuildPxRecords(f.ws.Image);
    // Empty px texts are left out of the count because the expected size adds only the non-empty
    // ones.
    const auto records = std::count_if(px.begin(), px.end(), [](const std::string& t) { return !t.empty(); });
    ASSERT_EQ(std::ptrdiff_t(commands.size()), records + 99);
    EXPECT_EQ(commands[0], "#*a*" + px[0] + "*");
    EXPECT_EQ(commands.back(), "#*r*99*");
    EXPECT_THAT(commands, Contains("#*r*01*"));
}

TEST_F(RemoteTest, ComparingWithTheCustomerItWasLoadedFromGivesNothingAndRestoresEverything) {
    FillSampleImage(f.ws.Image);
    f.ws.CurrentCustomer.Nome = "Rossi";
    f.ws.CurrentCustomer.CodiceCliente = "0007";
    // The single Yes answers the question StoreCustomer asks while storing.
    f.ui.answers = {ButtonYes};
    ASSERT_TRUE(StoreCustomer(f.ws, f.ui, ""));
    // StoreCustomer fills in the serial, and BuildRemoteCommands uses it to find the archived
    // copy.
    const int serial = f.ws.CurrentCustomer.SerialCli;
    EXPECT_THAT(BuildRemoteCommands(f.ws, f.ui, serial), IsEmpty());

    f.ws.Image.Opzioni.NtelChiamataADT = "0612345";
    f.ws.CurrentCustomer.Nome = "Edited";
    // The copy is taken after the edits. Comparing with the archive must leave the image and the
    // customer name exactly as edited.
    const Tag_GlobalBuffer image = f.ws.Image;
    const auto commands = BuildRemoteCommands(f.ws, f.ui, serial);
    // Only the one changed option yields a command. The edited name sends nothing.
    EXPECT_THAT(commands, ElementsAre("#*r*95,\"0612345\",,\"ADT\"*"));
    EXPECT_TRUE(f.ws.Image == image);
    EXPECT_EQ(f.ws.CurrentCustomer.Nome.str(), "Edited");
}

// The dialog's Compare and the compare window are one comparison: what it lists beside the
// commands is what differs field by field.
TEST_F(RemoteTest, TheCommandsComeWithTheComparisonOfTheCompareWindow) {
    f.ws.CurrentCustomer.Nome = "Rossi";
    f.ui.answers = {ButtonYes};
    ASSERT_TRUE(StoreCustomer(f.ws, f.ui, ""));
    const int serial = f.ws.CurrentCustomer.SerialCli;
    // An unchanged image still gives a comparison, with no differences and no commands.
    const RemoteCommandList same = BuildRemoteCommandList(f.ws, f.ui, serial);
    ASSERT_TRUE(same.Compared);
    EXPECT_THAT(same.Compared->Differences, IsEmpty());
    EXPECT_THAT(same.Commands, IsEmpty());

    // The two edits are of different kinds. The phone number gets an r command of its own, and the
    // output polarity is covered in the expected list by the #*a* command built from the first px
    // record.
    f.ws.Image.NumeriTelefonici[2].Numero = "0113";
    f.ws.Image.Uscite[0].Polarita = 0;
    const RemoteCommandList list = BuildRemoteCommandList(f.ws, f.ui, serial);
    ASSERT_TRUE(list.Compared);
    std::vector<std::string> lines;
    for (const Difference& d : list.Compared->Differences)
        lines.push_back(DifferenceLine(Describe(d, f.ws.Language), f.ws.Language));
    EXPECT_THAT(lines, ElementsAre("Phone numbers \u2014 No. 3 \u2014 Number: (empty) \u2192 0113",
                                   "Outputs \u2014 Output 1 \u2014 Polarity: H \u2192 L"));
    EXPECT_THAT(list.Commands,
                ElementsAre("#*a*" + BuildPxRecords(f.ws.Image)[0] + "*", "#*r*03,\"0113\",,\"Phone 03\"*"));
    // Without a serial there is nothing to compare, so Compared stays empty.
    EXPECT_FALSE(BuildRemoteCommandList(f.ws, f.ui, std::nullopt).Compared);
}

TEST_F(RemoteTest, SendsOneMessagePerCommandEveryTenSeconds) {
    const std::vector<std::string> commands{"#*a*O1=H;*", "#*r*01,\"0212\",,\"Owner\"*", "#*r*02*"};
    const auto start = f.clock.Now();
    // The number has no separators, so it is sent as typed.
    EXPECT_EQ(SendRemoteCommands(f.ws, f.ui, commands, "+393351234567"), RemoteSendResult::Sent);
    // Three messages with ten seconds between each need at least twenty seconds of virtual time.
    EXPECT_GE(f.clock.Now() - start, std::chrono::seconds(20));
    const auto sent = f.sim->Module().sentSms;
    ASSERT_EQ(sent.size(), 3u);
    for (std::size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(sent[i].text, commands[i]);
        EXPECT_EQ(sent[i].address, "+393351234567");
    }
    // A successful send shows the installer nothing. Afterwards the board is out of pass-through
    // and the port is closed.
    EXPECT_THAT(f.MessageTexts(), IsEmpty());
    EXPECT_FALSE(f.sim->Board().passThrough);
    EXPECT_FALSE(CommIsOpen(f.ws.CommPort));
}

TEST_F(RemoteTest, EachCommandIsAnnouncedAndTheInstallerMayStopBetweenMessages) {
    const std::vector<std::string> commands{"#*r*01*", "#*r*02*", "#*r*03*", "#*r*04*"};
    std::vector<std::pair<std::size_t, std::string>> announced;
    int pumpsBefore = 0;
    RemoteSendWatch watch;
    // Records each announcement and the pump count at that moment, so cancelled can tell when a
    // pause has begun after it.
    watch.sending = [&](std::size_t index, const std::string& command) {
        announced.emplace_back(index, command);
        pumpsBefore = f.ui.pumps;
    };
    // Cancelled during the pause after the second message.
    watch.cancelled = [&] { return announced.size() == 2 && f.ui.pumps > pumpsBefore; };
    EXPECT_EQ(SendRemoteCommands(f.ws, f.ui, commands, "0612345", watch), RemoteSendResult::Cancelled);
    EXPECT_EQ(announced, (std::vector<std::pair<std::size_t, std::string>>{{0, "#*r*01*"}, {1, "#*r*02*"}}));
    // Cancelling shows no message and still leaves pass-through off and the port closed, as a
    // normal end does.
    EXPECT_EQ(f.sim->Module().sentSms.size(), 2u);
    EXPECT_THAT(f.MessageTexts(), IsEmpty());
    EXPECT_FALSE(f.sim->Board().passThrough);
    EXPECT_FALSE(CommIsOpen(f.ws.CommPort));
}

TEST_F(RemoteTest, MissingPromptStopsTheSendingAndSaysSo) {
    // From the second AT+CMGS on the module stays silent, so the first message goes out and the
    // second gets no prompt.
    f.SilenceFrom("AT+CMGS", 2);
    EXPECT_EQ(SendRemoteCommands(f.ws, f.ui, {"#*r*01*", "#*r*02*", "#*r*03*"}, "0612345"),
              RemoteSendResult::Failed);
    EXPECT_EQ(f.sim->Module().sentSms.size(), 1u);
    // The third command is never tried, and the installer sees TransferFailed.
    EXPECT_THAT(f.MessageTexts(), ElementsAre(f.Text(Texts::TransferFailed)));
}

// People write numbers with separators; they go, and what is left must be a number.
TEST_F(RemoteTest, SeparatorsInTheNumberAreLeftOut) {
    // Each case pairs what is typed with what goes into the SMS address. Spaces, dashes, brackets,
    // dots and slashes go, and a leading plus stays.
    const struct {
        const char* typed;
        const char* sent;
    } cases[] = {
        {"+39 333 123456", "+39333123456"},
        {"0039-333-123456", "0039333123456"},
        {"(02) 1234.5678/9", "02123456789"},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(ValidRemoteNumber(c.typed)) << c.typed;
        EXPECT_EQ(RemoteNumberText(c.typed), c.sent);
    }
    // The typed form is handed to SendRemoteCommands, which cleans it itself before building the
    // CMGS command.
    EXPECT_EQ(SendRemoteCommands(f.ws, f.ui, {"#*r*01*"}, cases[0].typed), RemoteSendResult::Sent);
    ASSERT_EQ(f.sim->Module().sentSms.size(), 1u);
    EXPECT_EQ(f.sim->Module().sentSms[0].address, "+39333123456");
    EXPECT_EQ(f.CountSent("AT+CMGS=\"+39333123456\""), 1);
}

TEST_F(RemoteTest, NumberThatIsNotAPhoneNumberIsRefusedBeforeAnythingIsSent) {
    // Each of these is refused: an empty number, one carrying a quote and line ends, one of
    // separators only, and ones holding a semicolon, a tab or a comma.
    for (const char* number : {"", "123\"\rATD112;\r", " - ", "0612;", "12\t34", "0612,5"}) {
        EXPECT_EQ(SendRemoteCommands(f.ws, f.ui, {"#*r*01*"}, number), RemoteSendResult::BadNumber) << number;
    }
    // The refusal comes before the port is used at all, so nothing was written to it.
    EXPECT_THAT(f.sent, IsEmpty());
}

TEST(RemoteOtherModule, NothingIsSentAndTheInstallerIsTold) {
    // With this module string the sending is not supported.
    ExchangeFixture f("I-ericsson");
    EXPECT_EQ(SendRemoteCommands(f.ws, f.ui, {"#*r*01*"}, "0612345"), RemoteSendResult::NotSupported);
    EXPECT_THAT(f.sim->Module().sentSms, IsEmpty());
    EXPECT_THAT(f.MessageTexts(), ElementsAre(f.Text(Texts::ModuleNotSupported)));
    // Pass-through is left off even though nothing was sent.
    EXPECT_FALSE(f.sim->Board().passThrough);
}

TEST(RemoteUnreachable, SilentControllerIsReported) {
    ExchangeFixture f("I-motorola");
    // A silent controller never answers, so the module is never reached.
    f.SetFaults([](sim::Faults& x) { x.silent = true; });
    EXPECT_EQ(SendRemoteCommands(f.ws, f.ui, {"#*r*01*"}, "0612345"), RemoteSendResult::NotReached);
    EXPECT_THAT(f.MessageTexts(), ElementsAre(f.Text(Texts::CommunicatorNotReady)));
}

} // namespace
