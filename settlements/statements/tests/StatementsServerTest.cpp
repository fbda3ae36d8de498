// Bank statements against the server, as a station of the program's role
// would: an import pairs lines by the exact account, comes in once also
// when two stations import one file at once, keeps its working rows to its
// own connection and binds every value of the file; the text statement
// pays the payer's invoice of the month; the currency FIFO of the worked
// case, run twice, inside a caller's transaction and by two stations at
// once, and its removal; the statement's renumbering and bank change.

#include "settlements/cash/tests/CashBankFixture.h"

#include "settlements/statements/BankStatementImport.h"
#include "settlements/statements/StatementCommands.h"
#include "settlements/statements/WalutaFIFO.h"

#include "support/Printers.h"

#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <cstdlib>
#include <map>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

class StatementsServer : public CashBankFixture {
protected:
    void SetUp() override
    {
        CashBankFixture::SetUp();
        exec("DELETE FROM banki_fifo");
        exec("DELETE FROM rachbankowe");
        exec("DELETE FROM kontrah WHERE GUID IN ('{KA}', '{KB}', '{KC}', 'PLACE')");
        exec("UPDATE banki SET Konto = 'PL27 1140 2004 0000 3002 0135 5387', EPrzelew_ImportDLL = 'MT940' WHERE Idn = 1");
        exec("INSERT INTO banki (Idn, NazwaKonta, NazwaBanku, KontoFK, Konto) VALUES (2, 'Rachunek USD', 'Bank', '131', "
             "'PL10 1050 0099 7603 1234 5678 9123')");
        exec("INSERT INTO kontrah (GUID, idn, symbol, nazwa, PlatnikGUID) VALUES ('{KA}', 71, 'KA', 'Alfa', ''), "
             "('{KB}', 72, 'KB', 'Beta', ''), ('{KC}', 73, 'KC', 'Gamma', ''), ('PLACE', 74, 'PLACE', 'Płace', '')");
        // Alfa's account written with blanks and dashes; Gamma's holds
        // Beta's number inside a longer one.
        exec("INSERT INTO rachbankowe (kontrGUID, NrRachunku) VALUES "
             "('{KA}', 'PL 61 1090-1014 0000 0712 1981 2874'), ('{KB}', '83 1020 1026 0000 0422 7020 1111'), "
             "('{KC}', '9983102010260000042270201111')");
        dir = std::make_unique<QTemporaryDir>();
    }
    QString file(const char *name, const QByteArray &content)
    {
        const QString path = dir->filePath(QString::fromLatin1(name));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(content);
        return path;
    }
    static QByteArray mt940(const QByteArray &lines)
    {
        return ":20:ST1\r\n:25:/PL27114020040000300201355387\r\n:28C:1/1\r\n:60F:C260305PLN0,00\r\n" + lines +
               ":62F:C260305PLN0,00\r\n-\r\n";
    }
    std::unique_ptr<QTemporaryDir> dir;
};

const QByteArray ThreeLines =
    ":61:2603050305C100,00NTRFREF1\r\n:86:020~20Faktura FV 1/2026~27ALFA~38PL61 1090 1014 0000 0712 1981 2874\r\n"
    ":61:2603050305C50,00NTRFREF2\r\n:86:020~20x'); DELETE FROM opng; --~27BETA~3883102010260000042270201111\r\n"
    ":61:2603050305D20,00NTRFREF3\r\n:86:020~20Nieznany~27OBCY~3812345678901234567890123456\r\n";

}   // namespace

