#include "services/TickedChoice.h"

#include "connection/ConnectSupport.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/Field.h"
#include "services/DbGuiSupport.h"
#include "shells/ClientDataSetBrowseShell.h"

using namespace Qt::StringLiterals;

QStringList ChooseTickedKeys(const QString &Caption, const QString &SQL, const QString &KeyField,
                             const QStringList &Hidden, bool &Confirmed)
{
    Confirmed = false;
    IConnectSupport *work = ConnectSupport();
    IDbGuiSupport *gui = DbGuiSupport();
    if (!work || !work->GetConnection() || !gui)
        return {};
    TJSQLClientDataSet list;
    list.SetSQLConnection(work->GetConnection());
    list.SetCommandText(SQL);
    list.Open();
    for (const QString &name : Hidden)
        if (TField *f = list.FindField(name))
            f->SetVisible(false);
    TClientDataSetBrowseShell shell;
    shell.Setup(&list, list.GetSQLDataSet(), TPersistentDataSetShell::kkPlain, u"l"_s, KeyField);
    shell.CheckFieldName = u"Checked"_s;
    if (!gui->ChoiceChecked(Caption, &shell, 500, 600, nullptr, QString()))
        return {};
    Confirmed = true;
    QStringList keys;
    for (list.First(); !list.Eof(); list.Next())
        if (list.FieldByName(u"Checked"_s)->AsString() == u"1"_s)
            keys << list.FieldByName(KeyField)->AsString();
    return keys;
}
