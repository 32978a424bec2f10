/*
 * Builds the compare dialog and runs a comparison from its two source pickers. Compare asks the
 * load hook for each side, picks one model for both, runs CompareConfigurations, and passes the
 * result to the differences view along with a summary line. The loaded configurations, their
 * SourceRefs and the result are kept, so Go to can open a page later and the view's pointer into
 * the result stays valid. Each use of the load, goTo and currentModel hooks first checks that the
 * hook is set.
 */
#include "compare/ui/compare_window.h"

#include "base/texts.h"
#include "common/language_table.h"
#include "compare/ui/differences_view.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QString Language(const LanguageTable& language, int n) {
    return QString::fromStdString(language.Page().ToUtf8(language.Text(n)));
}
} // namespace

TfrmConfronto::TfrmConfronto(const LanguageTable& language, Hooks hooks, QWidget* parent)
    : QDialog(parent), m_language(language), m_hooks(std::move(hooks)) {
    setObjectName("TfrmConfronto");
    setWindowTitle(Language(language, Texts::CompareCaption));
    // Both pickers are given the same lists hook.
    m_first = new SourcePicker(Language(language, Texts::FirstConfiguration), language, m_hooks.lists, this);
    m_first->setObjectName("gbFirst");
    m_second =
        new SourcePicker(Language(language, Texts::SecondConfiguration), language, m_hooks.lists, this);
    m_second->setObjectName("gbSecond");
    m_compare = new QPushButton(Language(language, Texts::CompareButton), this);
    m_compare->setObjectName("btCompare");
    // As the default button, it is pressed by Return in the dialog unless the focused widget takes
    // the key itself.
    m_compare->setDefault(true);
    m_summary = new QLabel(this);
    m_summary->setObjectName("lbSummary");
    m_view = new DifferencesView(this);
    m_view->setAccessibleName(Language(language, Texts::CompareCaption));
    m_goTo = new QPushButton(Language(language, Texts::GoToButton), this);
    m_goTo->setObjectName("btGoTo");
    m_close = new QPushButton(Language(language, Texts::ButtonClose), this);
    m_close->setObjectName("btClose");

    auto* compareRow = new QHBoxLayout;
    compareRow->addWidget(m_compare);
    // The summary takes the row's spare width, with the button kept at its own size.
    compareRow->addWidget(m_summary, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_goTo);
    buttons->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_first);
    layout->addWidget(m_second);
    layout->addLayout(compareRow);
    layout->addWidget(m_view, 1);
    layout->addLayout(buttons);
    resize(820, 560);

    connect(m_compare, &QPushButton::clicked, this, &TfrmConfronto::Compare);
    connect(m_goTo, &QPushButton::clicked, this, &TfrmConfronto::GoToCurrent);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_view, &DifferencesView::activated, this, &TfrmConfronto::GoTo);
    // Go to follows the current row, because only a row tied to a difference with a catalogue
    // field can enable it.
    connect(m_view, &QTreeWidget::currentItemChanged, this, &TfrmConfronto::UpdateButtons);
    // Nothing is current yet, so Go to starts disabled.
    UpdateButtons();
}

void TfrmConfronto::CompareNow(const SourceRef& first, const SourceRef& second) {
    // Sets both pickers and then compares whatever they hold, by the same path as the button.
    m_first->Choose(first);
    m_second->Choose(second);
    Compare();
}

void TfrmConfronto::Compare() {
    const auto first = m_first->Chosen();
    const auto second = m_second->Chosen();
    // With a side unchosen or no load hook, nothing is cleared, and the previous result stays on
    // screen.
    if (!first || !second || !m_hooks.load)
        return;
    // The view is cleared before m_result is reset, because the view holds a pointer into the
    // result.
    m_view->Clear();
    m_result.reset();
    m_summary->clear();
    m_firstConfiguration = m_hooks.load(*first);
    // The second side is loaded only when the first one was.
    m_secondConfiguration = m_firstConfiguration ? m_hooks.load(*second) : std::nullopt;
    if (!m_firstConfiguration || !m_secondConfiguration) {
        UpdateButtons();
        return;
    }
    // The specs are recorded only after both loads succeed, so GoTo pairs them with the
    // configurations they came from.
    m_firstSpec = *first;
    m_secondSpec = *second;
    const ModelKey current = m_hooks.currentModel ? m_hooks.currentModel() : ModelKey{};
    // The sides are read as the model of the first that belongs to a customer.
    const ModelKey model = ModelOf(*m_firstConfiguration, ModelOf(*m_secondConfiguration, current));
    m_result = CompareConfigurations(*m_firstConfiguration, *m_secondConfiguration, model);
    // With 4 counted differences and 2 not kept, the summary reads as the differ text and " 4",
    // then three spaces, the not-kept text and " 2".
    QString summary = Language(m_language, m_result->Same() ? Texts::CompareSame : Texts::FieldsDiffer);
    if (!m_result->Same())
        summary += " " + QString::number(m_result->Counted());
    if (m_result->Marked() > 0)
        summary +=
            "   " + Language(m_language, Texts::FieldsNotKept) + " " + QString::number(m_result->Marked());
    m_summary->setText(summary);
    // The two sides' labels head the value columns.
    m_view->Show(*m_result, m_language, m_firstConfiguration->Label, m_secondConfiguration->Label);
    m_view->setFocus();
    UpdateButtons();
}

void TfrmConfronto::GoToCurrent() {
    if (const Difference* d = m_view->Current())
        GoTo(*d);
}

void TfrmConfronto::GoTo(const Difference& difference) {
    if (!difference.Field || !m_hooks.goTo || !m_secondConfiguration)
        return;
    // The working configuration is shown where it is edited; otherwise the second side.
    const bool firstIsWorking = m_firstSpec.Kind == SourceKind::Working;
    // If the first side is the working configuration, that side is opened; otherwise the second
    // side is opened, whatever its kind.
    m_hooks.goTo(firstIsWorking ? m_firstSpec : m_secondSpec,
                 firstIsWorking ? *m_firstConfiguration : *m_secondConfiguration, difference.Field->Place);
}

void TfrmConfronto::UpdateButtons() {
    const Difference* d = m_view->Current();
    // Go to is enabled only for a row tied to a difference that has a catalogue field, and only
    // when the goTo hook is set.
    m_goTo->setEnabled(d && d->Field && m_hooks.goTo);
}
