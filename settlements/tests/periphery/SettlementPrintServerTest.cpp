// The data routines of the calls to pay and the interest notes as the
// program's account calls them: the figures over generated documents
// against what the test computes from the stored rows, the chosen rows as
// keys, and what a station holding the account may try around a call.

#include "settlements/tests/SettlementFixture.h"

#include <QDate>
#include <QRandomGenerator>
#include <cmath>
#include <map>

using namespace Qt::StringLiterals;

namespace {

// The statutory rate of the suite: one rate for every day it counts.
constexpr double Rate = 11.25;

struct Expected {
    double Remaining = 0;
    int Days = 0;
    double Interest = 0;
};

class SettlementPrintServer : public SettlementFixture {
protected:
    void SetUp() override
    {
        SettlementFixture::SetUp();
        exec(u"INSERT INTO tabodsetki (tabelaGUID, data, procent) VALUES ('{ODSETKI}', '2000-01-01', %1)"_s.arg(Rate));
        exec("DELETE FROM kontrah WHERE GUID IN ('{K1}', '{K2}')");
        exec("DELETE FROM banki WHERE idn = 77");
        exec("INSERT INTO banki (idn, NazwaBanku, Konto) VALUES (77, 'Bank Spółdzielczy', '12 3456 7890')");
        exec("INSERT INTO kontrah (GUID, symbol, nazwa, ulica, zipcode, nazwamiasta, DomyslnyBank) VALUES "
             "('{K1}', 'KOW', 'Kowalski i Syn', 'Polna 1', '30-001', 'Kraków', 77), "
             "('{K2}', 'NOW', 'Nowak', 'Leśna 2', '00-001', 'Warszawa', 0)");
    }
    // A receivable (or a payable with cwn 0) of the payer, partly settled, due days ago (negative: ahead).
    void document(const QString &guid, int cwn, double amount, double settled, int dueDaysAgo,
                  const QString &payer = u"{K1}"_s, const QString &group = u"E"_s, int deleted = 0)
    {
        const QDate due = QDate::currentDate().addDays(-dueDaysAgo);
        exec(u"INSERT INTO opng SET GUID = '%1', rodzaj = 3, CWN = %2, CKwota = %3, CKwotaWal = %3, CRozliczone = %4, "
             "datawystaw = '%5', dataplatnosci = '%6', platnikGUID = '%7', ugrpGUID = '%8', rozrachunek = 1, "
             "nierozliczony = 1, deleted = %9, nrdokfin = 'FV %1'"_s.arg(guid)
                 .arg(cwn)
                 .arg(amount, 0, 'f', 2)
                 .arg(settled, 0, 'f', 2)
                 .arg(due.addDays(-14).toString(u"yyyy-MM-dd"_s), due.toString(u"yyyy-MM-dd"_s), payer, group)
                 .arg(deleted));
    }
    // The rows of a call as "GUID" -> the row's named columns.
    std::map<QString, std::map<QString, QString>> rows(const QString &sql, TSQLConnection *on = nullptr)
    {
        std::map<QString, std::map<QString, QString>> out;
        auto r = (on ? on : station.get())->ExecuteQuery(sql);
        for (int i = 0; r && i < r->RowCount(); ++i) {
            std::map<QString, QString> row;
            for (int c = 0; c < r->ColumnCount(); ++c) {
                const TSQLResult::Cell &cell = r->Raw(i, c);
                row[r->Columns()[size_t(c)].Name] = cell ? QString::fromUtf8(*cell) : QString();
            }
            out[row[u"GUID"_s]] = row;
        }
        return out;
    }
    static QString call(const QString &action, const QString &payer, const QString &keys = QString())
    {
        return u"CALL zelto_pr_wezwaniadozaplaty('%1', '%2', 'T', '%3', '', '', '', '')"_s.arg(action, payer, keys);
    }
    QString refusal(const QString &sql, TSQLConnection *on = nullptr)
    {
        try {
            (on ? on : station.get())->ExecuteQuery(sql);
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        }
        return QString();
    }
    static double interest(double amount, int days) { return std::round(days * Rate * amount / 365.0) / 100.0; }
};

}   // namespace

