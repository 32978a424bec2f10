/*
 * Lets the installer build the SMS commands for a remote communicator and send them.
 * BuildRemoteCommands replaces m_commands and m_compared and resets the sent count.
 * SendRemoteCommands asks for a number through askNumber, then sends under a CommandGuard while a
 * progress window reports, and records how far it got. After either step, ShowCommands redraws the
 * memo from m_commands and m_sent, so the sent marks match the last sending.
 */
#include "exchange/ui/remote_dialog.h"

#include "archive/ui/customer_list_model.h"
#include "base/texts.h"
#include "base/ui/guarded.h"
#include "base/ui/qt_text.h"
#include "base/ui_seam.h"
#include "compare/ui/differences_view.h"
#include "exchange/exchange_state.h"
#include "exchange/transfer_commands.h"
#include "exchange/ui/remote_number_dialog.h"
#include "exchange/ui/remote_send_progress.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

TfrmProgRemota::TfrmProgRemota(ExchangeState& ws, Ui& ui, QWidget* parent)
    : QDialog(parent), m_ws(ws), m_ui(ui) {
    setObjectName("TfrmProgRemota");
    const auto text = [&ws](int n) { return FromLanguage(ws.Text(n)); };
    setWindowTitle(text(Texts::RemoteCaption));
    // A replaceable hook; SendRemoteCommands does nothing when it is empty or returns nullopt.
    askNumber = [this] { return TfrmChiamataRemota::Ask(m_ws, this); };

    Panel1 = new QLabel(text(Texts::RemoteCompareWith), this);
    Panel1->setObjectName("Panel1");
    lvClienti = new QTreeWidget(this);
    lvClienti->setObjectName("lvClienti");
    lvClienti->setRootIsDecorated(false);
    lvClienti->setSelectionMode(QAbstractItemView::SingleSelection);
    lvClienti->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvClienti->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvClienti->setHeaderLabels({text(Texts::ListColumnName), text(Texts::ListColumnCode)});
    lvClienti->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    lvClienti->header()->setStretchLastSection(false);
    lvClienti->setAccessibleName(Panel1->text());
    Panel1->setBuddy(lvClienti);

    BitBtn1 = new QPushButton(text(Texts::RemoteCompare), this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn4 = new QPushButton(text(Texts::RemoteAll), this);
    BitBtn4->setObjectName("BitBtn4");
    Differences = new DifferencesView(this);
    Differences->setAccessibleName(text(Texts::RemoteCompare));
    Differences->setVisible(false);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setAccessibleName(windowTitle());
    BitBtn2 = new QPushButton(text(Texts::MenuSend), this);
    BitBtn2->setObjectName("BitBtn2");
    // Stays off until a build yields at least one command.
    BitBtn2->setEnabled(false);
    BitBtn3 = new QPushButton(text(Texts::ButtonClose), this);
    BitBtn3->setObjectName("BitBtn3");

    connect(BitBtn1, &QPushButton::clicked, this, [this] { BuildRemoteCommands(true); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BuildRemoteCommands(false); });
    connect(BitBtn2, &QPushButton::clicked, this, &TfrmProgRemota::SendRemoteCommands);
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);

    auto* left = new QVBoxLayout;
    left->addWidget(Panel1);
    left->addWidget(lvClienti, 1);
    auto* choose = new QHBoxLayout;
    choose->addWidget(BitBtn1);
    choose->addWidget(BitBtn4);
    left->addLayout(choose);
    auto* right = new QVBoxLayout;
    right->addWidget(Differences, 1);
    right->addWidget(Memo1, 1);
    auto* send = new QHBoxLayout;
    send->addStretch();
    send->addWidget(BitBtn2);
    send->addWidget(BitBtn3);
    right->addLayout(send);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 2);
    layout->addLayout(right, 3);
    resize(760, 420);

    FillCustomers();
}

