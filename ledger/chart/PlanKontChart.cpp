/*
 * Holds two datasets over the table plankont: the year's whole chart behind m_shell, and the
 * sub-accounts of one account behind m_edit, which reads its parent from m_shell's current row.
 * The year enters when m_shell builds its statement, so a change of year takes effect only through
 * a close and a new open. Dialogs are reached through hooks; without one, the editor, tree and
 * object-account calls fall back to IPlanKont and ChooseAccount returns false. After the editor or
 * the object dialog has run, an open chart reads its changed rows again.
 */
#include "ledger/chart/PlanKontChart.h"

#include "ledger/chart/AccountSymbols.h"
#include "ledger/chart/ShlEPlanKont.h"

#include "datasets/FieldCaptions.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/Field.h"
#include "db/SqlConnection.h"
#include "db/SqlResult.h"
#include "sorvan/FiscalYear.h"

TShellPlanKont::TShellPlanKont(TComponent *Owner) : TClientDataSetBrowseShell(Owner)
{
    setObjectName(QStringLiteral("ShellPlanKont"));
}

// Notes in OpenedYear the year the statement is built for, which FollowActiveYear later compares
// with the active one. Without a year service, or with year 0, the condition 0=1 gives an empty
// set that still has its columns.
void TShellPlanKont::GetDefaultSQL(QString &sql)
{
    const IFiscalYear *years = Services::Get<IFiscalYear>();
    OpenedYear = years ? years->GetActiveYear() : 0;
    sql = BrowseStatement + (OpenedYear > 0 ? QStringLiteral("WHERE PL.Rok = %1 ").arg(OpenedYear) : QStringLiteral("WHERE 0=1 "))
          + QStringLiteral("ORDER BY PL.symbol_fmt");
    SQLStage = ssNone;
}

// m_shell must exist before m_edit, which keeps a plain pointer to it as its master. Both shells
// use guid as the key; "PL" is the table alias in BrowseStatement, while the editor's statement
// has no alias and so passes an empty one.
TPlanKontChart::TPlanKontChart(TSQLConnection *Connection, int CharsWithoutSeparator)
    : m_conn(Connection), m_chars(CharsWithoutSeparator), m_cds(std::make_unique<TJSQLClientDataSet>()),
      m_shell(std::make_unique<TShellPlanKont>()), m_ecds(std::make_unique<TJSQLClientDataSet>())
{
    m_ecds->SetName(QStringLiteral("cdsEPlanKont"));
    m_ecds->SetSQLConnection(Connection);
    m_edit = std::make_unique<TShlEPlanKont>(m_shell.get(), Connection, CharsWithoutSeparator);
    m_edit->Setup(m_ecds.get(), m_ecds->GetSQLDataSet(), TPersistentDataSetShell::kkPlain, QString(), QStringLiteral("guid"));
    m_cds->SetName(QStringLiteral("cdsPlanKont"));
    m_cds->SetSQLConnection(Connection);
    m_shell->Setup(m_cds.get(), m_cds->GetSQLDataSet(), TPersistentDataSetShell::kkPlain, QStringLiteral("PL"),
                   QStringLiteral("guid"));
    m_shell->PlaceNumber = 5600;
    // The columns marked false are working data for the tree, the editor and the look-ups.
    // ParentGUID carries the parent's stored symbol, not a guid: for "*|2|01" it is "*|2".
    SetFieldCaptionsOnOpen(m_cds.get(), {{"symbol_fmt", "Konto", 14},
                                         {"nazwa", "Nazwa konta", 40},
                                         {"Typ", "Typ", 3},
                                         {"dl_potomka", "Dług. analityki", 6},
                                         {"dzieci", "Podkonta", 6},
                                         {"pozabilans", "Poz.bilans.", 5},
                                         {"rozrach", "Rozrach.", 5},
                                         {"status", "Wyróżnik kosztów", 6},
                                         {"zablokowane", "Zablokowane", 5},
                                         {"kategoria", "Kategoria", 20},
                                         {"ParentGUID", nullptr, 0, false},
                                         {"idn", nullptr, 0, false},
                                         {"symbol", nullptr, 0, false},
                                         {"Rok", nullptr, 0, false},
                                         {"analityka", nullptr, 0, false},
                                         {"obcyGUID", nullptr, 0, false},
                                         {"Poziom", nullptr, 0, false},
                                         {"guid", nullptr, 0, false},
                                         {"localtime", nullptr, 0, false},
                                         {"ugrpGUID", nullptr, 0, false},
                                         {"nazwa_drzewo", nullptr, 0, false},
                                         {"ikona", nullptr, 0, false}});
}

// Defined here because the header only declares the classes held by the unique_ptr members, and
// deleting them needs the full types. Members go in reverse order, so m_edit is destroyed before
// the m_shell it points to.
TPlanKontChart::~TPlanKontChart() = default;

TDataSet *TPlanKontChart::LookupDataSet()
{
    m_shell->OpenIfClosed(false);
    return m_cds.get();
}

