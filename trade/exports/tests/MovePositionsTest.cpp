// Moving positions between goods receipt notes (opng_przepinanie_poz_WIZARD
// and its client) against the suite's server, also with the session's own
// table and arguments in an attacker's hands.

#include "trade/exports/tests/ExportsFixture.h"

#include "trade/exports/MovePositions.h"
#include "trade/documents/tests/SessionAccount.h"

#include "db/ClientDataSet.h"
#include "db/Field.h"

class MovePositions : public ExportsFixture {
protected:
    void SetUp() override
    {
        ExportsFixture::SetUp();
        for (const char *sql : {
                 // Source A and the candidates: B (same counterparty and
                 // warehouse), C (another counterparty), D (closed), E
                 // (another group), F (another warehouse).
                 "INSERT INTO opng (idn, GUID, rodzaj, ugrpGUID, nrdokmag, kontrGUID, kontrsymbol, domagazynu, Calc_Ver, "
                 "status, datawplywu) VALUES "
                 "(11, '{A}', 12, '{SKLEP}', 'PZ/1', '{K1}', 'A-1', 1, 0, 0, '2024-01-05'),"
                 "(12, '{B}', 12, '{SKLEP}', 'PZ/2', '{K1}', 'A-1', 1, 0, 0, '2024-01-06'),"
                 "(13, '{C}', 12, '{SKLEP}', 'PZ/3', '{K2}', 'DE-2', 1, 0, 0, '2024-01-07'),"
                 "(14, '{D}', 12, '{SKLEP}', 'PZ/4', '{K1}', 'A-1', 1, 0, 3, '2024-01-08'),"
                 "(15, '{E}', 12, '{BIURO}', 'PZ/5', '{K1}', 'A-1', 1, 0, 0, '2024-01-09'),"
                 "(16, '{F}', 12, '{SKLEP}', 'PZ/6', '{K1}', 'A-1', 2, 0, 0, '2024-01-10')",
                 "INSERT INTO oppo (GUID, GUIDNg, idnoper, idnOperfin, lp, rodzaj, towrsymb, ilosc, cenanet, wartnet, "
                 "wartvat, wartbrt, idnwz_guid) VALUES "
                 "('{A1}', '{A}', 11, 11, 1, 12, 'T1', 1, 10, 10, 2.3, 12.3, ''),"
                 "('{A2}', '{A}', 11, 11, 2, 12, 'T2', 2, 10, 20, 4.6, 24.6, ''),"
                 "('{A3}', '{A}', 11, 11, 3, 12, 'T3', 3, 10, 30, 6.9, 36.9, '{FV}'),"
                 "('{A4}', '{A}', 11, 11, 4, 12, 'T4', 4, 10, 40, 9.2, 49.2, ''),"
                 "('{B1}', '{B}', 12, 12, 1, 12, 'T9', 1, 5, 5, 1.15, 6.15, ''),"
                 "('{E1}', '{E}', 15, 15, 1, 12, 'T8', 1, 5, 5, 1.15, 6.15, '')",
             })
            exec(QString::fromUtf8(sql));
    }
    // Checks the positions by GUID in the client's list and writes them back.
    void check(TClientDataSet *rows, const QStringList &guids)
    {
        for (rows->First(); !rows->Eof(); rows->Next()) {
            rows->Edit();
            rows->FieldByName(u"checked"_s)->SetAsString(guids.contains(rows->FieldByName(u"GUID"_s)->AsString()) ? u"1"_s
                                                                                                               : u"0"_s);
            rows->Post();
        }
        TMovePositions::ApplyChecks(rows);
    }
    QString positions(const QString &doc)
    {
        return value(u"SELECT GROUP_CONCAT(CONCAT(towrsymb, ':', lp, ':', idnoper, ':', idnOperfin) ORDER BY lp) "
                     "FROM oppo WHERE GUIDNg = '%1' AND deleted = 0"_s.arg(doc));
    }
};

// The checked positions go to the chosen note, numbered after its own; the
// unchecked and the invoiced ones stay; both headers summed anew and logged.
TEST_F(MovePositions, TheCheckedPositionsGoToTheChosenNote)
{
    std::unique_ptr<TClientDataSet> rows = TMovePositions::Init(u"{A}"_s, u"0"_s);
    ASSERT_TRUE(rows && rows->Active());
    EXPECT_EQ(rows->RecordCount(), 3) << "the invoiced position is not offered";
    check(rows.get(), {u"{A2}"_s, u"{A4}"_s});
    std::unique_ptr<TClientDataSet> targets = TMovePositions::Targets(u"0"_s);
    ASSERT_TRUE(targets && targets->Active());
    ASSERT_EQ(targets->RecordCount(), 1) << "not another counterparty's, a closed one, another group's or warehouse's";
    EXPECT_EQ(targets->FieldByName(u"GUID"_s)->AsString(), u"{B}"_s);
    TMovePositions::Finish(u"{B}"_s, u"{A}"_s, u"0"_s);
    EXPECT_EQ(positions(u"{A}"_s), u"T1:1:11:11,T3:2:11:11"_s);
    EXPECT_EQ(positions(u"{B}"_s), u"T9:1:12:12,T2:2:12:12,T4:3:12:12"_s);
    EXPECT_EQ(value(u"SELECT CONCAT_WS('|', netto, vat, brutto, ilepoz) FROM opng WHERE GUID = '{A}'"_s),
              u"40.0000|9.2000|49.2000|2"_s);
    EXPECT_EQ(value(u"SELECT CONCAT_WS('|', netto, vat, brutto, ilepoz) FROM opng WHERE GUID = '{B}'"_s),
              u"65.0000|14.9500|79.9500|3"_s);
    EXPECT_EQ(value(u"SELECT GROUP_CONCAT(info ORDER BY GUIDlink SEPARATOR '|') FROM log WHERE miejsce = 2000"_s),
              u"Przepięto pozycji: 2 do dokumentu PZ/2|Przepięto pozycji: 2 z dokumentu PZ/1"_s);
    EXPECT_FALSE(refused(u"SELECT COUNT(*) FROM t_opng_przepinanie_poz_WIZARD"_s).isEmpty()) << "END dropped it";
}