// Lists the archive's customers by name, each row with its customer hint as a tooltip. m_customers
// keeps the rows in list order, so SerialAt(i) matches top-level item i.
void TfrmProgRemota::FillCustomers() {
    m_customers = ListCustomers(m_ws, m_ui, CustomerOrder::Nome);
    lvClienti->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(qsizetype(m_customers.Items.size()));
    for (const auto& row : m_customers.Items) {
        auto* item = new QTreeWidgetItem(QStringList{FromCp1252(row.Nome), FromCp1252(row.CodiceCliente)});
        item->setToolTip(0, CustomerHintText(CustomerHint(row)));
        items.append(item);
    }
    lvClienti->addTopLevelItems(items);
    // The unit was most likely programmed with the customer now loaded.
    for (int i = 0; i < lvClienti->topLevelItemCount() && m_ws.CurrentCustomer.SerialCli != 0; ++i)
        if (m_customers.SerialAt(i) == m_ws.CurrentCustomer.SerialCli) {
            // A current customer with serial 0 selects nothing; otherwise the first row with the
            // same serial becomes current.
            lvClienti->setCurrentItem(lvClienti->topLevelItem(i));
            break;
        }
}

// Compare mode needs a selected row whose serial is not negative; without one, the click does
// nothing and the earlier commands stay. In send-all mode, serial stays empty, so
// BuildRemoteCommandList is given no customer to compare with.
void TfrmProgRemota::BuildRemoteCommands(bool compare) {
    Guarded(m_ui, [&] {
        std::optional<int> serial;
        if (compare) {
            QTreeWidgetItem* item = lvClienti->currentItem();
            if (!item || !item->isSelected())
                return;
            serial = m_customers.SerialAt(lvClienti->indexOfTopLevelItem(item));
            if (*serial < 0)
                return;
        }
        RemoteCommandList list = BuildRemoteCommandList(m_ws, m_ui, serial);
        m_commands = std::move(list.Commands);
        m_compared = std::move(list.Compared);
        // Cleared first so a comparison from an earlier click never lingers; the view is hidden
        // when this build brings none.
        Differences->Clear();
        if (m_compared) {
            // The chosen customer's name, as the list shows it, heads its column.
            Differences->Show(*m_compared, m_ws.Language, lvClienti->currentItem()->text(0).toStdString(),
                              m_ws.Language.Page().ToUtf8(m_ws.Text(Texts::SourceWorking)));
        }
        Differences->setVisible(m_compared.has_value());
        // New commands have not gone out yet, so no line carries the sent mark.
        m_sent = 0;
        ShowCommands();
        BitBtn2->setEnabled(!m_commands.empty());
    });
}

void TfrmProgRemota::SendRemoteCommands() {
    Guarded(m_ui, [this] {
        if (m_commands.empty())
            return;
        const auto number = askNumber ? askNumber() : std::nullopt;
        if (!number)
            return;
        // The guard is taken only once a number is given, so closing the number dialog never holds
        // up another exchange. If another exchange holds it, the click ends without a message.
        CommandGuard guard(m_ws);
        if (!guard.acquired())
            return;
        std::size_t sent = 0;
        {
            RemoteSendProgress progress(m_ws, m_commands.size(), this);
            RemoteSendWatch watch = progress.Watch();
            // sent counts the commands reported out: a report for index 2 makes it 3.
            watch.sent = [&sent](std::size_t index) { sent = index + 1; };
            m_lastResult = ::SendRemoteCommands(m_ws, m_ui, m_commands, *number, watch);
        }
        m_sent = sent;
        ShowCommands();
        // An empty text means nothing to say. A sending that stopped short is reported as a
        // warning and a full one as information.
        const std::string told = RemoteSentText(m_ws, *m_lastResult, sent, m_commands.size());
        if (!told.empty())
            m_ui.ShowMessageText(
                told, sent < m_commands.size() ? MessageKind::Warning : MessageKind::Information, ButtonOk);
    });
}

// Example: with 5 commands and m_sent at 2, the first two lines start with the mark and the other
// three are bare.
void TfrmProgRemota::ShowCommands() {
    // The commands that went out carry a mark, so a stopped sending shows where it stopped.
    const QString mark = FromLanguage(m_ws.Text(Texts::RemoteSentMark));
    QStringList lines;
    for (std::size_t i = 0; i < m_commands.size(); ++i)
        lines << (i < m_sent ? mark + " " : QString()) + FromCp1252(m_commands[i]);
    Memo1->setPlainText(lines.join('\n'));
}

// Builds the dialog on the stack inside Guarded, so the constructor's customer listing runs under
// it too. It then runs the dialog modally until it is closed.
void RemoteProgrammingDialog(ExchangeState& ws, Ui& ui, QWidget* parent) {
    Guarded(ui, [&] {
        TfrmProgRemota dialog(ws, ui, parent);
        dialog.exec();
    });
}
