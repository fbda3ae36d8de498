/*
 * Reads and changes position groups through one server routine, told apart by an action name, and
 * through the wizard's working tables. A wizard run starts with WizardInit, continues with
 * OpenWizardHead and OpenWizardRows, whose datasets the user edits, and ends with WizardApply or
 * WizardCancel. The edits stay in the client datasets until WizardApply writes them to the working
 * tables. The object itself holds only the document's GUID and the flag that picks the routine.
 */
#include "trade/editors/OppoGrupy.h"

#include "trade/editors/EditCopyCall.h"

#include "connection/ConnectSupport.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/Params.h"

using namespace Qt::StringLiterals;

TOppoGrupy::TOppoGrupy(const QString &DocumentGuid, bool IsDocument) : m_guid(DocumentGuid), m_document(IsDocument) {}

// The document's GUID always goes second and the group's or position's third; actions on the whole
// document leave the third empty.
QString TOppoGrupy::call(const char *action, const QString &guid) const
{
    return TEditCopyCall(m_document ? u"oppo_grp_tools"_s : u"zmpo_grp_tools"_s)
        .Text(QString::fromLatin1(action))
        .Text(m_guid)
        .Text(guid)
        .Text(QString())
        .Text(QString())
        .Sql();
}

std::unique_ptr<TClientDataSet> TOppoGrupy::OpenGroups() const
{
    auto rows = EditCopyWork().OpenQueryOwned(call("NEW.select.view"));
    // An order's list keeps the idnoper column in its data but does not show it.
    if (!m_document)
        if (TField *f = rows->FindField(u"idnoper"_s))
            f->SetVisible(false);
    return rows;
}

std::unique_ptr<TClientDataSet> TOppoGrupy::OpenMembers() const
{
    return EditCopyWork().OpenQueryOwned(call("NEW.select.view.detail"));
}

void TOppoGrupy::Ungroup(const QString &GroupGuid) const { EditCopyWork().ExecSQL(call("NEW.Ungroup", GroupGuid)); }

void TOppoGrupy::WizardInit(const QString &Guid) const { EditCopyWork().ExecSQL(call("NEW.WIZ.Init", Guid)); }

std::unique_ptr<TClientDataSet> TOppoGrupy::OpenWizardHead() const
{
    return EditCopyWork().OpenQueryOwned(u"select * from `t_xxpo_grp_n`"_s);
}

std::unique_ptr<TClientDataSet> TOppoGrupy::OpenWizardRows() const
{
    return EditCopyWork().OpenQueryOwned(u"select * from `t_xxpo_grp_p` ORDER BY IS_BigBrother DESC, towrsymb "_s);
}

// Working rows are written first and the apply call comes last, since the server sees the user's
// choices only through those rows. An error in an update leaves by exception, so nothing is
// applied. A closed dataset is skipped, and the apply call still runs.
void TOppoGrupy::WizardApply(const QString &Guid, TClientDataSet &Head, TClientDataSet &Rows) const
{
    IConnectSupport &work = EditCopyWork();
    if (Head.Active() && !Head.IsEmpty()) {
        // Posting first makes sure a value still being typed is among those read below.
        if (Head.State() != dsBrowse)
            Head.Post();
        TParams p;
        p.CreateParam(ftString, u"s"_s).SetValue(Head.FieldByName(u"grp_TowrSymb"_s)->AsString());
        p.CreateParam(ftString, u"n"_s).SetValue(Head.FieldByName(u"grp_TowrNazwa"_s)->AsString());
        // The quantity travels as text with four decimals and a point: 2.5 is sent as "2.5000".
        p.CreateParam(ftString, u"i"_s).SetValue(QString::number(Head.FieldByName(u"grp_ilosc"_s)->AsFloat(), 'f', 4));
        p.CreateParam(ftInteger, u"j"_s).SetValue(Head.FieldByName(u"grp_Jednostka"_s)->AsInteger());
        // There is no WHERE, so this relies on the head table holding a single row.
        work.ExecuteWithParams(u"UPDATE t_xxpo_grp_n SET grp_TowrSymb = ?, grp_TowrNazwa = ?, grp_ilosc = ?, "
                               "grp_Jednostka = ?"_s,
                               &p);
    }
    if (Rows.Active()) {
        if (Rows.State() != dsBrowse)
            Rows.Post();
        // The loop moves the cursor through all rows; the bookmark returns the user to the row
        // they were on.
        const TBookmark mark = Rows.GetBookmark();
        for (Rows.First(); !Rows.Eof(); Rows.Next()) {
            TParams p;
            // Anything other than 1, a null included, is stored as 0. Unticked rows are written
            // too, so a tick the user removed is cleared in the table.
            p.CreateParam(ftInteger, u"c"_s).SetValue(Rows.FieldByName(u"checked"_s)->AsInteger() == 1 ? 1 : 0);
            p.CreateParam(ftString, u"g"_s).SetValue(Rows.FieldByName(u"guid"_s)->AsString());
            work.ExecuteWithParams(u"UPDATE t_xxpo_grp_p SET checked = ? WHERE guid = ?"_s, &p);
        }
        Rows.GotoBookmark(mark);
    }
    work.ExecSQL(call("NEW.WIZ.Apply", Guid));
}

void TOppoGrupy::WizardCancel(const QString &Guid) const { EditCopyWork().ExecSQL(call("NEW.WIZ.Cancel", Guid)); }

std::unique_ptr<TClientDataSet> TOppoGrupy::OpenUnits()
{
    return EditCopyWork().OpenQueryOwned(u"SELECT idn, Nazwa FROM Jednostki ORDER BY Nazwa, idn"_s);
}

// An empty GUID is answered with false without asking the server.
bool TOppoGrupy::AllowedFor(const QString &DocumentGuid)
{
    if (DocumentGuid.isEmpty())
        return false;
    std::unique_ptr<TClientDataSet> state = EditCopyWork().OpenQueryOwned(
        TEditCopyCall(u"_ng_e_rec_do"_s).Text(u"select"_s).Text(DocumentGuid).Text(QString()).Text(QString()).Sql());
    return Allowed(state.get());
}

// Grouping needs an explicit 1: no row, a closed dataset or a missing field all mean it is not
// allowed.
bool TOppoGrupy::Allowed(TClientDataSet *StateRow)
{
    if (!StateRow || !StateRow->Active() || StateRow->IsEmpty())
        return false;
    TField *f = StateRow->FindField(u"ZezwalajNaGrupowaniePozycji"_s);
    return f && f->AsInteger() == 1;
}
