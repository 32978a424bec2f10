/*
 * Wires the program's main window for tests, with its port on an in-process simulator and on the
 * fixture's VirtualClock, and gives helpers that read and drive the wired window. The constructor
 * only stores a beforeShow step. That step opens the port, hands it the clock, switches it to the
 * simulator and then builds MainWiring, with a customer form that stores the customer without
 * asking. AnswerDeviceTypeDialog has to be called before the step that opens that dialog.
 */
#include "tests/pages/wired_window.h"

#include "archive/customer_store.h"
#include "archive/ui/customer_panel_controller.h"
#include "base/texts.h"
#include "link/comm.h"
#include "link/link_setup.h"
#include "link/sim_device.h"
#include "pages/ui/device_type_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

WiredPages::WiredPages(std::uint8_t tipoCentrale, const std::string& firmware, const std::string& simulator)
    : PageWindow(tipoCentrale, firmware) {
    // The simulator kind is captured by value because this step runs after the constructor has
    // returned.
    beforeShow = [this, simulator] {
        InitCommPort(ws);
        ws.CommPort.Clock = &clock;
        EXPECT_TRUE(UseSimulator(ws, simulator));
        wiring = new MainWiring(*window, ws, ui);
        wiring->Customers().showCustomerForm = [this] {
            // formName is read when the form is asked for, so a test may change it after
            // construction.
            ws.CurrentCustomer.Nome = formName;
            return StoreCustomer(ws, ui, "");
        };
    };
}

WiredPages::~WiredPages() {
    // The window (and with it the polling thread) ends before the clock it waits on.
    window.reset();
    CommClose(ws.CommPort);
}

bool WiredPages::WaitForModule() {
    // Waits at most 60 virtual seconds in 200 ms steps, and processes events at each step so
    // queued notifications are delivered while waiting.
    const auto end = clock.Now() + std::chrono::seconds(60);
    while (!ws.ModuleReady && clock.Now() < end) {
        clock.SleepFor(std::chrono::milliseconds(200));
        QApplication::processEvents();
    }
    return ws.ModuleReady;
}

QStringList WiredPages::CustomerNames() const {
    QStringList names;
    const QAbstractItemModel& list = *window->CustomerList().model();
    for (int i = 0; i < list.rowCount(); ++i)
        names << list.index(i, 0).data().toString();
    return names;
}

void WiredPages::LoadCustomer(int row) {
    QTreeView& list = window->CustomerList();
    ASSERT_LT(row, list.model()->rowCount());
    // The row is made current first so the double click's handler finds it selected; processEvents
    // then runs whatever the handler queued.
    list.setCurrentIndex(list.model()->index(row, 0));
    emit list.doubleClicked(list.model()->index(row, 0));
    QApplication::processEvents();
}

std::vector<std::string> WiredPages::MessageTexts() const {
    // The message that closes a transfer which went through says nothing about the pages.
    const auto closing = [this](const std::string& text) {
        // Only Information messages are filtered out, so an error that starts with the same text
        // is kept.
        return text.starts_with(ws.Text(Texts::DownloadFinished)) ||
               text.starts_with(ws.Text(Texts::UploadFinished));
    };
    std::vector<std::string> texts;
    for (const auto& m : ui.messages)
        if (!(m.kind == MessageKind::Information && closing(m.text)))
            texts.push_back(m.text);
    return texts;
}

void WiredPages::AnswerDeviceTypeDialog(int model, int firmware, bool ok) {
    deviceTypeDialogSeen = false;
    // The dialog runs its own event loop: the answer comes from inside it.
    QTimer::singleShot(0, window.get(), [this, model, firmware, ok] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<TfrmCodInst*>(top);
            if (!dialog || !dialog->isVisible())
                continue;
            deviceTypeDialogSeen = true;
            dialog->findChild<QComboBox*>("cbPanel")->setCurrentIndex(model);
            dialog->findChild<QComboBox*>("cbFirmware")->setCurrentIndex(firmware);
            dialog->findChild<QPushButton*>(ok ? "tbOk" : "tbCancel")->click();
            return;
        }
    });
}

std::vector<std::string> FieldDifferences(const std::vector<std::string>& got,
                                          const std::vector<std::string>& wanted) {
    std::vector<std::string> differences;
    // Example: wanted {a, b, c} and got {a, x} give "field counts 3 -> 2" and "b -> x"; fields
    // past the end of the shorter list are only counted.
    if (got.size() != wanted.size())
        differences.push_back("field counts " + std::to_string(wanted.size()) + " -> " +
                              std::to_string(got.size()));
    for (std::size_t i = 0; i < std::min(got.size(), wanted.size()); ++i)
        if (got[i] != wanted[i])
            differences.push_back(wanted[i] + " -> " + got[i]);
    return differences;
}