// The account is compared whole in its normalised form: Alfa's spaced and
// dashed number finds Alfa, Beta's number finds Beta and not Gamma, whose
// number holds it; an unknown account is saved without a payer, warned.
TEST_F(StatementsServer, AnImportPairsByTheWholeAccountAndComesInOnce)
{
    exec("INSERT INTO opng SET GUID = '{FA}', rodzaj = 0, CWN = 1, CKwota = 100, CKwotaWal = 100, kurs_rozliczen = 1, "
         "datawystaw = '2026-03-01', dataplatnosci = '2026-03-10', platnikGUID = '{KA}', kontrGUID = '{KA}', "
         "rozrachunek = 1, nierozliczony = 2, nrdokfin = 'FV 1/2026', netto = 100");
    const QString path = file("st.sta", mt940(ThreeLines));
    TBankStatementImport import(bank.get());
    const TBankImportOutcome o = import.ImportFile(path, 1);
    EXPECT_EQ(o.Lines, 3);
    EXPECT_EQ(o.Created, 3) << o.Summary().toStdString();
    EXPECT_EQ(o.Warnings.size(), 1) << o.Summary().toStdString();
    EXPECT_EQ(value("SELECT GROUP_CONCAT(CONCAT(rodzaj, ':', zaplacono, ':', kontrGUID, ':', pozycjawyciagu) "
                    "ORDER BY pozycjawyciagu) FROM opng WHERE rodzaj IN (36, 37)"),
              u"36:100.0000:{KA}:1,36:50.0000:{KB}:2,37:-20.0000::3"_s);
    EXPECT_EQ(value("SELECT opis FROM opng WHERE pozycjawyciagu = 2 AND rodzaj = 36"),
              u"x'); DELETE FROM opng; --"_s) << "the file's text stays text";
    EXPECT_EQ(value("SELECT CONCAT(CRozliczone, '/', nierozliczony) FROM opng WHERE GUID = '{FA}'"), u"100.0000/0"_s)
        << "Alfa's invoice is settled by its payment";
    // The same file again: every line is repeated, nothing is made.
    const TBankImportOutcome again = TBankStatementImport(bank.get()).ImportFile(path, 1);
    EXPECT_EQ(again.Created, 0);
    EXPECT_EQ(again.Repeated, 3);
    EXPECT_EQ(value("SELECT COUNT(*) FROM opng WHERE rodzaj IN (36, 37)"), u"3"_s);
    // A statement of the other own account is not booked into this one.
    const TBankImportOutcome other = TBankStatementImport(bank.get()).ImportFile(
        file("inny.sta", ":20:X\r\n:25:/PL10105000997603123456789123\r\n:61:2603060306C5,00NTRFR9\r\n-\r\n"), 1);
    EXPECT_EQ(other.Lines, 0);
    ASSERT_EQ(other.Warnings.size(), 1);
    EXPECT_TRUE(other.Warnings[0].startsWith(u"Pominięto pozycje wyciągu rachunku 10105000997603123456789123"_s));
    // A reader the program does not hold is refused by its name.
    exec("UPDATE banki SET EPrzelew_ImportDLL = '/tmp/libevil.so' WHERE Idn = 1");
    EXPECT_THROW(TBankStatementImport(bank.get()).ImportFile(path, 1), std::exception);
}

// Two stations importing the same file at once make every line once; the
// working rows of one connection are not the other's.
TEST_F(StatementsServer, TwoStationsImportingAtOnceMakeEachLineOnce)
{
    QByteArray lines;
    for (int i = 1; i <= 30; ++i)
        lines += ":61:2603050305C" + QByteArray::number(i) + ",00NTRFR" + QByteArray::number(i) +
                 "\r\n:86:020~20Wplata~3861109010140000071219812874\r\n";
    const QString path = file("many.sta", mt940(lines));
    auto a = account->Connect("E", "ewa");
    auto b = account->Connect("E", "ewa");
    TBankImportOutcome oa, ob;
    std::string ea, eb;
    std::thread ta([&] {
        try {
            TINgPoCOMKasaBank c(a.get(), false);
            oa = TBankStatementImport(&c).ImportFile(path, 1);
        } catch (const std::exception &e) {
            ea = e.what();
        }
    });
    std::thread tb([&] {
        try {
            TINgPoCOMKasaBank c(b.get(), false);
            ob = TBankStatementImport(&c).ImportFile(path, 1);
        } catch (const std::exception &e) {
            eb = e.what();
        }
    });
    ta.join();
    tb.join();
    ASSERT_EQ(ea + eb, std::string());
    EXPECT_EQ(oa.Created + ob.Created, 30) << oa.Summary().toStdString() << ob.Summary().toStdString();
    EXPECT_EQ(oa.Repeated + ob.Repeated, 30);
    EXPECT_EQ(value("SELECT CONCAT(COUNT(*), '|', COUNT(DISTINCT GUID_zewn), '|', SUM(zaplacono)) FROM opng "
                    "WHERE rodzaj = 36"),
              u"30|30|465.0000"_s);
    // Each connection's temp_bank is its own: another station sees none,
    // and a station's own table of that name is replaced, not read.
    auto other = account->Connect("E", "ewa");
    EXPECT_THROW(other->ExecuteQuery(u"SELECT COUNT(*) FROM temp_bank"_s), std::exception);
    other->ExecuteDirect(u"CREATE TEMPORARY TABLE temp_bank (GUID VARCHAR(100))"_s);
    other->ExecuteDirect(u"INSERT INTO temp_bank VALUES ('WB1:foreign')"_s);
    TINgPoCOMKasaBank c(other.get(), false);
    EXPECT_EQ(TBankStatementImport(&c).ImportFile(path, 1).Repeated, 30);
    EXPECT_EQ(other->ExecuteQuery(u"SELECT COUNT(*) FROM temp_bank WHERE GUID = 'WB1:foreign'"_s)->Value(0, 0).ToInt(),
              0);
}

