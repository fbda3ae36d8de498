/*
 * Shows ledger lines either of one posting or of every posting behind a set of checked lines, and
 * sums the WN and MA of such a list. ShowPosting and ShowCollective store the mode first and then
 * refresh or open the dataset, because GetDefaultSQL picks the statement from those fields. Once
 * the data is open, DataSetAfterOpen chooses and formats the columns for the same mode.
 * SumRegisterLines stands apart and works on any dataset with WN and MA fields.
 */
#include "ledger/register/ShellDekrety.h"

#include "ledger/entries/LedgerLines.h"
#include "ledger/register/EntriesRegister.h"

#include "datasets/TervoSQLClientDataSet.h"
#include "db/Field.h"
#include "db/SqlConnection.h"

#include <QLocale>

using namespace Qt::StringLiterals;

TShellDekrety::TShellDekrety(TSQLConnection *Connection, TComponent *Owner)
    : TClientDataSetBrowseShell(Owner), m_conn(Connection), m_cds(std::make_unique<TJSQLClientDataSet>())
{
    setObjectName(u"ShellDekrety"_s);
    RestrictToKey = false;
    m_cds->SetName(u"cdsDekrety"_s);
    m_cds->SetSQLConnection(Connection);
    Setup(m_cds.get(), m_cds->GetSQLDataSet(), TPersistentDataSetShell::kkPlain, u"Z"_s, u"GUID"_s);
}

// Defined here because the header only forward-declares TJSQLClientDataSet, and unique_ptr needs
// the full type to delete it.
TShellDekrety::~TShellDekrety() = default;

void TShellDekrety::ShowCollective(const QStringList &Lines)
{
    m_collective = true;
    m_posting.clear();
    m_count = 0;
    // The keys must be in the table before the refresh, since the collective statement selects
    // through it.
    if (m_conn)
        TEntriesRegister(m_conn).FillCollective(Lines);
    if (IsActive())
        Refresh(false);
    else
        OpenIfClosed(false);
}

void TShellDekrety::ShowPosting(const QString &Posting)
{
    m_collective = false;
    m_posting = Posting;
    m_count = Posting.isEmpty() || !m_conn ? 0 : TEntriesRegister(m_conn).PostingLineCount(Posting);
    if (IsActive())
        Refresh(false);
    else
        OpenIfClosed(false);
}

// The count covers all lines while the list stops at the limit: 100 lines still give the plain
// caption, 150 give "pokazano 100 z 150".
QString TShellDekrety::Caption() const
{
    if (m_count <= TEntriesRegister::DetailLimit)
        return u"Dekrety"_s;
    return u"Dekrety (pokazano %1 z %2)"_s.arg(TEntriesRegister::DetailLimit).arg(m_count);
}

void TShellDekrety::GetDefaultSQL(QString &sql)
{
    if (m_collective) {
        sql = TEntriesRegister::CollectiveStatement();
    } else if (!m_conn || m_posting.isEmpty()) {
        sql = TEntriesRegister::PostingLinesStatement(u"''"_s, QString());
    } else {
        // An empty person is passed on unquoted. Quoted, it would be two apostrophes, no longer
        // empty, and PostingLinesStatement would add the group filter for nobody.
        sql = TEntriesRegister::PostingLinesStatement(
            m_conn->QuotedString(m_posting), VisibilityPerson.isEmpty() ? QString() : m_conn->QuotedString(VisibilityPerson));
    }
    SQLStage = ssNone;
}

void TShellDekrety::DataSetAfterOpen(TDataSet *ds)
{
    TClientDataSetBrowseShell::DataSetAfterOpen(ds);
    const struct {
        const char *Name, *Label;
        int Width;
    } columns[] = {{"numer_dok", "Numer dokum.", 14}, {"data_dowodu", "Data dowodu", 10}, {"KontoStr", "Konto FK", 14},
                   {"NazwaKonta", "Nazwa konta", 20}, {"WN", "WN", 12}, {"MA", "MA", 12}, {"opis", "Opis", 30}};
    for (TField *f : ds->Fields()) {
        f->SetVisible(false);
        f->SetReadOnly(true);
    }
    // Advances only for columns really shown, so skipped ones leave no gap: KontoStr gets index 0
    // for one posting and 2 in the collective list.
    int position = 0;
    for (const auto &c : columns)
        if (TField *f = ds->FindField(QString::fromLatin1(c.Name))) {
            // The posting's own number and date stand in the dock's caption.
            if (!m_collective && (f->FieldName() == u"numer_dok"_s || f->FieldName() == u"data_dowodu"_s))
                continue;
            if (*c.Label)
                f->SetDisplayLabel(QString::fromUtf8(c.Label));
            f->SetDisplayWidth(c.Width);
            f->SetVisible(true);
            f->SetIndex(position++);
        }
    for (const char *name : {"WN", "MA"})
        if (TField *f = ds->FindField(QString::fromLatin1(name))) {
            if (auto *number = qobject_cast<TNumericField *>(f))
                number->SetDisplayFormat(u"###,##0.00"_s);
            // A zero amount stays blank, so each line shows its one side.
            f->OnGetText = [](TField *s, QString &t, bool display) {
                const double v = s->AsFloat();
                t = display && v == 0 ? QString() : QLocale(QLocale::Polish).toString(v, 'f', 2);
            };
        }
    // The collective statement selects no status, so the field may be missing here.
    if (TField *f = ds->FindField(u"status"_s))
        f->OnGetText = [](TField *s, QString &t, bool) { t = TLedgerLines::EntryStatusText(s->AsInteger()); };
}

TRegisterSums SumRegisterLines(TDataSet *ds)
{
    TRegisterSums sums;
    if (!ds || !ds->Active())
        return sums;
    TField *wn = ds->FindField(u"WN"_s);
    TField *ma = ds->FindField(u"MA"_s);
    if (!wn || !ma)
        return sums;
    // The scan moves the current row, so the place is kept and restored afterwards; controls are
    // off meanwhile so that they do not follow every step.
    const TBookmark mark = ds->GetBookmark();
    ds->DisableControls();
    for (ds->First(); !ds->Eof(); ds->Next()) {
        sums.SumWN += wn->AsCurrency();
        sums.SumMA += ma->AsCurrency();
        ++sums.Lines;
    }
    if (ds->BookmarkValid(mark))
        ds->GotoBookmark(mark);
    ds->EnableControls();
    // At most one side gets the balance: WN 300 and MA 120 give SaldoWN 180 and SaldoMA 0, the
    // reverse gives SaldoMA 180, and equal sums leave both at zero.
    const Currency balance = sums.SumWN - sums.SumMA;
    sums.SaldoWN = balance > Currency() ? balance : Currency();
    sums.SaldoMA = balance < Currency() ? Currency() - balance : Currency();
    return sums;
}
