/*
 * A dialog that lists the configuration check's problems with their severity, text and remedy.
 * CheckAgain makes the page host select its root so the open page's edits reach the image, and
 * reads the limits through the optional reader. Refresh then runs CheckConfiguration, and Fill
 * rebuilds the list, one row per problem. Go to and Fix act on the selected row; Fix applies the
 * problem's mend to the image, checks again and shows where the problem was.
 */
#include "app/ui/check_window.h"

#include "app/ui/page_host.h"
#include "app/workspace.h"
#include "base/texts.h"
#include "base/ui/guarded.h"
#include "base/ui/qt_text.h"
#include "pages/ui/check_places.h"

#include <QAbstractItemView>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

enum Column { kKind, kProblem, kFix, kColumns };

PageId PageIdOf(CheckPage page) {
    switch (page) {
    case CheckPage::PhoneNumbers:
        return PageId::PhoneNumbers;
    case CheckPage::Sms:
        return PageId::Sms;
    case CheckPage::Outputs:
        return PageId::Outputs;
    case CheckPage::DigitalCommunicator:
        return PageId::DigitalCommunicator;
    }
    return PageId::Logo;
}

// Buttons are not auto-default, so Enter in the list activates the item (Go to) instead of
// pressing a button.
QPushButton* Button(QDialogButtonBox& box, const QString& caption, const char* name,
                    QDialogButtonBox::ButtonRole role) {
    auto* button = box.addButton(caption, role);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

} // namespace

