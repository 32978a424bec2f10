/*
 * Lays out the digital communicator page: four centre number boxes, the events grid and the
 * periodic test report group, all backed by m_page. The page loads its values from the image
 * first. The widgets are then built and captioned, and FillValues copies the values into them.
 * StoreValues copies the widget values back and lets the page store. The grid edits the page's
 * grid rules directly, and each grid change rechecks whether the test report group works.
 */
#include "pages/ui/digital_communicator_form.h"

#include "base/texts.h"
#include "base/ui/grid/key_filter_edit.h"
#include "base/ui/grid/page_grid.h"
#include "base/ui/guarded.h"
#include "base/ui/qt_text.h"
#include "config/image_state.h"
#include "pages/ui/periodic_group.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Object names of the test report group's five controls; the configuration check points at
// edSegGiorni for a report interval problem.
constexpr const char* kTestReportNames[5] = {"dtpSegData", "dtpSegOra", "edSegGiorni", "edSegOre",
                                             "edSegMinuti"};

} // namespace

TfrmComDig::TfrmComDig(ImageState& ws, Ui& ui, QWidget* parent)
    : PageForm(ws, ui, parent), m_ws(ws), m_page(ws) {
    setObjectName("TfrmComDig");
    // Loaded before FillValues reads the page's values into the widgets.
    m_page.Load();
    BuildControls();
    Guarded(ui, [this] { SetCaptions(); });
    FillValues();
}

void TfrmComDig::BuildControls() {
    m_numbersGroup = new QGroupBox(this);
    m_numbersGroup->setObjectName("gbNumeri");
    auto* numbers = new QGridLayout(m_numbersGroup);
    for (int i = 0; i < 4; ++i) {
        auto* label = new QLabel(QString::number(i + 1), m_numbersGroup);
        m_numbers[i] = new KeyFilterEdit(m_numbersGroup);
        // Named edNumero1..4, the names the configuration check points at.
        m_numbers[i]->setObjectName(QString("edNumero%1").arg(i + 1));
        // Each keystroke goes through the page's number rule.
        m_numbers[i]->SetRule(&DigitalCommunicatorPage::NumberAcceptsKey);
        m_numbers[i]->setMaxLength(20);
        label->setBuddy(m_numbers[i]);
        numbers->addWidget(label, i, 0);
        numbers->addWidget(m_numbers[i], i, 1);
    }

    m_eventsGroup = new QGroupBox(this);
    m_grid = new PageGrid(m_page.Grid(), m_ws.Text(Texts::NotAvailable), m_eventsGroup);
    m_grid->setObjectName("hgEventi");
    m_grid->FitRows();
    AddGrid(*m_grid);
    auto* eventsLayout = new QVBoxLayout(m_eventsGroup);
    eventsLayout->addWidget(m_grid);
    // Whether the test report group works depends on the grid, so every grid change rechecks it.
    connect(m_grid, &PageGrid::changed, this, [this] { UpdateTestReportGroup(); });

    m_defaults = new QPushButton(this);
    m_defaults->setObjectName("btDefault");
    m_defaults->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    connect(m_defaults, &QPushButton::clicked, this, &TfrmComDig::RestoreDefaultCodes);

    m_testGroup = new PeriodicGroup(m_ws, kTestReportNames, this);
    m_testGroup->setObjectName("gbTestPeriodico");

    auto* side = new QVBoxLayout;
    side->addWidget(m_numbersGroup);
    side->addWidget(m_testGroup);
    side->addWidget(m_defaults, 0, Qt::AlignLeft);
    side->addStretch(1);
    auto* row = new QHBoxLayout;
    row->addWidget(m_eventsGroup, 3);
    row->addLayout(side, 2);
    Body().addLayout(row);
    Body().addStretch(1);
    SetStatusStripShown(true);
}

void TfrmComDig::SetCaptions() {
    m_numbersGroup->setTitle(Caption(Texts::CentreNumbers));
    for (int i = 0; i < 4; ++i) {
        m_numbers[i]->setAccessibleName(Caption(Texts::CentreNumbers) + " " + QString::number(i + 1));
        SetHint(*m_numbers[i], m_ws.Text(Texts::HintCentreNumber));
    }
    m_eventsGroup->setTitle(Caption(Texts::ColumnEvent));
    m_grid->setAccessibleName(Caption(Texts::ColumnEvent));
    m_defaults->setText(Caption(Texts::DefaultEventCodes));
    m_testGroup->SetCaptions(Caption(Texts::EventPeriodicTest), m_ws.Text(Texts::HintPeriodicTest));
}

void TfrmComDig::FillValues() {
    for (int i = 0; i < 4; ++i)
        m_numbers[i]->setText(FromCp1252(m_page.Numbers[std::size_t(i)]));
    m_testGroup->Fill(m_page.FirstDate, m_page.FirstTime, m_page.Days, m_page.Hours, m_page.Minutes);
    // Sets whether the group works from the page's current values, then the grid shows the page's
    // cells.
    UpdateTestReportGroup();
    m_grid->Refresh();
}

void TfrmComDig::UpdateTestReportGroup() {
    m_testGroup->SetWorking(m_page.TestReportEnabled());
}

void TfrmComDig::RestoreDefaultCodes() {
    Guarded(UserInterface(), [this] {
        // An open code editor's text is left behind, as every edit since the page was shown.
        m_grid->CommitEdits();
        // Replaces the event codes in the page, then FillValues shows them in every widget again.
        m_page.DefaultCodes();
        FillValues();
    });
}

void TfrmComDig::StoreValues() {
    for (int i = 0; i < 4; ++i)
        m_page.Numbers[std::size_t(i)] = ToCp1252(m_numbers[i]->text());
    // The group reads its date and time pickers straight into the page; its three interval boxes
    // are read as text.
    m_testGroup->Read(m_page.FirstDate, m_page.FirstTime);
    m_page.Days = m_testGroup->Days();
    m_page.Hours = m_testGroup->Hours();
    m_page.Minutes = m_testGroup->Minutes();
    // Store runs last, once every widget value is in the page.
    m_page.Store();
}
