// The counterparty's symbol the server keeps with each person
// (osoby.kontr_symbol) against the symbol the person's counterparty has
// now: after random writes of persons and counterparties (one row and many,
// keys in other letters and with trailing blanks, UPDATE IGNORE skipping
// rows, rolled-back and XA transactions, the counterparties' bulk load), the
// program's account, which reads it and may not write it, and two stations
// writing at once.

#include "PersonsSuite.h"
#include "support/DataSetRows.h"

#include <QScopeGuard>

#include <random>

namespace {

// Persons whose kept symbol differs from their counterparty's symbol now,
// with both; empty when all agree.
const QString DifferingSymbols = QStringLiteral(
    "SELECT GROUP_CONCAT(CONCAT(O.GUID, '/', IFNULL(O.kontrGUID, '<NULL>'), '=', IFNULL(O.kontr_symbol, '<NULL>'), "
    "' zamiast ', IFNULL(K.symbol, '<NULL>')) SEPARATOR '; ') FROM osoby O LEFT JOIN kontrah K ON K.GUID = "
    "O.kontrGUID WHERE NOT (BINARY O.kontr_symbol <=> BINARY K.symbol)");

class PersonCounterpartySymbol : public PersonsSuite {
protected:
    void exec(const QString &sql) { conn->ExecuteDirect(sql); }
    QString differing() { return one(DifferingSymbols); }
    QString symbolOf(const QString &guid)
    {
        return one(QStringLiteral("SELECT IFNULL(kontr_symbol, '<NULL>') FROM osoby WHERE GUID = '%1'").arg(guid));
    }
};

TEST_F(PersonCounterpartySymbol, TheKeptSymbolIsTheCounterpartysAfterEveryKindOfWrite)
{
    // Keys equal in the collation are one counterparty's.
    const char *keys[] = {"{A}", "{a}", "{A} ", "{B}", "{C}", "", "  ", "{Ż}", "{ż}"};
    const char *symbols[] = {"S", "s", "S ", "Łąka", "ŁĄKA", "", "O'Brien", "X\\%_"};
    std::mt19937 rnd(1161);
    const auto pick = [&](int n) { return int(rnd() % unsigned(n)); };
    const auto key = [&] { return SqlTextLiteral(QString::fromUtf8(keys[pick(9)])); };
    const auto symbol = [&] { return SqlTextLiteral(QString::fromUtf8(symbols[pick(8)])); };
    int persons = 0;
    const auto somePersons = [&] {
        return QStringLiteral("GUID IN ('{KS%1}', '{KS%2}', '{KS%3}')")
            .arg(pick(persons + 1))
            .arg(pick(persons + 1))
            .arg(pick(persons + 1));
    };
    const auto addPersons = [&] {
        QStringList rows;
        for (int i = 0, n = 1 + pick(3); i < n; ++i)
            rows << QStringLiteral("('{KS%1}', 'Osoba', %2)").arg(persons++).arg(key());
        return QStringLiteral("INSERT INTO osoby (GUID, Nazwisko, kontrGUID) VALUES ") + rows.join(u", ");
    };
    const auto addCounterparties = [&] {
        QStringList rows;
        for (int i = 0, n = 1 + pick(2); i < n; ++i)
            rows << QStringLiteral("(%1, %2, 'Kontrahent')").arg(key(), symbol());
        return QStringLiteral("INSERT IGNORE INTO kontrah (GUID, symbol, nazwa) VALUES ") + rows.join(u", ");
    };
    QStringList done;
    for (int step = 0; step < 220; ++step) {
        QStringList sql;
        switch (pick(16)) {
        case 0:
        case 1: sql << addPersons(); break;
        case 2:
        case 3: sql << addCounterparties(); break;
        case 4:
            sql << QStringLiteral("INSERT INTO kontrah (GUID, symbol, nazwa) VALUES (%1, %2, 'Nowy') ON DUPLICATE KEY "
                                  "UPDATE symbol = %3")
                       .arg(key(), symbol(), symbol());
            break;
        case 5: sql << QStringLiteral("UPDATE kontrah SET symbol = %1 WHERE GUID = %2").arg(symbol(), key()); break;
        case 6: sql << QStringLiteral("UPDATE kontrah SET symbol = CONCAT(symbol, 'x') WHERE GUID <> %1").arg(key()); break;
        case 7: sql << QStringLiteral("UPDATE kontrah SET GUID = %1 WHERE GUID = %2").arg(key(), key()); break;
        case 8:
            sql << QStringLiteral("UPDATE IGNORE kontrah SET GUID = %1, symbol = %2 WHERE GUID IN (%3, %4)")
                       .arg(key(), symbol(), key(), key());
            break;
        case 9: sql << QStringLiteral("DELETE FROM kontrah WHERE GUID = %1").arg(key()); break;
        case 10:
            sql << QStringLiteral("REPLACE INTO kontrah (GUID, symbol, nazwa) VALUES (%1, %2, 'Zastąpiony')").arg(key(), symbol());
            break;
        case 11: sql << QStringLiteral("UPDATE osoby SET kontrGUID = %1 WHERE %2").arg(key(), somePersons()); break;
        case 12:
            sql << QStringLiteral("UPDATE IGNORE osoby SET idn = idn + 1, kontrGUID = %1 WHERE %2").arg(key(), somePersons());
            break;
        case 13:
            sql << QStringLiteral("START TRANSACTION") << addPersons() << addCounterparties()
                << QStringLiteral("UPDATE kontrah SET symbol = %1 WHERE GUID = %2").arg(symbol(), key())
                << QStringLiteral("DELETE FROM kontrah WHERE GUID = %1").arg(key()) << QStringLiteral("ROLLBACK");
            break;
        default: {
            const bool commit = pick(2);
            sql << QStringLiteral("XA START 'kept116p'") << addPersons()
                << QStringLiteral("UPDATE kontrah SET symbol = %1 WHERE GUID = %2").arg(symbol(), key())
                << QStringLiteral("DELETE FROM kontrah WHERE GUID = %1").arg(key()) << addCounterparties()
                << QStringLiteral("XA END 'kept116p'") << QStringLiteral("XA PREPARE 'kept116p'")
                << (commit ? QStringLiteral("XA COMMIT 'kept116p'") : QStringLiteral("XA ROLLBACK 'kept116p'"));
        }
        }
        SCOPED_TRACE((done.mid(done.size() - 3).join(u"; ") + QStringLiteral("; ") + sql.join(u"; ")).toStdString());
        try {
            for (const QString &s : sql)
                exec(s);
        } catch (const std::exception &e) {
            ASSERT_EQ(sql.size(), 1) << "a transaction's statement failed: " << e.what();
            continue;   // a key taken twice: nothing written
        }
        done << sql.join(u"; ");
        ASSERT_EQ(differing(), QString());
    }
    // The counterparties' bulk load gives its rows' symbols to the persons
    // that named their keys before, in other letters too.
    exec(QStringLiteral("INSERT INTO osoby (GUID, Nazwisko, kontrGUID) VALUES ('{KS-B1}', 'Hurt', '{HURT-1}'), "
                        "('{KS-B2}', 'Hurt', '{hurt-1} '), ('{KS-B3}', 'Hurt', '{HURT-2}')"));
    exec(QStringLiteral("CALL kontrah_bulk_prepare()"));
    exec(QStringLiteral("INSERT INTO kontrah_bulk (GUID, symbol, nazwa) VALUES ('{HURT-1}', 'Hurtowy', 'a'), "
                        "('{HURT-3}', 'Inny', 'b')"));
    exec(QStringLiteral("CALL kontrah_bulk_load()"));
    EXPECT_EQ(differing(), QString());
    EXPECT_EQ(symbolOf(QStringLiteral("{KS-B2}")), QStringLiteral("Hurtowy"));
    EXPECT_EQ(symbolOf(QStringLiteral("{KS-B3}")), QStringLiteral("<NULL>"));
    EXPECT_NE(one(QStringLiteral("SELECT COUNT(DISTINCT kontr_symbol) FROM osoby")), QStringLiteral("0"));
    EXPECT_NE(one(QStringLiteral("SELECT COUNT(*) FROM osoby WHERE kontrGUID <> '' AND kontr_symbol IS NULL")),
              QStringLiteral("0"))
        << "persons of a counterparty that does not exist";
}

// The program's account reads the symbol through the register's view and
// writes it neither with a new person nor with a change, nor through an
// insert's update of a duplicate (which the server checks against the
// column rights to read), nor through the server's routines; its own writes
// of persons and counterparties keep the symbol through the triggers.
TEST_F(PersonCounterpartySymbol, TheProgramsAccountReadsTheSymbolAndMayNotWriteIt)
{
    const QString user = QStringLiteral("%1_k116").arg(Db().Name()).right(60);
    exec(QStringLiteral("DROP USER IF EXISTS '%1'@'localhost'").arg(user));
    const auto dropped = qScopeGuard([&] { exec(QStringLiteral("DROP USER IF EXISTS '%1'@'localhost'").arg(user)); });
    exec(QStringLiteral("CREATE USER '%1'@'localhost' IDENTIFIED BY 'Symbol.116'").arg(user));
    exec(QStringLiteral("GRANT `%1_program` TO '%2'@'localhost'").arg(Db().Name(), user));
    exec(QStringLiteral("SET DEFAULT ROLE `%1_program` FOR '%2'@'localhost'").arg(Db().Name(), user));
    exec(QStringLiteral("INSERT INTO kontrah (GUID, symbol, nazwa) VALUES ('{K-P}', 'PROG', 'Program')"));
    person(QStringLiteral("{S-P}"), QStringLiteral("Nazwisko = 'Program', kontrGUID = '{K-P}'"));
    auto station = sessionAs(user, QStringLiteral("Symbol.116"), "{S-P}", QStringLiteral("k116"));
    EXPECT_EQ(value(*station, QStringLiteral("SELECT kontr_symbol FROM osoby_rejestr WHERE GUID = '{S-P}'")),
              QStringLiteral("PROG"));
    const QString auth = Db().Name() + QStringLiteral("_auth");
    for (const QString &sql :
         {QStringLiteral("UPDATE osoby SET kontr_symbol = 'OBCY' WHERE GUID = '{S-P}'"),
          QStringLiteral("INSERT INTO osoby (GUID, Nazwisko, kontrGUID, kontr_symbol) VALUES ('{S-Q}', 'Q', '{K-P}', "
                         "'OBCY')"),
          QStringLiteral("INSERT INTO osoby (idn, GUID, Nazwisko) SELECT idn, GUID, Nazwisko FROM osoby WHERE GUID = "
                         "'{S-P}' ON DUPLICATE KEY UPDATE kontr_symbol = 'OBCY'"),
          QStringLiteral("UPDATE osoby_rejestr SET kontr_symbol = 'OBCY' WHERE GUID = '{S-P}'"),
          QStringLiteral("SELECT kontr_symbol FROM osoby WHERE GUID = '{S-P}'"),
          QStringLiteral("UPDATE `%1`.osoby_kontr_symbol SET kontr_symbol = 'OBCY'").arg(auth),
          QStringLiteral("UPDATE `%1`.kontrah_symbol SET symbol = 'OBCY'").arg(auth),
          QStringLiteral("CALL _osoby_kontr_symbol_refresh('{K-P}')"),
          QStringLiteral("SELECT _osoby_kontr_symbol('{K-P}')")}) {
        SCOPED_TRACE(sql.toStdString());
        EXPECT_NE(refusal(*station, sql), QString());
        EXPECT_EQ(symbolOf(QStringLiteral("{S-P}")), QStringLiteral("PROG"));
        EXPECT_EQ(symbolOf(QStringLiteral("{S-Q}")), QStringLiteral("<brak>"));
    }
    station->ExecuteDirect(QStringLiteral("UPDATE kontrah SET symbol = 'PROG2' WHERE GUID = '{K-P}'"));
    station->ExecuteDirect(QStringLiteral("INSERT INTO osoby (GUID, Nazwisko, kontrGUID) VALUES ('{S-R}', 'R', '{K-P}')"));
    EXPECT_EQ(symbolOf(QStringLiteral("{S-P}")), QStringLiteral("PROG2"));
    EXPECT_EQ(symbolOf(QStringLiteral("{S-R}")), QStringLiteral("PROG2"));
    EXPECT_EQ(differing(), QString());
}

// Two stations at once, in either isolation level: one changes a
// counterparty's symbol while the other gives persons that counterparty
// (a new person and a changed one), in either order, and once with the
// second's snapshot older than the first's commit. The second waits for
// the first's commit (here refused at the end of a short lock wait) instead
// of keeping a symbol read without it, and once both committed every
// person's symbol is its counterparty's.
TEST_F(PersonCounterpartySymbol, TheKeptSymbolHoldsWhenTwoStationsWriteAtOnce)
{
    auto other = std::make_unique<TSQLConnection>();
    other->SetParams(ConnectionParams());
    other->Open();
    exec(QStringLiteral("INSERT INTO kontrah (GUID, symbol, nazwa) VALUES ('{K-S}', 'S0', 'Stacje'), ('{K-T}', 'T', "
                        "'Inny')"));
    person(QStringLiteral("{S-MOVED}"), QStringLiteral("Nazwisko = 'Przenoszony', kontrGUID = '{K-T}'"));
    int n = 0;
    for (const char *isolation : {"REPEATABLE READ", "READ COMMITTED"}) {
        for (TSQLConnection *c : {conn.get(), other.get()})
            c->ExecuteDirect(QStringLiteral("SET SESSION TRANSACTION ISOLATION LEVEL ") + QLatin1String(isolation));
        for (const bool symbolFirst : {true, false})
            for (const bool newPerson : {true, false}) {
                SCOPED_TRACE(std::string(isolation) + (symbolFirst ? ", the symbol first" : ", the person first") +
                             (newPerson ? ", a new person" : ", a changed person"));
                const QString symbolSql =
                    QStringLiteral("UPDATE kontrah SET symbol = 'S%1' WHERE GUID = '{K-S}'").arg(++n);
                const QString personSql =
                    newPerson ? QStringLiteral("INSERT INTO osoby (GUID, Nazwisko, kontrGUID) VALUES ('{S-N%1}', "
                                               "'Nowa', '{K-S}')")
                                    .arg(n)
                              : QStringLiteral("UPDATE osoby SET kontrGUID = IF(kontrGUID = '{K-S}', '{K-T}', '{K-S}') "
                                               "WHERE GUID = '{S-MOVED}'");
                TSQLConnection &first = symbolFirst ? *other : *conn;
                TSQLConnection &second = symbolFirst ? *conn : *other;
                first.ExecuteDirect(QStringLiteral("START TRANSACTION"));
                first.ExecuteDirect(symbolFirst ? symbolSql : personSql);
                second.ExecuteDirect(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 1"));
                EXPECT_NE(refusal(second, symbolFirst ? personSql : symbolSql), QString()) << "the second did not wait";
                first.ExecuteDirect(QStringLiteral("COMMIT"));
                second.ExecuteDirect(symbolFirst ? personSql : symbolSql);
                second.ExecuteDirect(QStringLiteral("SET SESSION innodb_lock_wait_timeout = DEFAULT"));
                EXPECT_EQ(differing(), QString());
            }
        // The person's station read the counterparty before the symbol
        // changed and committed.
        other->ExecuteDirect(QStringLiteral("START TRANSACTION WITH CONSISTENT SNAPSHOT"));
        EXPECT_EQ(value(*other, QStringLiteral("SELECT symbol FROM kontrah WHERE GUID = '{K-S}'")),
                  QStringLiteral("S%1").arg(n));
        exec(QStringLiteral("UPDATE kontrah SET symbol = 'S%1' WHERE GUID = '{K-S}'").arg(++n));
        other->ExecuteDirect(
            QStringLiteral("INSERT INTO osoby (GUID, Nazwisko, kontrGUID) VALUES ('{S-N%1}', 'Nowa', '{K-S}')").arg(n));
        other->ExecuteDirect(QStringLiteral("COMMIT"));
        EXPECT_EQ(symbolOf(QStringLiteral("{S-N%1}").arg(n)), QStringLiteral("S%1").arg(n));
        EXPECT_EQ(differing(), QString());
        for (TSQLConnection *c : {conn.get(), other.get()})
            c->ExecuteDirect(QStringLiteral("SET SESSION tx_isolation = DEFAULT"));
    }
}

}   // namespace
