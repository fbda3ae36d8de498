// The counterparty place's role lists and choices, the members of a group,
// the postal address, and the settlement and analyses windows of a
// counterparty.

#include "parties/registers/windows/DBPlacesKontrahent.h"

#include "parties/kontrah/D_Kontrahent.h"
#include "parties/kontrah/ShlKontrah.h"
#include "parties/kontrah/windows/EKontrahRozrachInfo.h"

#include "dictionaries/treedict/windows/ETreeDict.h"
#include "dictionaries/treedict/TreeDictShells.h"

#include "connection/ConnectSupport.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "filters/FilterItem.h"
#include "services/DbGuiSupport.h"
#include "services/ScreenApplication.h"
#include "settings/RegKelt.h"
#include "shells/FlatCDSShell.h"

using namespace Qt::StringLiterals;

namespace {

// The role list, opened when closed.
TClientDataSetBrowseShell *roleShell(TClientDataSetBrowseShell *TDKontrahent::*member)
{
    // Without the counterparty module, or with the member unset in it, the answer is nullptr, so
    // every caller here tests the shell before using it.
    TDKontrahent *module = DKontrahent();
    TClientDataSetBrowseShell *shell = module ? module->*member : nullptr;
    if (shell)
        shell->OpenIfClosed(false);
    return shell;
}

// The member pointer picks the role, so the four list getters share one way of opening their list
// and one answer for a missing module.
TDataSet *roleDataSet(TClientDataSetBrowseShell *TDKontrahent::*member)
{
    TClientDataSetBrowseShell *shell = roleShell(member);
    return shell ? shell->GetDataSet() : nullptr;
}

// A missing module or choice service ends the chain before ChoiceByKey runs, so Key keeps its
// value and the caller sees the same false as for a choice that was not made.
bool chooseKeyInRole(TClientDataSetBrowseShell *TDKontrahent::*member, Variant &Key, const QString &Caption)
{
    TClientDataSetBrowseShell *shell = roleShell(member);
    IDbGuiSupport *choice = DbGuiSupport();
    return shell && choice && choice->ChoiceByKey(shell, Key, Caption, QString());
}

}   // namespace

TDataSet *TDBPlacesKontrahent::GetFilterDataSet()
{
    // The register's rows, so that a filter box offers only the
    // counterparties of the register's current filter.
    IRegKelt *settings = RegKelt();
    // The setting reads as off when it is not stored, and it counts only while the place has its
    // register shell. In every other case control falls through to the module's list of all
    // counterparties.
    if (settings && settings->ReadBool(u"Kontrah_Ogranicz_do_filtra_w_FC"_s, false, QString()) && m_shell) {
        m_shell->OpenIfClosed(false);
        return m_shell->GetDataSet();
    }
    TDKontrahent *module = DKontrahent();
    if (!module || !module->ShlKontrahDisct)
        return nullptr;
    TShlKontrahDisct *all = module->ShlKontrahDisct;
    all->OpenIfClosed(false);
    TDataSet *ds = all->GetDataSet();
    if (ds && ds->Active())
        if (TField *symbol = ds->FindField(u"Symbol"_s); symbol && symbol->DisplayWidth() < 35) {
            // Widening happens only while Symbol is narrower than 35: a width of 20 becomes 35,
            // and the next call leaves it alone, so a column made wider since keeps its width.
            // Nazwa gets its 50 only together with Symbol.
            symbol->SetDisplayWidth(35);
            if (TField *name = ds->FindField(u"Nazwa"_s))
                name->SetDisplayWidth(50);
        }
    return ds;
}

TDataSet *TDBPlacesKontrahent::GetSuppliersDataSet() { return roleDataSet(&TDKontrahent::ShlKontrahDostawcy); }

TDataSet *TDBPlacesKontrahent::GetAcquirersDataSet() { return roleDataSet(&TDKontrahent::ShlKontrahAkwizytorzy); }

TDataSet *TDBPlacesKontrahent::GetGroupsDataSet() { return roleDataSet(&TDKontrahent::ShlKontrahGrupyKontrah); }

