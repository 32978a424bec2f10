// kelm-exchange-screenshots OUTPUT_FOLDER [RUN_FOLDER]
// Draws the call lists page, the status page of both variants and the remote
// programming dialog as the program shows them, filled from the in-process simulator,
// and writes them as PNG files. Runs on the offscreen platform.
#include "app/workspace.h"
#include "archive/customer_store.h"
#include "base/paths.h"
#include "common/branding.h"
#include "common/files.h"
#include "config/image.h"
#include "exchange/status_state.h"
#include "exchange/ui/call_lists_page.h"
#include "exchange/ui/remote_dialog.h"
#include "exchange/ui/status_page.h"
#include "link/at_link.h"
#include "link/polling.h"
#include "link/sim_device.h"
#include "link/virtual_clock.h"
#include "simulator/communicator.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <iostream>
#include <memory>

namespace {

constexpr QSize kPageSize(820, 600);

// A workspace on an in-process simulated communicator, in English, with the run folder's pictures.
struct Bench {
    Workspace ws;
    VirtualClock clock;
    SilentUi ui;
    std::shared_ptr<sim::Communicator> sim;

    // The English texts are loaded only when the run folder has that file. Link timing uses the
    // bench's VirtualClock.
    Bench(const std::string& runDir, const char* kind) {
        if (const auto english = ReadFileBytes(runDir + "/LANGUAGE/English/English.ln3"))
            ws.Language.AssignText(*english);
        ws.Paths.BitmapDir = runDir + "/BITMAP/";
        // ParseKind's result is dereferenced without a check, so kind must be a name it
        // recognises.
        sim = std::make_shared<sim::Communicator>(*sim::ParseKind(kind));
        ws.CommPort.Clock = &clock;
        AttachSimulator(ws.CommPort, sim);
        // The customer's device type follows the simulator's variant: variant A gets kDeviceTypeA
        // and every other variant gets kDeviceTypeI.
        ws.CurrentCustomer.TipoCentrale =
            sim->config().variant == sim::Variant::A ? kDeviceTypeA : kDeviceTypeI;
        ws.ModuleReady = true;
        ResetImage(ws, false);
    }
    // The destructor closes the port before the members, the simulator among them, are destroyed.
    ~Bench() { CommClose(ws.CommPort); }

