/*
 * Holds the two browse lists, cost orders and contracts, each a client dataset driven by a shell
 * with its own SQL. The constructor sets up the column titles and the statements, then tries
 * Prepare(), which attaches the connection and opens both lists. Without a connection Prepare()
 * returns false and can be called again later. SetView() swaps the statement of the cost orders'
 * list and reloads it when it is open.
 */
#include "ledger/cost_orders/D_ZlecKontrakt.h"

#include "ledger/cost_orders/CostOrders.h"

#include "appmodules/ModuleClasses.h"
#include "connection/ConnectSupport.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "shells/ClientDataSetBrowseShell.h"

using namespace Qt::StringLiterals;

namespace {

// Holds bare pointers, so the texts must outlive the shell; the string literals used below do.
struct TLabel {
    const char *field, *label;
    bool visible;
};

// A browse shell whose columns take their Polish titles after each open.
class TShellZlecList : public TClientDataSetBrowseShell {
public:
    // The labels are copied into a vector because the array behind an initializer list does not
    // outlive the call.
    TShellZlecList(TComponent *owner, std::initializer_list<TLabel> labels) : TClientDataSetBrowseShell(owner), m_labels(labels) {}
    void DataSetAfterOpen(TDataSet *dataSet) override
    {
        // The base handles the open first, so the titles and visibility set below are the last
        // word.
        TClientDataSetBrowseShell::DataSetAfterOpen(dataSet);
        // All columns are hidden first, then the listed ones are switched on as marked. A column
        // in the SQL but not in the list, such as GUID or alocaltime, therefore stays hidden.
        for (int i = 0; i < dataSet->FieldCount(); ++i)
            dataSet->Fields()[i]->SetVisible(false);
        // A name the dataset does not have is skipped, so a label without a matching column does
        // no harm.
        for (const TLabel &l : m_labels)
            if (TField *f = dataSet->FindField(QString::fromLatin1(l.field))) {
                f->SetDisplayLabel(QString::fromUtf8(l.label));
                // An entry marked false still gets its title but remains hidden, as
                // data_zamkniecia does.
                f->SetVisible(l.visible);
            }
    }

private:
    std::vector<TLabel> m_labels;
};

}   // namespace

TDZlecKontrakt::TDZlecKontrakt(TComponent *Owner)
    : TDataModule(Owner), cdsZlec(new TJSQLClientDataSet(this)), cdsKontrakty(new TJSQLClientDataSet(this))
{
    setObjectName(u"DZlecKontrakt"_s);
    cdsZlec->SetName(u"cdsZlec"_s);
    cdsKontrakty->SetName(u"cdsKontrakty"_s);
    ShellZlec = new TShellZlecList(this, {{"nr_zlecenia", "Nr zlecenia", true},
                                          {"konto_zlecenia", "Nr konta", true},
                                          {"opis", "Opis zlecenia", true},
                                          {"stawka_godz", "Stawka godz.", true},
                                          {"konto_przeciw", "Nr konta przeciw.", true},
                                          {"konto_zus_zlecenia", "Nr konta ZUS", true},
                                          {"konto_zus_przeciw", "Nr konta ZUS - przec. ", true},
                                          {"Kontrahent_Nazwa", "Kontrahent", true},
                                          {"nr_kontraktu", "Nr kontraktu", true},
                                          {"rodzaj_kosztu", "Rodzaj kosztu", true},
                                          {"analityka", "Analityka", false},
                                          {"typ", "Typ", false},
                                          {"kontrakt", "Kontrakt", false},
                                          {"kontrguid", "ID kontrah", false},
                                          {"KontraktGUID", "Kontrakt ID", false},
                                          {"wzordekrPW", "Wzór dekr. PW", false},
                                          {"wzordekrZW", "Wzór dekr. ZW", false},
                                          {"wzordekrRW", "Wzór dekr. RW", false},
                                          {"data_zamkniecia", "Data zamknięcia", false}});
    ShellZlec->setObjectName(u"ShellZlec"_s);
    ShellZlec->BaseSQL = TCostOrders::ZlecListSQL(m_view);
    // The same field carries another title here: nr_zlecenia of a contract row is the contract's
    // number.
    ShellKontrakty = new TShellZlecList(this, {{"nr_zlecenia", "Nr kontraktu", true},
                                               {"UwagiStr", "Opis", true},
                                               {"opis", "Opis kontraktu", true},
                                               {"Kontrahent_Nazwa", "Kontrahent", true},
                                               {"rodzaj_kosztu", "Rodzaj kosztu", true},
                                               {"KontraktGUID", "Kontrakt ID", false}});
    ShellKontrakty->setObjectName(u"ShellKontrakty"_s);
    ShellKontrakty->BaseSQL = TCostOrders::KontraktyListSQL();
    Prepare();
}

bool TDZlecKontrakt::Prepare()
{
    // Once set up, further calls change nothing and report success.
    if (m_prepared)
        return true;
    IConnectSupport *work = ConnectSupport();
    if (!work || !work->GetConnection())
        return false;
    cdsZlec->SetSQLConnection(work->GetConnection());
    cdsKontrakty->SetSQLConnection(work->GetConnection());
    // The aliases z and kr must match those in the FROM clauses of the two list statements, and
    // GUID is the key in both.
    ShellZlec->Setup(cdsZlec, cdsZlec->GetSQLDataSet(), TPersistentDataSetShell::kkPlain, u"z"_s, u"GUID"_s);
    ShellKontrakty->Setup(cdsKontrakty, cdsKontrakty->GetSQLDataSet(), TPersistentDataSetShell::kkPlain, u"kr"_s, u"GUID"_s);
    // Set before the lists open, so a Prepare() call reached during the opening returns at once
    // instead of setting the shells up twice.
    m_prepared = true;
    ShellZlec->OpenIfClosed(false);
    ShellKontrakty->OpenIfClosed(false);
    return true;
}

void TDZlecKontrakt::SetView(int View)
{
    // Any value other than vwAll falls to the active view: 0 gives all orders, 1 and also 7 give
    // the active ones.
    m_view = View == TCostOrders::vwAll ? TCostOrders::vwAll : TCostOrders::vwActive;
    ShellZlec->BaseSQL = TCostOrders::ZlecListSQL(m_view);
    // A list that is not open only receives the new statement.
    if (ShellZlec->GetDataSet() && ShellZlec->GetDataSet()->Active())
        ShellZlec->Refresh(false);
}

TDZlecKontrakt *DZlecKontrakt() { return ModuleReference<TDZlecKontrakt>(u"DZlecKontrakt"_s); }
