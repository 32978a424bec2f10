// Configurations read from every kind of source and compared, against the in-process
// simulator on virtual time and an archive of its own; and what the program says after a
// download about the customer's archived configuration.
#include "archive/archived_configuration.h"
#include "archive/customer_store.h"
#include "base/paths.h"
#include "base/texts.h"
#include "common/files.h"
#include "config/customer_document.h"
#include "config/image_json.h"
#include "exchange/after_transfer.h"
#include "exchange/configuration_sources.h"
#include "exchange/transfer_commands.h"
#include "tests/config/random_images.h"
#include "tests/exchange/exchange_fixture.h"
#include "tests/support/temp_dir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Every test starts from one stored customer whose configuration is also the working image, is in
// the simulated communicator and is in two JSON files. Messages and answers are cleared at the end
// of setup, so each test sees only its own.
class SourcesTest : public ::testing::Test {
protected:
    TempDir dir;
    ExchangeFixture f{"A", "1.10"};
    int serial = 0;
    std::string imageFile;
    std::string customerFile;

    // A stored customer whose configuration is also in the communicator and in two files.
    SourcesTest() {
        // Paths under the temp dir make StoreCustomer write into a scratch archive.
        f.ws.Paths = DerivePaths(dir.path(), kDefaultDataPath, '/');
        f.ws.Brand.DeviceTypeNames = DefaultDeviceTypeNames();
        // A configuration of the kind the pages make.
        RandomSource random(5);
        f.ws.Image = RandomImageA(random, FirmwareFamily::V11);
        // This row's number is the one later tests change to +390113 and expect as the old value.
        // The empty prefix is what the download test shows as "(empty)".
        f.ws.Image.NumeriTelefonici[2].Numero = "+390112";
        f.ws.Image.Opzioni.Prefisso = "";
        f.ws.CurrentCustomer.Nome = "Rossi";
        f.ws.CurrentCustomer.CodiceCliente = "0001";
        f.ui.answers = {ButtonYes};
        EXPECT_TRUE(StoreCustomer(f.ws, f.ui, "a note"));
        // serial is what Customer() uses to read this record back.
        serial = f.ws.CurrentCustomer.SerialCli;
        // What the archive keeps of it (variant A has eight phone-book rows) is the working one.
        f.ws.Image = ReadArchivedConfiguration(f.ws, f.ui, serial)->Image;
        f.ui.answers = {ButtonYes, ButtonYes, ButtonYes};
        // Uploading puts the same configuration into the simulator, so Unit() reads back what the
        // archive holds.
        EXPECT_TRUE(RunUploadCommand(f.ws, f.ui, "&Send"));
        // Both files are written after the reload, so they hold the archived form too.
        imageFile = dir.Write("image.json", ImageToJsonText(f.ws.Image));
        customerFile = dir.Write("customer.json",
                                 CustomerDocumentToJson(f.ws.CurrentCustomer, "a note", f.ws.Image).dump(2));
        f.ui.messages.clear();
        f.ui.answers.clear();
    }

    // Both sources go through LoadConfiguration, which posts to f.ui on failure. If either load
    // fails, the posted texts are printed and an empty Comparison is returned.
    Comparison Compare(const SourceRef& a, const SourceRef& b) {
        const auto first = LoadConfiguration(f.ws, f.ui, a);
        const auto second = LoadConfiguration(f.ws, f.ui, b);
        EXPECT_TRUE(first && second) << ::testing::PrintToString(f.MessageTexts());
        if (!first || !second)
            return {};
        return CompareConfigurations(*first, *second, ModelOf(*first, ModelOf(f.ws.CurrentCustomer)));
    }
    // Each difference is rendered through Describe and DifferenceLine in the workspace language.
    // By default only those with Kept set are listed, and keptOnly = false lists all.
    std::vector<std::string> Lines(const Comparison& comparison, bool keptOnly = true) const {
        std::vector<std::string> lines;
        for (const Difference& d : comparison.Differences)
            if (d.Kept || !keptOnly)
                lines.push_back(DifferenceLine(Describe(d, f.ws.Language), f.ws.Language));
        return lines;
    }
    SourceRef Customer() const { return {SourceKind::Customer, serial, 0, {}}; }
    SourceRef File(const std::string& path) const { return {SourceKind::File, 0, 0, path}; }
    // A default SourceRef serves as the working configuration.
    static SourceRef Working() { return {}; }
    static SourceRef Unit() { return {SourceKind::Unit, 0, 0, {}}; }
};

TEST_F(SourcesTest, EverySourceOfOneConfigurationComparesTheSame) {
    const std::pair<SourceRef, SourceRef> pairs[] = {
        {Customer(), Working()}, {Customer(), File(imageFile)}, {File(customerFile), Customer()},
        {Customer(), Unit()},    {File(imageFile), Unit()},     {Unit(), Working()},
    };
    for (const auto& [a, b] : pairs) {
        // The trace is a's kind times ten plus b's kind; kinds 2 and 0 would show 20. This
        // identifies the failing pair.
        SCOPED_TRACE(int(a.Kind) * 10 + int(b.Kind));
        const Comparison comparison = Compare(a, b);
        EXPECT_THAT(Lines(comparison), IsEmpty());
        EXPECT_TRUE(comparison.Same());
    }
    // A customer file against its customer: the particulars and the note too.
    EXPECT_THAT(Compare(File(customerFile), Customer()).Differences, IsEmpty());
    EXPECT_THAT(f.MessageTexts(), IsEmpty());
}