// Payroll: with the title rule on, a payroll title of an employee's
// account goes to "PLACE" with the employee's name; a title without the
// prefix's dot goes to the counterparty of the account.
TEST_F(StatementsServer, PayrollTitlesOfAnEmployeesAccountGoToThePayroll)
{
    exec("INSERT INTO osoby (GUID, imie1, nazwisko) VALUES ('{OS1}', 'Anna', 'Nowak') ON DUPLICATE KEY UPDATE imie1 = "
         "'Anna', nazwisko = 'Nowak'");
    exec("INSERT INTO Pracownicy (GUID, nrrachunku) VALUES ('{OS1}', '61109010140000071219812874') "
         "ON DUPLICATE KEY UPDATE nrrachunku = '61109010140000071219812874'");
    std::vector<TStatementLine> lines(2);
    lines[0].Tytul = u"Wynagr. za marzec"_s;
    lines[1].Tytul = u"Wynagrodzenie za marzec"_s;
    for (TStatementLine &l : lines) {
        l.Kwota = -Currency(3000);
        l.KontrahNrKonta = u"PL61109010140000071219812874"_s;
        l.DataPlatnosci = QDate(2026, 3, 28);
    }
    TBankStatementImport import(bank.get());
    import.Options.PayrollByTitle = true;
    import.Identify(lines);
    EXPECT_EQ(lines[0].KontrGUID, u"PLACE"_s);
    EXPECT_EQ(lines[0].KontrIdn, 74);
    EXPECT_EQ(lines[0].Tytul, u"Wynagr. za marzec Anna Nowak"_s);
    EXPECT_EQ(lines[1].KontrGUID, u"{KA}"_s);
    EXPECT_EQ(lines[1].KontrIdn, 71);
}

// The text statement as payments: a payer with two invoices in the month
// the title names gets one bank document paired with one invoice, the one
// whose remainder is the amount; the same file again makes nothing.
TEST_F(StatementsServer, TextStatementPaysOneInvoiceOfTheMonthOnce)
{
    for (const auto &[g, amount, day] : {std::tuple{"{F1}", "80", "03"}, std::tuple{"{F2}", "50", "10"},
                                         std::tuple{"{F3}", "50", "01"}})
        exec(u"INSERT INTO opng SET GUID = '%1', rodzaj = 0, CWN = 1, CKwota = %2, CKwotaWal = %2, kurs_rozliczen = 1, "
             "datawystaw = '2026-%3-%4', dataplatnosci = '2026-03-20', platnikGUID = '{KB}', kontrGUID = '{KB}', "
             "rozrachunek = 1, nierozliczony = 2, nrdokfin = '%1', netto = %2"_s.arg(QLatin1String(g), QLatin1String(amount),
                                                                                  QLatin1String(g == std::string_view("{F3}") ? "02" : "03"),
                                                                                  QLatin1String(day)));
    const QString path =
        file("st.txt", "01,H,\"PL27 1140 2004 0000 3002 0135 5387\"\n"
                       "02,x,PL83102010260000042270201111,0729,5000,20260325,T1,Czynsz m-c 03/2026,\"Incoming Payment\",\n"
                       "02,x,PL00,0729,7000,20260325,X1,nie przelew,\"Incoming Payment\",\n");
    const TBankImportOutcome o = TBankStatementImport(bank.get()).ImportBankPayments(path);
    EXPECT_EQ(o.Created, 1) << o.Summary().toStdString();
    EXPECT_EQ(o.Paired, 1);
    EXPECT_EQ(value("SELECT GROUP_CONCAT(CONCAT(GUID, ':', CRozliczone) ORDER BY GUID) FROM opng WHERE rodzaj = 0"),
              u"{F1}:0.0000,{F2}:50.0000,{F3}:0.0000"_s)
        << "the invoice of the amount, not the month's first, and not February's";
    EXPECT_EQ(TBankStatementImport(bank.get()).ImportBankPayments(path).Created, 0);
    EXPECT_EQ(value("SELECT COUNT(*) FROM opng WHERE rodzaj = 36"), u"1"_s);
}

