// The rights checks of documents, orders and records on the real server's
// kinds (operdoc): which key of a kind decides, what each check answers at
// each level and data action, and that a refusal leaves the shell
// read-only with the denial shown.

#include "sorvan/D_Sorvan.h"
#include "sorvan/RightsChecks.h"

#include "bases/Places.h"
#include "shells/PersistentDataSetBrowseShell.h"
#include "support/WorkFixture.h"

#include <QHash>

namespace {

// A rights source held in memory: a test fills Levels directly and the checks read it through
// IRightsReader. A key missing from the table is not Defined, yet Level still answers Default for
// it, so a check that must tell "no such key" from "held at 0" has to ask Defined.
class LevelTable : public IRightsReader {
public:
    int Level(const QString &Key) override { return Levels.value(Key, Default); }
    bool Defined(const QString &Key) override { return Levels.contains(Key); }
    void SetDefaultLevel(int Level) override { Default = Level; }
    QHash<QString, int> Levels;
    // What Level answers for a missing key until SetDefaultLevel changes it; being 0, it looks the
    // same as a key stored at 0.
    int Default = 0;
};

// Holds one rights table and one shell per test. A check reads the shell's current action and may
// leave the shell read-only, so the tests call act again before a check whose answer must not
// depend on the one before.
class RightsChecks : public WorkFixture {
protected:
    // A shell running the record action.
    void act(TPersistentDataSetBrowseShell::TRecordAction action)
    {
        shell.CurrentAction = action;
        // A refusal leaves SkipApply set. Without clearing it here, the flag of an earlier refused
        // check would still stand when the next check is examined.
        shell.SetSkipApply(false);
    }
    LevelTable rights;
    TPersistentDataSetBrowseShell shell;
};

}   // namespace

TEST_F(RightsChecks, AKindIsDecidedByItsLowerKeyAndItsStatusKey)
{
    QString first, second;
    // Kind 1 has a row, and its second key is the first with one more part; 9999 has no row, which
    // the function reports by answering false.
    ASSERT_TRUE(GetKindRightKeys(1, first, second));
    EXPECT_EQ(first, QStringLiteral("opng|rodzaj|ST"));
    EXPECT_EQ(second, QStringLiteral("opng|rodzaj|ST|FV"));
    EXPECT_FALSE(GetKindRightKeys(9999, first, second));

    // Key is the deciding key expected from GetKindRightKey, Status the expected answer of
    // CanChangeKindStatus.
    struct Case {
        const char *Name;
        QHash<QString, int> Levels;
        QString Key;
        bool Status;
    } cases[] = {
        {"second undefined counts as 5", {{"opng|rodzaj|ST", 3}}, QStringLiteral("opng|rodzaj|ST"), true},
        {"the lower second key", {{"opng|rodzaj|ST", 3}, {"opng|rodzaj|ST|FV", 1}}, QStringLiteral("opng|rodzaj|ST|FV"), true},
        {"a tie takes the first", {{"opng|rodzaj|ST", 2}, {"opng|rodzaj|ST|FV", 2}}, QStringLiteral("opng|rodzaj|ST"), true},
        {"status refused", {{"opng|rodzaj|ST", 4}, {"opng|rodzaj|ST|FV|status", 0}}, QStringLiteral("opng|rodzaj|ST"), false},
        {"status allowed", {{"opng|rodzaj|ST", 4}, {"opng|rodzaj|ST|FV|status", 1}}, QStringLiteral("opng|rodzaj|ST"), true},
    };
    // The lower of the two levels decides: 3 against an undefined second key counted as 5 gives
    // the first key, 3 against 1 gives the second, 2 against 2 stays with the first.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        // Replaces the whole table, so no key of the previous case is still defined.
        rights.Levels = c.Levels;
        EXPECT_EQ(GetKindRightKey(rights, 1), c.Key);
        // The status right is the second key with "|status" appended. Level 0 there refuses
        // although the kind itself stands at 4, and the cases that leave it undefined allow the
        // change.
        EXPECT_EQ(CanChangeKindStatus(rights, 1), c.Status);
    }
    EXPECT_EQ(GetKindRightKey(rights, 9999), QString());
    EXPECT_FALSE(CanChangeKindStatus(rights, 9999)) << "a kind without a row";
}