TfrmCheck::TfrmCheck(Workspace& ws, Ui& ui, PageHost& pages, LimitsReader readLimits, QWidget* parent)
    : QDialog(parent), m_ws(ws), m_ui(ui), m_pages(pages), m_readLimits(std::move(readLimits)) {
    setObjectName("TfrmCheck");
    setWindowTitle(WithoutAccelerators(ws.Text(Texts::CheckMenuItem)));
    lblNote = new QLabel(this);
    lblNote->setObjectName("lblNote");
    lblNote->setWordWrap(true);
    lvProblems = new QTreeWidget(this);
    lvProblems->setObjectName("lvProblems");
    lvProblems->setRootIsDecorated(false);
    lvProblems->setAllColumnsShowFocus(true);
    lvProblems->setSelectionMode(QAbstractItemView::SingleSelection);
    lvProblems->setColumnCount(kColumns);
    // The error caption loses its colon to serve as the column heading; the fix column uses the
    // same text as the Fix button.
    lvProblems->setHeaderLabels({WithoutAccelerators(ws.Text(Texts::CheckError)).remove(':'),
                                 WithoutAccelerators(ws.Text(Texts::ColumnDescription)),
                                 WithoutAccelerators(ws.Text(Texts::CheckFix))});
    // Only the problem column stretches; the last-section stretch is turned off so the fix column
    // keeps its width.
    lvProblems->header()->setSectionResizeMode(kProblem, QHeaderView::Stretch);
    lvProblems->header()->setStretchLastSection(false);
    lvProblems->setWordWrap(true);
    lvProblems->setAccessibleName(windowTitle());
    lblNote->setBuddy(lvProblems);

    auto* buttons = new QDialogButtonBox(this);
    // The buttons keep their "&" mnemonics: Alt and the letter press them.
    btGoTo = Button(*buttons, FromLanguage(ws.Text(Texts::CheckGoTo)), "btGoTo", QDialogButtonBox::ActionRole);
    btFix = Button(*buttons, FromLanguage(ws.Text(Texts::CheckFix)), "btFix", QDialogButtonBox::ActionRole);
    btCheckAgain =
        Button(*buttons, FromLanguage(ws.Text(Texts::CheckAgain)), "btCheckAgain", QDialogButtonBox::ActionRole);
    auto* close = Button(*buttons, WithoutAccelerators(ws.Text(Texts::ButtonClose)), "btClose",
                         QDialogButtonBox::RejectRole);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(btGoTo, &QPushButton::clicked, this, [this] { Guarded(m_ui, [this] { GoToSelected(); }); });
    connect(btFix, &QPushButton::clicked, this, [this] { Guarded(m_ui, [this] { FixSelected(); }); });
    connect(btCheckAgain, &QPushButton::clicked, this, [this] { Guarded(m_ui, [this] { CheckAgain(); }); });
    connect(lvProblems, &QTreeWidget::itemActivated, this,
            [this] { Guarded(m_ui, [this] { GoToSelected(); }); });
    connect(lvProblems, &QTreeWidget::currentItemChanged, this, [this] { UpdateButtons(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblNote);
    layout->addWidget(lvProblems, 1);
    layout->addWidget(buttons);
    resize(760, 360);
    UpdateButtons();
}

void TfrmCheck::CheckAgain() {
    // The open page writes its edits into the image, and a page that owns the port (the
    // status page) lets go of it.
    m_pages.SelectRoot();
    // Without a reader, or when the reader gives nothing, the check runs with default CheckLimits
    // and the note says the limits are unknown.
    const std::optional<CheckLimits> limits = m_readLimits ? m_readLimits() : std::nullopt;
    m_limitsKnown = limits.has_value();
    m_limits = limits.value_or(CheckLimits{});
    Refresh();
}

void TfrmCheck::Refresh() {
    m_problems = CheckConfiguration(m_ws, m_limits);
    Fill();
}

void TfrmCheck::Fill() {
    // The note holds the unknown-limits text, the no-problems text, both on two lines, or nothing,
    // in which case the label is hidden.
    std::string note = m_limitsKnown ? std::string() : m_ws.Text(Texts::CheckLimitsUnknown);
    if (m_problems.empty())
        note += (note.empty() ? "" : "\n") + m_ws.Text(Texts::CheckNoProblems);
    lblNote->setText(FromLanguage(note));
    lblNote->setVisible(!note.empty());
    lvProblems->clear();
    for (const auto& p : m_problems) {
        const int kind = p.Severity == CheckSeverity::Error ? Texts::CheckError : Texts::CheckWarning;
        auto* item = new QTreeWidgetItem(lvProblems, {FromLanguage(m_ws.Text(kind)).remove(':'),
                                                      FromLanguage(p.Text), FromLanguage(p.FixText)});
        // The problem text also goes into the tooltip, since the stretched column may still cut it
        // off.
        item->setToolTip(kProblem, item->text(kProblem));
    }
    // The first row is selected so the buttons work at once; an empty list leaves Go to and Fix
    // disabled.
    if (lvProblems->topLevelItemCount() > 0)
        lvProblems->setCurrentItem(lvProblems->topLevelItem(0));
    UpdateButtons();
}

const CheckProblem* TfrmCheck::Selected() const {
    const int row = lvProblems->indexOfTopLevelItem(lvProblems->currentItem());
    // The row index maps straight into m_problems because Fill adds one top-level item per
    // problem, in order; no current item gives -1 and so nullptr.
    return row >= 0 && row < int(m_problems.size()) ? &m_problems[std::size_t(row)] : nullptr;
}

void TfrmCheck::UpdateButtons() {
    const CheckProblem* p = Selected();
    btGoTo->setEnabled(p != nullptr);
    // Fix is enabled only for problems that carry a mend function.
    btFix->setEnabled(p && p->Fix);
}

void TfrmCheck::GoToSelected() {
    if (const CheckProblem* p = Selected())
        GoTo(*p);
}

void TfrmCheck::GoTo(const CheckProblem& problem) {
    const CheckPlace place = PlaceOf(problem, m_ws.IsVariantI());
    // If the page or the named control cannot be found, nothing more happens; a cell is selected
    // only for an item view with a model and a row of 0 or more.
    QWidget* page = m_pages.ShowPage(PageIdOf(place.Page));
    QWidget* control = page ? page->findChild<QWidget*>(QString::fromStdString(place.Control)) : nullptr;
    if (!control)
        return;
    if (auto* grid = qobject_cast<QAbstractItemView*>(control); grid && place.Row >= 0 && grid->model()) {
        const QModelIndex cell = grid->model()->index(place.Row, place.Column);
        grid->setCurrentIndex(cell);
        grid->scrollTo(cell);
    }
    if (QWidget* window = control->window())
        window->activateWindow();
    control->setFocus(Qt::OtherFocusReason);
}

void TfrmCheck::FixSelected() {
    const CheckProblem* p = Selected();
    if (!p || !p->Fix)
        return;
    // A copy, because Refresh replaces m_problems, which would leave the pointer dangling before
    // GoTo.
    const CheckProblem problem = *p;
    // The page writes what it shows first, so the mend is not undone when it closes.
    m_pages.SelectRoot();
    problem.Fix(m_ws.Image);
    Refresh();
    GoTo(problem);
}
