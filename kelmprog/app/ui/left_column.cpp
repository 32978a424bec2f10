/*
 * Builds the main window's left column: a folders frame (a caption header with pin and unpin
 * buttons over a tree), split vertically from the customer panel, with an LCD panel underneath.
 * Pin, Unpin, SetCustomersShown, HideAgain and PopOut (when auto-hide is on) first change the
 * PanelState through the panel layout's free functions, then call Apply. Apply pushes that state
 * onto the widgets' visibility, the header and the split, then emits layoutChanged. The tree's
 * share of the splitter is kept in m_foldersHeight. It is taken from the user's drags and
 * reapplied on every resize, so the tree keeps its height while the customer panel gets the rest.
 */
#include "app/ui/left_column.h"

#include "app/ui/customer_panel.h"
#include "app/ui/panel_header.h"
#include "base/ui/icons.h"
#include "base/ui/lcd_display.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QSplitter>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// Starting height in pixels of the tree panel while it shares the splitter, kept until a drag or
// SetFoldersHeight changes it.
constexpr int kDesignedFoldersHeight = 210;
// Point size of the caption while the folders are un-pinned; ApplyHeader also turns word wrap on
// in that state.
constexpr int kUnpinnedHeaderPoints = 6;
} // namespace

LeftColumn::LeftColumn(QWidget* parent) : QFrame(parent), m_foldersHeight(kDesignedFoldersHeight) {
    setObjectName("Panel1");

    m_folders = new QFrame(this);
    m_folders->setObjectName("panel_O");
    PanelHeader header = MakePanelHeader("Panel6", m_folders);
    m_foldersCaption = header.caption;
    // The unpin button carries the pinned icon and the pin button the un-pinned one; ApplyHeader
    // shows exactly one of them, matching the current state.
    m_unpinButton = AddHeaderButton(header, "SpeedButton1", PinnedIcon());
    m_unpinButton->setProperty("tag", 1);
    m_pinButton = AddHeaderButton(header, "sbSpillo", UnpinnedIcon());
    m_pinButton->setProperty("tag", 3);
    // The buttons only emit signals and change no state here; the owner decides whether to call
    // Pin or Unpin.
    connect(m_unpinButton, &QToolButton::clicked, this, &LeftColumn::unpinClicked);
    connect(m_pinButton, &QToolButton::clicked, this, &LeftColumn::pinClicked);

    m_tree = new QTreeWidget(m_folders);
    m_tree->setObjectName("tvPanel");
    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(false);
    m_tree->setItemsExpandable(false);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tree->setAllColumnsShowFocus(true);
    m_tree->setIndentation(18);
    m_tree->setIconSize(QSize(16, 16));
    m_tree->setFrameShape(QFrame::NoFrame);
    // The column watches the tree's focus so it can hide a popped-out tree again; see eventFilter.
    m_tree->installEventFilter(this);
    auto* foldersLayout = new QVBoxLayout(m_folders);
    foldersLayout->setContentsMargins(0, 0, 0, 0);
    foldersLayout->setSpacing(0);
    foldersLayout->addWidget(header.frame);
    foldersLayout->addWidget(m_tree);

    m_customers = new CustomerPanel(this);

    m_splitter = new QSplitter(Qt::Vertical, this);
    m_splitter->setObjectName("Splitter2");
    // Neither pane can be dragged down to nothing, so a drag never records a folders height of
    // zero.
    m_splitter->setChildrenCollapsible(false);
    m_splitter->setHandleWidth(5);
    m_splitter->addWidget(m_folders);
    m_splitter->addWidget(m_customers);
    // When the splitter is resized only the customer panel grows or shrinks; the tree keeps its
    // height.
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    connect(m_splitter, &QSplitter::splitterMoved, this, [this] {
        // A drag is remembered only while both panes show, because with one hidden the first size
        // is not the shared height; value(0, ...) keeps the old height if sizes() comes back
        // empty.
        if (m_folders->isVisibleTo(this) && m_customers->isVisibleTo(this))
            m_foldersHeight = m_splitter->sizes().value(0, m_foldersHeight);
    });

    m_lcdPanel = new QFrame(this);
    m_lcdPanel->setObjectName("Panel2");
    m_lcdPanel->setFrameShape(QFrame::Panel);
    m_lcdPanel->setFrameShadow(QFrame::Sunken);
    m_lcd = new LcdDisplay(m_lcdPanel);
    auto* lcdLayout = new QVBoxLayout(m_lcdPanel);
    lcdLayout->setContentsMargins(4, 4, 4, 4);
    lcdLayout->addWidget(m_lcd);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);
    // The splitter takes all spare height, and the LCD panel keeps its natural height at the
    // bottom.
    layout->addWidget(m_splitter, 1);
    layout->addWidget(m_lcdPanel);
    // The header must match the initial state before any Apply has run.
    ApplyHeader();
}

