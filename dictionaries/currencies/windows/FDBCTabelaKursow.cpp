/*
 * Lists the rate tables through the module's shell and hands the real work to two replaceable
 * callbacks, NewTable and EditRates. The constructor fills both with defaults and attaches the
 * shell. ExecuteNew and ExecuteEdit then check the module and the callback before calling, so an
 * emptied callback turns its command off.
 */
#include "dictionaries/currencies/windows/FDBCTabelaKursow.h"

#include "dictionaries/currencies/C_Waluty.h"
#include "dictionaries/currencies/windows/DBPlacesWaluty.h"
#include "dictionaries/currencies/D_Waluty.h"
#include "dictionaries/currencies/windows/LWalutyKursy.h"

#include "records/EEditRecord.h"

#include "db/DataSet.h"

TFDBCTabelaKursow::TFDBCTabelaKursow(TDWaluty *Module, QWidget *owner)
    : TFDBChild(owner), m_module(Module ? Module : DWaluty())
{
    setObjectName(QStringLiteral("FDBCTabelaKursow"));
    SetTitle(QStringLiteral("Definicje tabelek kursowych "));
    SetSysId(WindowKey);
    NewTable = [this] {
        // Through the place, which asks only the table's name; without it
        // through the record editor over the tables' shell.
        if (TDBPlacesTabelaKursow *place = PlaceTabelaKursow())
            return place->GUI_Edit(Variant::Null(), pemNew, Variant(), 0);
        TDescribedShell *shell = m_module->ShlTabelaKursow();
        TDataSet *tables = shell->GetDataSet();
        if (!tables || !tables->Active())
            return false;
        // Without the place a row is appended first, so the record editor opens on a new record.
        tables->Append();
        return ExecuteRecordEditorShell(shell, Title(), false);
    };
    EditRates = [this] { BrowseCurrencyRates(m_module); };
    // Without a module no shell is attached.
    if (m_module)
        SetShell(m_module->ShlTabelaKursow());
}

void TFDBCTabelaKursow::Activated()
{
    TFDBChild::Activated();
    for (const TGUIPresentType type : {vprNew, vptEdit, vptDelete}) {
        SetPresentSupported(type, true);
        SetPresentEnabled(type, true);
    }
}

void TFDBCTabelaKursow::ExecuteNew()
{
    // The list is read again only when NewTable reports a saved table.
    if (m_module && NewTable && NewTable())
        m_module->ShlTabelaKursow()->RefreshCycle(false);
}

void TFDBCTabelaKursow::ExecuteEdit()
{
    if (m_module && EditRates)
        EditRates();
}
