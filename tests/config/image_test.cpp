/*
 * Checks the configuration image's reset defaults, the event-code defaults, and how fixed-capacity
 * texts cut what they are given. It then covers the workspace's reset, snapshot and change
 * tracking, the firmware-family parsing, and the day-based TDateTime arithmetic. Images come from
 * DefaultImage and fields are compared directly, so each expectation pins one value.
 */
#include "tests/config/test_image.h"

#include "app/workspace.h"
#include "common/firmware.h"

#include <gtest/gtest.h>

TEST(Image, ResetDefaults) {
    const Tag_GlobalBuffer image = DefaultImage();
    EXPECT_EQ(image.NumeriTelefonici[0].Descrizione, "Phone 01");
    EXPECT_EQ(image.NumeriTelefonici[99].Descrizione, "Phone 100");
    EXPECT_EQ(image.NumeriTelefonici[0].Numero, "");
    EXPECT_EQ(image.Messaggi[7].Descrizione, "Message 08");
    EXPECT_EQ(image.SmsS[0].Descrizione, "None");
    EXPECT_EQ(image.SmsS[8].Descrizione, "SMS text 08");
    for (const auto& input : image.Ingressi)
        EXPECT_EQ(input.Polarita, 1);

    // Default output functions and event masks, output by output.
    const char* functions[kOutputs] = {"FP", "FG", "BC", "BP MS", "CO CI"};
    const int events[kOutputs] = {1, 6, 8, 112, 0};
    for (std::size_t n = 0; n < kOutputs; ++n) {
        std::string set;
        // Lists the names of the function flags set on each output, in kOutputFunctions order,
        // reading each flag through its pointer to member.
        for (const auto& f : kOutputFunctions)
            if (image.Uscite[n].*f.Flag)
                set += (set.empty() ? "" : " ") + std::string(f.Name);
        EXPECT_EQ(set, functions[n]) << "output " << n + 1;
        EXPECT_EQ(image.Uscite[n].MaskEventiKELM_I, events[n]);
        EXPECT_EQ(image.Uscite[n].Polarita, 1);
    }
    // The five expected lists hold seven names (FP, FG, BC, BP, MS, CO, CI), which is the count
    // the helper must give.
    EXPECT_EQ(CountAssignedFunctions(image), 7);

    const auto& o = image.Opzioni;
    // Exactly one of the three answer modes is set, and it is VoceInLinea.
    EXPECT_EQ(o.VoceInLinea + o.Squillo + o.Selezione, 1);
    EXPECT_EQ(o.VoceInLinea, 1);
    EXPECT_EQ(o.ControlloCredito, 1);
    EXPECT_EQ(o.ControlloCreditoAttivo, 0);
    EXPECT_EQ(o.SMSDataPrimo, kResetMoment);
    EXPECT_EQ(o.SMSOraPrimo, kResetMoment);
    EXPECT_EQ(image.ComDig.SegDataPrimo, kResetMoment);
    EXPECT_EQ(image.ComDig.SegOraPrimo, kResetMoment);
}

TEST(Image, DefaultEventCodesTouchOnlyTheCodes) {
    Tag_GlobalBuffer image = DefaultImage();
    const char* expected[kEvents][2] = {{"1", "3A"}, {"1", "3A"}, {"1", "3A"}, {"1", "3A"}, {"1", "3A"},
                                        {"1", "3A"}, {"1", "3A"}, {"1", "3A"}, {"3", "51"}, {"3", "51"},
                                        {"3", "A2"}, {"3", "A2"}, {"6", "02"}, {"6", "24"}};
    // Every event field is first filled with other values. The checks below then show that
    // DefaultEventCodes rewrites both codes and leaves the user code and the send flag as they
    // were.
    for (auto& e : image.ComDig.Eventi) {
        e.CodiceEvento1 = "F";
        e.CodiceEvento2 = "FF";
        e.CodiceUtente = "1234";
        e.Invia = 1;
    }
    DefaultEventCodes(image);
    for (std::size_t i = 0; i < kEvents; ++i) {
        const auto& e = image.ComDig.Eventi[i];
        EXPECT_EQ(e.CodiceEvento1, expected[i][0]) << "event " << i + 1;
        EXPECT_EQ(e.CodiceEvento2, expected[i][1]) << "event " << i + 1;
        EXPECT_EQ(e.CodiceUtente, "1234");
        EXPECT_EQ(e.Invia, 1);
    }
}

TEST(Image, FixedCapacitiesCutWhatIsStored) {
    Tag_GlobalBuffer image;
    // Assignments past capacity are cut rather than refused: 150 characters keep 100, 25 keep 20,
    // and the six-digit code keeps its first four.
    image.Ingressi[0].SMSAttiv = std::string(150, 'x');
    image.ComDig.Numero3 = std::string(25, '5');
    image.ComDig.Eventi[0].CodiceUtente = "123456";
    image.Opzioni.NtelChiamataADT = std::string(30, '1');
    EXPECT_EQ(image.Ingressi[0].SMSAttiv.str(), std::string(100, 'x'));
    EXPECT_EQ(image.ComDig.Numero3.str(), std::string(20, '5'));
    EXPECT_EQ(image.ComDig.Eventi[0].CodiceUtente, "1234");
    EXPECT_EQ(image.Opzioni.NtelChiamataADT.size(), 20u);
}