// Over generated payers' documents the positions are exactly the open ones
// past due (or, not yet due too, for the non-overdue call), with what is
// left, the days and the interest the test counts from the stored rows.
TEST_F(SettlementPrintServer, CallToPayListsTheOpenDocumentsWithTheirInterest)
{
    QRandomGenerator random(1910);
    for (int round = 0; round < 5; ++round) {
        exec("DELETE FROM opng");
        std::map<QString, Expected> overdue, open;
        QStringList kinds;
        const int count = 3 + int(random.bounded(6));
        for (int i = 0; i < count; ++i) {
            const QString g = u"{D%1}"_s.arg(i);
            const double amount = 50 + random.bounded(500000) / 100.0;
            const int kind = int(random.bounded(4));   // 0 open, 1 partly paid, 2 paid, 3 another payer's
            const double settled = kind == 2 ? amount : kind == 1 ? std::round(amount * 40) / 100.0 : 0;
            const int days = int(random.bounded(120)) - 40;
            document(g, 1, amount, settled, days, kind == 3 ? u"{K2}"_s : u"{K1}"_s);
            kinds << u"%1:%2:%3:%4"_s.arg(g).arg(kind).arg(amount, 0, 'f', 2).arg(settled, 0, 'f', 2);
            if (kind == 2 || kind == 3)
                continue;
            const double left = std::round((amount - settled) * 100) / 100.0;
            const Expected e{left, days, days > 0 ? interest(left, days) : 0};
            open[g] = e;
            if (days > 0)
                overdue[g] = e;
        }
        // Rows no call of this payer may list.
        document(u"{OBCA}"_s, 1, 999, 0, 30, u"{K1}"_s, u"{G2}"_s);
        document(u"{USUN}"_s, 1, 999, 0, 30, u"{K1}"_s, u"E"_s, 1);
        document(u"{INNY}"_s, 1, 999, 0, 30, u"{K2}"_s);
        for (const bool notDue : {false, true}) {
            const auto got = rows(call(notDue ? u"GetNieprzeterminowaneWezwanieDoZaplaty_Pozycje"_s
                                              : u"GetWezwanieDoZaplaty_Pozycje"_s,
                                       u"{K1}"_s));
            const auto &want = notDue ? open : overdue;
            QStringList listed;
            for (const auto &[guid, row] : got)
                listed << guid + u'=' + row.at(u"CPozostalo"_s) + u'/' + row.at(u"Dni"_s);
            ASSERT_EQ(got.size(), want.size()) << "round " << round << " notDue " << notDue << " "
                                               << listed.join(u' ').toStdString() << " " << kinds.join(u' ').toStdString();
            for (const auto &[guid, e] : want) {
                ASSERT_TRUE(got.count(guid)) << guid.toStdString();
                const auto &row = got.at(guid);
                EXPECT_NEAR(row.at(u"CPozostalo"_s).toDouble(), e.Remaining, 0.001) << guid.toStdString();
                EXPECT_EQ(row.at(u"Dni"_s).toInt(), e.Days) << guid.toStdString();
                EXPECT_NEAR(row.at(u"OdsetkiCalc"_s).toDouble(), e.Interest, 0.001) << guid.toStdString();
            }
        }
    }
    // The header is the payer, with its bank account, also with nothing open.
    exec("DELETE FROM opng");
    auto header = station->ExecuteQuery(call(u"GetWezwanieDoZaplaty_Naglowek"_s, u"{K1}"_s));
    ASSERT_EQ(header->RowCount(), 1);
    EXPECT_EQ(QString::fromUtf8(*header->Raw(0, 1)), u"Kowalski i Syn"_s);
    EXPECT_TRUE(rows(call(u"GetWezwanieDoZaplaty_Pozycje"_s, u"{K1}"_s)).empty());
    EXPECT_EQ(station->ExecuteQuery(call(u"GetWezwanieDoZaplaty_Naglowek"_s, u"{BRAK}"_s))->RowCount(), 0);
}

