/*
 * Shows and edits one kind of rate table through a list shell shared between places, so the kind
 * filter is set again before the list is read. An edit goes in a fixed order: the table's row is
 * opened first, its GUID then selects the rates, and the editor works on both. After a successful
 * edit the list is closed, read again and put on the edited row.
 */
#include "dictionaries/slowniki/windows/DBPlacesOdsetki.h"

#include "dictionaries/slowniki/C_Slowniki.h"
#include "dictionaries/slowniki/windows/EOdsetki.h"

#include "connection/ConnectSupport.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "services/ScreenApplication.h"

TDBPlacesOdsetki::TDBPlacesOdsetki(int SysId, int Kind, TShlOdsetkiNg *Shell, TShlEOdsetkiNg *TableShell,
                                   TShlOdsetki *Rates, const QString &Caption)
    : TDBPlacesSlowniki(SysId, Shell, Caption, false), m_kind(Kind), m_list(Shell), m_table(TableShell),
      m_rates(Rates)
{
}

void TDBPlacesOdsetki::reopenForKind()
{
    // The one list of tables serves both places: it is read for this one's kind.
    m_list->KindFilter = m_kind;
    // Closing is enough, because the next OpenIfClosed reads the list again; an open dataset would
    // keep the rows read before.
    if (m_list->GetDataSet()->Active())
        m_list->GetDataSet()->Close();
}

bool TDBPlacesOdsetki::CanDelete()
{
    TDataSet *ds = m_list->GetDataSet();
    // The row's own kind is tested as well as the place's, since the shared list may still hold
    // rows read for the other kind. A closed or empty list gives false before a field is read.
    if (m_kind != ikDepreciation || !ds->Active() || ds->IsEmpty() ||
        ds->FieldByName(QStringLiteral("rodzaj"))->AsInteger() != ikDepreciation)
        return false;
    IConnectSupport *work = ConnectSupport();
    const int idn = ds->FieldByName(QStringLiteral("idn"))->AsInteger();
    int used = 0;
    // One count covers both columns: a goods row naming the table in either of them counts 1, and
    // a row naming it in both still counts 1.
    if (work)
        work->GetInteger(QStringLiteral("select count(*) as ile from TowrNg where (st_TabelaAmortF = %1) or "
                                        "(st_TabelaAmortP = %1) ")
                             .arg(idn),
                         QStringLiteral("ile"), used);
    if (used > 0) {
        ScreenError(InUseMessage);
        return false;
    }
    return true;
}

bool TDBPlacesOdsetki::GUI_Browse()
{
    // This has to come before the base class opens the shell, as OpenIfClosed leaves an open list
    // as it is.
    reopenForKind();
    return TDBPlacesSlowniki::GUI_Browse();
}

bool TDBPlacesOdsetki::GUI_Choice(Variant &Key, const QString &WindowCaption)
{
    reopenForKind();
    return TDBPlacesSlowniki::GUI_Choice(Key, WindowCaption);
}

TPersistentDataSetShell *TDBPlacesOdsetki::GetEditShell() { return m_table; }

bool TDBPlacesOdsetki::OpenEditShell(const Variant &Key, int Mode, const Variant &, int)
{
    EditMode = Mode;
    if (!m_table || !m_rates)
        return false;
    Variant key;
    if (!EditKeyFor(Key, Mode, key))
        return false;
    // A new table takes the kind of the list it is made in.
    m_list->KindFilter = m_kind;
    m_table->EditRecord(key, TPersistentDataSetBrowseShell::TRecordAction(Mode));
    // The aborted flag is the action's answer, so it is read after it.
    if (m_table->Aborted)
        return false;
    if (Mode == pemDelete)
        return true;
    TDataSet *table = m_table->GetDataSet();
    // A row still being inserted counts as present, so the rates of a new table get its GUID
    // before it is saved.
    m_rates->TableGUID = table->Active() && (table->State() == dsInsert || !table->IsEmpty())
                             ? table->FieldByName(QStringLiteral("GUID"))->AsString()
                             : QString();
    m_rates->EditRecord(Variant(), TPersistentDataSetBrowseShell::saEdit);
    return !m_rates->Aborted;
}

bool TDBPlacesOdsetki::GUI_ExecuteEditor()
{
    TEOdsetki editor;
    editor.SetTableShell(m_table);
    editor.Execute(Variant(), TEData::ModeEdit, m_rates);
    // With 0 changes in the rates and 1 in the table the edit still counts; with 0 in both it does
    // not.
    return m_rates->ApplySucceeded && (m_rates->AppliedTotal > 0 || m_table->AppliedTotal > 0);
}

bool TDBPlacesOdsetki::GUI_Edit(const Variant &Key, int Mode, const Variant &Context, int Option)
{
    if (!TDBPlacesSlowniki::GUI_Edit(Key, Mode, Context, Option))
        return false;
    // The edit went through m_table, so the list must be read again before the key can be found in
    // it. After a delete there is no row to look for.
    reopenForKind();
    m_list->OpenIfClosed(false);
    if (Mode != pemDelete)
        m_list->LocateKeyValue(m_table->GetKeyValue());
    return true;
}
