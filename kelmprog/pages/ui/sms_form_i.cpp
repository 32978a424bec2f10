#include "pages/ui/sms_form_i.h"

#include "base/texts.h"
#include "base/ui/grid/page_grid.h"
#include "base/ui/guarded.h"
#include "base/ui/qt_text.h"
#include "exchange/exchange_state.h"
#include "pages/sim_credit.h"
#include "pages/ui/clamp_edit_value.h"
#include "pages/ui/periodic_group.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// In the order PeriodicGroup takes them: date, time, days, hours, minutes.
constexpr const char* kPeriodicNames[5] = {"dtpSmsData", "dtpSmsOra", "edSmsGiorni", "edSmsOre",
                                           "edSmsMinuti"};

} // namespace

TfrmSmsI::TfrmSmsI(ExchangeState& ws, Ui& ui, QWidget* parent)
    : PageForm(ws, ui, parent), m_ws(ws), m_page(ws), m_legendRules(ws) {
    // The same object name as the variant A SMS form.
    setObjectName("TfrmSms");
    m_page.Load();
    BuildControls();
    Guarded(ui, [this] { SetCaptions(); });
    FillValues();
}

void TfrmSmsI::BuildControls() {
    m_eventsGroup = new QGroupBox(this);
    m_grid = new PageGrid(m_page.Grid(), m_ws.Text(Texts::NotAvailable), m_eventsGroup);
    m_grid->setObjectName("HyperGrid2");
    m_grid->FitRows();
    AddGrid(*m_grid);
    auto* eventsLayout = new QVBoxLayout(m_eventsGroup);
    eventsLayout->addWidget(m_grid);
    // A service use or the periodic SMS text changes what the groups allow.
    connect(m_grid, &PageGrid::changed, this, [this] { UpdatePeriodicGroup(); });

    m_legendGroup = new QGroupBox(this);
    // Unlike the events grid, the legend is not passed to AddGrid.
    m_legend = new PageGrid(m_legendRules, m_ws.Text(Texts::NotAvailable), m_legendGroup);
    m_legend->setObjectName("sgLegenda");
    m_legend->FitRows();
    auto* legendLayout = new QVBoxLayout(m_legendGroup);
    legendLayout->addWidget(m_legend);

    // With no selection, no focus and no current cell, the legend is for reading only.
    m_legend->setSelectionMode(QAbstractItemView::NoSelection);
    m_legend->setFocusPolicy(Qt::NoFocus);
    m_legend->setCurrentIndex({});

    auto* options = new QHBoxLayout;
    options->addWidget(BuildPriorityGroup());
    options->addWidget(BuildCreditGroup());
    auto* right = new QVBoxLayout;
    right->addWidget(BuildPeriodicGroup());
    right->addLayout(options);
    right->addStretch(1);

    auto* lower = new QHBoxLayout;
    lower->addWidget(m_legendGroup, 1, Qt::AlignTop);
    lower->addLayout(right, 1);

    Body().addWidget(m_eventsGroup);
    Body().addLayout(lower);
    Body().addStretch(1);
    SetStatusStripShown(true);
}

QGroupBox* TfrmSmsI::BuildPriorityGroup() {
    m_priorityGroup = new QGroupBox(this);
    m_priorityGroup->setObjectName("gbPriorita");
    m_normal = new QRadioButton(m_priorityGroup);
    m_normal->setObjectName("rbPriorita1");
    m_high = new QRadioButton(m_priorityGroup);
    m_high->setObjectName("rbPriorita2");
    auto* layout = new QHBoxLayout(m_priorityGroup);
    layout->addWidget(m_normal);
    layout->addWidget(m_high);
    layout->addStretch(1);
    return m_priorityGroup;
}

QGroupBox* TfrmSmsI::BuildCreditGroup() {
    m_creditGroup = new QGroupBox(this);
    m_creditGroup->setObjectName("gbCredito");
    m_creditCheck = new QCheckBox(m_creditGroup);
    m_creditCheck->setObjectName("cbCredito");
    m_creditLabel = new QLabel(m_creditGroup);
    m_credit = new QLineEdit(m_creditGroup);
    m_credit->setObjectName("edCredito");
    // Three characters at most; the connection below holds each user edit between kCreditMin and
    // kCreditMax.
    m_credit->setMaxLength(3);
    m_credit->setMaximumWidth(m_credit->fontMetrics().horizontalAdvance("0000") + 12);
    m_creditLabel->setBuddy(m_credit);
    m_creditButton = new QPushButton(m_creditGroup);
    m_creditButton->setObjectName("btCredito");
    auto* layout = new QGridLayout(m_creditGroup);
    layout->addWidget(m_creditCheck, 0, 0, 1, 3);
    layout->addWidget(m_creditLabel, 1, 0);
    layout->addWidget(m_credit, 1, 1);
    layout->addWidget(m_creditButton, 2, 0, 1, 3, Qt::AlignLeft);
    layout->setColumnStretch(2, 1);
    connect(m_credit, &QLineEdit::textEdited, this,
            [this] { ClampEditValue(*m_credit, SmsPageI::kCreditMin, SmsPageI::kCreditMax); });
    // toggled fires only when the state changes, so FillValues sets the box's enabled state
    // itself.
    connect(m_creditCheck, &QCheckBox::toggled, m_credit, &QWidget::setEnabled);
    connect(m_creditButton, &QPushButton::clicked, this, &TfrmSmsI::AskCredit);
    return m_creditGroup;
}

