/*
 * Lists a year's ledger lines with their account, source document, currency and categories,
 * narrowed by person, account and dates. Statement builds the whole text from its arguments alone,
 * and GetDefaultSQL feeds it the shell's current filters, quoting the texts first. After opening,
 * DataSetAfterOpen hides everything, shows the chosen columns in table order and turns codes into
 * words. The column names there must match the aliases in Statement, since a name that is not
 * found is passed over.
 */
#include "ledger/register/ShellZapisyKsiegowe.h"

#include "ledger/entries/LedgerLines.h"

#include "datasets/TervoSQLClientDataSet.h"
#include "db/Field.h"
#include "db/SqlConnection.h"

using namespace Qt::StringLiterals;

TShellZapisyKsiegowe::TShellZapisyKsiegowe(TSQLConnection *Connection, TComponent *Owner)
    : TClientDataSetBrowseShell(Owner), m_conn(Connection), m_cds(std::make_unique<TJSQLClientDataSet>())
{
    setObjectName(u"ShellZapisyKsiegowe"_s);
    PlaceNumber = 2600;
    // Must match the alias Checked that Statement selects as '0', so every line starts unticked.
    CheckFieldName = u"Checked"_s;
    m_cds->SetName(u"cdsZapisyKsiegowe"_s);
    m_cds->SetSQLConnection(Connection);
    Setup(m_cds.get(), m_cds->GetSQLDataSet(), TPersistentDataSetShell::kkPlain, u"Z"_s, u"GUID"_s);
}

TShellZapisyKsiegowe::~TShellZapisyKsiegowe() = default;

QString TShellZapisyKsiegowe::Statement(int Year, const QString &QuotedPerson, const QString &QuotedAccount,
                                        const QDate &From, const QDate &To)
{
    QString categories;
    for (int i = 0; i < 10; ++i)
        categories += u"(select valuex from %1%2 KC where Z.katcol%3=KC.klucz AND KC.rok IN(0, Z.Rok) ) as katLK%3, "_s
                          .arg(i < 5 ? u"v_kpk"_s : u"v_kza"_s)
                          .arg(i % 5)
                          .arg(i);
    // Wartosc and waluta are filled only on lines whose amount equals the document's CKwota,
    // positive for WN and negative for MA. With CKwota 430.00 and CKwotaWal 100.00, a WN line of
    // 430.00 shows 100.00, an MA line of 430.00 shows -100.00, and a line of 200.00 shows 0.00
    // with a blank currency. The LEFT JOINs keep lines that have no document, account or currency
    // row.
    QString sql =
        u"SELECT '0' as Checked, Z.idn, Z.GUID, Z.status, Z.localtime, Z.idnoper, Z.data_dowodu, Z.konto, Z.ID_Bazy, "
        "O.nrdokfin, O.uwagi, P.symbol_fmt, P.Nazwa as NazwaKonta, "
        "IF(O.pozycjawyciagu <> 0, LPAD(O.pozycjawyciagu, 4, ' '), '') as pozycja, "
        "O.kontrsymbol as kontrsymbol, O.data_vat as data_vat, DATE(IFNULL(O.datawystaw,Z.data_dowodu)) as datawystaw, "
        "if(O.CKwota=Z.kwota, ifnull(if(Z.StronaWN,O.CKwotaWal,-O.CKWotaWal), 0.00), 0.00) as Wartosc, "
        "if(O.CKwota=Z.kwota, ifnull(W.Symbol, ' '), ' ') as waluta, Z.katcol0, Z.opis, Z.kwota, Z.stronaWN, "
        "Z.nr_dekretu, Z.nr_pozycji, Z.rodzaj_fk, Z.numer_dok, Z.data_oper, Z.uid, Z.lp, Z.Id_Obcy, Z.idnwaluty, "
        "Z.kurs_waluty, Z.data_ksiegowania, Z.data_korekty, Z.pozabilans, Z.wzordekr, RD.nazwa as RodzajDowodu, "
        "if(Z.stronaWn = 1,Z.kwota,0) as WN, if(Z.stronaWn = 0,Z.kwota,0) as MA, O.datarozliczenia, "
        "O.symboper as kosztZabudzet, "_s
        + categories
        + u"O.dataplatnosci FROM zapisy Z LEFT JOIN plankont P ON P.symbol=Z.konto AND P.Rok = Z.Rok "
          "LEFT JOIN rodzaje_dowodow RD ON RD.symbol=Z.RodzajDowodu LEFT JOIN opng O ON O.GUID=Z.IdnOper "
          "LEFT JOIN waluty W ON W.idn=O.waluta WHERE "_s;
    // Without a year the columns still come back but no rows do, so the grid can be set up before
    // a year is chosen.
    if (Year <= 0)
        return sql + u"0=1 "_s;
    // Stands first without AND, which lets each filter below begin with AND; the trailing spaces
    // keep the pieces apart.
    sql += u"Z.Rok = %1 "_s.arg(Year);
    // A line whose account is missing from the chart has a null group here and is therefore
    // treated as group ALL.
    if (!QuotedPerson.isEmpty())
        sql += u"AND (select count(*) from grupy_osob grp where grp.grupaGUID=ifnull(NULLIF(P.ugrpGUID, ''), 'ALL') "
               "and grp.osobaGUID=%1)>0 "_s.arg(QuotedPerson);
    // Takes the account and everything below it. For *|4 the first four characters must be "*|4|",
    // so *|4|01 matches and *|401 does not. Comparing with LEFT also keeps % and _ in a symbol
    // from acting as wildcards, as they would in LIKE.
    if (!QuotedAccount.isEmpty())
        sql += u"AND (Z.konto = %1 OR LEFT(Z.konto, CHAR_LENGTH(%1) + 1) = CONCAT(%1, '|')) "_s.arg(QuotedAccount);
    // Both limits are inclusive, and an invalid date leaves its side open.
    if (From.isValid())
        sql += u"AND Z.data_dowodu >= '%1' "_s.arg(From.toString(u"yyyy-MM-dd"_s));
    if (To.isValid())
        sql += u"AND Z.data_dowodu <= '%1' "_s.arg(To.toString(u"yyyy-MM-dd"_s));
    return sql;
}