// Finishing with no target moves nothing and still ends; cancelling leaves
// the table to the next INIT.
TEST_F(MovePositions, NoTargetMovesNothing)
{
    std::unique_ptr<TClientDataSet> rows = TMovePositions::Init(u"{A}"_s, u"0"_s);
    check(rows.get(), {u"{A1}"_s});
    TMovePositions::Finish(QString(), u"{A}"_s, u"0"_s);
    EXPECT_EQ(positions(u"{A}"_s), u"T1:1:11:11,T2:2:11:11,T3:3:11:11,T4:4:11:11"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM log"_s), 0);
}

// The attacker's hands: the session's table pointed at other documents'
// positions, targets the person may not use, a stale version, an open
// transaction; nothing moves but what the rules allow.
TEST_F(MovePositions, TheServerChecksEverythingAgain)
{
    std::unique_ptr<TClientDataSet> rows = TMovePositions::Init(u"{A}"_s, u"0"_s);
    check(rows.get(), {u"{A1}"_s});
    // A foreign position and an invoiced one checked into the table.
    station->ExecuteDirect(u"INSERT INTO t_opng_przepinanie_poz_WIZARD (GUID, checked, SrcGUID) VALUES "
                           "('{E1}', '1', '{A}'), ('{A3}', '1', '{A}')"_s);
    const struct {
        const char *name, *sql;
        const char *refusal;
    } cases[] = {
        {"another group's target", "CALL opng_przepinanie_poz_WIZARD('przepnij', '{E}', '0', '', '')", "Pozycji nie"},
        {"a closed target", "CALL opng_przepinanie_poz_WIZARD('przepnij', '{D}', '0', '', '')", "Pozycji nie"},
        {"another warehouse", "CALL opng_przepinanie_poz_WIZARD('przepnij', '{F}', '0', '', '')", "Pozycji nie"},
        {"a stale version", "CALL opng_przepinanie_poz_WIZARD('przepnij', '{B}', '1', '', '')", "Pozycji nie"},
        {"a version that is no number", "CALL opng_przepinanie_poz_WIZARD('przepnij', '{B}', '0 OR 1', '', '')",
         "Pozycji nie"},
        {"an unknown action", "CALL opng_przepinanie_poz_WIZARD('DROP', '{B}', '0', '', '')", "Nieznana akcja"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(refused(QString::fromUtf8(c.sql)).startsWith(QString::fromUtf8(c.refusal)))
            << refused(QString::fromUtf8(c.sql)).toStdString();
    }
    station->ExecuteDirect(u"START TRANSACTION"_s);
    EXPECT_EQ(refused(u"CALL opng_przepinanie_poz_WIZARD('przepnij', '{B}', '0', '', '')"_s),
              u"Pozycji nie przepina się wewnątrz otwartej transakcji."_s);
    station->ExecuteDirect(u"ROLLBACK"_s);
    EXPECT_EQ(positions(u"{A}"_s), u"T1:1:11:11,T2:2:11:11,T3:3:11:11,T4:4:11:11"_s);
    // The allowed move takes only A's own free position.
    station->ExecuteDirect(u"CALL opng_przepinanie_poz_WIZARD('przepnij', '{B}', '0', '', '')"_s);
    EXPECT_EQ(positions(u"{B}"_s), u"T9:1:12:12,T1:2:12:12"_s);
    EXPECT_EQ(positions(u"{E}"_s), u"T8:1:15:15"_s);
    EXPECT_EQ(positions(u"{A}"_s), u"T2:1:11:11,T3:2:11:11,T4:3:11:11"_s);
    // A table naming two sources is no prepared wizard.
    station->ExecuteDirect(u"INSERT INTO t_opng_przepinanie_poz_WIZARD (GUID, checked, SrcGUID) VALUES ('{X}', '1', '{E}')"_s);
    EXPECT_EQ(refused(u"CALL opng_przepinanie_poz_WIZARD('przepnij', '{B}', '0', '', '')"_s),
              u"Kreator przepinania pozycji nie został przygotowany."_s);
    // Another group's source offers nothing.
    EXPECT_EQ(TMovePositions::Init(u"{E}"_s, u"0"_s)->RecordCount(), 0);
}

// A move killed while it waits for the activity log leaves both notes, their
// positions and totals as they were, and no log row.
TEST_F(MovePositions, AMoveKilledInTheMiddleLeavesNothing)
{
    std::unique_ptr<TClientDataSet> rows = TMovePositions::Init(u"{A}"_s, u"0"_s);
    check(rows.get(), {u"{A1}"_s});
    EXPECT_EQ(KillCallWaitingForTable(*admin, *station, u"log"_s,
                                      u"CALL opng_przepinanie_poz_WIZARD('przepnij', '{B}', '0', '', '')"_s),
              QString())
        << "the move never waited for the log";
    EXPECT_EQ(positions(u"{A}"_s), u"T1:1:11:11,T2:2:11:11,T3:3:11:11,T4:4:11:11"_s);
    EXPECT_EQ(positions(u"{B}"_s), u"T9:1:12:12"_s);
    EXPECT_EQ(value(u"SELECT CONCAT_WS('|', netto, ilepoz) FROM opng WHERE GUID = '{B}'"_s), u"0.0000|0"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM log"_s), 0);
}
