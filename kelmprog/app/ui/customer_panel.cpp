/*
 * Builds the customer panel's widgets: a header with a close button, a tree view over a
 * CustomerListModel it owns, and a pop-up menu. The panel only makes and shows them; the four
 * pop-up actions start blank and disabled, and their commands, the list's rows and the captions
 * all come from outside through the accessors and ApplyTexts.
 */
#include "app/ui/customer_panel.h"

#include "app/ui/panel_header.h"
#include "app/workspace.h"
#include "archive/ui/customer_list_model.h"
#include "base/texts.h"
#include "base/ui/icons.h"
#include "base/ui/qt_text.h"

#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {
constexpr int kNameColumnWidth = 130;
}

// Members are initialized in declaration order: m_list comes before m_model, which takes it as
// parent, so the view exists first.
CustomerPanel::CustomerPanel(QWidget* parent)
    : QFrame(parent), m_list(new QTreeView(this)), m_model(new CustomerListModel(m_list)),
      m_popup(new QMenu(this)) {
    setObjectName("panel_c");
    PanelHeader header = MakePanelHeader("Panel4", this);
    m_header = header.caption;
    m_close = AddHeaderButton(header, "SpeedButton2", CloseIcon());
    m_close->setProperty("tag", 2);
    connect(m_close, &QToolButton::clicked, this, &CustomerPanel::closeClicked);

    m_list->setObjectName("lvClienti");
    m_list->setModel(m_model);
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setMouseTracking(true);
    // The hand over a customer: a double-click loads it.
    connect(m_list, &QAbstractItemView::entered, this,
            [this] { m_list->viewport()->setCursor(Qt::PointingHandCursor); });
    // Over the empty part of the viewport the default cursor comes back.
    connect(m_list, &QAbstractItemView::viewportEntered, this, [this] { m_list->viewport()->unsetCursor(); });
    m_list->setColumnWidth(0, kNameColumnWidth);
    m_list->header()->setStretchLastSection(true);
    m_list->header()->setSectionsClickable(true);
    m_list->setFrameShape(QFrame::NoFrame);

    m_load = m_popup->addAction(QString());
    m_load->setObjectName("popupLoad");
    m_delete = m_popup->addAction(QString());
    m_delete->setObjectName("popupDelete");
    m_refresh = m_popup->addAction(QString());
    m_refresh->setObjectName("popupRefresh");
    m_refresh->setShortcut(QKeySequence(Qt::Key_F5));
    // With WidgetShortcut context F5 acts only within the widget holding the action, not across
    // the window.
    m_refresh->setShortcutContext(Qt::WidgetShortcut);
    m_history = m_popup->addAction(QString());
    m_history->setObjectName("popupHistory");
    m_load->setEnabled(false);
    m_delete->setEnabled(false);
    m_refresh->setEnabled(false);
    m_history->setEnabled(false);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    // The pop-up opens at the clicked point, mapped from viewport to screen coordinates, whether
    // or not a row lies under it.
    connect(m_list, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { m_popup->popup(m_list->viewport()->mapToGlobal(at)); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header.frame);
    layout->addWidget(m_list);
}

// The header caption is taken as given; the column titles and pop-up captions are read from ws's
// texts.
void CustomerPanel::ApplyTexts(const Workspace& ws, const QString& header) {
    m_header->setText(header);
    m_model->SetTitles(FromLanguage(ws.Text(Texts::ListColumnName)),
                       FromLanguage(ws.Text(Texts::ListColumnCode)));
    m_load->setText(FromLanguage(ws.Text(Texts::MenuLoad)));
    m_delete->setText(FromLanguage(ws.Text(Texts::PopupDeleteCustomer)));
    m_refresh->setText(FromLanguage(ws.Text(Texts::PopupRefreshCustomers)));
    m_history->setText(FromLanguage(ws.Text(Texts::MenuHistory)));
}