TEST(Image, WorkspaceResetSnapshotAndChanges) {
    Workspace ws;
    ws.Language = TestLanguage();
    ws.CurrentCustomer.TipoCentrale = kDeviceTypeI;
    ws.CurrentCustomer.Rel_firmware = "1.10";
    ws.CurrentCustomer.Nome = "Rossi";
    ws.CurrentCustomer.SerialCli = 12;
    ws.AssignedFunctionCount = 3;
    // A reset with the customer flag clears the customer's particulars but keeps the device type
    // and firmware. It also recounts the assigned functions to the default seven.
    ResetImage(ws, true);
    EXPECT_EQ(ws.AssignedFunctionCount, 7);
    EXPECT_EQ(ws.Image.NumeriTelefonici[99].Descrizione, "Phone 100");
    EXPECT_EQ(ws.CurrentCustomer.Nome, "");
    EXPECT_EQ(ws.CurrentCustomer.SerialCli, 0);
    EXPECT_EQ(ws.CurrentCustomer.TipoCentrale, kDeviceTypeI);
    EXPECT_EQ(ws.CurrentCustomer.Rel_firmware, "1.10");

    TakeSnapshot(ws);
    EXPECT_TRUE(ImageUnchanged(ws));
    // Toggling a flag and toggling it back reads as unchanged, so ImageUnchanged compares contents
    // against the snapshot instead of remembering edits.
    ws.Image.Uscite[2].CI ^= 1;
    EXPECT_FALSE(ImageUnchanged(ws));
    ws.Image.Uscite[2].CI ^= 1;
    EXPECT_TRUE(ImageUnchanged(ws));
    // A text replaced by an equal text is no change.
    ws.Image.SmsS[3].Descrizione = std::string("SMS text ") + "03";
    EXPECT_TRUE(ImageUnchanged(ws));
    ws.Image.ComDig.Eventi[13].CodiceEvento2 = "25";
    EXPECT_FALSE(ImageUnchanged(ws));
}

TEST(Image, CustomerResetByTheArchiveWhenItIsGiven) {
    Workspace ws;
    bool called = false;
    ResetImage(ws, true, [&](CustomerRecord& c) {
        called = true;
        c.CodiceCliente = "0005";
    });
    EXPECT_TRUE(called);
    EXPECT_EQ(ws.CurrentCustomer.CodiceCliente, "0005");
    ws.CurrentCustomer.Nome = "Kept";
    // Without the flag, the archive callback must not run and the customer stays as edited.
    ResetImage(ws, false, [&](CustomerRecord&) { FAIL() << "customer reset without the flag"; });
    EXPECT_EQ(ws.CurrentCustomer.Nome, "Kept");
}

TEST(Firmware, Families) {
    struct Case {
        const char* text;
        std::optional<FirmwareFamily> family;
        bool atLeast110;
    } cases[] = {
        {"1.00", FirmwareFamily::V10, false},
        {"1.09", FirmwareFamily::V10, false},
        {"1.1", FirmwareFamily::V11, true},
        {"1.10", FirmwareFamily::V11, true},
        {" 1.19 ", FirmwareFamily::V11, true},
        {"1,12", FirmwareFamily::V11, true},
        {"1.20", std::nullopt, true},
        {"0.99", std::nullopt, false},
        {"", std::nullopt, false},
        {"abc", std::nullopt, false},
    };
    // The cases expect surrounding spaces to be ignored and a comma accepted as the decimal mark.
    // 1.20 belongs to no family yet still counts as at least 1.10.
    for (const auto& c : cases) {
        EXPECT_EQ(FirmwareFamilyOf(c.text), c.family) << c.text;
        EXPECT_EQ(FirmwareAtLeast(c.text, 1.10), c.atLeast110) << c.text;
    }
    // RecordFamily gives V10 even for "2.00".
    EXPECT_EQ(RecordFamily("2.00"), FirmwareFamily::V10);
}

TEST(DateTime, EncodeDecodeAndMinutes) {
    const DateTimeParts p{2026, 12, 15, 10, 37, 40, 123};
    const TDateTime t = EncodeDateTime(p);
    EXPECT_EQ(DecodeDateTime(t), p);
    // TDateTime counts days from 1899-12-30, with the time as a fraction of a day: 1900-01-01 is 2
    // days later and 06:00 adds 0.25, giving 2.25.
    EXPECT_EQ(EncodeDateTime({1899, 12, 30, 0, 0, 0, 0}), 0.0);
    EXPECT_EQ(EncodeDateTime({1900, 1, 1, 6, 0, 0, 0}), 2.25);
    // MinutesBetween drops the fraction and keeps the sign: 89.9 minutes give 89, and a day
    // backwards gives -1440.
    EXPECT_EQ(MinutesBetween(t, t + 90.0 / 1440), 90);
    EXPECT_EQ(MinutesBetween(t, t + 89.9 / 1440), 89);
    EXPECT_EQ(MinutesBetween(t + 1, t), -1440);
    // 2025 is not a leap year, while the last millisecond of 2024-02-29 is valid.
    EXPECT_FALSE(ValidDateTime({2025, 2, 29, 0, 0, 0, 0}));
    EXPECT_TRUE(ValidDateTime({2024, 2, 29, 23, 59, 59, 999}));
}
