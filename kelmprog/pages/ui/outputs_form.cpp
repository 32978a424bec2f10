/*
 * Shows the outputs page. The constructor loads OutputsPage, then builds a titled group holding a
 * grid over the page's grid model, a polarity legend and an SMS code box that hides what is typed.
 * Captions are set only after BuildControls, because SetCaptions writes to the widgets it creates;
 * the code box and the grid are filled last. StoreValues copies the code back through ToCp1252 and
 * calls Store.
 */
#include "pages/ui/outputs_form.h"

#include "base/texts.h"
#include "base/ui/grid/key_filter_edit.h"
#include "base/ui/grid/page_grid.h"
#include "base/ui/grid/polarity_legend.h"
#include "base/ui/guarded.h"
#include "base/ui/qt_text.h"
#include "config/image_state.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TfrmUscite::TfrmUscite(ImageState& ws, Ui& ui, QWidget* parent)
    : PageForm(ws, ui, parent), m_ws(ws), m_page(ws) {
    setObjectName("TfrmUscite");
    m_page.Load();
    BuildControls();
    Guarded(ui, [this] { SetCaptions(); });
    m_code->setText(FromCp1252(m_page.SmsCode));
    m_grid->Refresh();
}

void TfrmUscite::BuildControls() {
    const bool variantI = m_page.VariantI();
    m_group = new QGroupBox(this);
    m_grid = new PageGrid(m_page.Grid(), m_ws.Text(Texts::NotAvailable), m_group);
    m_grid->setObjectName(variantI ? "hgOutI" : "HyperGrid2");
    m_grid->FitRows();
    AddGrid(*m_grid);
    auto* groupLayout = new QVBoxLayout(m_group);
    groupLayout->addWidget(m_grid);

    auto* legend =
        new PolarityLegend(Caption(Texts::LegendContactOpen), Caption(Texts::LegendContactClosed), this);
    m_codeLabel = new QLabel(this);
    m_code = new KeyFilterEdit(this);
    m_code->setObjectName("Edit1");
    m_code->setEchoMode(QLineEdit::Password);
    m_code->SetRule(&OutputsPage::SmsCodeAcceptsKey);
    // Wide enough for eight zero digits plus 12 pixels of frame.
    m_code->setMaximumWidth(m_code->fontMetrics().horizontalAdvance("00000000") + 12);
    m_codeLabel->setBuddy(m_code);
    auto* code = new QVBoxLayout;
    code->addWidget(m_codeLabel);
    code->addWidget(m_code);
    code->addStretch(1);

    auto* lower = new QHBoxLayout;
    lower->addWidget(legend);
    lower->addSpacing(24);
    lower->addLayout(code);
    lower->addStretch(1);

    Body().addWidget(m_group);
    Body().addLayout(lower);
    Body().addStretch(1);
    SetStatusStripShown(variantI);
}

void TfrmUscite::SetCaptions() {
    m_group->setTitle(Caption(Texts::OutputsGroup));
    m_grid->setAccessibleName(Caption(Texts::OutputsGroup));
    m_codeLabel->setText(Caption(Texts::SmsCodeLabel));
    m_code->setAccessibleName(Caption(Texts::SmsCodeLabel));
    if (m_page.VariantI())
        SetHint(*m_code, m_ws.Text(Texts::HintSmsCode1) + " / " + m_ws.Text(Texts::HintSmsCode2) + " / " +
                             m_ws.Text(Texts::HintSmsCode3));
}

void TfrmUscite::StoreValues() {
    m_page.SmsCode = ToCp1252(m_code->text());
    m_page.Store();
}
