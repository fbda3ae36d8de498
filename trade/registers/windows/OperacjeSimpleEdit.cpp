/*
 * Adds two correction actions that share one handler and differ in the mode given to
 * ExecuteOpngSimpleEdit. The handler notes the current row's GUID, runs the dialog and, only after
 * a true answer, rereads the register and returns to the same document.
 */
#include "trade/registers/windows/OperacjeSimpleEdit.h"

#include "trade/registers/windows/F_DBCSprzedaz.h"
#include "trade/sales/OpngSimpleEdit.h"
#include "trade/sales/windows/E_OpngSimpleEditDlg.h"

#include "core/Exceptions.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "services/ScreenApplication.h"
#include "shells/PersistentDataSetBrowseShell.h"

#include <QAction>
#include <QMenu>

using namespace Qt::StringLiterals;

namespace {

// Empty when there is no shell, no open dataset, no row or no GUID column; the handler then does
// nothing.
QString simpleEditRowGuid(TFDBCSprzedaz *Window)
{
    TDataSet *ds = Window->Shell() ? Window->Shell()->GetDataSet() : nullptr;
    TField *f = ds && ds->Active() && !ds->IsEmpty() ? ds->FindField(u"GUID"_s) : nullptr;
    return f ? f->AsString() : QString();
}

}   // namespace

TOperacjeSimpleEditActions AddOperacjeSimpleEditActions(TFDBCSprzedaz *Window)
{
    const auto add = [Window](const QString &text, const char *name, const QString &mode) {
        auto *action = new QAction(text, Window);
        action->setObjectName(QString::fromLatin1(name));
        // Window and mode are captured by value, because the handler runs long after add has
        // returned.
        QObject::connect(action, &QAction::triggered, Window, [Window, mode] {
            const QString guid = simpleEditRowGuid(Window);
            if (guid.isEmpty())
                return;
            try {
                if (!ExecuteOpngSimpleEdit(mode, guid))
                    return;
            } catch (const Exception &e) {
                ScreenError(e.Message());
                return;
            }
            // The GUID was copied as text before the dialog, so it outlives the closed dataset and
            // can be located again.
            Window->Shell()->Close();
            Window->Shell()->Refresh(false);
            Window->LocateDocument(guid);
            Window->UpdateFooter();
        });
        Window->MenuDane->addAction(action);
        Window->addAction(action);
        return action;
    };
    TOperacjeSimpleEditActions actions;
    actions.Dane = add(TEOpngSimpleEditDlg::Caption, "ActionUproszczonaKorekta", QString());
    actions.Daty = add(u"Uproszczona korekta dat"_s, "ActionUproszczonaKorektaDat", TOpngSimpleEdit::DatesMode);
    return actions;
}
