// Each page of each variant in the main window at its starting size and on a large
// screen: every column of its grid in view, the stretching columns taking the room. With
// KELM_SCREENSHOT_DIR set, the window is also saved there as a PNG
// (docs/screenshots/ holds the ones the README shows).
#include "base/customer_record.h"
#include "base/texts.h"
#include "base/ui/grid/page_grid.h"
#include "tests/pages/page_window.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

// Each screen names a case and its PNG file, and gives the device type, the firmware, the language
// text of the page's tree caption and the object name of the page's grid.
struct Screen {
    const char* name;
    std::uint8_t type;
    const char* firmware;
    int page;
    const char* grid;
};

const Screen kScreens[] = {
    {"phone-numbers-A", kDeviceTypeA, "1.10", Texts::PagePhoneNumbers, "StringGrid1"},
    {"phone-numbers-I", kDeviceTypeI, "1.00", Texts::PagePhoneNumbers, "StringGrid1"},
    {"outputs-A", kDeviceTypeA, "1.10", Texts::PageOutputs, "HyperGrid2"},
    {"outputs-I", kDeviceTypeI, "1.00", Texts::PageOutputs, "hgOutI"},
    {"voice-dialer-A", kDeviceTypeA, "1.10", Texts::PageVoiceDialer, "HyperGrid1"},
    {"sms-A", kDeviceTypeA, "1.10", Texts::PageSms, "HyperGrid1"},
    {"sms-I", kDeviceTypeI, "1.00", Texts::PageSms, "HyperGrid2"},
    {"digital-communicator-I", kDeviceTypeI, "1.00", Texts::PageDigitalCommunicator, "hgEventi"},
};

// Something in most cells, as an installer's configuration has.
void FillSample(Tag_GlobalBuffer& image) {
    // The first eight phone entries get a description and a number.
    const char* names[] = {"Owner", "Neighbour", "Night guard", "Office",
                           "Son",   "Daughter",  "Caretaker",   "Police"};
    const char* numbers[] = {"+393351234567", "0212345678", "3471112223", "0331987654",
                             "+41791234567",  "3489998877", "0245671234", "112"};
    for (std::size_t i = 0; i < std::size(names); ++i) {
        image.NumeriTelefonici[i].Descrizione = names[i];
        image.NumeriTelefonici[i].Numero = numbers[i];
    }
    // The first four entries switch output 1; entries 3 and 4 switch output 2 as well.
    for (std::size_t i = 0; i < 4; ++i)
        image.NumeriTelefonici[i].Uscite = 0x01;
    image.NumeriTelefonici[2].Uscite = 0x03;
    image.NumeriTelefonici[3].Uscite = 0x03;
    image.Ingressi[0].MaskSms = 0x05;
    image.Ingressi[6].MaskSms = 0x10;
    image.Opzioni.Prefisso = "0039";
    image.Opzioni.CifreRim = 1;
    image.Opzioni.CodUscSms = "7341";
    image.Uscite[0].OUTRESERV = 1;
    image.Uscite[0].Messaggio = "GATE";
    image.Uscite[0].Conferma = 1;
    image.Uscite[0].Tipo = 1;
    image.Uscite[0].TempoOn = 5;
    image.Uscite[1].OUTRESERV = 1;
    image.Uscite[1].Messaggio = "LIGHTS";
    image.Uscite[2].Polarita = 0;
    image.Uscite[2].MaskEventiKELM_I = 0x5A;
    // Variant A inputs: messages, calls, SMS texts and a service input.
    const char* messages[] = {"Burglary", "Fire", "Panic", "Gas leak"};
    for (std::size_t i = 0; i < std::size(messages); ++i)
        image.Messaggi[i].Descrizione = messages[i];
    const char* texts[] = {"Burglary alarm at Via Roma 12", "Fire alarm at Via Roma 12",
                           "Alarm restored at Via Roma 12"};
    for (std::size_t i = 0; i < std::size(texts); ++i)
        image.SmsS[i + 1].Descrizione = texts[i];
    image.Ingressi[0].MaskTel = 0x07;
    image.Ingressi[0].SmsA = 1;
    image.Ingressi[0].SmsR = 3;
    image.Ingressi[1].Messaggio = 1;
    image.Ingressi[1].MaskTel = 0x03;
    image.Ingressi[1].SmsA = 2;
    image.Ingressi[2].Serv = 1;
    image.Ingressi[3].MaskTel = 0x01;
    image.Opzioni.CommutaChiama = 1;
    image.Ingressi[0].SMSAttiv = "Burglary at home";
    image.Ingressi[0].SMSRipr = "Burglary over";
    image.Ingressi[1].ServKELM_I_1 = 1;
    image.Ingressi[3].SMSAttiv = "Fire alarm";
    image.Ingressi[6].SMSAttiv = "Communicator working";
    image.Opzioni.SMSIntervallo = 7 * 1440;
    image.Opzioni.ControlloCreditoAttivo = 1;
    image.Opzioni.ControlloCredito = 30;
    image.ComDig.Numero1 = "0212345678";
    image.ComDig.Numero2 = "0331987654";
    // Every event gets the same user code.
    for (std::size_t e = 0; e < kEvents; ++e)
        image.ComDig.Eventi[e].CodiceUtente = "1A2B";
    image.ComDig.Eventi[0].Invia = image.ComDig.Eventi[1].Invia = image.ComDig.Eventi[12].Invia = 1;
    image.ComDig.SegIntervallo = 1440;
}