// Only the header is refreshed here; visibility and the split stay as they are.
void LeftColumn::SetHeaderTexts(const QString& pinned, const QString& unpinned) {
    m_pinnedCaption = pinned;
    m_unpinnedCaption = unpinned;
    ApplyHeader();
}

// Pinned means a fresh default font in bold on one line, and starting from QFont() drops the small
// size left over from an earlier un-pinned state. Un-pinned keeps the caption's font but makes it
// kUnpinnedHeaderPoints, not bold, with wrapping.
void LeftColumn::ApplyHeader() {
    const bool pinned = m_state.Choice.FoldersPinned;
    QFont font = m_foldersCaption->font();
    if (pinned) {
        font = QFont();
        font.setBold(true);
    } else {
        font.setBold(false);
        font.setPointSize(kUnpinnedHeaderPoints);
    }
    m_foldersCaption->setFont(font);
    m_foldersCaption->setText(pinned ? m_pinnedCaption : m_unpinnedCaption);
    m_foldersCaption->setWordWrap(!pinned);
    m_unpinButton->setVisible(pinned);
    m_pinButton->setVisible(!pinned);
}

// The split is set only when both panes are in the state and the splitter is taller than the
// remembered height. Example: splitter 600, folders 210, handle 5 gives sizes 210 and 385. With a
// splitter 200 high nothing is set and the splitter keeps its own sizes.
void LeftColumn::ApplySplit() {
    if (!m_state.Visible.Tree || !m_state.Visible.Customers)
        return;
    const int total = m_splitter->height();
    if (total > m_foldersHeight)
        m_splitter->setSizes({m_foldersHeight, total - m_foldersHeight - m_splitter->handleWidth()});
}

// Each call ends with layoutChanged, which lets the window update the page button from the new
// state.
void LeftColumn::Apply() {
    m_folders->setVisible(m_state.Visible.Tree);
    m_customers->setVisible(m_state.Visible.Customers);
    setVisible(m_state.Visible.LeftColumn);
    ApplyHeader();
    ApplySplit();
    emit layoutChanged();
}

void LeftColumn::Unpin() {
    UnpinFolders(m_state);
    Apply();
}

void LeftColumn::Pin() {
    PinFolders(m_state);
    Apply();
}

void LeftColumn::SetCustomersShown(bool shown) {
    ::SetCustomersShown(m_state, shown);
    Apply();
}

// With auto-hide off the state is left as it is and only the focus moves to the tree. Otherwise
// the tree pops out, the column is raised above its siblings and the tree is focused with
// PopupFocusReason.
void LeftColumn::PopOut() {
    if (!m_state.Choice.FoldersAutoHide) {
        m_tree->setFocus(Qt::ShortcutFocusReason);
        return;
    }
    PopOutFolders(m_state);
    Apply();
    raise();
    m_tree->setFocus(Qt::PopupFocusReason);
}

void LeftColumn::HideAgain() {
    // Nothing happens unless the tree is showing and auto-hide is on, so a focus loss in the
    // pinned layout never hides the tree.
    if (!m_state.Visible.Tree || !m_state.Choice.FoldersAutoHide)
        return;
    HideFoldersAgain(m_state);
    Apply();
}

int LeftColumn::FoldersHeight() const {
    return m_foldersHeight;
}

// The height is applied at once when both panes show; otherwise it is kept for the next
// ApplySplit.
void LeftColumn::SetFoldersHeight(int height) {
    m_foldersHeight = height;
    ApplySplit();
}

// The splitter follows the column's height, so the remembered tree height is set again after every
// resize.
void LeftColumn::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    ApplySplit();
}

bool LeftColumn::eventFilter(QObject* watched, QEvent* event) {
    // The popped-out tree goes away when the user moves elsewhere; a pop-up menu or a
    // message box of its own does not count as leaving it.
    if (watched == m_tree && event->type() == QEvent::FocusOut) {
        // A focus loss to a pop-up, or because the active window changed, leaves the tree out; any
        // other reason, such as a click on another widget, hides it.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            HideAgain();
    }
    // The filter never consumes the event; it only reacts to it.
    return QFrame::eventFilter(watched, event);
}