// The worked case: +100 USD at 4.00, +100 at 4.20, then -150 at 4.10: the
// outgo consumes 100 of the first and 50 of the second, -610.00 against
// -615.00 at its own rate, so its difference grows by 5.00 and 50 USD of
// the second stay open; a second run adds nothing; the removal takes both
// rows of each match and the difference, in one unit.
TEST_F(StatementsServer, CurrencyFifoOfTheWorkedCase)
{
    const auto put = [&](int rodzaj, const char *amount, const char *kurs, int position) {
        TKasaBankLine l = line(rodzaj, amount, "2026-03-06", 2, "WB/USD/1");
        Currency::TryParse(QLatin1StringView(kurs), u'.', l.Kurs);
        l.PozycjaWyciagu = position;
        EXPECT_EQ(saveOne(*bank, l), QString());
        return l.GUID;
    };
    const QString a = put(36, "100", "4.00", 1), b = put(36, "100", "4.20", 2), c = put(37, "150", "4.10", 3);
    ASSERT_EQ(value(u"SELECT GROUP_CONCAT(CONCAT(IF(CWN, -1, 1) * CKwotaWal, '@', CKwota) ORDER BY pozycjawyciagu) "
                    "FROM opng WHERE nrkasy = 2"_s),
              u"100.0000@400.0000,100.0000@420.0000,-150.0000@615.0000"_s);
    TDWalutaFIFO fifo(bank.get());
    const TFifoOutcome first = fifo.Nalicz(false, 2, QDate(2026, 3, 31));
    EXPECT_TRUE(first.Done);
    EXPECT_EQ(first.Message, TDWalutaFIFO::DoneText);
    EXPECT_EQ(first.Difference, Currency(5));
    EXPECT_EQ(value(u"SELECT roznica_kursowa_fifo FROM opng WHERE GUID = '%1'"_s.arg(c)), u"5.0000"_s);
    EXPECT_EQ(value(u"SELECT GROUP_CONCAT(CONCAT(przychodGUID = '%1', przychodGUID = '%2', ':', kwota, ':', kwotapln) "
                    "ORDER BY idn) FROM banki_fifo"_s.arg(a, b)),
              u"10:100.000000:400.0000,00:-100.000000:-410.0000,01:50.000000:210.0000,00:-50.000000:-205.0000"_s);
    EXPECT_EQ(value(u"SELECT 100 - SUM(kwota) FROM banki_fifo WHERE przychodGUID = '%1'"_s.arg(b)), u"50.000000"_s)
        << "50 USD of the second stay open";
    const TFifoOutcome second = fifo.Nalicz(false, 2, QDate(2026, 3, 31));
    EXPECT_EQ(second.Matches, 0);
    EXPECT_EQ(value("SELECT COUNT(*) FROM banki_fifo"), u"4"_s);
    EXPECT_EQ(value(u"SELECT roznica_kursowa_fifo FROM opng WHERE GUID = '%1'"_s.arg(c)), u"5.0000"_s);

    // The program's account writes no match of its own.
    EXPECT_NE(stationError(u"INSERT INTO banki_fifo (przychodGUID, rozchodGUID, kwota) VALUES ('%1', 'x', 100)"_s.arg(b)),
              QString());
    EXPECT_NE(stationError(u"DELETE FROM banki_fifo"_s), QString());
    // A date outside the fiscal year is refused before the server.
    EXPECT_EQ(fifo.Nalicz(false, 2, QDate(2019, 1, 1)).Message, TDWalutaFIFO::OutsidePeriodText);

    // A caller's transaction that rolls back takes the run with it.
    station->ExecuteDirect(u"START TRANSACTION"_s);
    fifo.Usun(false, 2, QDate(2026, 3, 1));
    station->ExecuteDirect(u"ROLLBACK"_s);
    EXPECT_EQ(value("SELECT COUNT(*) FROM banki_fifo"), u"4"_s);
    // Removing from the outgo's day takes its matches whole and its difference.
    const TFifoOutcome removed = fifo.Usun(false, 2, QDate(2026, 3, 6));
    EXPECT_TRUE(removed.Done);
    EXPECT_EQ(value("SELECT COUNT(*) FROM banki_fifo"), u"0"_s);
    EXPECT_EQ(value(u"SELECT SUM(roznica_kursowa_fifo) FROM opng WHERE nrkasy = 2"_s), u"0.0000"_s);
    EXPECT_FALSE(fifo.Usun(false, 2, QDate(2026, 3, 6)).Done) << "nothing left to remove";
    // Two stations at once compute it once; a held document never takes part.
    auto s1 = account->Connect("E", "ewa"), s2 = account->Connect("E", "ewa");
    std::thread t1([&] {
        TINgPoCOMKasaBank k(s1.get(), false);
        TDWalutaFIFO(&k).Nalicz(false, 2, QDate(2026, 3, 31));
    });
    std::thread t2([&] {
        TINgPoCOMKasaBank k(s2.get(), false);
        TDWalutaFIFO(&k).Nalicz(false, 2, QDate(2026, 3, 31));
    });
    t1.join();
    t2.join();
    EXPECT_EQ(value("SELECT COUNT(*) FROM banki_fifo"), u"4"_s);
    EXPECT_EQ(value(u"SELECT roznica_kursowa_fifo FROM opng WHERE GUID = '%1'"_s.arg(c)), u"5.0000"_s);
    fifo.Usun(false, 2, QDate(2026, 1, 1));
    exec(u"UPDATE opng SET blokada_fifo = 1 WHERE GUID = '%1'"_s.arg(a));
    fifo.Nalicz(false, 2, QDate(2026, 3, 31));
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM banki_fifo WHERE przychodGUID = '%1' OR rozchodGUID = '%1'"_s.arg(a)), u"0"_s);
    EXPECT_EQ(value(u"SELECT roznica_kursowa_fifo FROM opng WHERE GUID = '%1'"_s.arg(c)), u"-10.0000"_s)
        << "100 of the second at 4.20 and nothing more: -420 against -410";
}

