/*
 * Shows a Comparison as a tree, with one bold, spanning row per page caption and one row per
 * difference beneath it, holding its caption and the two sides' values. Each difference row stores
 * its index into the comparison's list. Current maps the current row back to that Difference
 * through the pointer that Show keeps. A double-click, Return or Enter emits activated with that
 * Difference. The Comparison must stay alive while it is shown, or be dropped with Clear first.
 */
#include "compare/ui/differences_view.h"

#include "base/texts.h"
#include "common/language_table.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace {
// This role holds a row's index into Differences. Page rows never set it, and that is how Current
// tells them apart.
constexpr int kDifferenceRole = Qt::UserRole + 1;

QString Utf8(const std::string& text) {
    return QString::fromStdString(text);
}
} // namespace

DifferencesView::DifferencesView(QWidget* parent) : QTreeWidget(parent) {
    setObjectName("tvDifferenze");
    setColumnCount(3);
    setRootIsDecorated(true);
    setUniformRowHeights(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAllColumnsShowFocus(true);
    header()->setStretchLastSection(true);
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this] {
        // A double-click on a page row emits nothing.
        if (const Difference* d = Current())
            emit activated(*d);
    });
}

void DifferencesView::Clear() {
    clear();
    // Forgetting the comparison makes Current return null until the next Show.
    m_comparison = nullptr;
}

void DifferencesView::Show(const Comparison& comparison, const LanguageTable& language,
                           const std::string& firstLabel, const std::string& secondLabel) {
    Clear();
    m_comparison = &comparison;
    const auto text = [&language](int n) {
        std::string bytes = language.Text(n);
        std::erase(bytes, '&');
        return QString::fromStdString(language.Page().ToUtf8(bytes));
    };
    setHeaderLabels({text(Texts::ColumnField), Utf8(firstLabel), Utf8(secondLabel)});
    const QString notKept = text(Texts::NotKeptMark);
    QTreeWidgetItem* page = nullptr;
    std::string pageCaption;
    for (std::size_t i = 0; i < comparison.Differences.size(); ++i) {
        const DifferenceText d = Describe(comparison.Differences[i], language);
        // A new page row starts whenever the caption differs from the previous difference's
        // caption, so the grouping relies on the differences arriving page by page.
        if (!page || d.PageCaption != pageCaption) {
            pageCaption = d.PageCaption;
            page = new QTreeWidgetItem(this, {Utf8(pageCaption)});
            QFont bold = page->font(0);
            bold.setBold(true);
            page->setFont(0, bold);
            page->setFirstColumnSpanned(true);
            page->setExpanded(true);
        }
        auto* item = new QTreeWidgetItem(page, {Utf8(d.Caption), Utf8(d.First), Utf8(d.Second)});
        item->setData(0, kDifferenceRole, qulonglong(i));
        const QString line = Utf8(DifferenceLine(d, language));
        for (int c = 0; c < 3; ++c) {
            item->setToolTip(c, line);
            // Column 0's accessible text is the whole difference line; each value column reads its
            // own text.
            item->setData(c, Qt::AccessibleTextRole, c == 0 ? line : item->text(c));
            if (!d.Kept)
                item->setForeground(c, palette().brush(QPalette::Disabled, QPalette::Text));
        }
        // A difference that is not kept is greyed in every column and has the not-kept mark in
        // brackets added after its caption.
        if (!d.Kept)
            item->setText(0, item->text(0) + " (" + notKept + ")");
    }
    expandAll();
    // Only the field column and the first value column are sized to their contents; the last
    // column stretches.
    for (int c = 0; c < 2; ++c)
        resizeColumnToContents(c);
    // The first page row becomes current, and since it carries no index, Current returns null
    // until a difference row is chosen.
    if (topLevelItemCount() > 0)
        setCurrentItem(topLevelItem(0));
}

const Difference* DifferencesView::Current() const {
    const QTreeWidgetItem* item = currentItem();
    if (!m_comparison || !item || !item->data(0, kDifferenceRole).isValid())
        return nullptr;
    const auto index = item->data(0, kDifferenceRole).toULongLong();
    // An index beyond the list gives null rather than a reference to a missing element.
    return index < m_comparison->Differences.size() ? &m_comparison->Differences[index] : nullptr;
}

void DifferencesView::keyPressEvent(QKeyEvent* event) {
    // Return and Enter on a difference row activate it instead of the tree's usual handling; on a
    // page row they pass on to QTreeWidget.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && Current()) {
        emit activated(*Current());
        return;
    }
    QTreeWidget::keyPressEvent(event);
}