TDataSet *TDBPlacesKontrahent::GetForwardersDataSet() { return roleDataSet(&TDKontrahent::ShlKontrahSpedytorzy); }

// Chooses straight in the module's forwarders' list, so the register's role filter is not touched,
// unlike the choices that go through GUI_ChoiceWithRoleForField.
bool TDBPlacesKontrahent::GUI_ChoiceForwarderForField(TField *Field, const QString &Caption)
{
    TClientDataSetBrowseShell *shell = roleShell(&TDKontrahent::ShlKontrahSpedytorzy);
    IDbGuiSupport *choice = DbGuiSupport();
    return shell && choice && Field && choice->ChoiceForField(shell, Field, Caption, QString());
}

bool TDBPlacesKontrahent::GUI_ChoiceSupplier(Variant &Key, const QString &Caption)
{
    return chooseKeyInRole(&TDKontrahent::ShlKontrahDostawcy, Key, Caption);
}

bool TDBPlacesKontrahent::GUI_ChoiceAcquirer(Variant &Key, const QString &Caption)
{
    return chooseKeyInRole(&TDKontrahent::ShlKontrahAkwizytorzy, Key, Caption);
}

bool TDBPlacesKontrahent::GUI_ChoiceForwarder(Variant &Key, const QString &Caption)
{
    return chooseKeyInRole(&TDKontrahent::ShlKontrahSpedytorzy, Key, Caption);
}

bool TDBPlacesKontrahent::GUI_ChoiceGroup(Variant &Key, const QString &Caption)
{
    return chooseKeyInRole(&TDKontrahent::ShlKontrahGrupyKontrah, Key, Caption);
}

void TDBPlacesKontrahent::GUI_ShowGroupMembers(const QString &GroupGUID)
{
    IDbGuiSupport *choice = DbGuiSupport();
    if (GroupGUID.isEmpty() || !choice || !ConnectSupport())
        return;
    QString name;
    // The name only fills the caption; for a group that is not found it stays empty and the list
    // opens all the same.
    GetKeyDisplayText(Variant(GroupGUID), name);
    // The shell and its dataset are local and end with this method, so the list window must be
    // finished with them by the time ChoiceFromShell returns.
    TFlatCDSShell members;
    members.SetDefaultSQL(KontrahGroupMembersSQL(GroupGUID));
    members.OpenSQL();
    TDataSet *ds = members.GetDataSet();
    for (const QString &wide : {u"Nazwa"_s, u"Adres"_s})
        if (TField *f = ds ? ds->FindField(wide) : nullptr)
            f->SetDisplayWidth(30);
    // The answer is dropped on purpose of use: the list is for looking at, and a row picked in it
    // changes nothing here.
    choice->ChoiceFromShell(KontrahGroupMembersCaption.arg(name), &members, 400, 600, nullptr, QString());
}

bool TDBPlacesKontrahent::GetAddressInfo(const QString &GUID, TAddress &Address)
{
    IConnectSupport *work = ConnectSupport();
    if (GUID.isEmpty() || !work)
        return false;
    TParams p;
    p.CreateParam(ftString, u"g"_s).SetValue(GUID);
    // The country is reached through the city's name in Miasta. The left joins keep a counterparty
    // whose city or country is not in those tables, with Kraj null, and LIMIT 1 takes a single row
    // when several cities share the name.
    auto row = work->OpenQueryOwned(u"SELECT K.ulica AS Ulica, K.ZipCode As KodPocztowy, K.NazwaMiasta AS Miejscowosc, "
                                    "KR.Nazwa AS Kraj FROM kontrah K LEFT JOIN Miasta M ON M.NazwaMiasta = K.NazwaMiasta "
                                    "LEFT JOIN Kraje KR ON KR.idn_kraju = M.IDNKraju WHERE K.GUID = :g LIMIT 1"_s,
                                    &p);
    if (!row || row->IsEmpty())
        return false;
    // Address is written only past the last early return, so a caller may pass one already filled
    // and keep it when the answer is false.
    Address.Ulica = row->FieldByName(u"Ulica"_s)->AsString();
    Address.KodPocztowy = row->FieldByName(u"KodPocztowy"_s)->AsString();
    Address.Miejscowosc = row->FieldByName(u"Miejscowosc"_s)->AsString();
    Address.Kraj = row->FieldByName(u"Kraj"_s)->AsString();
    return true;
}