    // Lets virtual time run until done() holds, delivering what threads post to the windows.
    void RunUntil(
        const std::function<bool()>& done, const std::function<bool()>& waiting = [] { return false; }) {
        // The loop gives up after 120 seconds of virtual time, so a condition that never holds
        // still ends the run and the picture shows whatever state was reached.
        const auto end = clock.Now() + std::chrono::seconds(120);
        while (!done() && clock.Now() < end) {
            // Each step advances virtual time by 100 ms, passing waiting to WaitUntil, and then
            // processes Qt events so that results posted by worker threads reach the widgets
            // before done is checked again.
            clock.WaitUntil(clock.Now() + std::chrono::milliseconds(100), waiting);
            QApplication::processEvents();
        }
    }
};

bool Save(QWidget& widget, const QString& folder, const char* name) {
    // The widget is shown and its pending events handled before grab, so layout and painting are
    // in place for the picture.
    widget.show();
    QApplication::processEvents();
    const QString path = QDir(folder).filePath(name);
    if (widget.grab().save(path, "PNG"))
        return true;
    std::cerr << "Cannot write " << path.toStdString() << '\n';
    return false;
}

bool CallLists(const std::string& runDir, const QString& out) {
    Bench b(runDir, "I-motorola");
    // Fills three phone books of the simulated module before the page loads them.
    b.sim->Update([](sim::Faults&, sim::ModuleState& m, sim::ControllerState&) {
        m.phoneBooks["RC"][1] = {"0212345678", 129, "Home"};
        m.phoneBooks["RC"][2] = {"+393331112222", 145, ""};
        m.phoneBooks["RC"][3] = {"0331987654", 129, "Office"};
        m.phoneBooks["MC"][1] = {"0698765432", 129, "Guard"};
        m.phoneBooks["DC"][1] = {"112", 129, "Emergency"};
        m.phoneBooks["DC"][2] = {"+393351234567", 145, "Owner"};
    });
    TfrmChiamate page(b.ws, b.ui);
    page.resize(kPageSize);
    page.LoadCallLists();
    return Save(page, out, "call-lists.png");
}

bool StatusI(const std::string& runDir, const QString& out) {
    Bench b(runDir, "I-motorola");
    b.sim->Update([](sim::Faults&, sim::ModuleState&, sim::ControllerState& c) {
        // XOR clears bit 1 of the four low bits, giving 0b1101.
        c.inputLevels = 0x0F ^ 0b0010;
        c.serviceBits = 0b01000000;
        c.outputState = 0b0101;
        c.outputPolarity = 0b0001;
        c.outputTimed = 0b0100;
        c.onTime = {255, 255, 30, 255};
        c.warnings = 0b00000100;
        c.smsMinutes = 1440;
        c.reportMinutes = 90;
    });
    TfrmStato page(b.ws, b.ui, nullptr);
    page.resize(kPageSize);
    page.show();
    // The page's own timer is stopped and its handler called once, so the refresh runs now under
    // the tool's control instead of on the timer.
    page.Timer2->stop();
    page.OnTimer2();
    int answered = 0;
    // Counts the answered picture messages; RunUntil stops once two of them have arrived.
    QObject::connect(&page, &TfrmStato::statusMessageHandled, [&](int code, int value) {
        answered += code == StatusPicture && value == PictureAnswered;
    });
    b.RunUntil([&] { return answered >= 2; }, [&] { return page.MessagesWaiting(); });
    const bool saved = Save(page, out, "status-i.png");
    page.close();
    return saved;
}

bool StatusA(const std::string& runDir, const QString& out) {
    Bench b(runDir, "A");
    // Polling is started first, and the run waits until PolledModuleInfo's entry 2 is filled, so
    // the page opens on data that has already been polled.
    StartStopPolling(b.ws, b.ui, true);
    b.RunUntil([&] { return !PolledModuleInfo(b.ws)[2].empty(); });
    bool saved = false;
    {
        TfrmStato page(b.ws, b.ui, nullptr);
        page.resize(kPageSize);
        page.show();
        // The polling button is pressed once before the grab and once after it, so the presses
        // come in a pair.
        page.OnPollingButton();
        page.Timer1->stop();
        page.OnTimer1();
        // Timer1 is stopped both before and after its handler runs, so the page is grabbed as
        // OnTimer1 left it.
        page.Timer1->stop();
        saved = Save(page, out, "status-a.png");
        page.OnPollingButton();
    }
    // The page has already been destroyed at the end of the block above, before polling stops.
    StopPolling(b.ws, b.ui);
    return saved;
}

bool Remote(const std::string& runDir, const QString& out) {
    Bench b(runDir, "I-motorola");
    QTemporaryDir archive;
    // Points the workspace's data paths into a temporary folder that is removed when Remote
    // returns. BitmapDir must be set again because DerivePaths replaces the whole Paths.
    b.ws.Paths = DerivePaths(archive.path().toStdString(), kDefaultDataPath, '/');
    b.ws.Paths.BitmapDir = runDir + "/BITMAP/";
    b.ws.Brand.DeviceTypeNames = DefaultDeviceTypeNames();
    // The lambda resets only CurrentCustomer and the prefix, while b.ws.Image keeps the numbers
    // set between calls, so each store sees every number set before it.
    const auto store = [&b](const char* name, const char* code, const char* prefix) {
        b.ws.CurrentCustomer = {};
        b.ws.CurrentCustomer.TipoCentrale = kDeviceTypeI;
        b.ws.CurrentCustomer.Nome = name;
        b.ws.CurrentCustomer.CodiceCliente = code;
        b.ws.Image.Opzioni.Prefisso = prefix;
        StoreCustomer(b.ws, b.ui, "");
    };
    b.ws.Image.NumeriTelefonici[0].Numero = "0212345678";
    b.ws.Image.NumeriTelefonici[0].Descrizione = "Owner";
    store("Bianchi Impianti", "0012", "0041");
    store("Verdi Luca", "0031", "0039");
    b.ws.Image.NumeriTelefonici[1].Numero = "+393351234567";
    b.ws.Image.NumeriTelefonici[1].Descrizione = "Guard";
    store("Rossi Mario", "0007", "0039");
    // This third number is set after the last store, so only the workspace image holds it.
    b.ws.Image.NumeriTelefonici[2].Numero = "0331987654";
    TfrmProgRemota dialog(b.ws, b.ui);
    // Selects Verdi Luca when the list shows that customer; otherwise the dialog keeps its default
    // selection.
    const auto found = dialog.lvClienti->findItems("Verdi Luca", Qt::MatchExactly, 0);
    if (!found.isEmpty())
        dialog.lvClienti->setCurrentItem(found.front());
    dialog.BuildRemoteCommands(true);
    return Save(dialog, out, "remote-programming.png");
}

} // namespace

int main(int argc, char** argv) {
    // The offscreen platform is the default unless the caller has chosen one, and it has to be set
    // before QApplication is created.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::cerr << "usage: kelm-exchange-screenshots OUTPUT_FOLDER [RUN_FOLDER]\n";
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    const std::string runDir = argc > 2 ? argv[2] : KELM_RUN_DIR_DEFAULT;
    QDir().mkpath(out);
    const bool ok =
        CallLists(runDir, out) & StatusI(runDir, out) & StatusA(runDir, out) & Remote(runDir, out);
    return ok ? 0 : 1;
}
