// The main window's download and upload commands around the sequences.
#include "base/texts.h"
#include "exchange/transfer_commands.h"
#include "tests/exchange/exchange_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::IsEmpty;

namespace {

using Command = bool (*)(ExchangeState&, Ui&, const std::string&);
// Both commands share one signature, so each guard check runs once for the download and once for
// the upload.
constexpr Command kCommands[] = {RunDownloadCommand, RunUploadCommand};

TEST(TransferCommands, NothingHappensWhileStatusPollsOrAnotherCommandRuns) {
    for (const Command command : kCommands) {
        ExchangeFixture polling("A");
        // A running status poll alone refuses the command: nothing is sent and no message is
        // shown.
        polling.ws.StatusPolling = true;
        EXPECT_FALSE(command(polling.ws, polling.ui, "&Load"));
        EXPECT_THAT(polling.sent, IsEmpty());
        EXPECT_THAT(polling.MessageTexts(), IsEmpty());

        ExchangeFixture busy("I-ericsson");
        // A refused command must not clear the flag, since it belongs to the command that set it.
        busy.ws.CommandRunning = true;
        EXPECT_FALSE(command(busy.ws, busy.ui, "&Load"));
        EXPECT_THAT(busy.sent, IsEmpty());
        EXPECT_TRUE(busy.ws.CommandRunning); // still the other command's
    }
}

TEST(TransferCommands, CaptionLosesItsFirstCharacterAndTheGuardIsReleased) {
    ExchangeFixture f("A");
    // The upload stores this number, and the later download must read it back unchanged.
    f.ws.Image.NumeriTelefonici[0].Numero = "0212345678";
    // The caption loses its first character, so "&Send" becomes "Send".
    EXPECT_TRUE(RunUploadCommand(f.ws, f.ui, "&Send"));
    EXPECT_EQ(f.ui.progressCaption, "Send");
    // Both flags are cleared after the command, so the next command is not refused.
    EXPECT_FALSE(f.ws.CommandRunning);
    EXPECT_FALSE(f.ws.ProgressActive);
    EXPECT_TRUE(RunDownloadCommand(f.ws, f.ui, "&Load"));
    EXPECT_EQ(f.ui.progressCaption, "Load");
    EXPECT_EQ(f.ws.Image.NumeriTelefonici[0].Numero, "0212345678");
    EXPECT_FALSE(f.ws.CommandRunning);
}

TEST(TransferCommands, VariantIDownloadStartsFromAResetImageAndKeepsTheCustomer) {
    ExchangeFixture f("I-motorola");
    f.ws.CurrentCustomer.Nome = "Rossi";
    // This number is set only in the image, so it is empty after the download, which starts from a
    // reset image.
    f.ws.Image.NumeriTelefonici[3].Numero = "0211111111"; // not in the communicator
    EXPECT_TRUE(RunDownloadCommand(f.ws, f.ui, "&Load"));
    EXPECT_EQ(f.ws.Image.NumeriTelefonici[3].Numero, "");
    EXPECT_EQ(f.ws.CurrentCustomer.Nome.str(), "Rossi");
}

} // namespace
