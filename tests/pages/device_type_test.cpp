// The device type dialog's choices and what OK stores.
#include "base/customer_record.h"
#include "base/settings.h"
#include "pages/device_type.h"
#include "tests/pages/page_state.h"
#include "tests/support/temp_dir.h"

#include <QSettings>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using Choices = DeviceTypeChoices;

// The model list holds two entries and the firmware list two families, in this order.
TEST(DeviceType, TheListsHoldTheEditionsModelsAndTheTwoFirmwareFamilies) {
    EXPECT_THAT(Choices::Models(), ElementsAre("VR7214-A", "VR7214-I"));
    EXPECT_THAT(Choices::Firmwares(), ElementsAre("1.0x", "1.1x"));
}

TEST(DeviceType, OpensOnTheCurrentTypeAndFamily) {
    // Each case gives the stored type and release, the model and family the choices open on, and
    // the release that OK stores unchanged.
    struct Case {
        std::uint8_t type;
        const char* firmware;
        int model, family;
        const char* stored; // what OK without changes stores
    } cases[] = {
        {kDeviceTypeA, "1.10", Choices::kModelA, Choices::kFirmware11, "1.10"},
        {kDeviceTypeA, "1.17", Choices::kModelA, Choices::kFirmware11, "1.10"},
        {kDeviceTypeA, "1.00", Choices::kModelA, Choices::kFirmware10, "1.00"},
        {kDeviceTypeA, "2.30", Choices::kModelA, Choices::kFirmware10, "1.00"}, // neither family
        {kDeviceTypeA, "", Choices::kModelA, Choices::kFirmware10, "1.00"},
        {kDeviceTypeI, "1.00", Choices::kModelI, Choices::kFirmware10, "1.00"},
        {0, "1.00", Choices::kModelA, Choices::kFirmware10, "1.00"},
    };
    // Any release in the 1.1x range, such as "1.17", opens on the second family and is stored as
    // "1.10"; a release in neither family, or none at all, falls to the first family and "1.00";
    // type 0 opens on the A model.
    for (const auto& c : cases) {
        const Choices choices(c.type, c.firmware);
        EXPECT_EQ(choices.SelectedModel(), c.model) << c.firmware;
        EXPECT_EQ(choices.SelectedFirmware(), c.family) << c.firmware;
        // Result stores the family's base release, not the release the choices opened with.
        EXPECT_EQ(choices.Result().Rel_firmware, c.stored) << c.firmware;
        // The stored type follows only the selected model.
        EXPECT_EQ(choices.Result().TipoCentrale, c.model == Choices::kModelI ? kDeviceTypeI : kDeviceTypeA);
    }
}

TEST(DeviceType, TheIModelHasOnlyTheFirstFirmwareFamily) {
    Choices choices(kDeviceTypeA, "1.10");
    choices.ChooseModel(Choices::kModelI);
    EXPECT_EQ(choices.SelectedFirmware(), Choices::kFirmware10);
    choices.ChooseFirmware(Choices::kFirmware11);
    EXPECT_EQ(choices.SelectedFirmware(), Choices::kFirmware10);
    EXPECT_EQ(choices.Result().TipoCentrale, kDeviceTypeI);
    EXPECT_EQ(choices.Result().Rel_firmware, "1.00");
    // Choosing A again makes the second family choosable once more.
    choices.ChooseModel(Choices::kModelA);
    choices.ChooseFirmware(Choices::kFirmware11);
    EXPECT_EQ(choices.Result().TipoCentrale, kDeviceTypeA);
    EXPECT_EQ(choices.Result().Rel_firmware, "1.10");
}

TEST(DeviceType, OkSetsTheCustomerAndSavesBothAsTheNextStartsDefaults) {
    TempDir dir;
    // The settings file lives in a temporary directory, so the test writes no real settings.
    QSettings store(QString::fromStdString(dir / "Kelm.ini"), QSettings::IniFormat);
    PageState ws(kDeviceTypeA, "1.00");
    // Applying sets the customer record and writes type and release as the defaults the next start
    // reads.
    ApplyDeviceType(ws, store, {kDeviceTypeI, "1.00"});
    EXPECT_EQ(ws.CurrentCustomer.TipoCentrale, kDeviceTypeI);
    EXPECT_EQ(ws.CurrentCustomer.Rel_firmware.str(), "1.00");
    const AppSettings read = ReadSettings(store);
    EXPECT_EQ(read.TipoCentrale, 22);
    EXPECT_EQ(read.Firmware, "1.00");
    // A second apply overwrites both stored values instead of keeping the first.
    ApplyDeviceType(ws, store, {kDeviceTypeA, "1.10"});
    EXPECT_EQ(ReadSettings(store).Firmware, "1.10");
    EXPECT_EQ(ReadSettings(store).TipoCentrale, 21);
}