QGroupBox* TfrmSmsI::BuildPeriodicGroup() {
    m_periodicGroup = new PeriodicGroup(m_ws, kPeriodicNames, this);
    m_periodicGroup->setObjectName("gbSmsPeriodico");
    return m_periodicGroup;
}

void TfrmSmsI::SetCaptions() {
    m_eventsGroup->setTitle(Caption(Texts::InputsGroup));
    m_grid->setAccessibleName(Caption(Texts::InputsGroup));
    m_legendGroup->setTitle(Caption(Texts::ServiceLegendTitle));
    m_legend->setAccessibleName(Caption(Texts::ServiceLegendTitle));

    m_priorityGroup->setTitle(Caption(Texts::PriorityGroup));
    SetHint(*m_priorityGroup, m_ws.Text(Texts::HintPriority));
    m_normal->setText(Caption(Texts::PriorityNormal));
    m_high->setText(Caption(Texts::PriorityHigh));

    m_creditGroup->setTitle(Caption(Texts::CreditCheck));
    SetHint(*m_creditGroup, m_ws.Text(Texts::HintCreditCheck));
    m_creditCheck->setText(Caption(Texts::CreditCheckOn));
    m_creditLabel->setText(Caption(Texts::CreditInterval));
    m_credit->setAccessibleName(Caption(Texts::CreditInterval));
    SetHint(*m_credit, m_ws.Text(Texts::HintCreditCheck));
    m_creditButton->setText(Caption(Texts::CreditCheck));
    SetHint(*m_creditButton, m_ws.Text(Texts::HintCreditCheck));

    m_periodicGroup->SetCaptions(Caption(Texts::PeriodicSms), m_ws.Text(Texts::HintPeriodicSms));
}

void TfrmSmsI::FillValues() {
    PeriodicGroup* periodic = m_periodicGroup;
    periodic->Fill(m_page.FirstDate, m_page.FirstTime, m_page.Days, m_page.Hours, m_page.Minutes);
    m_creditCheck->setChecked(m_page.CreditCheck);
    m_credit->setText(FromCp1252(m_page.Credit));
    m_credit->setEnabled(m_page.CreditCheck);
    (m_page.HighPriority ? m_high : m_normal)->setChecked(true);
    // The enabled states follow the loaded page from the start, not only after the first grid
    // change.
    UpdatePeriodicGroup();
    m_grid->Refresh();
}

void TfrmSmsI::UpdatePeriodicGroup() {
    PeriodicGroup* periodic = m_periodicGroup;
    // SetWorking runs first, because SetFirstStartEnabled reads the group's enabled state that
    // SetWorking leaves.
    periodic->SetWorking(m_page.PeriodicGroupEnabled());
    periodic->SetFirstStartEnabled(!m_page.FirstDateLocked());
}

void TfrmSmsI::AskCredit() {
    Guarded(UserInterface(), [this] {
        // The button stays off during the request. Enable's destructor turns it on again however
        // the lambda ends, an exception included.
        m_creditButton->setEnabled(false);
        struct Enable {
            QPushButton* button;
            ~Enable() { button->setEnabled(true); }
        } enable{m_creditButton};
        AskSimCredit(m_ws, UserInterface());
    });
}

void TfrmSmsI::StoreValues() {
    PeriodicGroup* periodic = m_periodicGroup;
    // Read writes only the pickers' parts into the page's two moments.
    periodic->Read(m_page.FirstDate, m_page.FirstTime);
    m_page.Days = periodic->Days();
    m_page.Hours = periodic->Hours();
    m_page.Minutes = periodic->Minutes();
    m_page.CreditCheck = m_creditCheck->isChecked();
    m_page.Credit = ToCp1252(m_credit->text());
    // Normal priority is stored as HighPriority false.
    m_page.HighPriority = m_high->isChecked();
    m_page.Store();
}
