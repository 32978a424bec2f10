/*
 * Connects the customer list widget, its header and its key presses to the archive commands.
 * m_rows keeps the CustomerList that is shown, so a row's position gives its serial and its hint,
 * and Fill replaces both together. The main window's hooks are optional: Call skips an empty one,
 * and Ask treats an empty one as false. Each user action runs through Run, which passes it to
 * Guarded.
 */
#include "archive/ui/customer_panel_controller.h"

#include "archive/customer_reset.h"
#include "archive/customer_store.h"
#include "archive/ui/customer_form.h"
#include "archive/ui/customer_list_view.h"
#include "base/texts.h"
#include "base/ui/guarded.h"
#include "base/ui/qt_text.h"
#include "config/image.h"
#include "config/image_state.h"

#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTreeWidget>

namespace {
// A click on the second header column orders the list by code; a click on any other column orders
// it by name.
constexpr int kCodeColumn = 1;
}

CustomerPanelController::CustomerPanelController(QTreeWidget& list, ImageState& ws, Ui& ui, Hooks hooks,
                                                 QObject* parent)
    : QObject(parent), m_list(list), m_ws(ws), m_ui(ui), m_hooks(std::move(hooks)) {
    // By default the form runs modally over the list's window. Save treats only Accepted as a
    // successful store.
    showCustomerForm = [this] {
        TfrmCliente form(m_ws, m_ui, m_list.window());
        return form.exec() == QDialog::Accepted;
    };
    // The event filter catches printable keys for the type-ahead search.
    m_list.installEventFilter(this);
    m_list.header()->setSectionsClickable(true);
    connect(m_list.header(), &QHeaderView::sectionClicked, this, [this](int column) {
        Run([this, column] {
            Fill(column == kCodeColumn ? CustomerOrder::CodiceCliente : CustomerOrder::Nome);
        });
    });
    connect(&m_list, &QTreeWidget::currentItemChanged, this, [this] { ShowHint(); });
    connect(&m_list, &QTreeWidget::itemDoubleClicked, this, [this] { Run([this] { LoadSelected(); }); });
}

void CustomerPanelController::Run(const std::function<void()>& work) {
    Guarded(m_ui, work);
}

void CustomerPanelController::Call(const std::function<void()>& hook) {
    if (hook)
        hook();
}

bool CustomerPanelController::Ask(const std::function<bool()>& hook) {
    // An empty hook gives false, so a missing statusPolling or transferRunning never blocks a
    // command.
    return hook && hook();
}

void CustomerPanelController::Snapshot() {
    if (m_hooks.takeSnapshot)
        m_hooks.takeSnapshot();
    else
        TakeSnapshot(m_ws);
}

void CustomerPanelController::Fill(CustomerOrder order) {
    // The list and the widget are replaced together, and the tooltip is cleared because the
    // current row is gone.
    m_rows = ListCustomers(m_ws, m_ui, order);
    ShowCustomerList(m_list, m_rows);
    m_list.setToolTip(QString());
}

void CustomerPanelController::ConnectPopup(QAction* load, QAction* remove) {
    connect(load, &QAction::triggered, this, [this] { Run([this] { LoadSelected(); }); });
    connect(remove, &QAction::triggered, this, [this] { Run([this] { DeleteSelected(); }); });
    load->setEnabled(true);
    remove->setEnabled(true);
}

int CustomerPanelController::SelectedSerial() const {
    QTreeWidgetItem* item = m_list.currentItem();
    // A current item that is not selected counts as no selection.
    if (!item || !item->isSelected())
        return -1;
    // Widget positions match indexes in m_rows because ShowCustomerList adds the rows in list
    // order.
    return m_rows.SerialAt(m_list.indexOfTopLevelItem(item));
}

bool CustomerPanelController::Save() {
    if (Ask(m_hooks.statusPolling))
        return false;
    if (!showCustomerForm())
        return false;
    // The snapshot is taken after the store, so AskToSaveChanges sees the image as unchanged.
    Snapshot();
    Fill(CustomerOrder::Nome);
    return true;
}

