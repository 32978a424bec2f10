/*
 * Shows the SMS page of variant A: two grids, the SMS texts and the inputs, each over a grid model
 * from SmsPageA and each in its own titled group. The constructor loads the page, builds the
 * controls and sets captions, and only then refreshes both grids. StoreValues only calls Store,
 * since the form has no other controls to read back.
 */
#include "pages/ui/sms_form.h"

#include "base/texts.h"
#include "base/ui/grid/page_grid.h"
#include "base/ui/guarded.h"
#include "config/image_state.h"

#include <QGroupBox>
#include <QVBoxLayout>

TfrmSms::TfrmSms(ImageState& ws, Ui& ui, QWidget* parent) : PageForm(ws, ui, parent), m_ws(ws), m_page(ws) {
    setObjectName("TfrmSms");
    m_page.Load();
    BuildControls();
    Guarded(ui, [this] { SetCaptions(); });
    m_texts->Refresh();
    m_inputs->Refresh();
}

void TfrmSms::BuildControls() {
    m_textsGroup = new QGroupBox(this);
    m_texts = new PageGrid(m_page.TextsGrid(), m_ws.Text(Texts::NotAvailable), m_textsGroup);
    m_texts->setObjectName("StringGrid3");
    m_texts->FitRows();
    AddGrid(*m_texts);
    (new QVBoxLayout(m_textsGroup))->addWidget(m_texts);

    m_inputsGroup = new QGroupBox(this);
    m_inputs = new PageGrid(m_page.InputsGrid(), m_ws.Text(Texts::NotAvailable), m_inputsGroup);
    m_inputs->setObjectName("HyperGrid1");
    m_inputs->FitRows();
    AddGrid(*m_inputs);
    (new QVBoxLayout(m_inputsGroup))->addWidget(m_inputs);

    Body().addWidget(m_textsGroup);
    Body().addWidget(m_inputsGroup);
    Body().addStretch(1);
    // Variant A shows no status strip.
    SetStatusStripShown(false);
}

void TfrmSms::SetCaptions() {
    m_textsGroup->setTitle(Caption(Texts::SmsTexts));
    m_texts->setAccessibleName(Caption(Texts::SmsTexts));
    m_inputsGroup->setTitle(Caption(Texts::InputsGroup));
    m_inputs->setAccessibleName(Caption(Texts::InputsGroup));
}

void TfrmSms::StoreValues() {
    m_page.Store();
}