TEST_F(RightsChecks, EachCheckAnswersByLevelAndActionAndARefusalHoldsTheShell)
{
    using A = TPersistentDataSetBrowseShell::TRecordAction;
    // Record serves two checks, CheckShellRecordRight on the user's own record and
    // CheckDocumentKindRight, which must agree in each row.
    struct Case {
        const char *Name;
        A Action;
        int KeyLevel;
        bool Shell, Record, OrderKind;   // expected answers of the three checks
    } cases[] = {
        {"viewing at 1", A::saView, 1, true, true, true},
        {"viewing at 0", A::saView, 0, false, false, false},
        {"new at 1", A::saInsert, 1, false, false, false},
        {"new at 2", A::saInsert, 2, true, true, true},
        {"delete at 4", A::saDelete, 4, false, true, false},
        {"delete at 5", A::saDelete, 5, true, true, true},
        {"edit at 1", A::saEdit, 1, true, true, true},
    };
    // Viewing and editing need level 1 and inserting needs 2 in all the checks. Deleting is where
    // they part: at 4 the shell and order kind checks refuse while the record check passes, and at
    // 5 all of them pass.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        // Both keys get the same level, so one expected number fits the check by key and the
        // checks by kind. The second key of kind 1 stays undefined and counts as 5, so it is never
        // lower than KeyLevel and the first key decides.
        rights.Levels = {{QStringLiteral("K_TEST"), c.KeyLevel}, {QStringLiteral("opng|rodzaj|ST"), c.KeyLevel}};
        // No row uses -1, so the comparison after the first check proves that the check wrote the
        // level, on a refusal too.
        int level = -1;
        act(c.Action);
        // Emptied so that the calls counted below belong to this one check; the later checks of
        // the same round may add their own.
        services.Screen->Calls.clear();
        EXPECT_EQ(CheckShellRight(rights, &shell, QStringLiteral("K_TEST"), level), c.Shell);
        EXPECT_EQ(level, c.KeyLevel);
        EXPECT_EQ(shell.SkipApply(), !c.Shell) << "refused: read-only";
        // An allowed action must not touch the screen at all, and a refused one must leave at
        // least one call there.
        EXPECT_EQ(services.Screen->Calls.isEmpty(), c.Shell) << services.Screen->Calls.join(u'\n').toStdString();
        act(c.Action);
        EXPECT_EQ(CheckShellRecordRight(rights, &shell, QStringLiteral("K_TEST"), true, level), c.Record);
        act(c.Action);
        EXPECT_EQ(CheckOrderKindRight(rights, &shell, 1, level), c.OrderKind);
        EXPECT_EQ(level, c.KeyLevel);
        act(c.Action);
        EXPECT_EQ(CheckDocumentKindRight(rights, &shell, true, 1, level), c.Record);
    }

    // A key the rights do not define allows; a kind without keys refuses.
    rights.Levels.clear();
    // With the table empty even a delete passes by key, though a defined key would need level 4 or
    // 5 for it. Kind 9999 has no keys to look up and is refused, so a missing kind and a missing
    // right are opposite cases.
    int level = -1;
    act(A::saDelete);
    EXPECT_TRUE(CheckShellRight(rights, &shell, QStringLiteral("K_NIEZNANY"), level));
    EXPECT_TRUE(CheckShellRecordRight(rights, &shell, QStringLiteral("K_NIEZNANY"), false, level));
    EXPECT_FALSE(CheckOrderKindRight(rights, &shell, 9999, level));
    EXPECT_FALSE(CheckDocumentKindRight(rights, &shell, true, 9999, level));

    // An edit of another user's record at level 3 opens it read-only.
    rights.Levels = {{QStringLiteral("K_TEST"), 3}};
    // The answer true does not mean the shell may write: for a record that is not the user's own,
    // level 3 allows the edit but sets SkipApply. A caller has to look at both.
    act(A::saEdit);
    EXPECT_TRUE(CheckShellRecordRight(rights, &shell, QStringLiteral("K_TEST"), false, level));
    EXPECT_TRUE(shell.SkipApply());
    // Clears the flag set just above; otherwise the own record would seem read-only as well.
    act(A::saEdit);
    EXPECT_TRUE(CheckShellRecordRight(rights, &shell, QStringLiteral("K_TEST"), true, level));
    EXPECT_FALSE(shell.SkipApply()) << "the user's own record";

    // CheckRightKey checks an edit: level 1 is enough, 0 is refused.
    rights.Levels = {{QStringLiteral("K_TEST"), 0}};
    // This check takes no shell, so its result shows only in the answer and in level.
    EXPECT_FALSE(CheckRightKey(rights, QStringLiteral("K_TEST"), level));
    rights.Levels = {{QStringLiteral("K_TEST"), 1}};
    EXPECT_TRUE(CheckRightKey(rights, QStringLiteral("K_TEST"), level));
    EXPECT_EQ(level, 1);
}

TEST_F(RightsChecks, GroupChecksTakeTheGroupLevelAndKey)
{
    TRightCaches caches;   // every group at level 4 until recomputed
    using A = TPersistentDataSetBrowseShell::TRecordAction;
    int level = -1;
    act(A::saEdit);
    EXPECT_TRUE(CheckOrderGroupRight(caches, &shell, 7, level));
    EXPECT_EQ(level, 4);
    act(A::saDelete);
    services.Screen->Calls.clear();
    // The same level 4 that let the edit through refuses a delete, as in the shell check by key.
    EXPECT_FALSE(CheckOrderGroupRight(caches, &shell, 7, level));
    EXPECT_TRUE(shell.SkipApply());
    // Stops the test before last() is called on an empty list.
    ASSERT_FALSE(services.Screen->Calls.isEmpty());
    // The denial names the key of the group's right, which tells the user what to ask for.
    EXPECT_TRUE(services.Screen->Calls.last().contains(QStringLiteral("zmng|poziom")))
        << services.Screen->Calls.last().toStdString();
    act(A::saDelete);
    EXPECT_TRUE(CheckCashBankGroupRight(caches, &shell, true, 6, level)) << "a record check lets a delete at 4";
}

TEST(NotifyPlaces, EveryNodeHearsTheKeyWithThePlaceId)
{
    QStringList heard;
    // The tree takes the node over through the unique_ptr; the raw pointer is only for setting the
    // handler and for removing the node again.
    TPlaceNode *node = Places().AddNode(std::make_unique<TPlaceNode>());
    // The handler writes into heard by reference, so the node must leave the tree before this test
    // ends. That is why RemoveNode comes before the final comparison.
    node->OnNotify = [&](QObject *, const Variant &, const Variant &first, const Variant &second, quintptr extra,
                         bool &) { heard << QStringLiteral("%1:%2:%3").arg(first.ToString(), second.ToString()).arg(extra); };
    {
        TDSorvan module;   // it needs no logged user: it only sends
        module.NotifyPlaces(Variant(QStringLiteral("{DOK-1}")), 1100);
    }
    Places().RemoveNode(node);
    // A single entry is expected, so the node heard the notification exactly once, with the
    // document's key as the second value and the 1100 given to NotifyPlaces as the extra one.
    EXPECT_EQ(heard, QStringList{QStringLiteral("3032:{DOK-1}:1100")});
}