// Renumbering: positions follow idn (101, 103, 105 and the draft 107 become
// 1, 2, 3, 4), deleted lines and other statements keep theirs; a statement
// number typed with quotes is a value. The bank change moves only the
// statement's approved lines that are not deleted.
TEST_F(StatementsServer, RenumberingAndBankChangeTouchOnlyTheStatement)
{
    const auto put = [&](int idn, const char *report, int tymcz = 0, int deleted = 0) {
        exec(u"INSERT INTO opng (idn, GUID, rodzaj, nrkasy, nrraportu, datawystaw, zaplacono, pozycjawyciagu, "
             "tymczasowa, deleted) VALUES (%1, '{B%1}', 36, 1, '%2', '2026-03-06', 10, 9, %3, %4)"_s.arg(idn)
                 .arg(QString::fromUtf8(report).replace(u"'"_s, u"''"_s))
                 .arg(tymcz)
                 .arg(deleted));
    };
    put(105, "WB 1");
    put(101, "WB 1");
    put(103, "WB 1");
    put(107, "WB 1", 1);
    put(106, "WB 1", 0, 1);
    put(102, "WB' OR '1'='1");
    TStatementCommands commands(station.get());
    EXPECT_EQ(commands.Renumber(1, u"WB 1"_s, QDate(2026, 3, 6)), 4);
    EXPECT_EQ(value("SELECT GROUP_CONCAT(CONCAT(idn, ':', pozycjawyciagu) ORDER BY idn) FROM opng"),
              u"101:1,102:9,103:2,105:3,106:9,107:4"_s);
    EXPECT_EQ(commands.Renumber(1, u"WB' OR '1'='1"_s, QDate(2026, 3, 6)), 1);
    EXPECT_EQ(value("SELECT pozycjawyciagu FROM opng WHERE idn = 101"), u"1"_s);
    EXPECT_EQ(commands.ChangeBank(1, 2, u"WB 1"_s, QDate(2026, 3, 6)), 3);
    EXPECT_EQ(value("SELECT GROUP_CONCAT(CONCAT(idn, ':', nrkasy) ORDER BY idn) FROM opng"),
              u"101:2,102:1,103:2,105:2,106:1,107:1"_s);
}