// The chosen rows are keys: hostile or foreign keys choose nothing the
// payer's visible open documents do not hold, a key table of other
// columns chooses nothing, and tables a station makes under the routine's
// names change nothing it reads.
TEST_F(SettlementPrintServer, KeysOnlyChooseAmongThePayersVisibleDocuments)
{
    document(u"{A}"_s, 1, 100, 0, 10);
    document(u"{B}"_s, 1, 200, 0, 20);
    document(u"{C}"_s, 1, 300, 0, 30);
    document(u"{OBCA}"_s, 1, 999, 0, 30, u"{K1}"_s, u"{G2}"_s);
    document(u"{INNY}"_s, 1, 999, 0, 30, u"{K2}"_s);
    const QString positions = call(u"GetWezwanieDoZaplaty_Pozycje"_s, u"{K1}"_s, u"1"_s);
    // No key table: nothing chosen.
    EXPECT_TRUE(rows(positions).empty());
    station->ExecuteDirect(u"CREATE TEMPORARY TABLE tmp_Prn_Chk_GUID (idn INT AUTO_INCREMENT PRIMARY KEY, "
                           "GUID VARCHAR(50))"_s);
    station->ExecuteDirect(u"INSERT INTO tmp_Prn_Chk_GUID (GUID) VALUES ('{A}'), ('{C}'), ('{C}'), ('{OBCA}'), "
                           "('{INNY}'), ('x'' OR 1=1 -- '), (NULL)"_s);
    auto got = rows(positions);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_TRUE(got.count(u"{A}"_s) && got.count(u"{C}"_s));
    // Without the keys' flag the payer's every open document.
    EXPECT_EQ(rows(call(u"GetWezwanieDoZaplaty_Pozycje"_s, u"{K1}"_s)).size(), 3u);

    // Shadowing tables of the routine's names in the station's session.
    station->ExecuteDirect(u"CREATE TEMPORARY TABLE opng LIKE rozrach"_s);
    station->ExecuteDirect(u"CREATE TEMPORARY TABLE kontrah (GUID VARCHAR(38), nazwa VARCHAR(50))"_s);
    station->ExecuteDirect(u"INSERT INTO kontrah VALUES ('{K1}', 'Podstawiony')"_s);
    station->ExecuteDirect(u"CREATE TEMPORARY TABLE _wezw_klucze (GUID VARCHAR(38))"_s);
    station->ExecuteDirect(u"INSERT INTO _wezw_klucze VALUES ('{B}'), ('{OBCA}')"_s);
    got = rows(positions);
    EXPECT_EQ(got.size(), 2u);
    EXPECT_FALSE(got.count(u"{B}"_s) || got.count(u"{OBCA}"_s));
    auto header = station->ExecuteQuery(call(u"GetWezwanieDoZaplaty_Naglowek"_s, u"{K1}"_s));
    ASSERT_EQ(header->RowCount(), 1);
    EXPECT_EQ(QString::fromUtf8(*header->Raw(0, 1)), u"Kowalski i Syn"_s);
    station->ExecuteDirect(u"DROP TEMPORARY TABLE opng, kontrah"_s);

    // A key table of other columns chooses nothing.
    station->ExecuteDirect(u"DROP TEMPORARY TABLE tmp_Prn_Chk_GUID"_s);
    station->ExecuteDirect(u"CREATE TEMPORARY TABLE tmp_Prn_Chk_GUID (klucz VARCHAR(50))"_s);
    station->ExecuteDirect(u"INSERT INTO tmp_Prn_Chk_GUID VALUES ('{A}')"_s);
    EXPECT_TRUE(rows(positions).empty());

    // Inside the caller's open transaction the call reads the same and
    // leaves the transaction as it was.
    station->ExecuteDirect(u"DROP TEMPORARY TABLE tmp_Prn_Chk_GUID"_s);
    station->ExecuteDirect(u"START TRANSACTION"_s);
    EXPECT_EQ(rows(call(u"GetWezwanieDoZaplaty_Pozycje"_s, u"{K1}"_s)).size(), 3u);
    EXPECT_EQ(station->ExecuteQuery(u"SELECT @@in_transaction"_s)->Value(0, 0).ToInt(), 1);
    station->ExecuteDirect(u"ROLLBACK"_s);
    // An unknown action, no right, no session: refused.
    EXPECT_FALSE(refusal(call(u"Cokolwiek"_s, u"{K1}"_s)).isEmpty());
    DropServerRights(*conn, Db().Name(), u"E"_s);
    EXPECT_TRUE(refusal(call(u"GetWezwanieDoZaplaty_Pozycje"_s, u"{K1}"_s)).contains(u"uprawnień"_s));
    auto bare = account->Connect(nullptr, nullptr);
    if (bare) {
        EXPECT_FALSE(refusal(call(u"GetWezwanieDoZaplaty_Pozycje"_s, u"{K1}"_s), bare.get()).isEmpty());
    }
}

