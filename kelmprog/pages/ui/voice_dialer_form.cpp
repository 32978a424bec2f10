/*
 * Shows the voice dialer page of variant A over VoiceDialerPage: the inputs grid, the voice
 * messages grid, three mode radio buttons, the recall check box and a polarity legend. The
 * constructor loads the page, builds the controls, sets captions and fills them. A change in the
 * messages grid refreshes the inputs grid. When the page reports that it is not enabled, the whole
 * form is disabled. StoreValues writes the checked mode and recall back before Store.
 */
#include "pages/ui/voice_dialer_form.h"

#include "base/texts.h"
#include "base/ui/grid/page_grid.h"
#include "base/ui/grid/polarity_legend.h"
#include "base/ui/guarded.h"
#include "config/image_state.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// Index i holds the text of m_modes[i], which is stored as VoiceMode(i).
constexpr int kModeTexts[] = {Texts::VoiceModeOnAnswer, Texts::VoiceModeAfterRing, Texts::VoiceModeAfterDial};
}

TfrmAvvTel::TfrmAvvTel(ImageState& ws, Ui& ui, QWidget* parent)
    : PageForm(ws, ui, parent), m_ws(ws), m_page(ws) {
    setObjectName("TfrmAvvTel");
    m_page.Load();
    BuildControls();
    Guarded(ui, [this] { SetCaptions(); });
    FillValues();
}

void TfrmAvvTel::BuildControls() {
    m_inputsGroup = new QGroupBox(this);
    m_inputs = new PageGrid(m_page.Inputs(), m_ws.Text(Texts::NotAvailable), m_inputsGroup);
    m_inputs->setObjectName("HyperGrid1");
    m_inputs->FitRows();
    AddGrid(*m_inputs);
    (new QVBoxLayout(m_inputsGroup))->addWidget(m_inputs);

    m_messagesGroup = new QGroupBox(this);
    m_messages = new PageGrid(m_page.Messages(), m_ws.Text(Texts::NotAvailable), m_messagesGroup);
    m_messages->setObjectName("StringGrid2");
    m_messages->FitRows();
    AddGrid(*m_messages);
    (new QVBoxLayout(m_messagesGroup))->addWidget(m_messages);
    // A renamed message shows at once in the inputs' drop-downs.
    connect(m_messages, &PageGrid::changed, m_inputs, &PageGrid::Refresh);

    m_modeGroup = new QGroupBox(this);
    auto* modeLayout = new QVBoxLayout(m_modeGroup);
    for (int i = 0; i < 3; ++i) {
        m_modes[i] = new QRadioButton(m_modeGroup);
        // Named RadioButton1 to RadioButton3.
        m_modes[i]->setObjectName(QString("RadioButton%1").arg(i + 1));
        modeLayout->addWidget(m_modes[i]);
    }
    m_recallGroup = new QGroupBox(this);
    m_recall = new QCheckBox(m_recallGroup);
    m_recall->setObjectName("CheckBox1");
    (new QVBoxLayout(m_recallGroup))->addWidget(m_recall);

    auto* options = new QVBoxLayout;
    options->addWidget(m_modeGroup);
    options->addWidget(m_recallGroup);
    options->addWidget(
        new PolarityLegend(Caption(Texts::LegendContactOpen), Caption(Texts::LegendContactClosed), this));
    options->addStretch(1);

    auto* lower = new QHBoxLayout;
    // AlignTop keeps the messages grid at its fitted height beside the options column.
    lower->addWidget(m_messagesGroup, 0, Qt::AlignTop);
    lower->addLayout(options);
    lower->addStretch(1);

    Body().addWidget(m_inputsGroup);
    Body().addLayout(lower);
    Body().addStretch(1);
    SetStatusStripShown(false);
}

void TfrmAvvTel::SetCaptions() {
    m_inputsGroup->setTitle(Caption(Texts::InputsGroup));
    m_inputs->setAccessibleName(Caption(Texts::InputsGroup));
    m_messagesGroup->setTitle(Caption(Texts::VoiceMessagesGroup));
    m_messages->setAccessibleName(Caption(Texts::VoiceMessagesGroup));
    m_modeGroup->setTitle(Caption(Texts::VoiceModeGroup));
    for (int i = 0; i < 3; ++i)
        m_modes[i]->setText(Caption(kModeTexts[i]));
    m_recallGroup->setTitle(Caption(Texts::Recall));
    m_recall->setText(Caption(Texts::Recall));
}

void TfrmAvvTel::FillValues() {
    // The mode's value is the button index, so it must lie in 0..2.
    m_modes[int(m_page.Mode)]->setChecked(true);
    m_recall->setChecked(m_page.Recall);
    m_inputs->Refresh();
    m_messages->Refresh();
    // Disabling the form disables every control on it.
    setEnabled(m_page.Enabled());
}

void TfrmAvvTel::StoreValues() {
    // Radio buttons in one group exclude each other, so at most one matches; with none checked,
    // Mode keeps its loaded value.
    for (int i = 0; i < 3; ++i)
        if (m_modes[i]->isChecked())
            m_page.Mode = VoiceDialerPage::VoiceMode(i);
    m_page.Recall = m_recall->isChecked();
    m_page.Store();
}
