/*
 * ExchangeFixture builds a workspace wired to an in-process simulated communicator that runs on a
 * virtual clock, with English texts loaded from the assets. The port's trace callback records
 * every line sent and hands each one to the test's beforeSend hook. SetFaults and SilenceFrom use
 * that hook to change the simulator's faults part way through an exchange. The message helpers
 * rebuild the texts that transfers post, so tests can compare them whole. FillSampleImage and
 * WithoutTimers build images with non-default fields for round-trip comparisons.
 */
#include "tests/exchange/exchange_fixture.h"

#include "base/texts.h"
#include "common/files.h"
#include "config/image.h"
#include "link/sim_device.h"
#include "tests/support/temp_dir.h"

ExchangeFixture::ExchangeFixture(const std::string& kind, const std::string& firmware) {
    // When the language file cannot be read, nothing is assigned and the workspace keeps the texts
    // it starts with.
    const auto bytes = ReadFileBytes(SourceDir() + "/assets/LANGUAGE/English/English.ln3", nullptr);
    if (bytes)
        ws.Language.AssignText(*bytes);
    auto config = sim::ParseKind(kind);
    // The firmware is set on the parsed configuration before the communicator is built from it, so
    // the simulator reports this revision.
    config->firmware = firmware;
    sim = std::make_shared<sim::Communicator>(*config);
    // The port waits on the fixture's clock, so timed pauses advance virtual time, which tests
    // read back through clock.Now().
    ws.CommPort.Clock = &clock;
    AttachSimulator(ws.CommPort, sim);
    // Only lines the program sends are recorded. beforeSend runs after the line is recorded, so a
    // hook that counts sent lines sees the current one included.
    ws.CommPort.Trace = [this](TraceDirection direction, const std::string& line) {
        if (direction != TraceDirection::Sent)
            return;
        sent.push_back(line);
        if (beforeSend)
            beforeSend(line);
    };
    // The customer's device type follows the simulator's variant, and its firmware is the same one
    // the simulator reports.
    ws.CurrentCustomer.TipoCentrale = config->variant == sim::Variant::A ? kDeviceTypeA : kDeviceTypeI;
    ws.CurrentCustomer.Rel_firmware = firmware;
    // The polling thread's handler found the module on the network.
    ws.ModuleReady = true;
    ResetImage(ws, false);
}

ExchangeFixture::~ExchangeFixture() {
    CommClose(ws.CommPort);
}

std::vector<std::string> ExchangeFixture::MessageTexts() const {
    std::vector<std::string> texts;
    for (const auto& m : ui.messages)
        texts.push_back(m.text);
    return texts;
}

int ExchangeFixture::CountSent(const std::string& prefix) const {
    int n = 0;
    // rfind(prefix, 0) == 0 is a starts-with test, and the bool adds 0 or 1. For example, the sent
    // lines {"AT+CMGS=1", "AT"} with prefix "AT+CMGS" give 1.
    for (const auto& line : sent)
        n += line.rfind(prefix, 0) == 0;
    return n;
}

void ExchangeFixture::SilenceFrom(const std::string& prefix, int nth) {
    // The counter lives in a shared_ptr, so it persists across calls of the stored std::function.
    // With nth = 2, the first matching line passes through, and the second sets silent before the
    // simulator answers it. Later matches push the count past nth and never equal it again.
    auto seen = std::make_shared<int>(0);
    beforeSend = [this, prefix, nth, seen](const std::string& line) {
        if (line.rfind(prefix, 0) == 0 && ++*seen == nth)
            SetFaults([](sim::Faults& f) { f.silent = true; });
    };
}

namespace {
std::string Naming(const Workspace& ws, int failure, int list, const std::vector<std::string>& items) {
    // The failure text, then the list heading on a new line, then one line per item. An empty list
    // gives just the two heading lines.
    std::string text = ws.Text(failure) + "\n" + ws.Text(list);
    for (const auto& item : items)
        text += "\n" + item;
    return text;
}
} // namespace

std::string ExchangeFixture::UploadFailedNaming(const std::vector<std::string>& items) const {
    return Naming(ws, Texts::UploadFailed, Texts::ItemsNotStored, items);
}

