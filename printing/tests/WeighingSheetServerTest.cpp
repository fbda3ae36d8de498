// The weighing sheet's procedure as a station holding the program's
// account calls it: only the weighings of the caller's groups, whatever the
// arguments, the session's temporary tables, an open or XA transaction, or
// the clock and zone it sets.

#include "trade/registers/tests/ProgramAccountSuite.h"

#include "db/SqlResult.h"

namespace {

class WeighingSheetServer : public ProgramAccountSuite<WeighingSheetServer> {
public:
    static QString AccountPrefix() { return QStringLiteral("wspec"); }

protected:
    void SetUp() override
    {
        admin = adminConnection();
        for (const char *t : {"wazenia_po", "crm_spedycje", "opng", "oppo"})
            admin->ExecuteDirect(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        admin->ExecuteDirect(QStringLiteral("INSERT IGNORE INTO osoby (GUID, idnuser, Nazwisko) VALUES ('{JAN}', 'jan', "
                                            "'Nowak')"));
        // Weighing 1 of the shop's group (Jan's), 2 of another group, both on trip T.
        admin->ExecuteDirect(QStringLiteral(
            "INSERT INTO crm_spedycje (commisionGUID, nrwewn, ugrpguid) VALUES ('{T}', 'W/1', '{SKLEP}')"));
        admin->ExecuteDirect(QStringLiteral(
            "INSERT INTO wazenia_po (idn, FId, State, Towar, W1, W1_AT, W2, W2_AT, ugrpguid) VALUES "
            "(1, '{T}', 'END', 'Piasek', 1000, '2026-03-05 08:00', 3500, '2026-03-05 09:00', '{SKLEP}'), "
            "(2, '{T}', 'END', 'Tajne', 1000, '2026-03-05 08:10', 9000, '2026-03-05 09:10', '{INNA}')"));
        auto jan = roleConnection();
        SuiteProgramAccount::LogOn(*admin, Db().Name(), *jan, QStringLiteral("{JAN}"), QStringLiteral("jan"));
        InstallStation(std::move(jan));
    }
    // The rows of a part as "column=value" of its first row and the count.
    QString part(const QString &idn, int no)
    {
        auto r = station->ExecuteQuery(
            QStringLiteral("CALL fr_zelto_fv_spec('SPEC29', %1, '', '', '%2')").arg(station->QuotedString(idn)).arg(no));
        QStringList rows;
        for (int i = 0; r && i < r->RowCount(); ++i)
            rows << VarToStr(r->Value(i, r->IndexOf(no == 2 ? QStringLiteral("towrnazwa") : QStringLiteral("Towar"))));
        return rows.join(u',');
    }
};

}   // namespace

TEST_F(WeighingSheetServer, OnlyTheCallersGroupsWeighingsAreRead)
{
    EXPECT_EQ(part(QStringLiteral("1"), 1), QStringLiteral("Piasek"));
    EXPECT_EQ(part(QStringLiteral("1"), 3), QStringLiteral("Piasek")) << "the trip without the other group's weighing";
    auto total = station->ExecuteQuery(QStringLiteral("CALL fr_zelto_fv_spec('SPEC29', '1', '', '', '1')"));
    ASSERT_TRUE(total && total->RowCount() == 1);
    // The trip's net total counts the caller's groups' weighings only.
    EXPECT_EQ(VarToStr(total->Value(0, total->IndexOf(QStringLiteral("WagaNettoWyjazdu")))).replace(u',', u'.').toDouble(),
              2500.0);
    for (const char *hostile : {"2", "1 OR 1=1", "1' OR '1'='1", "-1", "0x02", "999999999999", ""})
        EXPECT_EQ(part(QString::fromLatin1(hostile), 1), QString()) << hostile;
    // The session's temporary tables of the names the view and the
    // procedure read change nothing of what another group's weighing shows.
    for (const char *shadow :
         {"CREATE TEMPORARY TABLE wazenia_po SELECT * FROM v_wazenia_po", "CREATE TEMPORARY TABLE crm_spedycje (x INT)",
          "CREATE TEMPORARY TABLE grupy_osob (osobaGUID VARCHAR(38), grupaGUID VARCHAR(38))",
          "INSERT INTO grupy_osob VALUES ('{JAN}', '{INNA}')"})
        refused([&] { station->ExecuteDirect(QString::fromLatin1(shadow)); });
    EXPECT_EQ(part(QStringLiteral("2"), 1), QString());
    EXPECT_EQ(part(QStringLiteral("1"), 3).contains(QStringLiteral("Tajne")), false);
    // Inside an open transaction, with another clock and zone: the same rows.
    refused([&] { station->ExecuteDirect(QStringLiteral("SET time_zone = '+11:00'")); });
    refused([&] { station->ExecuteDirect(QStringLiteral("SET timestamp = UNIX_TIMESTAMP('2030-01-01')")); });
    station->ExecuteDirect(QStringLiteral("START TRANSACTION"));
    EXPECT_EQ(part(QStringLiteral("1"), 1), QStringLiteral("Piasek"));
    EXPECT_EQ(part(QStringLiteral("2"), 1), QString());
    station->ExecuteDirect(QStringLiteral("ROLLBACK"));
    // Neither another key nor another part.
    EXPECT_FALSE(refused([&] { station->ExecuteDirect(QStringLiteral("CALL fr_zelto_fv_spec('SPEC30', '1', '', '', '1')")); })
                     .isEmpty());
    EXPECT_FALSE(refused([&] { station->ExecuteDirect(QStringLiteral("CALL fr_zelto_fv_spec('SPEC29', '1', '', '', NULL)")); })
                     .isEmpty());
    // The weighings stay as they were.
    EXPECT_EQ(value(QStringLiteral("SELECT GROUP_CONCAT(idn ORDER BY idn) FROM wazenia_po")), QStringLiteral("1,2"));
}