// The interest note: interest on each part paid after the due date, to its
// payment's date, and on what is left to the note's date; per payer in the
// grouped note; documents marked with a note are left out on request.
TEST_F(SettlementPrintServer, InterestNoteCountsLatePaymentsAndWhatIsLeft)
{
    QRandomGenerator random(1911);
    const QDate noteDate = QDate::currentDate();
    for (int round = 0; round < 4; ++round) {
        exec("DELETE FROM opng");
        exec("DELETE FROM rozrach");
        std::map<QString, double> want;
        double total = 0;
        const int count = 2 + int(random.bounded(5));
        for (int i = 0; i < count; ++i) {
            const QString g = u"{N%1}"_s.arg(i);
            const double amount = 100 + random.bounded(100000) / 100.0;
            const int dueAgo = 10 + int(random.bounded(200));
            const int paidAfter = int(random.bounded(dueAgo)) - 5;   // days after the due date it was paid
            const double paid = std::round(amount * (20 + random.bounded(60))) / 100.0;
            document(g, 1, amount, paid, dueAgo);
            const QDate due = noteDate.addDays(-dueAgo);
            const QString kp = u"{P%1}"_s.arg(i);
            exec(u"INSERT INTO opng SET GUID = '%1', rodzaj = 20, CWN = 0, CKwota = %2, datawystaw = '%3', "
                 "platnikGUID = '{K1}', rozrachunek = 1"_s.arg(kp)
                     .arg(paid, 0, 'f', 2)
                     .arg(due.addDays(paidAfter).toString(u"yyyy-MM-dd"_s)));
            exec(u"INSERT INTO rozrach (idnoper, idnoper2, kwota, kwotawal) VALUES ('%1', '%2', %3, %3)"_s.arg(g, kp)
                     .arg(paid, 0, 'f', 2));
            const double late = paidAfter > 0 ? interest(paid, paidAfter) : 0;
            const double rest = interest(std::round((amount - paid) * 100) / 100.0, dueAgo);
            if (late + rest > 0) {
                want[g] = late + rest;
                total += late + rest;
            }
        }
        exec("UPDATE opng SET wystawiono_note_ods = 1 WHERE GUID = '{N0}'");
        const QString note = u"CALL zelto_pr_noty('%1', '', 'T', '{K1}', 2026, '%2', '%3', '', '', '')"_s;
        const auto got = rows(note.arg(u"GetNoty_Pozycje"_s, noteDate.toString(u"yyyy-MM-dd"_s), u"T"_s));
        ASSERT_EQ(got.size(), want.size()) << "round " << round;
        for (const auto &[guid, odsetki] : want)
            EXPECT_NEAR(got.at(guid).at(u"Odsetki"_s).toDouble(), odsetki, 0.0051) << guid.toStdString();
        EXPECT_EQ(rows(note.arg(u"GetNoty_Pozycje"_s, noteDate.toString(u"yyyy-MM-dd"_s), u"N"_s)).count(u"{N0}"_s),
                  0u);
        auto grouped = station->ExecuteQuery(note.arg(u"GetNoty_Pozycje_grp"_s, noteDate.toString(u"yyyy-MM-dd"_s),
                                                      u"T"_s));
        ASSERT_EQ(grouped->RowCount(), want.empty() ? 0 : 1);
        if (!want.empty()) {
            EXPECT_NEAR(QString::fromUtf8(*grouped->Raw(0, 6)).toDouble(), total, 0.0051 * double(want.size()));
        }
    }
    // Neither a payer nor keys: no documents at all.
    EXPECT_EQ(station->ExecuteQuery(u"CALL zelto_pr_noty('GetNoty_Pozycje', '', 'T', '', 2026, '', 'T', '', '', '')"_s)
                  ->RowCount(),
              0);
}

