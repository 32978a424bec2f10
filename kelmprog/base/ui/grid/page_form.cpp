/*
 * Lays out a page with its body above the status strip and runs the single store when the page
 * closes. m_stored is set before any work, so a second close, or one that re-enters during the
 * store, skips it. Grids registered through AddGrid flush their editors before StoreValues.
 */
#include "base/ui/grid/page_form.h"

#include "base/app_state.h"
#include "base/grid_rules.h"
#include "base/ui/grid/page_grid.h"
#include "base/ui/guarded.h"
#include "base/ui/hint_bar.h"
#include "base/ui/qt_text.h"

#include <QCloseEvent>
#include <QLabel>
#include <QVBoxLayout>

PageForm::PageForm(const AppState& app, Ui& ui, QWidget* parent)
    : QWidget(parent), m_app(app), m_ui(ui), m_body(new QVBoxLayout), m_strip(new HintBar(*this, this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 0);
    layout->setSpacing(4);
    // Stretch 1 gives the body all spare height, while the strip keeps its own.
    layout->addLayout(m_body, 1);
    m_strip->setObjectName("StatusBar1");
    m_strip->setTextFormat(Qt::PlainText);
    // One text line plus 8 pixels, so the strip keeps its height even when empty.
    m_strip->setMinimumHeight(m_strip->fontMetrics().height() + 8);
    m_strip->setContentsMargins(4, 0, 4, 0);
    layout->addWidget(m_strip);
}

void PageForm::SetStatusStripShown(bool shown) {
    m_strip->setVisible(shown);
}

QString PageForm::Caption(int text) const {
    return WithoutAccelerators(m_app.Text(text));
}

void PageForm::SetHint(QWidget& control, const std::string& hint) {
    control.setToolTip(FromLanguage(ShortHint(hint)));
    control.setStatusTip(FromLanguage(LongHint(hint)));
    control.setAccessibleDescription(FromLanguage(LongHint(hint)));
}

void PageForm::AddGrid(PageGrid& grid) {
    m_grids.push_back(&grid);
}

void PageForm::closeEvent(QCloseEvent* event) {
    if (!m_stored) {
        m_stored = true;
        Guarded(m_ui, [this] {
            for (PageGrid* grid : m_grids)
                grid->CommitEdits();
            StoreValues();
        });
    }
    // The close is accepted whether or not the store ran.
    event->accept();
}
