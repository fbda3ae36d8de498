/*
 * Builds a firm's books in a test database and asks the server for control files made from them.
 * The right is granted once for the suite; before each test SetUp empties the tables that Generate
 * fills and rebuilds the master data, and the test then calls Generate with a seed. Rows are
 * written through admin, while Jpk and onStation read through station, the logged-on user's
 * connection. Generate relies on what SetUp leaves behind: warehouses 1 to 3, the lowest accounts
 * of the 2026 chart and bank account 1. Its GUIDs come from the seed, so repeating a seed within
 * one test repeats them.
 */
#pragma once
// The control files' server tests: a station of the program's role logged
// as Jan with the key "JPK|Execute", the firm's data a file needs, three
// warehouses, a fiscal year 2026 with its chart and an own bank account,
// and a generator of a firm's month: sales invoices and corrections at
// every rate (also in a currency), warehouse documents of every kind in the
// three warehouses, posted ledger lines with an opening balance, and bank
// statement lines before and in the month. Texts mix Polish letters and
// characters that markup and SQL treat specially.

#include "trade/registers/tests/ProgramAccountSuite.h"
#include "trade/registers/tests/ServerRights.h"

#include "support/Printers.h"

#include <QRandomGenerator>

using namespace Qt::StringLiterals;

// Passes itself to its base template, so a fixture derived from this one shares the same
// ProgramAccountSuite<JpkFixture> and its static members instead of getting its own.
class JpkFixture : public ProgramAccountSuite<JpkFixture> {
public:
    static QString AccountPrefix() { return u"jpk_"_s; }
    // GoogleTest calls this once, before the suite's first test. It hides the base's static
    // function of the same name, which therefore has to be called explicitly, and first, because
    // the grant already uses the database and the admin connection. A derived fixture with its own
    // SetUpTestSuite must call this one in the same way, or {JAN} lacks the right.
    static void SetUpTestSuite()
    {
        ProgramAccountSuite::SetUpTestSuite();
        auto admin = adminConnection();
        GrantServerRight(*admin, Db().Name(), u"{JAN}"_s, u"JPK|Execute"_s, 1);
    }