bool TDBPlacesKontrahent::ShowSettlementInfo(const QString &Key, const QString &Caption, bool Flag)
{
    const QString key = Key.isEmpty() ? VarToStr(GetCurrentKey()) : Key;
    // The leading :: is needed: without it the name would find this method again, which takes the
    // same arguments, and the call would never end.
    return !key.isEmpty() && ::ShowSettlementInfo(key, Caption, Flag);
}

bool TDBPlacesKontrahent::GUI_ShowAnalyses(const Variant &Key, int Mode, const QString &, const QString &)
{
    const QString key = VarToStr(Key).isEmpty() ? VarToStr(GetCurrentKey()) : VarToStr(Key);
    // The service is looked up at each call, so an analyses area that installs it later is found
    // without any change here.
    if (ICounterpartyAnalyses *analyses = CounterpartyAnalyses())
        return analyses->ShowAnalyses(key, Mode);
    ScreenMessage(AnalysesMissingMessage);
    return false;
}

// ---------------------------------------------------------------- classes

bool TDBPlacesKontrahent::GUI_ChooseClass(QString &GUID, QString &Symbol)
{
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return false;
    // The order of these locals matters: shell is destroyed before owner, and so while ds, which
    // owner holds, still exists.
    TComponent owner;
    auto *ds = new TJSQLClientDataSet(&owner);
    ds->SetSQLConnection(work->GetConnection());
    TShlTreeDict shell(&owner);
    shell.DictId = tdKontrahKategorie;
    shell.Setup(ds, ds->GetSQLDataSet(), TPersistentDataSetShell::kkPlain, u"T"_s, u"GUID"_s);
    shell.RefreshCycle(false);
    // RefreshCycle gives no answer that is used here; an inactive shell is how a failed opening
    // shows.
    if (!shell.IsActive())
        return false;
    // The tree opens on the node of the given key.
    QString path = Symbol;
    // GUID wins over Symbol: when its node is found, that node's path replaces the one passed in.
    // An empty or unknown GUID leaves the path of Symbol as the starting node.
    if (!GUID.isEmpty() && ds->Locate(u"GUID"_s, Variant(GUID)))
        path = ds->FieldByName(u"Symbol"_s)->AsString();
    // The dialog works on the copy in path, so a cancel leaves both GUID and Symbol as the caller
    // gave them.
    if (!ChooseTreeDictNode(ClassesCaption, u"Wszystkie"_s, &shell, path))
        return false;
    // The root stands for every class: no node.
    if (path.isEmpty() || !ds->Locate(u"Symbol"_s, Variant(path))) {
        // A chosen path that the dataset does not hold ends here too and counts as the root.
        GUID.clear();
        Symbol.clear();
        return true;
    }
    // The Locate in the condition above has already put the dataset on the chosen node, so both
    // values come from that one row.
    GUID = ds->FieldByName(u"GUID"_s)->AsString();
    Symbol = ds->FieldByName(u"Symbol"_s)->AsString();
    return true;
}

bool TDBPlacesKontrahent::GUI_ChooseClassForFilter(TFilterItem *Item)
{
    if (!Item)
        return false;
    // Only the path is known to a filter item; guid stays empty, and the tree therefore opens by
    // the item's present value.
    QString guid, symbol = VarToStr(Item->ValueDown());
    if (!GUI_ChooseClass(guid, symbol))
        return false;
    // The root gives an empty path, stored as an empty Variant and not as an empty string, so the
    // item then carries no class value.
    Item->SetValueDown(symbol.isEmpty() ? Variant() : Variant(symbol));
    Item->ValueDownText = symbol;
    return true;
}
