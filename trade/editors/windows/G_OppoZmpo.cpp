/*
 * Carries out the commands of a positions editor on the current row of its positions dataset:
 * goods from a batch code, remarks, and the quantity of a linked order line. Each command gets the
 * dataset through positions(), gathers its input from a dialog or a query, and only then edits and
 * posts the row. A false result means that it stopped before changing the position. SetController
 * also passes the controller's positions on as the shell, which fires the ShellChanged hook.
 */
#include "trade/editors/windows/G_OppoZmpo.h"

#include "trade/editors/windows/E_zelto_uwagi.h"

#include "trade/documents/INgPoCOM.h"
#include "trade/documents/ShlPo.h"

#include "connection/ConnectSupport.h"
#include "core/Currency.h"
#include "db/ClientDataSet.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "services/ScreenApplication.h"
#include "settings/RegKelt.h"
#include "ui/Form.h"

#include <cmath>

using namespace Qt::StringLiterals;

void TGUI_EData::SetShell(TPersistentDataSetShell *Value)
{
    if (Value == m_shell)
        return;
    m_shell = Value;
    ShellChanged();
}

void TGUI_EData::SetGrid(TGridList *Value)
{
    if (Value == m_grid)
        return;
    m_grid = Value;
    GridChanged();
}

// A null controller clears the shell as well, so the shell does not outlive the controller it came
// from.
void TGUI_EOppoZmpo::SetController(TINgPoCOM *Value)
{
    if (Value == m_controller)
        return;
    m_controller = Value;
    SetShell(Value ? static_cast<TPersistentDataSetShell *>(Value->Positions()) : nullptr);
}

// PositionsDataSet wins over the controller's dataset when both are set. A closed or empty dataset
// comes back as null, so callers need a single test before they use the current row.
TDataSet *TGUI_EOppoZmpo::positions() const
{
    TDataSet *po = PositionsDataSet ? PositionsDataSet : m_controller ? m_controller->GetPoDataSet() : nullptr;
    return po && po->Active() && !po->IsEmpty() ? po : nullptr;
}

bool TGUI_EOppoZmpo::IsOtherPurchaseInvoice() const
{
    return m_controller && m_controller->GetRodzajNg() == 23;
}

QString TGUI_EOppoZmpo::WithoutTrailingCrLf(const QString &Text)
{
    // Takes off one pair only: "a\r\n\r\n" becomes "a\r\n", and a text ending in a lone "\n" stays
    // as it is.
    return Text.endsWith(u"\r\n"_s) ? Text.left(Text.size() - 2) : Text;
}

bool TGUI_EOppoZmpo::InsertBatchCode()
{
    TDataSet *po = positions();
    IConnectSupport *work = ConnectSupport();
    if (!po || !work)
        return false;
    QString code;
    if (!Screen().ValueDialogs().InputQuery(BatchCaption, BatchPrompt, code) || code.trimmed().isEmpty())
        return false;
    bool number = false;
    // The whole trimmed text has to be a number within int range: " 125 " looks up 125, while
    // "12a" ends the command before any query.
    const int idn = code.trimmed().toInt(&number);
    if (!number)
        return false;
    TParams p;
    p.CreateParam(ftInteger, u"i"_s).SetValue(idn);
    std::unique_ptr<TClientDataSet> row = work->OpenQueryOwned(u"SELECT GUID, IdnTowr FROM oppo WHERE idn = :i"_s, &p);
    if (!row || row->IsEmpty())
        return false;
    po->Edit();
    po->FieldByName(u"IdnTowr"_s)->SetAsString(row->FieldByName(u"IdnTowr"_s)->AsString());
    // The delivery field is optional: a dataset without Guid_Dostawy still gets the goods.
    if (TField *f = po->FindField(u"Guid_Dostawy"_s))
        f->SetAsString(row->FieldByName(u"GUID"_s)->AsString());
    po->Post();
    return true;
}

bool TGUI_EOppoZmpo::EditPozycjaUwagi()
{
    TDataSet *po = positions();
    if (!po)
        return false;
    TField *uwagi = po->FindField(u"uwagi"_s);
    TField *uwagi2 = po->FindField(u"uwagi2"_s);
    if (!uwagi)
        return false;
    QString text1 = uwagi->AsString();
    QString text2 = uwagi2 ? uwagi2->AsString() : QString();
    if (ExecuteUwagi(text1, text2) != mrOk)
        return false;
    // Without the settings store the line end is dropped too, the same as the default of the
    // setting.
    const bool noCrLf = !RegKelt() || RegKelt()->ReadBool(NoCrLfSetting, true);
    if (noCrLf)
        text1 = WithoutTrailingCrLf(text1);
    // A row already being inserted or edited stays in that state, and the Post below closes it
    // together with the user's other changes.
    if (po->State() == dsBrowse)
        po->Edit();
    uwagi->SetAsString(text1);
    if (uwagi2 && RegKelt() && RegKelt()->ReadBool(Uwagi2Setting, false))
        uwagi2->SetAsString(noCrLf ? WithoutTrailingCrLf(text2) : text2);
    po->Post();
    return true;
}

bool TGUI_EOppoZmpo::UpdateTakeOrderQuantity() const
{
    TDataSet *po = positions();
    TField *f = po ? po->FindField(u"GUIDzm"_s) : nullptr;
    return IsDocumentMode() && f && !f->AsString().isEmpty();
}

bool TGUI_EOppoZmpo::TakeOrderOriginalQuantity()
{
    TDataSet *po = positions();
    TField *line = po ? po->FindField(u"GUIDzm"_s) : nullptr;
    if (!line || !ConnectSupport())
        return false;
    TParams p;
    p.CreateParam(ftString, u"g"_s).SetValue(line->AsString());
    // Several rows may answer for one GUID; the order by IDN makes the one with the lowest IDN
    // count.
    std::unique_ptr<TClientDataSet> rows = ConnectSupport()->OpenQueryOwned(
        u"SELECT IDN, ilosc_pierwotna FROM zmpo WHERE GUID = :g AND ilosc_pierwotna IS NOT NULL ORDER BY IDN"_s, &p);
    if (!rows || rows->IsEmpty())
        return false;
    const double first = rows->FieldByName(u"ilosc_pierwotna"_s)->AsFloat();
    if (po->State() == dsBrowse)
        po->Edit();
    // Rounded to four decimals: 2.34567 becomes 23456.7, rounds to 23457 and is stored as 2.3457.
    po->FieldByName(u"Ilosc"_s)->SetAsFloat(std::round(first * 10000) / 10000);
    po->Post();
    return true;
}