// The FIFO as an attacker holding the program's account would run it:
// temporary tables of the names the routine and the program read change
// nothing; a document another session holds makes the run fail whole;
// hostile arguments are refused.
TEST_F(StatementsServer, CurrencyFifoIsWholeOrAbsentWhateverTheSessionHolds)
{
    const auto put = [&](int rodzaj, const char *amount, const char *kurs, int position) {
        TKasaBankLine l = line(rodzaj, amount, "2026-03-06", 2, "WB/USD/2");
        Currency::TryParse(QLatin1StringView(kurs), u'.', l.Kurs);
        l.PozycjaWyciagu = position;
        EXPECT_EQ(saveOne(*bank, l), QString());
        return l.GUID;
    };
    put(36, "100", "4.00", 1);
    put(36, "100", "4.20", 2);
    const QString out = put(37, "150", "4.10", 3);
    for (const char *shadow : {"CREATE TEMPORARY TABLE _fifo_dokumenty (lp INT PRIMARY KEY, GUID VARCHAR(38))",
                               "CREATE TEMPORARY TABLE banki_fifo (przychodGUID VARCHAR(38), kwota DECIMAL(19,6))",
                               "CREATE TEMPORARY TABLE operdoc (rodzaj INT, grupa INT)",
                               "CREATE TEMPORARY TABLE opng (GUID VARCHAR(38))", "SET time_zone = '+13:00'"})
        station->ExecuteDirect(QString::fromLatin1(shadow));
    // Another session holds the outgo: the run waits, gives up and leaves nothing.
    auto holder = account->Connect("E", "ewa");
    holder->ExecuteDirect(u"START TRANSACTION"_s);
    holder->ExecuteQuery(u"SELECT GUID FROM opng WHERE GUID = '%1' FOR UPDATE"_s.arg(out));
    station->ExecuteDirect(u"SET SESSION innodb_lock_wait_timeout = 1"_s);
    const QString call = u"CALL banki_fifo_nalicz(9, 2, NULL, '2026-03-31')"_s;
    EXPECT_NE(stationError(call), QString());
    EXPECT_EQ(value("SELECT COUNT(*) FROM banki_fifo"), u"0"_s);
    holder->ExecuteDirect(u"ROLLBACK"_s);
    const auto r = station->ExecuteQuery(call);
    EXPECT_EQ(r->Value(0, 2).ToCurrency(), Currency(5));
    EXPECT_EQ(value("SELECT COUNT(*) FROM banki_fifo"), u"4"_s) << "the real table, whatever the session shadows";
    EXPECT_EQ(value(u"SELECT roznica_kursowa_fifo FROM opng WHERE GUID = '%1'"_s.arg(out)), u"5.0000"_s);
    station->ExecuteDirect(u"DROP TEMPORARY TABLE banki_fifo"_s);
    EXPECT_EQ(station->ExecuteQuery(u"SELECT COUNT(*) FROM banki_fifo"_s)->Value(0, 0).ToInt(), 4);
    // Hostile arguments.
    for (const char *hostile : {"CALL banki_fifo_nalicz(11, 2, NULL, '2026-03-31')", "CALL banki_fifo_nalicz(9, 999, NULL, "
                                                                                   "'2026-03-31')",
                             "CALL banki_fifo_nalicz(9, 2, NULL, NULL)", "CALL banki_fifo_usun(9, 2, NULL, NULL)"}) {
        SCOPED_TRACE(hostile);
        EXPECT_NE(stationError(QString::fromLatin1(hostile)), QString());
    }
    // Without the bank right at level 2 nothing is computed.
    GrantServerRight(*conn, Db().Name(), u"E"_s, u"opng|rodzaj|BN"_s, 1);
    EXPECT_TRUE(stationError(u"CALL banki_fifo_usun(9, 2, '2026-01-01', NULL)"_s).contains(u"uprawnienia"_s));
    EXPECT_EQ(value("SELECT COUNT(*) FROM banki_fifo"), u"4"_s);
}

