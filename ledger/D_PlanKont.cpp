/*
 * Builds the chart of accounts over the work connection, gives it hooks that open the windows it
 * needs, and installs it as the IPlanKont service. The choosing hooks hand back their result
 * through a reference parameter and return false when nothing was picked. The destructor withdraws
 * the service again.
 */
#include "ledger/D_PlanKont.h"

#include "ledger/chart/AccountSymbols.h"
#include "ledger/chart/PlanKontChart.h"
#include "ledger/chart/ShlEPlanKont.h"
#include "ledger/chart/windows/EObcyGUIDKonta.h"
#include "ledger/chart/windows/EPlanKont.h"
#include "ledger/chart/windows/FKonta.h"

#include "dictionaries/slowniki/windows/DBPlacesKonta.h"

#include "appmodules/ModuleClasses.h"
#include "connection/WorkConnection.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "settings/RegKelt.h"

TDPlanKont::TDPlanKont(TComponent *Owner) : TDataModule(Owner)
{
    setObjectName(QStringLiteral("DPlanKont"));
    TSQLConnection *conn = WorkConnection();
    // Without a connection m_chart stays null: Chart() then returns nullptr and no IPlanKont is
    // installed.
    if (!conn)
        return;
    IRegKelt *settings = RegKelt();
    const int chars = settings ? settings->ReadInteger(TPlanKontSymbols::CharsWithoutSeparatorSetting,
                                                       TPlanKontSymbols::DefaultCharsWithoutSeparator, QStringLiteral("FK"))
                               : TPlanKontSymbols::DefaultCharsWithoutSeparator;
    m_chart = std::make_shared<TPlanKontChart>(conn, chars);
    m_chart->EditorHook = [](TShlEPlanKont *Shell) {
        ExecuteEditor([] { return new TEPlanKont; }, Variant(), TEData::ModeEdit, Shell);
        return true;
    };
    // The chart stores this hook, so it captures a raw pointer; a captured shared_ptr would make
    // the chart own itself and never be freed.
    m_chart->ChooseHook = [chart = m_chart.get()](QString &Symbol) {
        TDBPlacesKonta *place = PlaceKonta();
        Variant key;
        if (!place || !place->GUI_Choice(key, QStringLiteral("Wybór konta")))
            return false;
        // The choice is read from the current row of the chart's shell, not from key. A closed or
        // empty data set gives an empty symbol, which counts as no choice.
        TDataSet *ds = chart->ChartShell()->GetDataSet();
        Symbol = ds && ds->Active() && !ds->IsEmpty() ? ds->FieldByName(QStringLiteral("symbol"))->AsString() : QString();
        return !Symbol.isEmpty();
    };
    m_chart->TreeHook = [](TDataSet *Accounts, const QString &StartGUID) { return TFKonta::Choose(Accounts, StartGUID); };
    m_chart->ObjectAccountsHook = [chart = m_chart.get()](const QString &ObjectGUID, int ObjectIdn, const QString &Name,
                                                          const QString &Analytic, QString &AccountGUID) {
        TEObcyGUIDKonta dialog;
        // An analytic account of the chart, chosen through the accounts place.
        dialog.ChooseAccount = [chart](QString &Account) {
            TDBPlacesKonta *place = PlaceKonta();
            Variant key;
            if (!place || !place->GUI_Choice(key, QStringLiteral("Wybór konta")))
                return false;
            TDataSet *ds = chart->ChartShell()->GetDataSet();
            // Same choice as in ChooseHook, but the dialog gets the account's guid instead of its
            // symbol.
            Account = ds && ds->Active() && !ds->IsEmpty() ? ds->FieldByName(QStringLiteral("guid"))->AsString() : QString();
            return !Account.isEmpty();
        };
        dialog.CreateAccount = [chart, ObjectGUID, ObjectIdn, Name, Analytic](QString &SymbolFmt) {
            TDBPlacesKonta *place = PlaceKonta();
            QString symbol;
            if (!place || !place->CreateObjectAccount(ObjectGUID, ObjectIdn, Name, Analytic, symbol, QString()))
                return false;
            // The dialog receives the formatted text of the new symbol, not the raw one that
            // CreateObjectAccount filled in.
            SymbolFmt = chart->SymbolGetTextFormatted(symbol);
            return true;
        };
        return dialog.ShowForObject(chart->Connection(), ObjectGUID, Name, AccountGUID);
    };
    // Installed last, so whoever gets the service finds all its hooks set.
    Services::Install<IPlanKont>(m_chart);
}

TDPlanKont::~TDPlanKont()
{
    // Withdraws the service only while it is still this chart; one installed later by other code
    // stays.
    if (m_chart && Services::Get<IPlanKont>() == m_chart.get())
        Services::Install<IPlanKont>(nullptr);
}

TDPlanKont *DPlanKont() { return ModuleReference<TDPlanKont>(QStringLiteral("DPlanKont")); }
