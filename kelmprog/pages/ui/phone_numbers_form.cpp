/*
 * Shows the phone numbers page. The constructor loads PhoneNumbersPage, builds the phone grid over
 * the page itself, the prefix box and the digits-to-remove spin box, then sets captions and fills
 * them. The spin box writes each change into the page at once, while FillValues blocks that signal
 * so that loading does not count as an edit. StoreValues takes the prefix and the digit count back
 * and calls Store.
 */
#include "pages/ui/phone_numbers_form.h"

#include "base/texts.h"
#include "base/ui/grid/key_filter_edit.h"
#include "base/ui/grid/page_grid.h"
#include "base/ui/guarded.h"
#include "base/ui/qt_text.h"
#include "config/image_state.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

TfrmTelefono::TfrmTelefono(ImageState& ws, Ui& ui, QWidget* parent)
    : PageForm(ws, ui, parent), m_ws(ws), m_page(ws) {
    setObjectName("TfrmTelefono");
    m_page.Load();
    BuildControls();
    Guarded(ui, [this] { SetCaptions(); });
    FillValues();
}

void TfrmTelefono::BuildControls() {
    m_phoneGroup = new QGroupBox(this);
    // The page object itself is the grid's model here, not a grid it holds.
    m_grid = new PageGrid(m_page, m_ws.Text(Texts::NotAvailable), m_phoneGroup);
    m_grid->setObjectName("StringGrid1");
    AddGrid(*m_grid);
    auto* phoneLayout = new QVBoxLayout(m_phoneGroup);
    phoneLayout->addWidget(m_grid);

    m_optionsGroup = new QGroupBox(this);
    auto* options = new QHBoxLayout(m_optionsGroup);
    m_prefixGroup = new QGroupBox(m_optionsGroup);
    m_prefix = new KeyFilterEdit(m_prefixGroup);
    m_prefix->setObjectName("edPrefisso");
    // Each typed key is passed to PrefixAcceptsKey.
    m_prefix->SetRule(&PhoneNumbersPage::PrefixAcceptsKey);
    m_prefix->setMaximumWidth(m_prefix->fontMetrics().horizontalAdvance("00000000") + 12);
    auto* prefixLayout = new QHBoxLayout(m_prefixGroup);
    prefixLayout->addWidget(m_prefix);
    m_digitsGroup = new QGroupBox(m_optionsGroup);
    m_digits = new QSpinBox(m_digitsGroup);
    m_digits->setObjectName("seCifreRim");
    // From 0 up to the page's kDigitsMax.
    m_digits->setRange(0, PhoneNumbersPage::kDigitsMax);
    m_digits->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* digitsLayout = new QHBoxLayout(m_digitsGroup);
    digitsLayout->addWidget(m_digits);
    options->addWidget(m_prefixGroup);
    options->addWidget(m_digitsGroup);
    options->addStretch(1);
    connect(m_digits, &QSpinBox::valueChanged, this, [this](int value) { m_page.SetDigitsToRemove(value); });

    const bool variantI = m_page.VariantI();
    if (!variantI)
        m_grid->FitRows();
    Body().addWidget(m_phoneGroup, variantI ? 1 : 0);
    Body().addWidget(m_optionsGroup);
    if (!variantI)
        Body().addStretch(1);
    SetStatusStripShown(variantI);
}

void TfrmTelefono::SetCaptions() {
    m_phoneGroup->setTitle(Caption(Texts::PhonePageGroup));
    m_grid->setAccessibleName(Caption(Texts::PhonePageGroup));
    m_optionsGroup->setTitle(Caption(Texts::PhoneOptionsGroup));
    m_prefixGroup->setTitle(Caption(Texts::PrefixGroup));
    // A group inside another is named by the outer one's title unless it is named itself:
    // a screen reader would hear "Options" twice.
    m_prefixGroup->setAccessibleName(m_prefixGroup->title());
    SetHint(*m_prefixGroup, m_ws.Text(Texts::HintPrefix));
    SetHint(*m_prefix, m_ws.Text(Texts::HintPrefix));
    m_prefix->setAccessibleName(Caption(Texts::PrefixGroup));
    m_digitsGroup->setTitle(Caption(Texts::DigitsToRemoveGroup));
    m_digitsGroup->setAccessibleName(m_digitsGroup->title());
    SetHint(*m_digitsGroup, m_ws.Text(Texts::HintDigitsToRemove));
    SetHint(*m_digits, m_ws.Text(Texts::HintDigitsToRemove));
    m_digits->setAccessibleName(Caption(Texts::DigitsToRemoveGroup));
}

void TfrmTelefono::FillValues() {
    // When the page does not allow removing digits, both the group and the box are disabled.
    const bool enabled = m_page.DigitsToRemoveEnabled();
    m_digitsGroup->setEnabled(enabled);
    m_digits->setEnabled(enabled);
    {
        // Filling the box is not the installer setting it.
        const QSignalBlocker blocker(m_digits);
        m_digits->setValue(m_page.DigitsToRemove());
    }
    m_prefix->setText(FromCp1252(m_page.Prefix));
    m_grid->Refresh();
}

void TfrmTelefono::StoreValues() {
    m_page.Prefix = ToCp1252(m_prefix->text());
    // Set again, so the page holds the box's value even if no change signal reached it.
    m_page.SetDigitsToRemove(m_digits->value());
    m_page.Store();
}