// The banks' opening balances of 2026 from the lines of 2025, generated:
// each account's opening balance is the signed sum the test adds up (drafts,
// deleted lines and other years left out; an overdraft on the Ma side); a
// second run, also through the caller's transaction, is refused and adds
// nothing; without the bank right nothing is written; a caller's rollback
// takes the balances with it.
TEST_F(StatementsServer, OpeningBalancesCarryLastYearsBalanceOnce)
{
    exec("DELETE FROM opng");
    exec("INSERT INTO banki (Idn, NazwaKonta, NazwaBanku, KontoFK) VALUES (3, 'Kredyt', 'Bank', '132')");
    std::map<int, int64_t> expected; // grosze per account
    int idn = 500;
    const auto put = [&](int rodzaj, int nrkasy, const QString &date, int64_t grosze, int tymcz = 0, int deleted = 0) {
        exec(u"INSERT INTO opng (idn, GUID, rodzaj, grupaoper, nrkasy, nrraportu, datawystaw, zaplacono, tymczasowa, "
             "deleted) VALUES (%1, '{BO%1}', %2, 9, %3, 'WB', '%4', %5.%6, %7, %8)"_s.arg(idn)
                 .arg(rodzaj)
                 .arg(nrkasy)
                 .arg(date)
                 .arg(grosze < 0 ? u"-"_s + QString::number(-grosze / 100) : QString::number(grosze / 100))
                 .arg(std::abs(grosze) % 100, 2, 10, QChar(u'0'))
                 .arg(tymcz)
                 .arg(deleted));
        ++idn;
    };
    std::srand(187);
    for (int i = 0; i < 60; ++i) {
        const int nrkasy = 1 + i % 2;
        const int64_t grosze = 100 + std::rand() % 500000;
        const int rodzaj = std::rand() % 3 == 0 ? 37 : 36;
        const QString date = QDate(2025, 1 + i % 12, 1 + i % 28).toString(u"yyyy-MM-dd"_s);
        put(rodzaj, nrkasy, date, rodzaj == 37 ? -grosze : grosze);
        expected[nrkasy] += rodzaj == 37 ? -grosze : grosze;
    }
    put(38, 1, u"2025-01-01"_s, 1234567);
    expected[1] += 1234567;
    put(37, 3, u"2025-06-30"_s, -9999); // an overdraft: its opening balance on the Ma side
    expected[3] = -9999;
    put(36, 1, u"2025-05-05"_s, 777700, 1);   // a draft
    put(36, 2, u"2025-05-05"_s, 777700, 0, 1); // deleted
    put(36, 1, u"2024-12-31"_s, 50000);       // the year before
    put(36, 2, u"2026-01-02"_s, 50000);       // this year
    const auto money = [](int64_t grosze) {
        return u"%1%2.%3"_s.arg(grosze < 0 ? u"-"_s : QString())
            .arg(std::abs(grosze) / 100)
            .arg(std::abs(grosze) % 100, 2, 10, QChar(u'0')) + u"00"_s;
    };

    TStatementCommands commands(station.get());
    EXPECT_EQ(commands.OpeningBalancesInYear(2026), 0);
    const auto info = station->ExecuteQuery(u"CALL zelto_generujB_KSBN('INFO', 9, 2026)"_s);
    ASSERT_EQ(info->RowCount(), 3);
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(info->Value(r, 2).ToCurrency(), Currency::FromRaw(expected[info->Value(r, 0).ToInt()] * 100));
    // Without the bank right at level 2 nothing is written.
    GrantServerRight(*conn, Db().Name(), u"E"_s, u"opng|rodzaj|BN"_s, 1);
    EXPECT_TRUE(stationError(u"CALL zelto_generujB_KSBN('CREATE_BO_RK_FIFO', 9, 2026)"_s).contains(u"uprawnienia"_s));
    GrantServerRight(*conn, Db().Name(), u"E"_s, u"opng|rodzaj|BN"_s, 5);
    // A caller's transaction that rolls back takes the balances with it.
    station->ExecuteDirect(u"START TRANSACTION"_s);
    EXPECT_EQ(commands.GenerateOpeningBalances(2026), 3);
    station->ExecuteDirect(u"ROLLBACK"_s);
    EXPECT_EQ(value("SELECT COUNT(*) FROM opng WHERE rodzaj IN (38, 63) AND datawystaw >= '2026-01-01'"), u"0"_s);

    EXPECT_EQ(commands.GenerateOpeningBalances(2026), 3);
    EXPECT_EQ(value("SELECT GROUP_CONCAT(CONCAT(nrkasy, ':', rodzaj, ':', zaplacono, ':', datawystaw, ':', nrraportu) "
                    "ORDER BY nrkasy) FROM opng WHERE rodzaj IN (38, 63) AND datawystaw >= '2026-01-01'"),
              u"1:38:%1:2026-01-01:BO/2026,2:%2:%3:2026-01-01:BO/2026,3:63:-99.9900:2026-01-01:BO/2026"_s.arg(
                  money(expected[1]), expected[2] > 0 ? u"38"_s : u"63"_s, money(expected[2])));
    // The balance the window shows for the first statement of the year is
    // the generated one, by both signs.
    for (int nrkasy : {1, 3})
        EXPECT_EQ(bank->GetOpeningBalance(u"BO/2026"_s, nrkasy, QDate(2026, 1, 1)),
                  Currency::FromRaw(expected[nrkasy] * 100));
    // A second run, direct or inside a caller's transaction, is refused.
    EXPECT_EQ(commands.OpeningBalancesInYear(2026), 3);
    EXPECT_TRUE(stationError(u"CALL zelto_generujB_KSBN('CREATE_BO_RK_FIFO', 9, 2026)"_s).contains(u"już istnieje"_s));
    station->ExecuteDirect(u"START TRANSACTION"_s);
    EXPECT_NE(stationError(u"CALL zelto_generujB_KSBN('CREATE_BO_RK_FIFO', 9, 2026)"_s), QString());
    EXPECT_TRUE(station->SessionInTransaction()) << "the caller's transaction stays the caller's";
    station->ExecuteDirect(u"COMMIT"_s);
    EXPECT_EQ(value("SELECT COUNT(*) FROM opng WHERE rodzaj IN (38, 63) AND datawystaw >= '2026-01-01'"), u"3"_s);
    // Hostile arguments.
    for (const char *hostile :
         {"CALL zelto_generujB_KSBN('DROP', 9, 2026)", "CALL zelto_generujB_KSBN('CHECK', 6, 2026)",
          "CALL zelto_generujB_KSBN('CHECK', 9, NULL)", "CALL zelto_generujB_KSBN(NULL, 9, 2026)"}) {
        SCOPED_TRACE(hostile);
        EXPECT_NE(stationError(QString::fromLatin1(hostile)), QString());
    }
}