QString TPlanKontChart::SymbolGetTextFormatted(const QString &Symbol) { return TPlanKontSymbols::FormatSymbol(Symbol, m_chars); }

// Asks first and touches the record afterwards, so a cancelled choice neither changes the field
// nor puts its dataset into edit mode. A record already being edited or inserted stays in that
// state.
bool TPlanKontChart::ChooseAccount(TField *Field)
{
    QString symbol;
    if (!Field || !ChooseHook || !ChooseHook(symbol))
        return false;
    if (TDataSet *ds = Field->DataSet(); ds && ds->State() != dsEdit && ds->State() != dsInsert)
        ds->Edit();
    Field->SetAsString(symbol);
    return true;
}

int TPlanKontChart::ActiveYear() { return ActiveFiscalYear(); }

TPersistentDataSetBrowseShell *TPlanKontChart::ChartShell() { return m_shell.get(); }

void TPlanKontChart::FollowActiveYear()
{
    const IFiscalYear *years = Services::Get<IFiscalYear>();
    const int year = years ? years->GetActiveYear() : 0;
    // The same year is not enough: a closed dataset has to be opened even if OpenedYear already
    // matches.
    if (m_shell->OpenedYear == year && m_cds->Active())
        return;
    // Closing comes first because OpenIfClosed would leave an open dataset with the old year's
    // rows.
    if (m_cds->Active())
        m_cds->Close();
    m_shell->OpenIfClosed(false);
}


TPersistentDataSetBrowseShell *TPlanKontChart::EditShell() { return m_edit.get(); }

bool TPlanKontChart::ExecuteAccountEditor()
{
    if (!EditorHook)
        return IPlanKont::ExecuteAccountEditor();
    const bool saved = EditorHook(m_edit.get());
    // The counts are taken anew whatever the hook returned, since the editor may have posted rows
    // before it was left. They must be written before the refresh below, or the chart would show
    // the old numbers.
    UpdateChildCount(m_edit->ParentSymbol);
    if (m_cds->Active())
        m_shell->RefreshChangedRows();
    return saved;
}

// Walks from the given symbol to the root: "*|2|01" is counted, then "*|2", and the loop ends at
// "*". An empty symbol does nothing, as when no parent was ever loaded into the editor.
void TPlanKontChart::UpdateChildCount(const QString &Symbol)
{
    if (!m_conn)
        return;
    const int year = ActiveYear();
    for (QString s = Symbol; !s.isEmpty() && s != QLatin1String("*"); s = TPlanKontSymbols::ParentSymbolOf(s)) {
        QString like = s;
        // The backslash is doubled first; done last, it would also double the ones put before %
        // and _. Unescaped, an underscore in a symbol would match any character and count foreign
        // accounts.
        like.replace(u'\\', QStringLiteral("\\\\")).replace(u'%', QStringLiteral("\\%")).replace(u'_', QStringLiteral("\\_"));
        // Counts accounts at every depth, not just direct children: with "*|2|01" and "*|2|01|001"
        // stored, "*|2" gets 2. The separator before the final % keeps "*|20" out of the count for
        // "*|2".
        auto r = m_conn->ExecuteQuery(QStringLiteral("Select Count(*) As adzieci FROM plankont WHERE symbol LIKE %1 AND Rok = %2")
                                          .arg(m_conn->QuotedString(like + QStringLiteral("|%")))
                                          .arg(year));
        const int count = r && r->RowCount() && r->Raw(0, 0) ? r->Raw(0, 0)->toInt() : 0;
        // The last condition leaves rows alone whose count is already right.
        m_conn->ExecuteDirect(QStringLiteral("UPDATE plankont SET dzieci = %1 WHERE symbol = %2 AND Rok = %3 AND dzieci <> %1")
                                  .arg(count)
                                  .arg(m_conn->QuotedString(s))
                                  .arg(year));
    }
}

bool TPlanKontChart::ShowObjectAccounts(const QString &ObjectGUID, int ObjectIdn, const QString &Name,
                                        const QString &Analytic, QString &AccountGUID)
{
    if (!ObjectAccountsHook)
        return IPlanKont::ShowObjectAccounts(ObjectGUID, ObjectIdn, Name, Analytic, AccountGUID);
    const bool accepted = ObjectAccountsHook(ObjectGUID, ObjectIdn, Name, Analytic, AccountGUID);
    // The links changed in the dialog show in the chart at once.
    if (m_cds->Active())
        m_shell->RefreshChangedRows();
    return accepted;
}

bool TPlanKontChart::ChooseAccountInTree(const QString &StartGUID, QString &GUID)
{
    if (!TreeHook)
        return IPlanKont::ChooseAccountInTree(StartGUID, GUID);
    m_shell->OpenIfClosed(false);
    // GUID is overwritten even when nothing was chosen; it is then empty and the result false.
    GUID = TreeHook(m_cds.get(), StartGUID);
    return !GUID.isEmpty();
}
