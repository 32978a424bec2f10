/*
 * Shows one customer's stored versions in a list and acts on the one selected. Fill reads the
 * versions through ListVersions into m_versions and the tree, storing each row's version number
 * under kNumberRole; Selected reads that number back, and every action starts from it. Opening,
 * comparing and the steps before and after a restore go out through the caller's Hooks, each
 * skipped when its hook is empty. RestoreVersion does the restore itself, after which Fill reads
 * the list again, and the spin box writes the kept count straight into the shared settings.
 */
#include "archive/ui/history_dialog.h"

#include "archive/version_restore.h"
#include "base/texts.h"
#include "base/ui/guarded.h"
#include "base/ui/qt_text.h"
#include "base/ui_seam.h"
#include "config/image_state.h"

#include <QDateTime>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// Role under which column 0 of each row holds its version's number, so selection and actions never
// depend on the text shown.
constexpr int kNumberRole = Qt::UserRole + 1;

// An absent moment shows as an em dash; otherwise the milliseconds since the epoch are shown as a
// date and time in the system locale's short format.
QString MomentText(const std::optional<std::chrono::system_clock::time_point>& moment) {
    if (!moment)
        return QStringLiteral("\u2014");
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(moment->time_since_epoch()).count();
    return QLocale::system().toString(QDateTime::fromMSecsSinceEpoch(ms), QLocale::ShortFormat);
}
} // namespace

TfrmStorico::TfrmStorico(ImageState& ws, Ui& ui, int serial, const QString& customerName, Hooks hooks,
                         QWidget* parent)
    : QDialog(parent), m_ws(ws), m_ui(ui), m_serial(serial), m_hooks(std::move(hooks)) {
    setObjectName("TfrmStorico");
    setWindowTitle(Language(Texts::HistoryCaption) + " - " + customerName);
    m_list = new QTreeWidget(this);
    m_list->setObjectName("lvVersioni");
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setAllColumnsShowFocus(true);
    m_list->setHeaderLabels({Language(Texts::HistoryColumnVersion), Language(Texts::HistoryColumnStored),
                             Language(Texts::HistoryColumnWorkstation), Language(Texts::HistoryColumnUser),
                             Language(Texts::HistoryColumnCause)});
    m_list->setAccessibleName(windowTitle());
    m_list->header()->setStretchLastSection(true);

    // Button captions go through FromLanguage of the raw text, not Language, so their accelerator
    // markers are kept, while headers and labels have them stripped.
    const auto button = [this](int text, const char* name) {
        auto* b = new QPushButton(FromLanguage(m_ws.Text(text)), this);
        b->setObjectName(name);
        return b;
    };
    m_open = button(Texts::HistoryOpen, "btOpen");
    m_compareWorking = button(Texts::HistoryCompareWorking, "btCompareWorking");
    m_comparePrevious = button(Texts::HistoryComparePrevious, "btComparePrevious");
    m_return = button(Texts::HistoryRestore, "btRestore");
    QPushButton* close = button(Texts::ButtonClose, "btClose");
    m_kept = new QSpinBox(this);
    m_kept->setObjectName("seVersioni");
    // Range 1 to kMaxHistoryVersions; setValue below clamps a stored count outside it.
    m_kept->setRange(1, kMaxHistoryVersions);
    m_kept->setValue(m_ws.Settings.HistoryVersions);
    auto* keptLabel = new QLabel(Language(Texts::HistoryKept), this);
    keptLabel->setBuddy(m_kept);
    m_kept->setAccessibleName(keptLabel->text());

    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {m_open, m_compareWorking, m_comparePrevious, m_return})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* top = new QHBoxLayout;
    top->addWidget(m_list, 1);
    top->addLayout(buttons);
    auto* kept = new QHBoxLayout;
    kept->addWidget(keptLabel);
    kept->addWidget(m_kept);
    kept->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(kept);
    resize(760, 420);

    connect(m_open, &QPushButton::clicked, this, &TfrmStorico::OpenSelected);
    connect(m_compareWorking, &QPushButton::clicked, this, &TfrmStorico::CompareWithWorking);
    connect(m_comparePrevious, &QPushButton::clicked, this, &TfrmStorico::CompareWithPrevious);
    connect(m_return, &QPushButton::clicked, this, &TfrmStorico::ReturnToSelected);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &TfrmStorico::OpenSelected);
    connect(m_list, &QTreeWidget::currentItemChanged, this, &TfrmStorico::UpdateButtons);
    // Each change goes into the settings at once, before the optional hook is told; nothing waits
    // for the dialog to close.
    connect(m_kept, &QSpinBox::valueChanged, this, [this](int value) {
        m_ws.Settings.HistoryVersions = value;
        if (m_hooks.keptChanged)
            m_hooks.keptChanged();
    });
    Fill();
}