// The other print routines as a station holding the program's account
// calls them: only rows the person sees, hostile keys and texts choose
// nothing more, tables of the routines' names in the session change
// nothing, an open transaction stays as it was, and without the right each
// is refused.
TEST_F(SettlementPrintServer, PrintRoutinesReadOnlyWhatThePersonSees)
{
    const QString auth = u"`%1_auth`"_s.arg(Db().Name());
    exec(u"INSERT IGNORE INTO %1.grupy_osob (osobaGUID, grupaGUID) VALUES ('E', 'ALL')"_s.arg(auth));
    GrantServerRight(*conn, Db().Name(), u"E"_s, u"zapisyfk|poziom"_s, 1);
    exec("DELETE FROM zapisy");
    exec("DELETE FROM plankont WHERE Rok = 2026 AND symbol IN ('*|201', '*|999')");
    exec("INSERT INTO plankont (guid, Rok, symbol, symbol_fmt, nazwa, ugrpGUID) VALUES "
         "('{A201}', 2026, '*|201', '201', 'Rozrachunki', 'ALL'), ('{A999}', 2026, '*|999', '999', 'Inne', '{G2}')");
    exec("INSERT INTO zapisy (GUID, idnoper, rok, konto, stronaWN, kwota, numer_dok, lp) VALUES "
         "('Z1', 'D1', 2026, '*|201', 1, 10, 'PK 1', 1), ('Z2', 'D1', 2026, '*|201', 0, 10, 'PK 1', 2), "
         "('Z3', 'D1', 2026, '*|999', 1, 99, 'PK 1', 3)");
    exec("INSERT INTO opng SET GUID = 'KPV', rodzaj = 20, CWN = 0, CKwota = 50, CKwotaWal = 50, nrdokkas = 'KP 1', ugrpGUID = 'E', "
         "platnikGUID = '{K1}', rozrachunek = 1, datawystaw = CURRENT_DATE - INTERVAL 40 DAY, "
         "dataplatnosci = CURRENT_DATE - INTERVAL 30 DAY");
    exec("INSERT INTO opng SET GUID = 'KPO', rodzaj = 20, CWN = 0, CKwota = 70, CKwotaWal = 70, nrdokkas = 'KP 2', ugrpGUID = '{G2}', "
         "platnikGUID = '{K1}', rozrachunek = 1, datawystaw = CURRENT_DATE - INTERVAL 40 DAY, "
         "dataplatnosci = CURRENT_DATE - INTERVAL 30 DAY");
    station->ExecuteDirect(u"CREATE TEMPORARY TABLE tmp_Prn_Chk_GUID (idn INT AUTO_INCREMENT PRIMARY KEY, "
                           "GUID VARCHAR(50))"_s);
    station->ExecuteDirect(u"INSERT INTO tmp_Prn_Chk_GUID (GUID) VALUES ('KPV'), ('KPO'), ('{K1}'), ('{K1}'), "
                           "('{K2}'), ('x'' OR 1=1 -- ')"_s);
    const struct {
        const char *Call;
        int Rows;
    } calls[] = {
        {"CALL fr_zelto_kpkw('NAGLOWEK', 'KPV')", 1},
        {"CALL fr_zelto_kpkw('NAGLOWEK', 'KPO')", 0},
        {"CALL fr_zelto_fk('WYDRUK_PK', 'D1', '', '', '', '', '', '', '', '')", 2},
        {"CALL fr_zelto_kontrah('KONTAKTY_LISTA', '', '', 'nazwa; DROP TABLE kontrah', '1', '', '')", 2},
        {"CALL zelto_pr_potwsald2('PotwSald_Pozycje', '{K1}', '', 'datawystaw) OR (1=1', 0, '', '', '')", 1},
        {"CALL fr_zelto_zaleglosci('LISTA', '1', 'PlatnikSymbol; DROP TABLE opng', '')", 1},
        {"CALL zelto_pr_potwsald2('PotwSald_Checkownia', '', '', 'datawystaw', 0, '', '1', '10')", 1},
    };
    const auto runAll = [&](const char *when) {
        for (const auto &c : calls) {
            std::unique_ptr<TSQLResult> r;
            try {
                r = station->ExecuteQuery(QString::fromUtf8(c.Call));
            } catch (const std::exception &e) {
                ADD_FAILURE() << when << ": " << c.Call << ": " << e.what();
                continue;
            }
            EXPECT_EQ(r ? r->RowCount() : -1, c.Rows) << when << ": " << c.Call;
        }
    };
    runAll("plain");
    // Tables of the routines' names in the station's session.
    for (const char *t : {"opng", "zapisy", "kontrah", "plankont", "rozrach", "_fk_klucze", "_zal_klucze",
                          "_potwsald_klucze"})
        station->ExecuteDirect(u"CREATE TEMPORARY TABLE %1 (GUID VARCHAR(38), idnoper VARCHAR(38))"_s.arg(
            QLatin1String(t)));
    station->ExecuteDirect(u"INSERT INTO opng VALUES ('KPO', '')"_s);
    runAll("shadowed");
    for (const char *t : {"opng", "zapisy", "kontrah", "plankont", "rozrach", "_fk_klucze", "_zal_klucze",
                          "_potwsald_klucze"})
        station->ExecuteDirect(u"DROP TEMPORARY TABLE IF EXISTS %1"_s.arg(QLatin1String(t)));
    station->ExecuteDirect(u"START TRANSACTION"_s);
    runAll("in a transaction");
    EXPECT_EQ(station->ExecuteQuery(u"SELECT @@in_transaction"_s)->Value(0, 0).ToInt(), 1);
    station->ExecuteDirect(u"ROLLBACK"_s);
    EXPECT_EQ(value("SELECT COUNT(*) FROM opng WHERE GUID IN ('KPV', 'KPO')"), u"2"_s);
    // Without the rights every one is refused (the contacts list needs a session only).
    DropServerRights(*conn, Db().Name(), u"E"_s);
    for (const auto &c : calls)
        if (!QByteArray(c.Call).contains("fr_zelto_kontrah")) {
            EXPECT_FALSE(refusal(QString::fromUtf8(c.Call)).isEmpty()) << c.Call;
        }
}

