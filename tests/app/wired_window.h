#pragma once
#include "app/ui/frame_area.h"
#include "app/ui/left_column.h"
#include "app/ui/main_wiring.h"
#include "archive/customer_store.h"
#include "archive/ui/customer_panel_controller.h"
#include "link/link_setup.h"
#include "link/sim_device.h"
#include "link/virtual_clock.h"
#include "simulator/communicator.h"
#include "tests/app/main_window_fixture.h"

#include <QApplication>
#include <QTreeView>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The window as the program wires it, its port on a variant A simulator.
struct WiredWindow : MainWindowFixture {
    VirtualClock clock;
    MainWiring* wiring = nullptr;
    std::string simKind = "A";

    WiredWindow() {
        beforeShow = [this] {
            InitCommPort(ws);
            ws.CommPort.Clock = &clock;
            auto config = sim::ParseKind(simKind);
            if (config->variant == sim::Variant::A)
                config->firmware = ws.CurrentCustomer.Rel_firmware;
            simulator = std::make_shared<sim::Communicator>(*config);
            AttachSimulator(ws.CommPort, simulator);
            ws.CommPort.DevicePath = "sim:" + simKind;
            if (afterWiring)
                afterWiring();
            wiring = new MainWiring(*window, ws, ui);
            // Init's device type dialog, confirmed as it opens: the type stays.
            wiring->askDeviceType = [this] {
                return std::optional<DeviceTypeChoice>(
                    DeviceTypeChoice{ws.CurrentCustomer.TipoCentrale, ws.CurrentCustomer.Rel_firmware.str()});
            };
            // The customer form, answered: the customer is stored under this name.
            wiring->Customers().showCustomerForm = [this] {
                ws.CurrentCustomer.Nome = formName;
                return StoreCustomer(ws, ui, "");
            };
        };
    }
    // The window (and with it the polling thread) ends before the clock it waits on.
    ~WiredWindow() {
        window.reset();
        CommClose(ws.CommPort);
    }

    std::string formName = "Rossi";
    // Runs before the wiring starts the polling (to put the simulator in a state).
    std::function<void()> afterWiring;
    // The in-process simulator the port reaches.
    std::shared_ptr<sim::Communicator> simulator;
    sim::Communicator& sim() { return *simulator; }

    // Lets virtual time run, delivering the poll notifications, until the module is
    // reported ready.
    bool WaitForModule() {
        const auto end = clock.Now() + std::chrono::seconds(60);
        while (!ws.ModuleReady && clock.Now() < end) {
            clock.SleepFor(std::chrono::milliseconds(200));
            QApplication::processEvents();
        }
        return ws.ModuleReady;
    }
    QStringList CustomerNames() const {
        QStringList names;
        const QAbstractItemModel& list = *window->CustomerList().model();
        for (int i = 0; i < list.rowCount(); ++i)
            names << list.index(i, 0).data().toString();
        return names;
    }
    std::vector<std::string> MessageTexts() const {
        std::vector<std::string> texts;
        for (const auto& m : ui.messages)
            texts.push_back(m.text);
        return texts;
    }
    bool LcdPanelShown() const { return window->Area().Column()->LcdPanel()->isVisible(); }
};
