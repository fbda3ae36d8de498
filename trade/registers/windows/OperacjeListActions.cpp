/*
 * Creates two actions, puts them into the window's menu and returns their pointers. Each slot
 * looks at the register at the moment of the click, so the actions stay valid when the shell's
 * data changes. The window is parent and connection context of both, so they end with it and no
 * slot runs afterwards.
 */
#include "trade/registers/windows/OperacjeListActions.h"

#include "trade/registers/windows/F_DBCSprzedaz.h"

#include "trade/documents/ShellOperacje.h"

#include "appdata/E_MailNotificationsWizard.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "settings/RegKelt.h"
#include "shells/PersistentDataSetBrowseShell.h"

#include <QAction>
#include <QMenu>

using namespace Qt::StringLiterals;

TOperacjeListActions AddOperacjeListActions(TFDBCSprzedaz *Window)
{
    TOperacjeListActions actions;
    actions.ShowWZBezFv = new QAction(u"Pokaż WZ-tki bez dokumentów finansowych"_s, Window);
    actions.ShowWZBezFv->setObjectName(u"ActionShowWZBezFv"_s);
    // Views count from 0, so ViewCount - 1 is the last one; a view added behind it would redirect
    // this action.
    QObject::connect(actions.ShowWZBezFv, &QAction::triggered, Window,
                     [Window] { Window->ChangeView(TShellOperacje::ViewCount - 1); });
    Window->MenuDane->addAction(actions.ShowWZBezFv);

    actions.MailAlerts = new QAction(u"Powiadomienia mailowe"_s, Window);
    actions.MailAlerts->setObjectName(u"ActionPowiadomieniaMailowe"_s);
    IRegKelt *settings = RegKelt();
    // Read once, when the action is built; a later change of the setting does not show in this
    // window. Without a settings store the action stays hidden.
    actions.MailAlerts->setVisible(settings && settings->ReadBool(MailAlertsSetting, false));
    QObject::connect(actions.MailAlerts, &QAction::triggered, Window, [Window] {
        TDataSet *rows = Window->Shell() ? Window->Shell()->GetDataSet() : nullptr;
        if (!rows || !rows->Active() || rows->IsEmpty())
            return;
        // The key is taken before the wizard opens and later names the single record to refresh.
        const QString guid = rows->FieldByName(u"GUID"_s)->AsString();
        if (ShowMailNotificationsWizard(guid, u"opng"_s))
            Window->Shell()->RefreshRecordByKey(Variant(guid));
    });
    Window->MenuDane->addAction(actions.MailAlerts);
    return actions;
}