// The balance confirmations' list: over generated documents and pairs each
// payer's balance as at the date is what the test sums from the stored
// rows (a pair counts when its live partner is dated by then); a document
// issued after the date, deleted, of another group or a registry-office
// settlement numbered RKB never counts; a payer netting 0,004 is listed
// with zero balances only; a currency's documents make a row of their own
// among all currencies; per account each account is a row; keys limit the
// documents.
TEST_F(SettlementPrintServer, BalanceConfirmationListIsEachPayersBalanceAsAtTheDate)
{
    exec("DELETE FROM kontrah WHERE GUID = '{K3}'");
    exec("INSERT INTO kontrah (GUID, symbol, nazwa) VALUES ('{K3}', 'ZER', 'Zerowy')");
    const QDate asOf(2026, 5, 31);
    const auto day = [&](int offset) { return asOf.addDays(offset).toString(u"yyyy-MM-dd"_s); };
    int n = 0;
    const auto insert = [&](const QString &payer, int cwn, double amount, int issued, const QString &extra = {}) {
        const QString g = u"{P%1}"_s.arg(++n);
        // Settlement documents of either side (43 a receivable, 44 a payable).
        exec(u"INSERT INTO opng SET GUID = '%1', rodzaj = %7, CWN = %2, CKwota = %3, CKwotaWal = %3, datawystaw = '%4', "
             "platnikGUID = '%5', ugrpGUID = 'E', rozrachunek = 1, nrdokfin = 'D%6', kontofk = '201-1'"_s.arg(g)
                 .arg(cwn)
                 .arg(amount, 0, 'f', 4)
                 .arg(day(issued), payer)
                 .arg(n)
                 .arg(cwn ? 43 : 44));
        if (!extra.isEmpty())
            exec(u"UPDATE opng SET %1 WHERE GUID = '%2'"_s.arg(extra, g));
        return g;
    };
    const auto list = [&](int currency, const char *options, const QString &keyed = {}) {
        std::map<QString, double> out;
        auto r = station->ExecuteQuery(u"CALL zelto_pr_potwsald2('PotwSald_Checkownia', '', '%1', 'datadekretacji', %2, "
                                       "'', '%3', '%4')"_s.arg(asOf.toString(u"yyyy-MM-dd"_s)).arg(currency)
                                           .arg(keyed, QLatin1String(options)));
        for (int i = 0; r && i < r->RowCount(); ++i) {
            QString key;
            double amount = 0;
            for (int c = 0; c < r->ColumnCount(); ++c) {
                const QString name = r->Columns()[size_t(c)].Name;
                const QString v = r->Raw(i, c) ? QString::fromUtf8(*r->Raw(i, c)) : QString();
                if (name == u"platnikGUID" || name == u"Waluta" || (QByteArray(options).endsWith('2') && name == u"kontofk"))
                    key += v + u'|';
                else if (name == u"kwotawn")
                    amount = v.toDouble();
            }
            out[key] = amount;
        }
        return out;
    };
    QRandomGenerator random(2180);
    for (int round = 0; round < 4; ++round) {
        exec("DELETE FROM opng");
        exec("DELETE FROM rozrach");
        std::map<QString, double> want;
        for (const QString &payer : {u"{K1}"_s, u"{K2}"_s}) {
            for (int i = 0; i < 2 + int(random.bounded(4)); ++i) {
                const int cwn = int(random.bounded(2));
                const double amount = 1 + random.bounded(500000) / 100.0;
                const int issued = int(random.bounded(50)) - 40;
                const QString g = insert(payer, cwn, amount, issued);
                double left = cwn ? amount : -amount;
                // Partners: before the date, after it, deleted.
                for (const int kind : {0, 1, 2}) {
                    if (random.bounded(2) == 0)
                        continue;
                    const double part = std::round(amount * (10 + random.bounded(20))) / 100.0;
                    const QString p = u"{Q%1}"_s.arg(++n);
                    exec(u"INSERT INTO opng SET GUID = '%1', rodzaj = 20, CWN = %2, CKwota = %3, datawystaw = '%4', "
                         "rozrachunek = 0, deleted = %5"_s.arg(p)
                             .arg(1 - cwn)
                             .arg(part, 0, 'f', 2)
                             .arg(day(kind == 1 ? 5 : -1))
                             .arg(kind == 2 ? 1 : 0));
                    const double signedPart = cwn ? part : -part;
                    exec(u"INSERT INTO rozrach (idnoper, idnoper2, kwota, kwotawal) VALUES ('%1', '%2', %3, %3)"_s.arg(g, p)
                             .arg(signedPart, 0, 'f', 2));
                    if (kind == 0)
                        left -= signedPart;
                }
                if (issued <= 0)
                    want[payer + u"|0|"_s] += left;
            }
        }
        // Never counted.
        insert(u"{K1}"_s, 1, 700, -5, u"rodzaj = 43, nrdokfin = 'RKB/1'"_s);
        insert(u"{K1}"_s, 1, 800, -5, u"deleted = 1"_s);
        insert(u"{K1}"_s, 1, 900, -5, u"ugrpGUID = '{G2}'"_s);
        insert(u"{K2}"_s, 1, 950, 3);
        // A payer netting 0,004.
        insert(u"{K3}"_s, 1, 100.004, -3);
        insert(u"{K3}"_s, 0, 100, -3);
        // A euro receivable of K1.
        insert(u"{K1}"_s, 1, 55.5, -3, u"waluta_rozliczen = 1"_s);
        auto got = list(0, "00");
        for (auto &[key, amount] : want)
            amount = std::round(amount * 100) / 100.0;
        std::erase_if(want, [](const auto &w) { return w.second == 0; });
        QStringList seen;
        for (const auto &[key, amount] : got)
            seen << key + u'=' + QString::number(amount);
        ASSERT_EQ(got.size(), want.size()) << "round " << round << " " << seen.join(u' ').toStdString();
        for (const auto &[key, amount] : want) {
            ASSERT_TRUE(got.count(key)) << key.toStdString();
            EXPECT_NEAR(got[key], amount, 0.005) << key.toStdString();
        }
        // Zero balances: the 0,004 payer at 0,00; every currency: the euro row beside.
        got = list(0, "10");
        ASSERT_TRUE(got.count(u"{K3}|0|"_s));
        EXPECT_EQ(got[u"{K3}|0|"_s], 0.0);
        got = list(-1, "00");
        ASSERT_TRUE(got.count(u"{K1}|1|"_s));
        EXPECT_NEAR(got[u"{K1}|1|"_s], 55.5, 0.001);
    }
    // Per account: a second account of K1 is a row of its own.
    exec("DELETE FROM opng");
    exec("DELETE FROM rozrach");
    insert(u"{K1}"_s, 1, 10, -3);
    insert(u"{K1}"_s, 1, 20, -3, u"kontofk = '202'"_s);
    auto perAccount = list(0, "02");
    EXPECT_EQ(perAccount.size(), 2u);
    EXPECT_NEAR(perAccount[u"{K1}|0|201-1|"_s], 10, 0.001);
    EXPECT_NEAR(perAccount[u"{K1}|0|202|"_s], 20, 0.001);
    EXPECT_EQ(list(0, "00").size(), 1u);
    // Keys: only the stored documents; without a key table none.
    EXPECT_TRUE(list(0, "10", u"1"_s).empty());
    station->ExecuteDirect(u"CREATE TEMPORARY TABLE tmp_Prn_Chk_GUID (idn INT AUTO_INCREMENT PRIMARY KEY, "
                           "GUID VARCHAR(50))"_s);
    station->ExecuteDirect(u"INSERT INTO tmp_Prn_Chk_GUID (GUID) VALUES ('{P%1}'), ('x'' OR 1=1 -- ')"_s.arg(n));
    const auto keyed = list(0, "10", u"1"_s);
    ASSERT_EQ(keyed.size(), 1u);
    EXPECT_NEAR(keyed.begin()->second, 20, 0.001);
    // Hostile options and dates fall back to their defaults.
    EXPECT_EQ(refusal(u"CALL zelto_pr_potwsald2('PotwSald_Checkownia', '', '2026-02-30'' OR 1', 'x) OR (1', -7, "
                      "'', 'zzz', 'ab')"_s),
              QString());
    EXPECT_FALSE(refusal(u"CALL zelto_pr_potwsald2('PotwSald_Usun', '', '', '', 0, '', '', '')"_s).isEmpty());
}