TEST_F(SourcesTest, OneFieldChangedShowsFromEverySideAndTheWorkingConfigurationStays) {
    // Only the working image changes, so the archive, the unit and the file each show the same
    // single old-to-new line.
    f.ws.Image.NumeriTelefonici[2].Numero = "+390113";
    const std::string line = "Phone numbers \u2014 No. 3 \u2014 Number: +390112 \u2192 +390113";
    EXPECT_THAT(Lines(Compare(Customer(), Working())), ElementsAre(line));
    EXPECT_THAT(Lines(Compare(Unit(), Working())), ElementsAre(line));
    EXPECT_THAT(Lines(Compare(File(imageFile), Working())), ElementsAre(line));
    // Reading the communicator left the working configuration as it was.
    EXPECT_EQ(f.ws.Image.NumeriTelefonici[2].Numero, "+390113");
    EXPECT_EQ(f.ws.CurrentCustomer.SerialCli, serial);
    // Labels are the installer's: the communicator keeps none, so they are marked, not counted.
    f.ws.Image.NumeriTelefonici[0].Descrizione = "Night guard";
    const Comparison labels = Compare(Customer(), Working());
    EXPECT_EQ(labels.Counted(), 1);
    EXPECT_EQ(labels.Marked(), 1);
}

TEST_F(SourcesTest, ASourceThatCannotBeReadIsSaid) {
    // serial + 1 names no stored customer.
    EXPECT_FALSE(LoadConfiguration(f.ws, f.ui, {SourceKind::Customer, serial + 1, 0, {}}));
    EXPECT_THAT(f.MessageTexts(), ElementsAre(f.Text(Texts::CustomerGone)));
    f.ui.messages.clear();
    // "{}" has no NumeriTelefonici, and the message names both the file and the missing field.
    EXPECT_FALSE(LoadConfiguration(f.ws, f.ui, File(dir.Write("bad.json", "{}"))));
    ASSERT_EQ(f.ui.messages.size(), 1u);
    EXPECT_NE(f.ui.messages[0].text.find("bad.json: NumeriTelefonici: missing"), std::string::npos)
        << f.ui.messages[0].text;
    f.ui.messages.clear();
    // With the communicator silent, the load fails and posts something, and the working image must
    // be untouched.
    f.SetFaults([](sim::Faults& faults) { faults.silent = true; });
    const Tag_GlobalBuffer before = f.ws.Image;
    EXPECT_FALSE(LoadConfiguration(f.ws, f.ui, Unit()));
    EXPECT_FALSE(f.ui.messages.empty());
    EXPECT_TRUE(f.ws.Image == before);
}

TEST_F(SourcesTest, AfterADownloadTheProgramSaysWhetherTheCommunicatorDiffersFromTheArchive) {
    // Right after setup the unit matches the archive, so the download reports UnitSame.
    EXPECT_TRUE(RunDownloadAndCompare(f.ws, f.ui, "&Load"));
    EXPECT_THAT(f.MessageTexts(), ElementsAre(f.Text(Texts::UnitSame)));
    EXPECT_EQ(CauseOfStore(f.ws), ConfigurationCause::Download);

    // Someone else reprogrammed it: two fields changed.
    f.ws.Image.NumeriTelefonici[2].Numero = "+390113";
    f.ws.Image.Opzioni.Prefisso = "9";
    f.ui.answers = {ButtonYes, ButtonYes, ButtonYes};
    // RunUploadAndNote sends the changed image and records Upload as the cause. The next download
    // then finds two differences: a header with the count, a blank line, and one line per
    // difference converted to the language's code page.
    ASSERT_TRUE(RunUploadAndNote(f.ws, f.ui, "&Send"));
    EXPECT_EQ(CauseOfStore(f.ws), ConfigurationCause::Upload);
    f.ui.messages.clear();
    EXPECT_TRUE(RunDownloadAndCompare(f.ws, f.ui, "&Load"));
    ASSERT_EQ(f.ui.messages.size(), 1u);
    EXPECT_EQ(f.ui.messages[0].text,
              f.Text(Texts::UnitDiffers) + " 2\n\n" +
                  f.ws.Language.Page().FromUtf8(
                      "Phone numbers \u2014 No. 3 \u2014 Number: +390112 \u2192 +390113\n"
                      "Phone numbers \u2014 Options \u2014 Dial prefix: (empty) \u2192 9"));
    EXPECT_EQ(f.ui.messages[0].kind, MessageKind::Warning);

    // A customer never stored has nothing to be compared with.
    f.ws.CurrentCustomer.SerialCli = 0;
    f.ui.messages.clear();
    EXPECT_TRUE(RunDownloadAndCompare(f.ws, f.ui, "&Load"));
    EXPECT_THAT(f.MessageTexts(), IsEmpty());
}

TEST(UnitDifferenceMessage, ListsTheFirstDifferencesAndSaysThatThereAreMore) {
    ExchangeFixture f{"A", "1.10"};
    Tag_GlobalBuffer changed = f.ws.Image;
    for (int n = 0; n < 8; ++n)
        changed.NumeriTelefonici[std::size_t(n)].Numero = "0" + std::to_string(n);
    changed.Messaggi[0].Descrizione = "Fire"; // marked: never listed
    // Eight numbers are counted, and the label change is only marked.
    const Comparison comparison = CompareImages(f.ws.Image, changed, {false, true});
    const std::string message = UnitDifferenceMessage(f.ws, comparison, 3);
    // With a limit of 3 the text is "header 8", a blank line, three lines and the "more" note.
    // That gives two breaks after the header, two between the lines and one before the note, so 5
    // in all.
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1 + 3 + 1);
    EXPECT_TRUE(message.ends_with(f.Text(Texts::MoreDifferences))) << message;
    EXPECT_NE(message.find(" 8\n"), std::string::npos) << message;
}

} // namespace
