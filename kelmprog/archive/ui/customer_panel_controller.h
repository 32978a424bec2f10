#pragma once
#include "archive/customer_list.h"
#include "base/ui_seam.h"

#include <QObject>

#include <functional>

class CustomerListModel;
class QAction;
class QTreeView;
struct ImageState;

// Drives the main window's customer list lvClienti (a QTreeView over a CustomerListModel,
// two columns, name and code) and the archive commands around it: Save, Load, Delete,
// Refresh and the steps of a new customer. The window keeps its menus and calls in; this
// class owns no widget (it gives the view a model when the view has none).
//
// Wiring, once, after the list exists:
//   CustomerPanelController customers(*lvClienti, ws, ui, {selectRoot, buildPageTree,
//                                      restartPolling, takeSnapshot, updateCaption});
//   customers.ConnectPopup(loadAction, deleteAction, refreshAction);   // the list's pop-up items
//   File/Save:  customers.Save();
//   File/Init:  selectRoot(); if (customers.AskToSaveChanges() == ButtonCancel) stop;
//               <device type dialog>; customers.StartNewCustomer();
//   Closing:    customers.AskToSaveChanges(ButtonYes | ButtonNo | ButtonCancel) == ButtonCancel
//               keeps the window open.
// Column clicks, type-ahead, the hint, the double click, F5 and the pop-up items are
// handled here.
class CustomerPanelController : public QObject {
    Q_OBJECT
public:
    // What the main window does around a load or a new customer; empty ones are skipped.
    struct Hooks {
        std::function<void()> selectRoot;     // closes the open page so its edits reach the image
        std::function<void()> buildPageTree;  // the pages of the current device type
        std::function<void()> restartPolling; // a load changed the device type: StartStopPolling(false)
        std::function<void()> takeSnapshot;   // when empty, TakeSnapshot(ws)
        std::function<void()> updateCaption;  // the window title after a new or loaded customer
        // The status monitor owns the port: no Save and no Load.
        std::function<bool()> statusPolling;
        // A transfer is running (its progress window is up): no Load.
        std::function<bool()> transferRunning;
    };

    CustomerPanelController(QTreeView& list, ImageState& ws, Ui& ui, Hooks hooks, QObject* parent = nullptr);

    // Fills the list from the archive; the first column's click orders by name, the
    // second's by code.
    void Fill(CustomerOrder order = CustomerOrder::Nome);
    // Reads the list again in the order it has: what other workstations stored shows up.
    // The selected customer stays selected when it is still there.
    void Refresh();
    // Connects (and enables) the pop-up items "load" (text 20), "delete" (text 57) and,
    // when given, "refresh".
    void ConnectPopup(QAction* load, QAction* remove, QAction* refresh = nullptr);

    // The serial of the selected item, -1 when none is selected.
    int SelectedSerial() const;
    const CustomerList& Rows() const;

    // The Save command: the customer form, modal; after a store the snapshot is taken and
    // the list filled again by name. True when stored. Nothing while the status monitor
    // owns the port. When another workstation had changed the customer and its version
    // was kept, that version is loaded as by the load command, and false is returned.
    bool Save();
    // When the image differs from the snapshot, asks text 126 with the given buttons;
    // Yes runs Save. Returns the answer, ButtonOk when nothing needed asking, and
    // ButtonCancel when Yes was answered but nothing was stored: the caller then stops.
    MessageButton AskToSaveChanges(unsigned buttons = ButtonYes | ButtonNo);
    // A new customer: image and customer reset (a fresh code), page tree, snapshot, caption.
    void StartNewCustomer();
    // The load command (and a double click): the new-customer steps without the device
    // type dialog, then the selected customer; pages rebuilt, polling restarted when the
    // device type changed, snapshot, caption. Nothing while a transfer or the status
    // monitor runs.
    void LoadSelected();
    // The delete command: asks text 131 with the item's caption; Yes deletes it and fills
    // the list again by name. The customer in memory stays.
    void DeleteSelected();

    // The customer form Save shows; tests put their own. Its result: QDialog::Accepted
    // when the customer was stored, TfrmCliente::KeptOther when another workstation's
    // version was loaded instead, anything else when nothing happened.
    std::function<int()> showCustomerForm;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Run(const std::function<void()>& work);
    void Snapshot();
    void ShowHint();
    void TypeAhead(char c);
    void Select(int row);
    int CurrentRow() const;
    // The steps after a customer was loaded into the workspace.
    void AfterLoad(std::uint8_t previousType);
    static void Call(const std::function<void()>& hook);
    static bool Ask(const std::function<bool()>& hook);

    QTreeView& m_list;
    ImageState& m_ws;
    Ui& m_ui;
    Hooks m_hooks;
    CustomerListModel* m_model;
    CustomerOrder m_order = CustomerOrder::Nome;
};