// Two stations generating the opening balances at once make them once: the
// second waits for the first's lock on the accounts and is refused.
TEST_F(StatementsServer, TwoStationsGeneratingOpeningBalancesMakeThemOnce)
{
    exec("DELETE FROM opng");
    exec("INSERT INTO opng (GUID, rodzaj, grupaoper, nrkasy, nrraportu, datawystaw, zaplacono) VALUES "
         "('{L1}', 36, 9, 1, 'WB', '2025-03-03', 250), ('{L2}', 36, 9, 2, 'WB', '2025-04-04', 40)");
    auto s1 = account->Connect("E", "ewa"), s2 = account->Connect("E", "ewa");
    std::atomic<int> made{0}, refused{0};
    const auto generate = [&](TSQLConnection *c) {
        try {
            made += TStatementCommands(c).GenerateOpeningBalances(2026);
        } catch (const std::exception &e) {
            if (QString::fromUtf8(e.what()).contains(u"już istnieje"_s))
                ++refused;
        }
    };
    std::thread t1([&] { generate(s1.get()); }), t2([&] { generate(s2.get()); });
    t1.join();
    t2.join();
    EXPECT_EQ(made.load(), 2);
    EXPECT_EQ(refused.load(), 1);
    EXPECT_EQ(value("SELECT GROUP_CONCAT(CONCAT(nrkasy, ':', zaplacono) ORDER BY nrkasy) FROM opng WHERE rodzaj = 38"),
              u"1:250.0000,2:40.0000"_s);
}