MessageButton CustomerPanelController::AskToSaveChanges(unsigned buttons) {
    // When the image is unchanged, nothing is asked and ButtonOk is returned.
    if (ImageUnchanged(m_ws))
        return ButtonOk;
    const MessageButton answer =
        m_ui.ShowMessageText(m_ws.Text(Texts::AskSaveChanges), MessageKind::Confirmation, buttons);
    // Yes asked for the edits to be kept: when nothing was stored after all (the form
    // cancelled, or a refusal given up on), the command that asked must not go on and
    // drop them.
    if (answer == ButtonYes && !Save())
        return ButtonCancel;
    return answer;
}

void CustomerPanelController::StartNewCustomer() {
    ResetImageAndCustomer(m_ws, m_ui);
    Call(m_hooks.buildPageTree);
    Snapshot();
    Call(m_hooks.updateCaption);
}

void CustomerPanelController::LoadSelected() {
    if (Ask(m_hooks.statusPolling) || Ask(m_hooks.transferRunning))
        return;
    const int serial = SelectedSerial();
    if (serial < 0)
        return;
    BusyCursor busy(m_ui);
    // The device type is kept from before the reset and the load, so a changed type can restart
    // polling.
    const std::uint8_t previousType = m_ws.CurrentCustomer.TipoCentrale;
    // The hook runs before the comparison so the open page's edits are counted as changes.
    Call(m_hooks.selectRoot);
    if (AskToSaveChanges() == ButtonCancel)
        return;
    StartNewCustomer();
    // A failed load leaves the fresh customer from StartNewCustomer in place.
    if (!LoadCustomer(m_ws, m_ui, serial))
        return;
    Call(m_hooks.buildPageTree);
    if (m_ws.CurrentCustomer.TipoCentrale != previousType)
        Call(m_hooks.restartPolling);
    Snapshot();
    Call(m_hooks.updateCaption);
}

void CustomerPanelController::DeleteSelected() {
    // When the serial is non-negative, the item is non-null and is the one its caption is taken
    // from.
    QTreeWidgetItem* item = m_list.currentItem();
    const int serial = SelectedSerial();
    if (serial < 0)
        return;
    const std::string question =
        m_ws.Text(Texts::AskDeleteCustomer) + "\n" + ToLanguage(item->text(0)) + " ?";
    if (m_ui.ShowMessageText(question, MessageKind::Warning, ButtonYes | ButtonNo) != ButtonYes)
        return;
    // The customer in memory is not touched; only the list is read again, ordered by name.
    DeleteCustomer(m_ws, m_ui, serial);
    Fill(CustomerOrder::Nome);
}

void CustomerPanelController::ShowHint() {
    QTreeWidgetItem* item = m_list.currentItem();
    const int position = item ? m_list.indexOfTopLevelItem(item) : -1;
    // A position outside the hints gives an empty tooltip.
    const bool known = position >= 0 && position < int(m_rows.Hints.size());
    m_list.setToolTip(known ? CustomerHintText(m_rows.Hints[std::size_t(position)]) : QString());
}

void CustomerPanelController::TypeAhead(char c) {
    QTreeWidgetItem* item = m_list.currentItem();
    // When nothing is selected, NextItemStartingWith gets -1 as its start position.
    const int selected = item && item->isSelected() ? m_list.indexOfTopLevelItem(item) : -1;
    std::vector<std::string> captions;
    captions.reserve(m_rows.Items.size());
    for (const auto& row : m_rows.Items)
        captions.push_back(row.Nome);
    // A negative result means no name matched, and the current item stays.
    const int next = NextItemStartingWith(captions, selected, c);
    if (next >= 0)
        m_list.setCurrentItem(m_list.topLevelItem(next));
}

bool CustomerPanelController::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &m_list && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const std::string typed = ToCp1252(key->text());
        // Only a single CP1252 byte from 0x20 upward, other than 0x7F, with no Ctrl, Alt or Meta
        // pressed, is taken. For example, 'a' goes to TypeAhead, while arrow keys have empty text
        // and pass on to the widget.
        const bool modified = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        if (!modified && typed.size() == 1 && static_cast<unsigned char>(typed[0]) >= 0x20 &&
            typed[0] != 0x7F) {
            // Our rule replaces the widget's own incremental search.
            Run([this, c = typed[0]] { TypeAhead(c); });
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
