#include "windows/FDBCKontrahent.h"

#include "windows/EInfoKontrahDlg.h"

#include "grids/F_GridList.h"

#include "db/DataSource.h"

#include <QAction>
#include <QMenu>

TFDBCKontrahent::TFDBCKontrahent(IDBPlacesPersistant *place, QWidget *owner) : TFDBCSlowniki(place, owner)
{
    setObjectName(QStringLiteral("FDBCKontrahent"));
    ActionInfo = new QAction(QStringLiteral("Informacje o kontrahencie"), this);
    ActionInfo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    ActionInfo->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(ActionInfo);
    MenuDane->addAction(ActionInfo);
    PopupMenuGrid->addAction(ActionInfo);
    FGL->PopupMenuGrid->addAction(ActionInfo);
    connect(ActionInfo, &QAction::triggered, this, [this] { ShowInfo(); });
}

TFDBCKontrahent::~TFDBCKontrahent() { delete m_info.data(); }

TEInfoKontrahDlg *TFDBCKontrahent::ShowInfo()
{
    if (!m_info) {
        if (!DS || !DS->DataSet())
            return nullptr;
        m_info = ShowKontrahInfoFollowing(QStringLiteral("GUID"), DS->DataSet());
    } else {
        m_info->show();
        m_info->raise();
    }
    return m_info;
}