class PageScreens : public ::testing::TestWithParam<Screen> {};

TEST_P(PageScreens, EveryColumnIsInViewAndTheGridUsesTheRoomOfALargeWindow) {
    const Screen& screen = GetParam();
    PageWindow f(screen.type, screen.firmware);
    f.Start();
    FillSample(f.ws.Image);
    // FillSample runs after Start and before Open, so the sample, with these edits, is in the
    // image when the page opens.
    if (screen.type == kDeviceTypeA) {
        // Variant A functions as an installer would leave them: output 1 reserved.
        f.ws.Image.Uscite[0].FP = 0;
        f.ws.Image.Uscite[4].FP = 1;
    }
    ASSERT_NE(f.Open(screen.page), nullptr);
    PageGrid& grid = f.Grid(screen.grid);
    // With the variable unset or empty, no PNG is written.
    const QString folder = qEnvironmentVariable("KELM_SCREENSHOT_DIR");

    struct Size {
        int width, height;
        const char* suffix;
    } sizes[] = {{1024, 700, ""}, {1600, 1000, "-large"}};
    int previousWidth = 0;
    for (const Size& size : sizes) {
        f.window->resize(size.width, size.height);
        // Processing events lets the layout apply the resize before anything is measured.
        QApplication::processEvents();
        EXPECT_FALSE(grid.horizontalScrollBar()->isVisible()) << size.width;
        int columnsWidth = 0;
        for (int c = 0; c < grid.model()->columnCount(); ++c)
            columnsWidth += grid.columnWidth(c) * !grid.isColumnHidden(c);
        EXPECT_LE(columnsWidth, grid.viewport()->width()) << size.width;
        // The grid must widen when the window does; the first size is compared against 0.
        EXPECT_GT(grid.width(), previousWidth);
        previousWidth = grid.width();
        // Every row of a short grid shows without scrolling.
        if (grid.model()->rowCount() <= 8) {
            EXPECT_FALSE(grid.verticalScrollBar()->isVisible()) << size.width;
        }
        if (!folder.isEmpty()) {
            QDir().mkpath(folder);
            // The file name joins the case name and the size suffix, for example
            // outputs-A-large.png.
            EXPECT_TRUE(f.window->grab().save(folder + "/" + screen.name + size.suffix + ".png"));
        }
    }
}

// Test names take the case name with '-' turned into '_', because gtest parameter names may hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Pages, PageScreens, ::testing::ValuesIn(kScreens), [](const auto& info) {
    std::string name = info.param.name;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
});

} // namespace
