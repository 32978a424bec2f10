#include "archive/ui/customer_panel_controller.h"

#include "archive/customer_reset.h"
#include "archive/customer_store.h"
#include "archive/ui/customer_form.h"
#include "archive/ui/customer_list_model.h"
#include "base/texts.h"
#include "base/ui/guarded.h"
#include "base/ui/qt_text.h"
#include "config/image.h"
#include "config/image_state.h"

#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTreeView>

namespace {
constexpr int kCodeColumn = CustomerListModel::Code;
}

CustomerPanelController::CustomerPanelController(QTreeView& list, ImageState& ws, Ui& ui, Hooks hooks,
                                                 QObject* parent)
    : QObject(parent), m_list(list), m_ws(ws), m_ui(ui), m_hooks(std::move(hooks)),
      m_model(qobject_cast<CustomerListModel*>(list.model())) {
    if (!m_model) {
        m_model = new CustomerListModel(&m_list);
        m_list.setModel(m_model);
    }
    showCustomerForm = [this] {
        TfrmCliente form(m_ws, m_ui, m_list.window());
        return form.exec();
    };
    m_list.installEventFilter(this);
    m_list.header()->setSectionsClickable(true);
    connect(m_list.header(), &QHeaderView::sectionClicked, this, [this](int column) {
        Run([this, column] {
            Fill(column == kCodeColumn ? CustomerOrder::CodiceCliente : CustomerOrder::Nome);
        });
    });
    connect(m_list.selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { ShowHint(); });
    connect(&m_list, &QAbstractItemView::doubleClicked, this, [this] { Run([this] { LoadSelected(); }); });
}

void CustomerPanelController::Run(const std::function<void()>& work) {
    Guarded(m_ui, work);
}

void CustomerPanelController::Call(const std::function<void()>& hook) {
    if (hook)
        hook();
}

bool CustomerPanelController::Ask(const std::function<bool()>& hook) {
    return hook && hook();
}

void CustomerPanelController::Snapshot() {
    if (m_hooks.takeSnapshot)
        m_hooks.takeSnapshot();
    else
        TakeSnapshot(m_ws);
}

const CustomerList& CustomerPanelController::Rows() const {
    return m_model->List();
}

void CustomerPanelController::Fill(CustomerOrder order) {
    m_order = order;
    m_model->SetList(ListCustomers(m_ws, m_ui, order));
    m_list.setToolTip(QString());
}

void CustomerPanelController::Refresh() {
    const int serial = SelectedSerial();
    Fill(m_order);
    const auto& serials = Rows().Serials;
    for (std::size_t row = 0; serial >= 0 && row < Rows().Items.size(); ++row)
        if (serials[row] == serial) {
            Select(int(row));
            break;
        }
}

void CustomerPanelController::ConnectPopup(QAction* load, QAction* remove, QAction* refresh) {
    connect(load, &QAction::triggered, this, [this] { Run([this] { LoadSelected(); }); });
    connect(remove, &QAction::triggered, this, [this] { Run([this] { DeleteSelected(); }); });
    load->setEnabled(true);
    remove->setEnabled(true);
    if (refresh) {
        connect(refresh, &QAction::triggered, this, [this] { Run([this] { Refresh(); }); });
        refresh->setEnabled(true);
    }
}

int CustomerPanelController::CurrentRow() const {
    const QModelIndex current = m_list.currentIndex();
    return current.isValid() ? current.row() : -1;
}

void CustomerPanelController::Select(int row) {
    const QModelIndex index = m_model->index(row, 0);
    m_list.setCurrentIndex(index);
    m_list.scrollTo(index);
}

int CustomerPanelController::SelectedSerial() const {
    const QModelIndex current = m_list.currentIndex();
    if (!current.isValid() || !m_list.selectionModel()->isSelected(current))
        return -1;
    return Rows().SerialAt(current.row());
}

bool CustomerPanelController::Save() {
    if (Ask(m_hooks.statusPolling))
        return false;
    const std::uint8_t previousType = m_ws.CurrentCustomer.TipoCentrale;
    const int result = showCustomerForm();
    if (result == TfrmCliente::KeptOther) {
        // The form has loaded the other workstation's version into the workspace.
        AfterLoad(previousType);
        Fill(CustomerOrder::Nome);
        return false;
    }
    if (result != QDialog::Accepted)
        return false;
    Snapshot();
    Fill(CustomerOrder::Nome);
    return true;
}

MessageButton CustomerPanelController::AskToSaveChanges(unsigned buttons) {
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
    const std::uint8_t previousType = m_ws.CurrentCustomer.TipoCentrale;
    Call(m_hooks.selectRoot);
    if (AskToSaveChanges() == ButtonCancel)
        return;
    StartNewCustomer();
    if (!LoadCustomer(m_ws, m_ui, serial))
        return;
    AfterLoad(previousType);
}

void CustomerPanelController::AfterLoad(std::uint8_t previousType) {
    Call(m_hooks.buildPageTree);
    if (m_ws.CurrentCustomer.TipoCentrale != previousType)
        Call(m_hooks.restartPolling);
    Snapshot();
    Call(m_hooks.updateCaption);
}

void CustomerPanelController::DeleteSelected() {
    const int serial = SelectedSerial();
    if (serial < 0)
        return;
    const std::string& name = Rows().Items[std::size_t(CurrentRow())].Nome;
    const std::string question =
        m_ws.Text(Texts::AskDeleteCustomer) + "\n" + ToLanguage(FromCp1252(name)) + " ?";
    if (m_ui.ShowMessageText(question, MessageKind::Warning, ButtonYes | ButtonNo) != ButtonYes)
        return;
    DeleteCustomer(m_ws, m_ui, serial);
    Fill(CustomerOrder::Nome);
}

void CustomerPanelController::ShowHint() {
    const int row = CurrentRow();
    const bool known = row >= 0 && row < int(Rows().Items.size());
    m_list.setToolTip(known ? CustomerHintText(Rows().Hint(row)) : QString());
}

void CustomerPanelController::TypeAhead(char c) {
    const QModelIndex current = m_list.currentIndex();
    const int selected =
        current.isValid() && m_list.selectionModel()->isSelected(current) ? current.row() : -1;
    const auto& items = Rows().Items;
    const int next =
        NextItemStartingWith(int(items.size()), selected, c,
                             [&items](int i) -> std::string_view { return items[std::size_t(i)].Nome; });
    if (next >= 0)
        Select(next);
}

bool CustomerPanelController::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &m_list && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F5 && key->modifiers() == Qt::NoModifier) {
            Run([this] { Refresh(); });
            return true;
        }
        const std::string typed = ToCp1252(key->text());
        const bool modified = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        if (!modified && typed.size() == 1 && static_cast<unsigned char>(typed[0]) >= 0x20 &&
            typed[0] != 0x7F) {
            // Our rule replaces the view's own incremental search.
            Run([this, c = typed[0]] { TypeAhead(c); });
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