std::string ExchangeFixture::DownloadFailedNaming(const std::vector<std::string>& items) const {
    return Naming(ws, Texts::TransferFailed, Texts::ItemsNotRead, items);
}

void ExchangeFixture::SetFaults(const std::function<void(sim::Faults&)>& change) {
    // Only the faults part of the simulator's state is passed to the caller's change. The module
    // and controller states are left as they are.
    sim->Update([&](sim::Faults& f, sim::ModuleState&, sim::ControllerState&) { change(f); });
}

void FillSampleImage(Tag_GlobalBuffer& image) {
    // Rows 2 and 5 are left empty on purpose, so the image also has blank entries among the filled
    // ones.
    const char* numbers[] = {"0212345678", "+393351234567", "",          "0331987654", "112",
                             "",           "0039021111",    "3471112223"};
    for (std::size_t i = 0; i < std::size(numbers); ++i)
        image.NumeriTelefonici[i].Numero = numbers[i];
    // Every third row from 8 to 38 gets a number and a label. For example, row 8 gets "02451008"
    // and "Guard 8".
    for (std::size_t i = 8; i < 40; i += 3) {
        image.NumeriTelefonici[i].Numero = "0245" + std::to_string(1000 + i);
        image.NumeriTelefonici[i].Descrizione = "Guard " + std::to_string(i);
    }
    image.NumeriTelefonici[0].Descrizione = "Owner";
    image.NumeriTelefonici[0].Uscite = 0x03;
    image.NumeriTelefonici[1].Uscite = 0x02;
    for (std::size_t i = 0; i < kInputs; ++i) {
        auto& in = image.Ingressi[i];
        in.Polarita = std::uint8_t(i % 2);
        in.Messaggio = std::uint8_t(i % 8);
        // The shifted mask cycles every four inputs: input 1 gives 0x22, input 3 gives 0x88, and
        // input 4 gives 0x11 again.
        in.MaskTel = std::uint8_t(0x11 << (i % 4));
        in.MaskSms = std::uint8_t(0x05 + i);
        in.SmsA = std::uint8_t(1 + i % 8);
        in.SmsR = std::uint8_t(i % 3);
        in.Serv = std::uint8_t(i % 2);
        in.SMSAttiv = "Alarm on input " + std::to_string(i + 1) + ", look OK";
        in.SMSRipr = i % 2 ? "Restore " + std::to_string(i + 1) : "";
        in.ServKELM_I_1 = std::uint8_t(i % 2);
        in.ServKELM_I_2 = std::uint8_t((i + 1) % 2);
    }
    image.Uscite[0].Polarita = 1;
    image.Uscite[1].OUTRESERV = 1;
    image.Uscite[1].Messaggio = "GATE";
    image.Uscite[1].Conferma = 1;
    image.Uscite[1].Tipo = 1;
    image.Uscite[1].TempoOn = 30;
    image.Uscite[2].MaskEventiKELM_I = 0x5A;
    image.Opzioni.Prefisso = "0039";
    image.Opzioni.CifreRim = 2;
    image.Opzioni.CodUscSms = "1234";
    image.Opzioni.SMSIntervallo = 1440;
    image.Opzioni.ControlloCredito = 15;
    image.Opzioni.ControlloCreditoAttivo = 1;
    image.Opzioni.Priorita = 1;
    image.Opzioni.Richiama = 1;
    for (std::size_t i = 1; i < kSmsTexts; ++i)
        image.SmsS[i].Descrizione = "Text " + std::to_string(i) + " error free";
    image.ComDig.Numero1 = "0298765432";
    image.ComDig.Numero3 = "0611122233";
    image.ComDig.SegIntervallo = 720;
    image.ComDig.Eventi[0].CodiceUtente = "1234";
    image.ComDig.Eventi[0].Invia = 1;
    image.ComDig.Eventi[8].CodiceUtente = "5678";
    image.ComDig.Eventi[12].CodiceEvento2 = "02";
}

Tag_GlobalBuffer WithoutTimers(Tag_GlobalBuffer image) {
    // The image is taken by value, so the caller's copy keeps its timers.
    image.Opzioni.SMSDataPrimo = image.Opzioni.SMSOraPrimo = 0;
    image.ComDig.SegDataPrimo = image.ComDig.SegOraPrimo = 0;
    return image;
}
