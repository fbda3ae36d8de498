/*
 * Supplies the browse list of cash or bank register documents. Options gathers the mode, the
 * register, the report and the user's standing, and Build turns them into one SELECT without
 * touching the database itself. Once the data set is open, only chosen columns are shown, with the
 * captions of the current mode. Statement and shell are tied by column names, so a renamed alias
 * has to be changed in both.
 */
#include "settlements/cash/ShellKasaBank.h"

#include "connection/ConnectSupport.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "db/SqlConnection.h"
#include "db/SqlResult.h"
#include "services/ShellServices.h"

using namespace Qt::StringLiterals;

QString TKasaBankStatement::Build(const TKasaBankListOptions &o)
{
    // nrkasy points into kasy or banki depending on the mode, so the join and the kinds' condition
    // below have to follow the same switch.
    const QString registerName = o.Cash ? u"LEFT(KB.nazwakasy, 30)"_s : u"LEFT(KB.NazwaKonta, 30)"_s;
    const QString registerTable = o.Cash ? u"kasy KB ON KB.idn = O.nrkasy"_s : u"banki KB ON KB.Idn = O.nrkasy"_s;
    // With CWN clear an amount of 100 gives WN 100, MA 0 and saldo 100; with CWN set it gives 0,
    // 100 and -100. Both joins are LEFT, so a document without a counterparty record stays listed
    // under its own KontrNazwa.
    QString sql =
        uR"(SELECT 0 AS checked, O.GUID, O.idn, O.rodzaj,
 CASE O.rodzaj WHEN 20 THEN 'KP' WHEN 21 THEN 'KW' WHEN 22 THEN 'BO' WHEN 36 THEN 'WN' WHEN 37 THEN 'MA'
   WHEN 38 THEN 'BO' WHEN 63 THEN 'BM' ELSE '' END AS RodzajStr,
 O.status, IF(O.status = 3, 'Zamknięta', '') AS StatusStr, O.tymczasowa, O.pozycjawyciagu, O.podpozycja,
 CONCAT(LPAD(O.pozycjawyciagu, 4, ' '), '/', LPAD(O.podpozycja, 3, ' ')) AS pozycja,
 CASE WHEN O.rodzaj IN (20, 21, 22) THEN O.nrdokkas WHEN O.rodzaj IN (36, 37) THEN O.nrraportu ELSE O.nrdokfin END
   AS nrdokfin,
 O.nrraportu, O.nrkasy, %1 AS NazwaKasaBank, O.datawystaw, LEFT(IFNULL(K.nazwa, O.KontrNazwa), 50) AS Kontrahent,
 O.kontrsymbol AS KontrSymbol, O.opis, IF(O.CWN, 0, O.CKwota) AS WN, IF(O.CWN, O.CKwota, 0) AS MA,
 IF(O.CWN, -O.CKwota, O.CKwota) AS saldo, IF(O.CWN, 0, O.CKwotaWal) AS WNWal, IF(O.CWN, O.CKwotaWal, 0) AS MAWal,
 IF(O.CWN, -O.CKwotaWal, O.CKwotaWal) AS saldoWal, O.CKwota, O.CKwotaWal, O.CRozliczone, O.CWN, O.zaplacono,
 O.kontofk, O.zaksiegowana, O.KontrGUID, O.ugrpGUID, O.rozrachunek, O.nrdokkas, O.localtime
 FROM opng O LEFT JOIN kontrah K ON K.GUID = O.KontrGUID LEFT JOIN %2)"_s.arg(registerName, registerTable);
    QStringList where;
    where << (o.Cash ? u"O.rodzaj IN (20, 21, 22)"_s : u"O.rodzaj IN (36, 37, 38, 63)"_s) << u"O.deleted = 0"_s;
    // Zero or less lists every register of the mode.
    if (o.NrKasy > 0)
        where << u"O.nrkasy = %1"_s.arg(o.NrKasy);
    if (!o.NrRaportu.isEmpty() && o.Quote)
        where << u"O.nrraportu = %1"_s.arg(o.Quote(o.NrRaportu));
    if (!o.Administrator && o.Quote) {
        // Both conditions must hold: the document's group and the counterparty's group each have
        // to be empty or contain the person. A counterparty missing from kontrah has a null group,
        // which IFNULL turns into an empty one.
        const QString person = o.Quote(o.PersonGUID);
        where << u"(O.ugrpGUID = '' OR EXISTS (SELECT 1 FROM grupy_osob grp WHERE grp.grupaGUID = O.ugrpGUID AND "
                 "grp.osobaGUID = %1))"_s.arg(person)
              << u"(IFNULL(O.KontrGUID, '') = '' OR IFNULL(K.ugrpGUID, '') = '' OR EXISTS (SELECT 1 FROM grupy_osob "
                 "grp WHERE grp.grupaGUID = K.ugrpGUID AND grp.osobaGUID = %1))"_s.arg(person);
    }
    sql += u" WHERE "_s + where.join(u" AND "_s);
    // Report numbers compare as the server's text.
    sql += u" ORDER BY O.datawystaw, O.nrraportu, O.pozycjawyciagu, O.podpozycja, O.idn"_s;
    return sql;
}