void TShellZapisyKsiegowe::GetDefaultSQL(QString &sql)
{
    // Empty text stays empty because Statement takes that as no filter; a quoted empty text would
    // be compared as a value.
    const auto quoted = [this](const QString &text) { return text.isEmpty() || !m_conn ? QString() : m_conn->QuotedString(text); };
    sql = Statement(Year, quoted(VisibilityPerson), quoted(AccountFilter), From, To);
    SQLStage = ssNone;
}

void TShellZapisyKsiegowe::DataSetAfterOpen(TDataSet *ds)
{
    TClientDataSetBrowseShell::DataSetAfterOpen(ds);
    const struct {
        const char *Name, *Label;
        int Width;
    } columns[] = {{"status", "Status", 11},          {"data_dowodu", "Data dowodu", 10}, {"numer_dok", "Numer dokum.", 16},
                   {"symbol_fmt", "Konto", 14},       {"NazwaKonta", "Nazwa konta", 22},  {"WN", "WN", 12},
                   {"MA", "MA", 12},                  {"opis", "Opis", 28},               {"rodzaj_fk", "Rodzaj", 6},
                   {"nr_dekretu", "Nr dekretu", 8},   {"nr_pozycji", "Nr poz.", 6},       {"nrdokfin", "Dokument", 16},
                   {"kontrsymbol", "Kontrahent", 12}, {"Wartosc", "Wartość wal.", 12},    {"waluta", "Waluta", 5},
                   {"data_oper", "Data operacji", 10}, {"uid", "Użytkownik", 10}};
    for (TField *f : ds->Fields()) {
        f->SetVisible(false);
        // Only the tick can be changed in the list; the ledger's own columns are read-only.
        f->SetReadOnly(f->FieldName() != u"Checked"_s);
    }
    int position = 0;
    for (const auto &c : columns)
        if (TField *f = ds->FindField(QString::fromLatin1(c.Name))) {
            f->SetDisplayLabel(QString::fromUtf8(c.Label));
            f->SetDisplayWidth(c.Width);
            f->SetVisible(true);
            f->SetIndex(position++);
        }
    // qobject_cast gives null for a missing field as well as for one that is not numeric, so one
    // test covers both.
    for (const char *name : {"WN", "MA", "Wartosc"})
        if (auto *number = qobject_cast<TNumericField *>(ds->FindField(QString::fromLatin1(name))))
            number->SetDisplayFormat(u"###,##0.00"_s);
    if (TField *f = ds->FindField(u"status"_s))
        f->OnGetText = [](TField *s, QString &t, bool) { t = TLedgerLines::EntryStatusText(s->AsInteger()); };
    if (TField *f = ds->FindField(u"rodzaj_fk"_s))
        f->OnGetText = [](TField *s, QString &t, bool) { t = TLedgerLines::KindSymbol(s->AsInteger()); };
    // Zero is shown as blank here, and likewise for nr_pozycji below.
    if (TField *f = ds->FindField(u"nr_dekretu"_s))
        f->OnGetText = [](TField *s, QString &t, bool) { t = s->AsInteger() == 0 ? QString() : s->AsString(); };
    if (TField *f = ds->FindField(u"nr_pozycji"_s))
        f->OnGetText = [](TField *s, QString &t, bool) { t = s->AsInteger() == 0 ? QString() : s->AsString(); };
}
