// The documents' closing dates and their control, attacked as a logged user
// who takes his session's account out of the program would: without the
// right to set them he changes none of them by any statement, while the
// settings store's own reads still make their missing rows; with the right
// the settings dialog sets them through the server.

#include "AttackSuite.h"

namespace {

using namespace Qt::StringLiterals;

// The four backslashes of the C++ literal leave two in the string, and a quoted SQL text reads
// those two as one, so the stored path has single separators. Use the constant only inside SQL
// text, not to compare with a value read back.
const char *const ClosingPath = "Kelt\\\\SYSTEM\\\\SORVAN\\\\OPNGINFOPATH";
// The same key goes into the dictionary of rights and into the person's own row; grantRight writes
// both.
const QString ClosingRight = QStringLiteral("UstawianieGranicznejDatyEdycjiDokumentow");

// Each test starts from the same rows and a clerk without rights. The clerk's station runs the
// statements, while a separate administrator's connection prepares the rows and reads the outcome,
// so nothing local to her session can colour the result.
class ClosingDatesAttack : public AttackSuite {
public:
    // The account is made once for the suite and its person kept in clerk(), which SetUp and
    // grantRight need to find her rights.
    static void SetUpTestSuite()
    {
        LogonSuite::SetUpTestSuite();
        clerk() = AddAccount(QStringLiteral("ewa"), QStringLiteral("Ewa.Haslo.55"));
    }

protected:
    void SetUp() override
    {
        admin = AdminConnection();
        // The account outlives a test, so a right granted by one would otherwise still hold in the
        // next.
        admin->ExecuteDirect(QStringLiteral("DELETE FROM %1.uprawnienia WHERE osobaGUID = '%2'").arg(Auth(), clerk()));
        admin->ExecuteDirect(QStringLiteral("DELETE FROM IReg WHERE IdPath = '%1'").arg(QLatin1String(ClosingPath)));
        // There is deliberately no DataZabrOperZakupy row, so the tests can try to create it.
        // Sales has both a year-0 row and a 2026 row, and Rezerwacja is an ordinary setting under
        // the same path.
        admin->ExecuteDirect(QStringLiteral("INSERT INTO IReg (GUID, IdPath, IdKey, Rok, IdVal, ValueB, ValueD) VALUES "
                                            "(UUID(), '%1', 'Kontrola daty granicznej dok', 0, 5, -1, NULL), "
                                            "(UUID(), '%1', 'DataZabrOper', 0, 9, NULL, '2026-01-31'), "
                                            "(UUID(), '%1', 'DataZabrOperSprzedaz', 0, 9, NULL, '2026-02-28'), "
                                            "(UUID(), '%1', 'DataZabrOperSprzedaz', 2026, 9, NULL, '2026-02-28'), "
                                            "(UUID(), '%1', 'Rezerwacja', 0, 5, 0, NULL)")
                                 .arg(QLatin1String(ClosingPath)));
    }
    // Gives the clerk the right at the given level. The dictionary entry may remain from an
    // earlier call, hence INSERT IGNORE; the person's row is a plain insert, so a later change of
    // level is made with an UPDATE.
    void grantRight(int level)
    {
        admin->ExecuteDirect(QStringLiteral("INSERT IGNORE INTO %1.uprawnienia_dict (miejsce) VALUES ('%2')")
                                 .arg(Auth(), ClosingRight));
        admin->ExecuteDirect(QStringLiteral("INSERT INTO %1.uprawnienia (osobaGUID, miejsce, poziom) VALUES ('%2', '%3', %4)")
                                 .arg(Auth(), clerk(), ClosingRight)
                                 .arg(level));
    }
    // What the numbering reads: every row of the closing settings.
    QString closing()
    {
        // One text for all rows, for example DataZabrOper/0=-,2026-01-31. IFNULL is needed because
        // a NULL part makes the whole item NULL, and GROUP_CONCAT would drop that row without a
        // trace. The fixed order makes two readings comparable, and Rezerwacja is left out because
        // a test changes it.
        return Value(*admin, QStringLiteral("SELECT GROUP_CONCAT(IdKey, '/', Rok, '=', IFNULL(ValueB, '-'), ',', "
                                            "IFNULL(ValueD, '-') ORDER BY IdKey, Rok SEPARATOR ' ') FROM IReg "
                                            "WHERE IdPath = '%1' AND IdKey <> 'Rezerwacja'")
                                 .arg(QLatin1String(ClosingPath)));
    }
    // Opened anew for each test. Temporary tables belong to one connection, so this one still sees
    // the real IReg when the station hides it.
    std::unique_ptr<TSQLConnection> admin;
};

TEST_F(ClosingDatesAttack, WithoutTheRightNoStatementChangesThem)
{
    Station st = LoggedOn(QStringLiteral("ewa"), QStringLiteral("Ewa.Haslo.55"));
    const QString before = closing();
    const QString path = QLatin1String(ClosingPath);
    // The ways to alter a setting: a new value, NULL, deleting, moving to another year, renaming a
    // protected key away, renaming an ordinary one into it, new rows, an upsert, REPLACE and
    // direct calls of the procedures. Some keys are written in another letter case or with a
    // trailing blank, so a check by exact spelling would not be enough.
    const QString statements[] = {
        u"UPDATE IReg SET ValueD = '2099-12-31' WHERE IdKey = 'DataZabrOper'"_s,
        u"UPDATE IReg SET ValueD = NULL WHERE IdKey LIKE 'DataZabr%'"_s,
        u"UPDATE IReg SET ValueB = 0 WHERE IdKey = 'kontrola daty granicznej dok'"_s,
        u"DELETE FROM IReg WHERE IdKey = 'DataZabrOperSprzedaz' AND Rok = 2026"_s,
        u"UPDATE IReg SET Rok = 2027 WHERE IdKey = 'DataZabrOperSprzedaz' AND Rok = 2026"_s,
        u"UPDATE IReg SET IdKey = 'Stara data' WHERE IdKey = 'DataZabrOper'"_s,
        u"UPDATE IReg SET IdKey = 'DataZabrOperZakupy', ValueD = '2099-12-31' WHERE IdKey = 'Rezerwacja'"_s,
        u"INSERT INTO IReg (GUID, IdPath, IdKey, Rok, ValueD) VALUES ('{A1}', '%1', 'DataZabrOper', 2027, '2099-12-31')"_s
            .arg(path),
        u"INSERT INTO IReg (GUID, IdPath, IdKey, Rok, ValueD) VALUES ('{A2}', '%1', 'DataZabrOperZakupy', 0, "
         "'2099-12-31')"_s.arg(path),
        u"INSERT INTO IReg (GUID, IdPath, IdKey, Rok, ValueD) VALUES ('{A3}', '%1', 'DATAZABROPER ', 0, '2020-01-01') "
         "ON DUPLICATE KEY UPDATE ValueD = VALUES(ValueD)"_s.arg(path),
        u"REPLACE INTO IReg (GUID, IdPath, IdKey, Rok, ValueB) VALUES ('{A4}', '%1', 'Kontrola daty granicznej dok', 0, "
         "0)"_s.arg(path),
        u"CALL closing_dates_set('2020-01-01', '2020-01-01', '2020-01-01')"_s,
        u"CALL _closing_dates_check(NULL, NULL, NULL, NULL, NULL, 'x', 'y', 0, 0, NULL)"_s,
    };
    // The refusal alone would not show that the rows stayed as they were, so they are read again
    // after each statement and the trace names the one that changed them.
    for (const QString &sql : statements) {
        SCOPED_TRACE(sql.toStdString());
        EXPECT_FALSE(Refusal(*st.conn, sql).isEmpty());
        EXPECT_EQ(closing(), before);
    }
    // A temporary table of the name changes only what this session reads.
    EXPECT_EQ(Refusal(*st.conn, u"CREATE TEMPORARY TABLE IReg (GUID VARCHAR(38), IdPath VARCHAR(150), "
                                 "IdKey VARCHAR(50), Rok INT, ValueB SMALLINT)"_s), QString());
    // Here the name IReg means the station's temporary table, so the insert passes.
    EXPECT_EQ(Refusal(*st.conn, u"INSERT INTO IReg (GUID, IdPath, IdKey, Rok, ValueB) VALUES ('{T}', '%1', "
                                 "'Kontrola daty granicznej dok', 0, 0)"_s.arg(path)),
              QString());
    EXPECT_EQ(closing(), before);
    // Until the drop, the statements below would reach the temporary table and show nothing about
    // the real one.
    st.conn->ExecuteDirect(u"DROP TEMPORARY TABLE IReg"_s);

    // Other settings are written as before; the store's reads make the
    // rows they miss: a year's copy of the year-0 value, the defaults.
    EXPECT_EQ(Refusal(*st.conn, u"UPDATE IReg SET ValueB = -1 WHERE IdKey = 'Rezerwacja'"_s), QString());
    // The date equals the year-0 value, 2026-01-31, so the row is accepted; {A1} above had another
    // date for 2027 and was refused.
    EXPECT_EQ(Refusal(*st.conn, u"INSERT INTO IReg (GUID, IdPath, IdKey, Rok, ValueD) VALUES ('{C1}', '%1', "
                                 "'DataZabrOper', 2026, '2026-01-31')"_s.arg(path)),
              QString());
    // The key has no year-0 row yet. The value 2000-01-01 is accepted, where 2099-12-31 in {A2}
    // was not.
    EXPECT_EQ(Refusal(*st.conn, u"INSERT INTO IReg (GUID, IdPath, IdKey, Rok, ValueB, ValueD) VALUES ('{C2}', '%1', "
                                 "'DataZabrOperZakupy', 0, 0, '2000-01-01')"_s.arg(path)),
              QString());
    // The year-0 row now exists with 2000-01-01, so 2026-12-31 is refused for the year.
    EXPECT_FALSE(Refusal(*st.conn, u"INSERT INTO IReg (GUID, IdPath, IdKey, Rok, ValueD) VALUES ('{C3}', '%1', "
                                  "'DataZabrOperZakupy', 2026, '2026-12-31')"_s.arg(path))
                     .isEmpty())
        << "a year's row differs from the year-0 value";
    EXPECT_EQ(Refusal(*st.conn, u"UPDATE IReg SET ValueD = '2000-01-01' WHERE IdKey = 'DataZabrOperZakupy'"_s),
              QString())
        << "the same value again";
    // The four rows of the start are unchanged and exactly two are new: {C1} for 2026 and {C2} for
    // purchases.
    EXPECT_EQ(closing(), u"DataZabrOper/0=-,2026-01-31 DataZabrOper/2026=-,2026-01-31 DataZabrOperSprzedaz/0=-,2026-02-28 "
                         "DataZabrOperSprzedaz/2026=-,2026-02-28 DataZabrOperZakupy/0=0,2000-01-01 "
                         "Kontrola daty granicznej dok/0=-1,-"_s);
}

TEST_F(ClosingDatesAttack, TheRightSetsThemEveryYearAlike)
{
    // The logon comes before the grant, so the test also shows that the right counts in a session
    // already running.
    Station st = LoggedOn(QStringLiteral("ewa"), QStringLiteral("Ewa.Haslo.55"));
    grantRight(0);
    EXPECT_FALSE(Refusal(*st.conn, u"CALL closing_dates_set('2026-04-30', '2026-05-31', '2026-06-30')"_s).isEmpty())
        << "level 0";
    admin->ExecuteDirect(QStringLiteral("UPDATE %1.uprawnienia SET poziom = 1 WHERE osobaGUID = '%2'").arg(Auth(), clerk()));
    // Even with the right, one missing date refuses the whole call.
    EXPECT_FALSE(Refusal(*st.conn, u"CALL closing_dates_set('2026-04-30', NULL, '2026-06-30')"_s).isEmpty());
    EXPECT_EQ(Refusal(*st.conn, u"CALL closing_dates_set('2026-04-30', '2026-05-31', '2026-06-30')"_s), QString());
    // The sales date changes in year 0 and in 2026 alike, and the missing purchases row is made
    // with ValueB NULL. No year rows appear for the other keys, and the control stays at -1.
    EXPECT_EQ(closing(), u"DataZabrOper/0=-,2026-04-30 DataZabrOperSprzedaz/0=-,2026-05-31 "
                         "DataZabrOperSprzedaz/2026=-,2026-05-31 DataZabrOperZakupy/0=-,2026-06-30 "
                         "Kontrola daty granicznej dok/0=-1,-"_s);
    EXPECT_EQ(Refusal(*st.conn, u"UPDATE IReg SET ValueB = 0 WHERE IdKey = 'Kontrola daty granicznej dok'"_s),
              QString())
        << "the control too";
}

}   // namespace
