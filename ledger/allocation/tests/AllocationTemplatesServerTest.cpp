// Allocation templates on the real server, as a station of the program's
// own account: their right judges every write (the key is always judged),
// and a copy keeps every field under its new symbol, an apostrophe typed
// stored as a backtick, a symbol of the year refused.

#include "ledger/entries/tests/LedgerServerFixture.h"

#include "dictionaries/slowniki/AllocationTemplates.h"

#include <gtest/gtest.h>

namespace {

// Seeds two templates through conn and lets a test change the right of a person between writes.
// Writes under test go through a station's own connection, while conn prepares the data and the
// rights around them.
class AllocationTemplatesServer : public LedgerServer {
protected:
    void SetUp() override
    {
        LedgerServer::SetUp();
        // The table is emptied first, so the symbols a copy can collide with are just the two
        // below and those the test itself adds. KOSZTY belongs to 2026 and INNE to 2025, which
        // lets a test tell a symbol of the same year from one of another year.
        conn->ExecuteDirect(QStringLiteral("DELETE FROM wzordekr_alokacje"));
        conn->ExecuteDirect(QStringLiteral("INSERT INTO wzordekr_alokacje (GUID, Symbol, Opis, A_konto, X_konto, A_k2, rok) VALUES "
                                           "('{AL1}', 'KOSZTY', 'Koszty', '4-%a', '5-%a', -3, 2026), "
                                           "('{AL9}', 'INNE', 'Inne', '', '', -1, 2025)"));
    }
    // The old row goes before the new one is inserted, so a person has one level for this place
    // however often a test calls grant.
    void grant(const QString &Person, int Level)
    {
        conn->ExecuteDirect(QStringLiteral("DELETE FROM `%1_auth`.uprawnienia WHERE osobaGUID = '%2' AND miejsce = "
                                           "'ZapisyFK|WzorcePrzeksiegowan|NDE'").arg(Db().Name(), Person));
        conn->ExecuteDirect(QStringLiteral("INSERT INTO `%1_auth`.uprawnienia (osobaGUID, miejsce, poziom) VALUES ('%2', "
                                           "'ZapisyFK|WzorcePrzeksiegowan|NDE', %3)").arg(Db().Name(), Person).arg(Level));
    }
};

}   // namespace

TEST_F(AllocationTemplatesServer, TheRightJudgesEveryWrite)
{
    auto nowak = station(QStringLiteral("N"));
    // Both %1 markers take the same number, so level 3 inserts '{N3}' with symbol 'N3' and no
    // level meets a key or symbol left by another.
    const QString insert = QStringLiteral("INSERT INTO wzordekr_alokacje (GUID, Symbol, rok) VALUES ('{N%1}', 'N%1', 2026)");
    const QString update = QStringLiteral("UPDATE wzordekr_alokacje SET Opis = 'x' WHERE GUID = '{AL1}'");
    const QString remove = QStringLiteral("DELETE FROM wzordekr_alokacje WHERE GUID = '{D%1}'");
    // Expected outcome per level: inserting needs 3, updating 4 and deleting 5. An empty refusal
    // text means the write went through.
    const struct {
        int level;
        bool inserts, updates, deletes;
    } levels[] = {{0, false, false, false}, {3, true, false, false}, {4, true, true, false}, {5, true, true, true}};
    for (const auto &l : levels) {
        grant(QStringLiteral("N"), l.level);
        EXPECT_EQ(refusal(*nowak, insert.arg(l.level)).isEmpty(), l.inserts) << l.level;
        EXPECT_EQ(refusal(*nowak, update).isEmpty(), l.updates) << l.level;
        // The row to delete is put in by conn, not by the station, because a station at level 0
        // could not create it and a delete that matches no row would prove nothing.
        conn->ExecuteDirect(QStringLiteral("INSERT IGNORE INTO wzordekr_alokacje (GUID, Symbol, rok) VALUES ('{D%1}', 'D%1', 2026)").arg(l.level));
        EXPECT_EQ(refusal(*nowak, remove.arg(l.level)).isEmpty(), l.deletes) << l.level;
    }
    // Relies on the loop having ended at level 5; the row is of 2025, so the right reaches
    // templates of another year as well.
    EXPECT_TRUE(refusal(*nowak, QStringLiteral("DELETE FROM wzordekr_alokacje WHERE GUID = '{AL9}'")).isEmpty());
    auto nobody = station(QString());
    // The number 7 is not among the levels above, so '{N7}' is a new key and a duplicate cannot be
    // the cause of the refusal.
    EXPECT_FALSE(refusal(*nobody, insert.arg(7)).isEmpty());
}

TEST_F(AllocationTemplatesServer, ACopyKeepsEveryFieldUnderItsNewSymbol)
{
    auto nowak = station(QStringLiteral("N"));
    // Level 3 is enough to insert but not to update, so a copy has to be made without changing an
    // existing row.
    grant(QStringLiteral("N"), 3);
    // Symbol is left out because it is meant to differ. CONCAT_WS skips a NULL column instead of
    // turning the whole text into NULL, so the remaining fields are still compared.
    const QString row = QStringLiteral("SELECT CONCAT_WS('|', Opis, A_konto, X_konto, A_k2, A_kwota, rok) FROM wzordekr_alokacje WHERE ");
    const struct {
        const char *symbol, *stored;
        // The order matters: the third case stores O`Brien, and the fourth then finds that symbol
        // taken. INNE passes because its other row is of 2025, while KOSZTY meets its own source.
        bool done;
    } cases[] = {{"KOSZTY", "", false}, {"INNE", "INNE", true}, {"O'Brien", "O`Brien", true}, {"O`Brien", "", false}};
    for (const auto &c : cases) {
        QString message;
        const QString key = AllocationTemplates::CloneTemplate(nowak.get(), QStringLiteral("{AL1}"), QString::fromLatin1(c.symbol), message);
        EXPECT_EQ(!key.isEmpty(), c.done) << c.symbol;
        if (!c.done) {
            EXPECT_EQ(message, AllocationTemplates::SymbolTaken) << c.symbol;
            continue;
        }
        EXPECT_EQ(probe(row + QStringLiteral("GUID = '%1'").arg(key)), probe(row + QStringLiteral("GUID = '{AL1}'"))) << c.symbol;
        EXPECT_EQ(probe(QStringLiteral("SELECT Symbol FROM wzordekr_alokacje WHERE GUID = '%1'").arg(key)), QString::fromLatin1(c.stored));
    }
    // Without the right nothing is copied.
    grant(QStringLiteral("N"), 2);
    QString message;
    // NOWY is free in 2026, so the missing right is the one reason left for the refusal, and the
    // message has to name the place of that right.
    EXPECT_TRUE(AllocationTemplates::CloneTemplate(nowak.get(), QStringLiteral("{AL1}"), QStringLiteral("NOWY"), message).isEmpty());
    EXPECT_TRUE(message.contains(QStringLiteral("ZapisyFK|WzorcePrzeksiegowan|NDE"))) << message.toStdString();
}
