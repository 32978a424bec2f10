#pragma once
#include "app/ui/main_wiring.h"
#include "link/virtual_clock.h"
#include "tests/pages/page_window.h"

#include <QStringList>

#include <string>
#include <vector>

// The lines that differ, as "wanted -> got", so a failure names the fields.
std::vector<std::string> FieldDifferences(const std::vector<std::string>& got,
                                          const std::vector<std::string>& wanted);

// The main window as the program wires it (archive, transfers, polling, pages), its port
// on an in-process simulator of the given kind ("A", "I-motorola", "I-ericsson") on
// virtual time. The customer form is answered: the customer is stored under formName.
struct WiredPages : PageWindow {
    VirtualClock clock;
    MainWiring* wiring = nullptr;
    std::string formName = "Rossi";

    WiredPages(std::uint8_t tipoCentrale, const std::string& firmware, const std::string& simulator);
    ~WiredPages();

    // Lets virtual time run, delivering the poll notifications, until the module is
    // reported ready (variant A transfers need it).
    bool WaitForModule();
    QStringList CustomerNames() const;
    // The customer at `row` of the list, loaded as a double click does.
    void LoadCustomer(int row = 0);
    // What the window said, but for the message that closes a transfer which went through.
    std::vector<std::string> MessageTexts() const;
    // Answers the device type dialog (the real one) the next time it opens: the model and
    // firmware items, then OK or Cancel.
    void AnswerDeviceTypeDialog(int model, int firmware, bool ok);
    bool deviceTypeDialogSeen = false;
};