QString TfrmStorico::Language(int text) const {
    return WithoutAccelerators(m_ws.Text(text));
}

void TfrmStorico::Fill() {
    // Read before clear(), which deletes the item the selection sits on; the same version is
    // selected again if it is still listed.
    const std::optional<std::int64_t> selected = Selected();
    m_list->clear();
    // A failed read shows an empty list rather than keeping the old rows.
    m_versions = ListVersions(m_ws, m_ui, m_serial).value_or(std::vector<VersionInfo>{});
    for (const VersionInfo& v : m_versions) {
        auto* item = new QTreeWidgetItem(
            m_list, {QString::number(v.Number), MomentText(v.Moment), QString::fromStdString(v.Workstation),
                     QString::fromStdString(v.User), FromLanguage(m_ws.Text(CauseText(v.Cause)))});
        item->setData(0, kNumberRole, qlonglong(v.Number));
        if (selected && *selected == v.Number)
            m_list->setCurrentItem(item);
    }
    // With no earlier selection, or one no longer listed, the first row is taken, so the buttons
    // are enabled whenever any version exists.
    if (!m_list->currentItem() && m_list->topLevelItemCount() > 0)
        m_list->setCurrentItem(m_list->topLevelItem(0));
    // The last column is skipped because it stretches to fill the width.
    for (int c = 0; c < m_list->columnCount() - 1; ++c)
        m_list->resizeColumnToContents(c);
    UpdateButtons();
}

std::optional<std::int64_t> TfrmStorico::Selected() const {
    const QTreeWidgetItem* item = m_list->currentItem();
    if (!item)
        return std::nullopt;
    return item->data(0, kNumberRole).toLongLong();
}

// Compare with previous also needs a row below the selected one: with 3 rows and row 2 selected, 2
// + 1 < 3 fails and only that button stays disabled.
void TfrmStorico::UpdateButtons() {
    const int row = m_list->currentItem() ? m_list->indexOfTopLevelItem(m_list->currentItem()) : -1;
    for (QPushButton* b : {m_open, m_compareWorking, m_return})
        b->setEnabled(row >= 0);
    // The oldest version kept has none before it.
    m_comparePrevious->setEnabled(row >= 0 && row + 1 < m_list->topLevelItemCount());
}

void TfrmStorico::OpenSelected() {
    // Inside Guarded; a version ReadVersion cannot return leads to no open call.
    Guarded(m_ui, [this] {
        const auto number = Selected();
        if (!number || !m_hooks.open)
            return;
        if (const auto version = ReadVersion(m_ws, m_ui, m_serial, *number))
            m_hooks.open(*version);
    });
}

void TfrmStorico::CompareWithWorking() {
    const auto number = Selected();
    if (number && m_hooks.compare)
        m_hooks.compare({SourceKind::Version, m_serial, *number, {}}, {});
}

void TfrmStorico::CompareWithPrevious() {
    const QTreeWidgetItem* item = m_list->currentItem();
    const int row = item ? m_list->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item)) : -1;
    if (row < 0 || row + 1 >= m_list->topLevelItemCount() || !m_hooks.compare)
        return;
    // The row below holds the version before the selected one; it goes first and the selected one
    // second.
    const qlonglong previous = m_list->topLevelItem(row + 1)->data(0, kNumberRole).toLongLong();
    m_hooks.compare({SourceKind::Version, m_serial, previous, {}},
                    {SourceKind::Version, m_serial, *Selected(), {}});
}

void TfrmStorico::ReturnToSelected() {
    // Order matters: the confirmation comes first, so mayRestore offers unsaved edits only after
    // the user agreed; the restore runs under a busy cursor, and the restored hook and Fill follow
    // only when RestoreVersion succeeds.
    Guarded(m_ui, [this] {
        const auto number = Selected();
        if (!number)
            return;
        if (m_ui.ShowMessageText(m_ws.Text(Texts::AskRestoreVersion), MessageKind::Confirmation,
                                 ButtonYes | ButtonNo) != ButtonYes)
            return;
        if (m_hooks.mayRestore && !m_hooks.mayRestore())
            return;
        BusyCursor busy(m_ui);
        if (!RestoreVersion(m_ws, m_ui, m_serial, *number))
            return;
        if (m_hooks.restored)
            m_hooks.restored();
        // The list now holds the newly stored version; Fill keeps the previously selected number
        // selected when it is still listed.
        Fill();
    });
}