TShellKasaBank::TShellKasaBank(TComponent *owner) : TClientDataSetBrowseShell(owner)
{
    setObjectName(u"ShellKasaBank"_s);
    // These have to match the names in Build: the alias O of opng and the columns GUID and
    // checked.
    TableAlias = u"O"_s;
    KeyFieldName = u"GUID"_s;
    CheckFieldName = u"checked"_s;
}

TKasaBankListOptions TShellKasaBank::Options() const
{
    TKasaBankListOptions o;
    o.Cash = CashMode;
    o.NrKasy = NrKasy;
    o.NrRaportu = NrRaportu;
    const IUser *user = CurrentUser();
    o.Administrator = user && user->IsAdministrator();
    IConnectSupport *work = ConnectSupport();
    TSQLConnection *c = work ? work->GetConnection() : nullptr;
    // The function keeps the bare connection pointer, so the options must not outlive the
    // connection.
    o.Quote = [c](const QString &text) { return c ? c->QuotedString(text) : u"''"_s; };
    // The person is asked for only when Build will use it, as each call costs a query.
    if (c && !o.Administrator) {
        auto r = c->ExecuteQuery(u"SELECT _sys_session_person()"_s);
        o.PersonGUID = r && r->RowCount() ? VarToStr(r->Value(0, 0)) : QString();
    }
    return o;
}

void TShellKasaBank::GetDefaultSQL(QString &sql)
{
    // The options are read afresh on each call, so a change of CashMode, NrKasy or NrRaportu
    // reaches the statement only when this runs again.
    sql = TKasaBankStatement::Build(Options());
    SQLStage = ssNone;
}

void TShellKasaBank::DataSetAfterOpen(TDataSet *dataSet)
{
    TClientDataSetBrowseShell::DataSetAfterOpen(dataSet);
    if (!dataSet)
        return;
    const struct {
        const char *name, *cash, *bank;
        int width;
    } columns[] = {{"RodzajStr", "Rodzaj", "Rodzaj", 5},          {"nrdokfin", "Numer", "Nr wyciągu", 20},
                   {"datawystaw", "Data", "Data", 12},            {"WN", "Wn (przychód)", "Wn (wpływ)", 12},
                   {"MA", "Ma (rozchód)", "Ma (wypływ)", 12},     {"saldo", "Saldo", "Saldo", 12},
                   {"Kontrahent", "Kontrahent", "Kontrahent", 24}, {"opis", "Opis", "Opis", 24},
                   {"nrraportu", "Nr raportu", "", 18},           {"pozycja", "Pozycja", "Pozycja", 9},
                   {"CRozliczone", "Rozliczono", "Rozliczono", 11}, {"NazwaKasaBank", "Kasa", "Bank", 18},
                   {"kontofk", "Konto FK", "Konto FK", 10},       {"StatusStr", "Status", "Status", 10}};
    // Fields are hidden in a loop of their own, because SetIndex in the next loop moves them and
    // would upset a walk by position. Unlisted columns such as GUID stay in the data set unseen.
    for (int i = 0; i < dataSet->FieldCount(); ++i)
        dataSet->Fields().Fields(i)->SetVisible(false);
    int index = 0;
    for (const auto &c : columns) {
        TField *f = dataSet->FindField(QString::fromLatin1(c.name));
        const QString label = QString::fromUtf8(CashMode ? c.cash : c.bank);
        // nrraportu has an empty bank caption, which leaves it out there: for WN and MA lines
        // nrdokfin already shows that number. Skipped columns do not advance index, so the shown
        // ones follow the table's order without gaps.
        if (!f || label.isEmpty())
            continue;
        f->SetIndex(index++);
        f->SetVisible(true);
        f->SetDisplayLabel(label);
        f->SetDisplayWidth(c.width);
        if (auto *number = qobject_cast<TNumericField *>(f))
            number->SetDisplayFormat(u"###,##0.00"_s);
    }
}