    // The text of a hostile name: quotes, backslash, per cent, markup, Polish letters.
    static QString Hostile() { return QString::fromUtf8("O'Brien \\ 100% & <b>Zażółć \"gęślą\" jaźń</b>"); }
    // Turns any text into an SQL expression made of hex digits, so quotes and backslashes need no
    // escaping and the connection's character set does not matter. The result also holds no per
    // cent sign, so a later arg() in a chain cannot take part of the text for a placeholder. It
    // brings its own quotes: put it into a statement without any around it.
    static QString hex(const QString &Text)
    {
        return u"CONVERT(X'%1' USING utf8mb4)"_s.arg(QString::fromLatin1(Text.toUtf8().toHex()));
    }

protected:
    // A derived fixture that overrides this must call it before Generate or SetFirm, since both
    // write through admin, which is set here.
    void SetUp() override
    {
        admin = adminConnection();
        // Rows of an earlier test would add to the sums and, with the same seed, share GUIDs with
        // the new ones. Emptying banki also lets the plain INSERT of account 1 below be repeated.
        for (const char *t : {"opng", "oppo", "zapisy", "banki"})
            admin->ExecuteDirect(u"DELETE FROM %1"_s.arg(QLatin1String(t)));
        // SetFirm replaces only the keys it is given, so the whole path is cleared first;
        // otherwise a key added by an earlier test would stay. Four backslashes here are two in
        // the SQL text and one in the path the server compares.
        admin->ExecuteDirect(u"DELETE FROM IReg WHERE IdPath = 'Kelt\\\\SYSTEM\\\\SORVAN\\\\DaneFirmy'"_s);
        SetFirm({{"Pelna_nazwa", "Tarnik & Syn <Sp. z o.o.>"}, {"Ulica", "ul. Przemysłowa 12"}, {"Nr_domu", "12"},
                 {"Kod_poczt", "33-100"}, {"Miasto", "Tarnów"}, {"NIP", "873-000-12-46"}, {"REGON", "123456785"},
                 {"Wojewodztwo", "małopolskie"}, {"Powiat", "Tarnów"}, {"Gmina", "Tarnów"}, {"KodUrzedu", "1223"}});
        // Each statement can run again before every test: REPLACE overwrites, and the chart of
        // 2026 is deleted before it is inserted. In the chart dzieci counts all descendants, not
        // only direct children: account 1 has 2, namely 130 and 130-01. The five accounts with
        // dzieci 0 are the ones Generate posts to, by their symbol and not by symbol_fmt, so a
        // change to them must be made in both places.
        for (const char *sql : {
                 "REPLACE INTO Magazyny (IdnMagazynu, Opis, symbol) VALUES (1, 'Magazyn główny', 'MG'), "
                 "(2, 'Magazyn Gdynia', 'GD'), (3, 'Skład <celny> & \"B\"', 'SC')",
                 "REPLACE INTO lata_obrachunkowe (idn, nazwa, databo, datazamkniecia, databz) VALUES "
                 "(2026, 'Rok 2026', '2026-01-01', '2026-12-31', '2026-12-31')",
                 "DELETE FROM plankont WHERE Rok = 2026",
                 "INSERT INTO plankont (guid, Rok, symbol, symbol_fmt, nazwa, Poziom, dzieci) VALUES "
                 "('{PK1}', 2026, '*|1', '1', 'Środki pieniężne', 1, 2), ('{PK13}', 2026, '*|1|30', '130', "
                 "'Rachunek bankowy', 2, 1), ('{PK1301}', 2026, '*|1|30|01', '130-01', 'Rachunek bieżący', 3, 0), "
                 "('{PK2}', 2026, '*|2', '2', 'Rozrachunki', 1, 2), ('{PK201}', 2026, '*|2|01', '201', "
                 "'Rozrachunki z odbiorcami', 2, 0), ('{PK202}', 2026, '*|2|02', '202', 'Rozrachunki z dostawcami', 2, 0), "
                 "('{PK7}', 2026, '*|7', '7', 'Przychody', 1, 1), ('{PK700}', 2026, '*|7|00', '700', 'Sprzedaż', 2, 0), "
                 "('{PK8}', 2026, '*|8', '8', 'Kapitały', 1, 1), ('{PK801}', 2026, '*|8|01', '801', 'Kapitał podstawowy', 2, 0)",
                 "INSERT INTO banki (Idn, NazwaKonta, NazwaBanku, Konto, Waluta) VALUES "
                 "(1, 'Rachunek główny', 'PKO BP', '61 1090 1014 0000 0712 1981 2874', 0)",
             })
            admin->ExecuteDirect(QString::fromUtf8(sql));
        // From here on station is the role's connection, not admin's; LogOn dereferences it, so it
        // has to be installed first.
        InstallStation(roleConnection());
        SuiteProgramAccount::LogOn(*admin, Db().Name(), *station, u"{JAN}"_s, u"jan"_s);
    }

    // The firm's data keys of "DaneFirmy" set anew (an empty value removes the key).
    void SetFirm(const std::vector<std::pair<const char *, const char *>> &Keys)
    {
        for (const auto &[key, value] : Keys) {
            // Deleting before inserting keeps one row per key when a test sets a key that SetUp
            // has already set.
            admin->ExecuteDirect(u"DELETE FROM IReg WHERE IdPath = 'Kelt\\\\SYSTEM\\\\SORVAN\\\\DaneFirmy' AND IdKey = '%1'"_s
                                     .arg(QLatin1String(key)));
            // Reads the first character, so a value may be empty but not null.
            if (*value)
                admin->ExecuteDirect(u"INSERT INTO IReg (GUID, IdPath, IdKey, Rok, IdVal, SecureLevel, ValueA) VALUES "
                                     "(UUID(), 'Kelt\\\\SYSTEM\\\\SORVAN\\\\DaneFirmy', '%1', 0, 0, 1, %2)"_s
                                         .arg(QLatin1String(key), hex(QString::fromUtf8(value))));
        }
    }

