/*
 * Builds the call-lists page and fills it when Load is pressed. The constructor lays out the load
 * button, three grids made by AddGrid and a hint bar, and hides the dialled grid and the hint bar
 * unless the variant is I. LoadCallLists reads the lists in one exchange, under a CommandGuard,
 * and gives each list to its grid's model, which keeps the rows until the next load.
 */
#include "exchange/ui/call_lists_page.h"

#include "base/texts.h"
#include "base/ui/guarded.h"
#include "base/ui/hint_bar.h"
#include "base/ui/qt_text.h"
#include "exchange/exchange_state.h"
#include "exchange/transfer_commands.h"
#include "exchange/ui/call_grid_model.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TfrmChiamate::TfrmChiamate(ExchangeState& ws, Ui& ui, QWidget* parent) : QWidget(parent), m_ws(ws), m_ui(ui) {
    setObjectName("TfrmChiamate");
    const QString caption = FromLanguage(ws.Text(Texts::CallListsCaption));
    setWindowTitle(caption);
    setAccessibleName(caption);

    SpeedButton4 = new QPushButton(FromLanguage(ws.Text(Texts::MenuLoad)), this);
    SpeedButton4->setObjectName("SpeedButton4");
    SpeedButton4->setAccessibleName(WithoutAccelerators(ws.Text(Texts::MenuLoad)));
    connect(SpeedButton4, &QPushButton::clicked, this, &TfrmChiamate::LoadCallLists);

    auto* grids = new QHBoxLayout;
    grids->addWidget(groupRicevute = AddGrid(Texts::ReceivedCalls, m_received, gRicevute, "gRicevute"));
    grids->addWidget(groupPerse = AddGrid(Texts::MissedCalls, m_missed, gPerse, "gPerse"));
    grids->addWidget(groupEffettuate = AddGrid(Texts::DialledCalls, m_dialled, gEffettuate, "gEffettuate"));

    StaticText1 = new HintBar(*this);
    StaticText1->SetIdleText(FromLanguage(ws.Text(Texts::CallListsHintBar)));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(SpeedButton4);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addLayout(grids, 1);
    layout->addWidget(StaticText1);

    // Only variant I's module keeps the calls it dialled; only its page has the hint bar.
    const bool variantI = ws.IsVariantI();
    groupEffettuate->setVisible(variantI);
    StaticText1->setVisible(variantI);
}

// Creates a captioned group holding a read-only table over a new model, both owned by the page. It
// writes them back through model and view so the caller's members point at them.
QGroupBox* TfrmChiamate::AddGrid(int captionText, CallGridModel*& model, QTableView*& view,
                                 const char* name) {
    const QString caption = FromLanguage(m_ws.Text(captionText));
    auto* group = new QGroupBox(caption, this);
    model = new CallGridModel(this);
    model->SetCaptions({FromLanguage(m_ws.Text(Texts::ColumnRowNumber)),
                        FromLanguage(m_ws.Text(Texts::ListColumnName)),
                        FromLanguage(m_ws.Text(Texts::ColumnNumber))});
    view = new QTableView(group);
    view->setObjectName(name);
    SetUpReadOnlyGrid(*view, *model, caption);
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(view);
    return group;
}

void TfrmChiamate::LoadCallLists() {
    Guarded(m_ui, [this] {
        // Another exchange is talking to the communicator (this one, pressed again while it waits).
        CommandGuard guard(m_ws);
        if (!guard.acquired())
            return;
        SpeedButton4->setEnabled(false);
        // Its destructor re-enables Load on every way out of the lambda, early return or
        // exception. Because it is declared after the guard, it runs before the guard is released.
        struct Enable {
            QPushButton* button;
            ~Enable() { button->setEnabled(true); }
        } enable{SpeedButton4};
        CallLists lists;
        const bool read = ::LoadCallLists(m_ws, m_ui, lists);
        // A read that failed yet reports the lists as complete leaves the grids as they were. A
        // read that stopped part way still shows what arrived.
        if (!read && lists.Complete)
            return;
        m_received->SetGrid(lists.Received);
        m_missed->SetGrid(lists.Missed);
        m_dialled->SetGrid(lists.Dialled);
        // What came before a lost port is shown, and said to be no more than that.
        StaticText1->setVisible(m_ws.IsVariantI() || !lists.Complete);
        if (!lists.Complete)
            StaticText1->ShowText(FromLanguage(m_ws.Text(Texts::CallListsIncomplete)));
    });
}
