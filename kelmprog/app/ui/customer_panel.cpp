#include "app/ui/customer_panel.h"

#include "app/ui/panel_header.h"
#include "app/workspace.h"
#include "base/texts.h"
#include "base/ui/icons.h"
#include "base/ui/qt_text.h"

#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
constexpr int kNameColumnWidth = 130;
}

CustomerPanel::CustomerPanel(QWidget* parent)
    : QFrame(parent), m_list(new QTreeWidget(this)), m_popup(new QMenu(this)) {
    setObjectName("panel_c");
    PanelHeader header = MakePanelHeader("Panel4", this);
    m_header = header.caption;
    m_close = AddHeaderButton(header, "SpeedButton2", CloseIcon());
    m_close->setProperty("tag", 2);
    connect(m_close, &QToolButton::clicked, this, &CustomerPanel::closeClicked);

    m_list->setObjectName("lvClienti");
    m_list->setColumnCount(2);
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setMouseTracking(true);
    // The hand over a customer: a double-click loads it.
    connect(m_list, &QTreeWidget::itemEntered, this,
            [this] { m_list->viewport()->setCursor(Qt::PointingHandCursor); });
    connect(m_list, &QTreeWidget::viewportEntered, this, [this] { m_list->viewport()->unsetCursor(); });
    m_list->setColumnWidth(0, kNameColumnWidth);
    m_list->header()->setStretchLastSection(true);
    m_list->header()->setSectionsClickable(true);
    m_list->setFrameShape(QFrame::NoFrame);

    m_load = m_popup->addAction(QString());
    m_load->setObjectName("popupLoad");
    m_delete = m_popup->addAction(QString());
    m_delete->setObjectName("popupDelete");
    m_load->setEnabled(false);
    m_delete->setEnabled(false);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_list, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { m_popup->popup(m_list->viewport()->mapToGlobal(at)); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header.frame);
    layout->addWidget(m_list);
}

void CustomerPanel::ApplyTexts(const Workspace& ws, const QString& header) {
    m_header->setText(header);
    m_list->setHeaderLabels(
        {FromLanguage(ws.Text(Texts::ListColumnName)), FromLanguage(ws.Text(Texts::ListColumnCode))});
    m_load->setText(FromLanguage(ws.Text(Texts::MenuLoad)));
    m_delete->setText(FromLanguage(ws.Text(Texts::PopupDeleteCustomer)));
}