    // The month of March 2026 of a firm made from the seed.
    void Generate(quint32 Seed)
    {
        // The same seed gives the same month. The draws form one sequence, so adding, removing or
        // moving a call of rnd changes all data after it, for every seed.
        QRandomGenerator rnd(Seed);
        // rates and rateValue run in parallel under one index, and the draw of r below must match
        // their length. With r = 1 a line gets idnvat 16 and 8% VAT.
        const int rates[] = {15, 16, 8, 17, 2, 3, 5, 19};
        const double rateValue[] = {0.23, 0.08, 0.05, 0.04, 0, 0, 0, 0};
        // Three to seven invoices, so the second, in euro, and the third, with the hostile buyer's
        // name, exist for every seed.
        const int invoices = 3 + int(rnd.bounded(5));
        for (int i = 1; i <= invoices; ++i) {
            // Starts at the third invoice, so FV/1/03/2026, which every correction names, is
            // already there. About one in four becomes a correction; a seed may give none.
            const bool correction = i > 2 && rnd.bounded(4) == 0;
            const bool euro = i == 2;
            const double kurs = euro ? 4.25 : 1;
            const QString guid = u"{FA-%1-%2}"_s.arg(Seed).arg(i);
            const QString buyer = i % 3 == 0 ? Hostile() : u"Odbiorca %1 sp. z o.o."_s.arg(i);
            // Days stop at 28 and are padded to two digits to form a date. Issue and sale days are
            // drawn separately, so the sale may fall after the issue.
            admin->ExecuteDirect(
                u"INSERT INTO opng SET GUID = '%1', rodzaj = %2, nrdokfin = 'FV/%3/03/2026', datawystaw = '2026-03-%4', "
                "datasprzed = '2026-03-%5', KontrNazwa = %6, KontrAdres = 'ul. Długa 1, 00-001 Warszawa', "
                "Kontrnip = '%7', waluta = %8, kurs = %9, korektanrdokfin = %10, korektatytulem = %11, ugrpGUID = 'ALL'"_s
                    .arg(guid)
                    .arg(correction ? 3 : 1)
                    .arg(i)
                    .arg(1 + int(rnd.bounded(28)), 2, 10, QChar(u'0'))
                    .arg(1 + int(rnd.bounded(28)), 2, 10, QChar(u'0'))
                    .arg(hex(buyer))
                    .arg(i % 4 == 1 ? u"DE123456789"_s : u"526-000-12-46"_s)
                    .arg(euro ? 978 : 0)
                    .arg(kurs)
                    .arg(correction ? u"'FV/1/03/2026'"_s : u"''"_s, correction ? u"'Rabat'"_s : u"''"_s));
            const int positions = 1 + int(rnd.bounded(4));
            for (int p = 1; p <= positions; ++p) {
                const int r = int(rnd.bounded(8));
                // A correction's sign enters through the quantity and carries into net, VAT and
                // gross; the price stays positive. For example -3 at 10.00 and 23% gives -30.00,
                // -6.90 and -36.90.
                const double qty = (correction ? -1 : 1) * (1 + int(rnd.bounded(20)));
                const double price = (100 + int(rnd.bounded(100000))) / 100.0;
                // VAT is rounded in the invoice's currency and only then converted. In euro, 2 at
                // 10.00 and 23% gives 20.00 and 4.60, stored at 4.25 as 85.00 and 19.55, with
                // gross 104.55.
                const double netWal = qty * price, vatWal = std::round(netWal * rateValue[r] * 100) / 100;
                admin->ExecuteDirect(
                    u"INSERT INTO oppo SET GUID = UUID(), GUIDNg = '%1', lp = %2, towrnazwa = %3, towrsymb = 'T%4', "
                    "jednostka = 'szt.', ilosc = %5, cenanet = %6, idnvat = %7, wartnetWal = %8, vatWal = %9, "
                    "wartbrtWal = %10, wartnet = %11, wartvat = %12, wartbrt = %13"_s
                        .arg(guid)
                        .arg(p)
                        .arg(hex(p == 2 ? Hostile() : u"Towar %1 łąka"_s.arg(p)))
                        .arg(r)
                        .arg(qty)
                        .arg(price)
                        .arg(rates[r])
                        .arg(netWal, 0, 'f', 2)
                        .arg(vatWal, 0, 'f', 2)
                        .arg(netWal + vatWal, 0, 'f', 2)
                        .arg(netWal * kurs, 0, 'f', 2)
                        .arg(vatWal * kurs, 0, 'f', 2)
                        .arg((netWal + vatWal) * kurs, 0, 'f', 2));
            }
        }
        // Twelve documents draw from eight kinds and three warehouses, so a seed need not reach
        // all of them; a test that needs a certain one depends on its seed.
        const int kinds[] = {12, 10, 11, 9, 13, 17, 16, 14};
        for (int i = 1; i <= 12; ++i) {
            const QString guid = u"{MG-%1-%2}"_s.arg(Seed).arg(i);
            const int kind = kinds[rnd.bounded(8)];
            const int warehouse = 1 + int(rnd.bounded(3));
            // Only kind 9 gets a target warehouse: the next one, with 3 going back to 1, so it
            // exists and differs from the source. arg() fills both places of %5 with the same
            // warehouse.
            admin->ExecuteDirect(u"INSERT INTO opng SET GUID = '%1', rodzaj = %2, nrdokmag = 'MG/%3/2026', "
                                 "datawystaw = '2026-03-%4', idnmagazyn = %5, zmagazynu = %5, domagazynu = %6, "
                                 "KontrNazwa = %7, ugrpGUID = 'ALL'"_s
                                     .arg(guid)
                                     .arg(kind)
                                     .arg(i)
                                     .arg(1 + int(rnd.bounded(28)), 2, 10, QChar(u'0'))
                                     .arg(warehouse)
                                     .arg(kind == 9 ? warehouse % 3 + 1 : 0)
                                     .arg(hex(i % 5 == 0 ? Hostile() : u"Kontrahent %1"_s.arg(i))));
            // The limit is drawn again at each check, which gives one to three lines. Drawing it
            // once before the loop would change the data of every seed.
            for (int p = 1; p <= 1 + int(rnd.bounded(3)); ++p) {
                const double qty = (kind == 17 || kind == 16 || kind == 14 ? -1 : 1) * (1 + int(rnd.bounded(50)));
                const double price = (100 + int(rnd.bounded(10000))) / 100.0;
                admin->ExecuteDirect(u"INSERT INTO oppo SET GUID = UUID(), GUIDNg = '%1', lp = %2, towrnazwa = %3, "
                                     "towrsymb = 'M%2', jednostka = 'kg', ilosc = %4, cenamag = %5, wartmag = %6"_s
                                         .arg(guid)
                                         .arg(p)
                                         .arg(hex(u"Materiał %1 żółty"_s.arg(p)))
                                         .arg(qty)
                                         .arg(price)
                                         .arg(qty * price, 0, 'f', 2));
            }
        }
        // Ledger: an opening balance, then balanced postings in the month
        // (and one temporary posting, which no file shows).
        const char *accounts[] = {"*|1|30|01", "*|2|01", "*|2|02", "*|7|00", "*|8|01"};
        // Writes one side of an operation: wn is 1 for the WN side and 0 for the other. Nothing
        // here checks the balance, so callers write two lines with the same oper and amount, one
        // for each side.
        auto line = [&](const QString &oper, int lp, const char *account, int wn, double amount, int kind, int status,
                        const QString &date) {
            admin->ExecuteDirect(u"INSERT INTO zapisy SET GUID = UUID(), idnoper = '%1', lp = %2, status = %3, "
                                 "rodzaj_fk = %4, konto = '%5', stronaWN = %6, kwota = %7, opis = %8, data_dowodu = '%9', "
                                 "data_oper = '%9', numer_dok = 'DW/%2', RodzajDowodu = 'PK', rok = 2026, uid = 'jan'"_s
                                     .arg(oper)
                                     .arg(lp)
                                     .arg(status)
                                     .arg(kind)
                                     .arg(QLatin1String(account))
                                     .arg(wn)
                                     .arg(amount, 0, 'f', 2)
                                     .arg(hex(lp == 2 ? Hostile() : u"Zapis %1"_s.arg(lp)))
                                     .arg(date));
        };
        line(u"{BO}"_s, 1, accounts[0], 1, 5000, 1, 1, u"2026-01-01"_s);
        line(u"{BO}"_s, 2, accounts[4], 0, 5000, 1, 1, u"2026-01-01"_s);
        // Dated before March, so accounts 201 and 700 already carry turnover of the year besides
        // the opening balance.
        line(u"{FEB}"_s, 1, accounts[1], 1, 700, 3, 1, u"2026-02-10"_s);
        line(u"{FEB}"_s, 2, accounts[3], 0, 700, 3, 1, u"2026-02-10"_s);
        for (int p = 1; p <= 6; ++p) {
            const QString oper = u"{PK-%1-%2}"_s.arg(Seed).arg(p);
            const double amount = (100 + int(rnd.bounded(100000))) / 100.0;
            // The offset of 1 to 4, modulo 5, never leads back to a, so no operation has the same
            // account on both sides: a = 3 with a draw of 2 gives (3 + 1 + 2) % 5 = 1.
            const int a = int(rnd.bounded(5)), b = (a + 1 + int(rnd.bounded(4))) % 5;
            const QString date = u"2026-03-%1"_s.arg(1 + int(rnd.bounded(28)), 2, 10, QChar(u'0'));
            // The sixth operation has status 0 on both lines and is the temporary one; the other
            // five are posted.
            line(oper, 1, accounts[a], 1, amount, 3, p == 6 ? 0 : 1, date);
            line(oper, 2, accounts[b], 0, amount, 3, p == 6 ? 0 : 1, date);
        }
        // Bank lines: two in February (the opening balance) and some in March.
        for (int i = 1; i <= 8; ++i) {
            admin->ExecuteDirect(u"INSERT INTO opng SET GUID = '{WB-%1-%2}', rodzaj = %3, nrkasy = 1, nrraportu = 'WB/%4', "
                                 "pozycjawyciagu = %2, datawystaw = '2026-%5', zaplacono = %6, KontrNazwa = %7, "
                                 "opis = 'Przelew %2', ugrpGUID = 'ALL'"_s
                                     .arg(Seed)
                                     .arg(i)
                                     .arg(i % 3 == 0 ? 37 : 36)
                                     .arg(i <= 2 ? 2 : 3)
                                     .arg(i <= 2 ? u"02-15"_s : u"03-%1"_s.arg(i + 3, 2, 10, QChar(u'0')))
                                     .arg((100 + int(rnd.bounded(100000))) / 100.0, 0, 'f', 2)
                                     .arg(hex(i == 4 ? Hostile() : u"Kontrahent %1"_s.arg(i))));
        }
    }

    // The server's answer for a kind in March 2026 on the station.
    QString Jpk(const QString &Kind, const QString &Detail, const QString &From = u"2026-03-01"_s,
                const QString &To = u"2026-03-31"_s, const QString &Report = QString())
    {
        // The placeholders follow the procedure's parameters, not this method's: Report goes in
        // before Detail. One arg() call with all the values fills them in a single pass, so a per
        // cent sign inside Detail is left alone.
        auto r = station->ExecuteQuery(u"CALL fr_zelto_zest_jpk('%1', '', '', '', '', '%2', '%3', '', '%4', '%5', '', '')"_s
                                           .arg(Kind, From, To, Report, Detail));
        // A failed query that yields no result and an answer without rows both come back as an
        // empty string.
        return r && r->RowCount() > 0 ? VarToStr(r->Value(0, 0)) : QString();
    }
    // The first value of a statement on the station (its temporary tables).
    QString onStation(const QString &sql)
    {
        // Temporary tables are visible only to the connection that created them, so this has to
        // use the same station that ran the procedure; admin would not see them.
        auto r = station->ExecuteQuery(sql);
        return r && r->RowCount() > 0 ? VarToStr(r->Value(0, 0)) : QString();
    }
};
