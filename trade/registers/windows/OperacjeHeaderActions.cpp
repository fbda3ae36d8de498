#include "trade/registers/windows/OperacjeHeaderActions.h"
#include "trade/registers/windows/OperacjeSimpleEdit.h"
#include "trade/registers/windows/ServerCopyEditing.h"

#include "trade/registers/OperacjeNaglowek.h"
#include "trade/registers/OperacjePosting.h"
#include "trade/documents/OperKinds.h"
#include "trade/registers/windows/F_DBCSprzedaz.h"

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "services/ScreenApplication.h"
#include "settings/RegKelt.h"
#include "shells/PersistentDataSetBrowseShell.h"
#include "grids/JDBGrid.h"

#include <QAction>
#include <QMenu>

using namespace Qt::StringLiterals;

namespace {

TField *headerRowField(TFDBCSprzedaz *Window, const QString &Name)
{
    TDataSet *ds = Window->Shell() ? Window->Shell()->GetDataSet() : nullptr;
    return ds && ds->Active() && !ds->IsEmpty() ? ds->FindField(Name) : nullptr;
}

QString headerRowGuid(TFDBCSprzedaz *Window)
{
    TField *f = headerRowField(Window, u"GUID"_s);
    return f ? f->AsString() : QString();
}

int headerRowKind(TFDBCSprzedaz *Window)
{
    TField *f = headerRowField(Window, u"rodzaj"_s);
    return f ? f->AsInteger() : -1;
}

// The server's answer: a change reads the register again, a refusal is shown.
bool headerAnswered(TFDBCSprzedaz *Window, const QString &Guid, const TOpngStatusAnswer &Answer)
{
    if (!Answer.Changed()) {
        if (!Answer.Message.isEmpty())
            ScreenWarning(Answer.Message);
        return false;
    }
    Window->Shell()->Close();
    Window->Shell()->Refresh(false);
    Window->LocateDocument(Guid);
    Window->UpdateFooter();
    return true;
}

int headerRowInt(TFDBCSprzedaz *Window, const QString &Name)
{
    TField *f = headerRowField(Window, Name);
    return f ? f->AsInteger() : 0;
}

// The kinds whose documents the registry office's kind change may take:
// purchase, other purchase, other and registry-office documents without
// positions.
bool registryKindChangeOffered(TFDBCSprzedaz *Window)
{
    const int group = GrupaOfRodzaj(headerRowKind(Window));
    return (group == 1 || group == 4 || group == 5 || group == 11) && headerRowInt(Window, u"ilepoz"_s) == 0;
}

}   // namespace

bool ChangeRegistryKindFromRegister(TFDBCSprzedaz *Window)
{
    const QString guid = headerRowGuid(Window);
    if (guid.isEmpty())
        return false;
    if (headerRowInt(Window, u"zaksiegowana"_s) != 0) {
        ScreenInfo(RegistryKindPostedText);
        return false;
    }
    bool changed = false;
    try {
        // The server checks the document, the person and both kinds again
        // and changes the kind in one transaction; the document then opens
        // on its edit copy, whichever editor made it.
        changed = ChangeRegistryDocumentKind(guid);
        if (changed)
            PostAfterKindChange(guid);
    } catch (const Exception &e) {
        ScreenError(e.Message());
    }
    if (changed) {
        Window->Shell()->Close();
        Window->Shell()->Refresh(false);
        Window->LocateDocument(guid);
        Window->UpdateFooter();
    }
    if (Window->GL)
        Window->GL->setFocus();
    return changed;
}

TOperacjeHeaderActions AddOperacjeHeaderActions(TFDBCSprzedaz *Window)
{
    TOperacjeHeaderActions actions;
    auto add = [Window](const QString &text, const char *name, const QKeySequence &key, auto run) {
        auto *action = new QAction(text, Window);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(key);
        action->setShortcutContext(Qt::WindowShortcut);
        QObject::connect(action, &QAction::triggered, Window, [Window, run] {
            const QString guid = headerRowGuid(Window);
            if (guid.isEmpty())
                return;
            try {
                run(guid);
            } catch (const Exception &e) {
                ScreenError(e.Message());
            }
        });
        Window->MenuDane->addAction(action);
        Window->addAction(action);
        return action;
    };
    actions.ZpToZt = add(u"Zmień ZP na ZT do PZ"_s, "ActionZPFV_To_ZTdoPZ", QKeySequence(), [Window](const QString &guid) {
        if (headerAnswered(Window, guid, ChangePurchaseInvoiceToReceipts(guid)))
            ScreenMessage(u"Zrobione!"_s);
    });
    actions.ConfirmationDate =
        add(ConfirmationDateCaption, "ActionZmianaDatyOtrzPotw", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_D),
            [Window](const QString &guid) {
                const int kind = headerRowKind(Window);
                if (kind != 3 && kind != 4 && kind != 7 && kind != 8)
                    return;
                TDateTime date = Now();
                if (IConnectSupport *w = ConnectSupport()) {
                    TParams p;
                    p.CreateParam(ftString, u"g"_s).SetValue(guid);
                    w->GetDateTime(u"SELECT korekta_data_potw AS d FROM opng WHERE GUID = :g AND korekta_data_potw "
                                   u"IS NOT NULL"_s,
                                   u"d"_s, date, &p);
                }
                if (!Screen().ValueDialogs().ExecuteEditDate(ConfirmationDateCaption, date))
                    return;
                headerAnswered(Window, guid, SetConfirmationDate(guid, date));
            });
    actions.ExportRemarks = add(u"Ustaw uwagi FE na wzorcowe z rejestru"_s, "ActionIregAlerts", QKeySequence(),
                                [Window](const QString &guid) {
                                    if (headerRowKind(Window) != 50 && headerRowKind(Window) != 80)
                                        return;
                                    IRegKelt *store = RegKelt();
                                    const QString text = store ? store->ReadString(ExportRemarksSetting, QString()) : QString();
                                    const TOpngStatusAnswer answer = SetExportRemarks(guid, text);
                                    if (!answer.Changed() && !answer.Message.isEmpty())
                                        ScreenWarning(answer.Message);
                                });
    actions.RegistryKind = add(u"Kancelaria zmiana rodzaju dokumentu na ZP lub ZT"_s, "ActionKancelariaToZpZT",
                               QKeySequence(Qt::Key_F10), [Window](const QString &) {
                                   if (registryKindChangeOffered(Window))
                                       ChangeRegistryKindFromRegister(Window);
                               });
    // Each is offered for the kinds it changes.
    auto update = [Window, actions] {
        const int kind = headerRowKind(Window);
        actions.ZpToZt->setEnabled(kind == 23 || kind == 29);
        actions.ConfirmationDate->setEnabled(kind == 3 || kind == 4 || kind == 7 || kind == 8);
        actions.RegistryKind->setEnabled(registryKindChangeOffered(Window));
    };
    QObject::connect(Window->MenuDane, &QMenu::aboutToShow, Window, update);
    // The keys work for whatever row is current later; the handlers check the kind.
    QObject::connect(Window->MenuDane, &QMenu::aboutToHide, Window, [actions] {
        actions.ConfirmationDate->setEnabled(true);
        actions.RegistryKind->setEnabled(true);
    });
    // The simplified corrections of the header's fields and dates.
    AddOperacjeSimpleEditActions(Window);
    return actions;
}
