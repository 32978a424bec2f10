// Random images of the kind the pages produce, written as records and read back, must come
// back equal on every field the records carry and untouched everywhere else.
#include "tests/config/random_images.h"
#include "tests/config/test_image.h"

#include "app/workspace.h"
#include "config/phone_book_i.h"
#include "config/records_a.h"
#include "config/records_i.h"

#include <gtest/gtest.h>

namespace {

// Each test runs this many random image pairs from a fixed seed, so a failure repeats at the same
// iteration number.
constexpr int kIterations = 300;

void RoundTripA(FirmwareFamily family, const char* firmware, unsigned seed) {
    RandomSource r(seed);
    for (int i = 0; i < kIterations; ++i) {
        // source is what gets written; ws.Image, drawn from the same stream, is the image the
        // records land on, so its values must survive wherever the records carry nothing.
        const Tag_GlobalBuffer source = RandomImageA(r, family);
        Workspace ws;
        ws.CurrentCustomer.Rel_firmware = firmware;
        ws.Image = RandomImageA(r, family);
        // expected is built from both images, and the whole parsed image is compared with it
        // below.
        const Tag_GlobalBuffer expected = CarriedA(source, ws.Image, family);

        const auto records = BuildRecordsA(source, family);
        ASSERT_EQ(int(records.size()), RecordCountA(family));
        for (std::size_t k = 0; k < records.size(); ++k)
            // The module is given a single blank for an empty text.
            ParseRecordA(ws, int(k) + 1, records[k].empty() ? " " : records[k]);
        // Phone numbers travel outside the records: each of entries 1 to 8 is cleared, then
        // refilled by parsing that entry's reply line, so entries that source leaves out stay
        // empty.
        for (int n = 1; n <= 8; ++n) {
            ws.Image.NumeriTelefonici[n - 1].Numero = "";
            for (const auto& entry : BuildPhoneEntriesA(source))
                if (entry.Entry == n)
                    ws.Image.NumeriTelefonici[n - 1].Numero = ParsePhoneNumberA(ReplyLineA(entry, source));
        }
        ASSERT_EQ(ws.Image, expected) << "iteration " << i << "\n" << records[0] << "\n" << records[2];
        // The function count kept by parsing must match a fresh count over the parsed image.
        ASSERT_EQ(ws.AssignedFunctionCount, CountAssignedFunctions(ws.Image));
    }
}

void RoundTripI(PhoneModule module, unsigned seed) {
    RandomSource r(seed);
    for (int i = 0; i < kIterations; ++i) {
        const Tag_GlobalBuffer source = RandomImageI(r);
        const Tag_GlobalBuffer image = RandomImageI(r);
        const Tag_GlobalBuffer expected = CarriedI(source, image, module);
        const PxTexts texts = BuildPxRecords(source);
        // On failure, PX1, PX3 and PX4 are printed with the iteration.
        ASSERT_EQ(ThroughUnitI(source, image, module), expected) << "iteration " << i << "\n"
                                                                 << texts[0] << "\n"
                                                                 << texts[2] << "\n"
                                                                 << texts[3];
    }
}

} // namespace

TEST(RoundTrip, VariantAFirmware10) {
    RoundTripA(FirmwareFamily::V10, "1.00", 1);
}
TEST(RoundTrip, VariantAFirmware11) {
    RoundTripA(FirmwareFamily::V11, "1.10", 2);
}
TEST(RoundTrip, VariantIMotorola) {
    RoundTripI(PhoneModule::Motorola, 3);
}
TEST(RoundTrip, VariantIEricsson) {
    RoundTripI(PhoneModule::Ericsson, 4);
}
