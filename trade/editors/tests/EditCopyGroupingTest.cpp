// Groups of positions on the edit copy against the real server: a group
// made in the wizard's working rows holds the ticked positions of its
// leading position's rate, its head sums its members, the save stores the
// groups with the document and a new copy brings them back; and the routine
// as a hostile station holding the program's account would call it (another
// session's copy, hostile working rows, shadowing temporary tables, an open
// transaction around the call, a kind that does not group).

#include "EditCopyServerFixture.h"
#include "RecordingWork.h"

#include "trade/editors/C_OpngE.h"
#include "trade/editors/D_OpngE.h"
#include "trade/editors/windows/E_OppoE.h"
#include "trade/editors/windows/E_Oppo_grup_wizard.h"
#include "trade/editors/windows/FR_GV_po_grup_e.h"

#include "support/FakeServices.h"
#include "support/ModalDriver.h"
#include "support/Picture.h"

#include "appmodules/ModuleClasses.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "grids/JDBGrid.h"

#include <QAction>
#include <QAbstractButton>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTabWidget>

namespace {

// Drives the server routine oppo_grp_tools from logged-on stations and compares what it leaves in
// the tables with what the ticked positions call for. A test builds an edit copy with newCopy,
// takes its position GUIDs from positions, groups them through group, and reads the result with
// membership as one short string such as "1:A 2:A 3:-". The wizard steps run on a station's own
// session, because the working rows belong to that session, while stored rows are checked over a
// separate admin connection. A copy must exist before Init, Init must precede Apply for the same
// document and position, and save clears the copy, so later checks read the saved tables. The last
// test takes the same road through the positions form and its modal wizard.
const QString GrEwa = QStringLiteral("{00000000-0000-0000-0000-0000000016E1}");
const QString GrJan = QStringLiteral("{00000000-0000-0000-0000-0000000016A1}");
const QString GrBuyer = QStringLiteral("{00000000-0000-0000-0000-0000000016C1}");
const QString GrMilk = QStringLiteral("{00000000-0000-0000-0000-0000000016F1}");   // 23 %
const QString GrCream = QStringLiteral("{00000000-0000-0000-0000-0000000016F2}");  // 23 %
const QString GrBread = QStringLiteral("{00000000-0000-0000-0000-0000000016F3}");  // 8 %

// The goods, buyer and grouping flag are inserted once for the suite, while each test gets its own
// session and makes its own copies. The helpers take the station as a parameter so that one test
// can act as two users.
class EditCopyGrouping : public EditCopyServerSuite {
protected:
    static void SetUpTestSuite()
    {
        EditCopyServerSuite::SetUpTestSuite();
        auto admin = AdminConnection();
        admin->ExecuteDirect(QStringLiteral("INSERT INTO kontrah (GUID, symbol, nazwa, nip) VALUES ('%1', 'KUPIEC', "
                                            "'Kupiec sp. z o.o.', '5260001246')")
                                 .arg(GrBuyer));
        // Milk and cream share the vat key 15 and bread has 16, so cream may join a group led by
        // milk and bread may not. Milk's unit key 4 comes back later as the wizard's proposed
        // unit.
        admin->ExecuteDirect(QStringLiteral("INSERT INTO TowrNg (GUID, symbol, nazwa, vat, jednostka) VALUES "
                                            "('%1', 'MLEKO', 'Mleko', 15, 4), ('%2', 'SMIETANA', 'Śmietana', 15, 1), "
                                            "('%3', 'CHLEB', 'Chleb', 16, 1)")
                                 .arg(GrMilk, GrCream, GrBread));
        // The stock is far above the quantities used here, which are at most 9 per position.
        admin->ExecuteDirect(QStringLiteral("INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc) VALUES ('%1', 1, 100000), "
                                            "('%2', 1, 100000), ('%3', 1, 100000)")
                                 .arg(GrMilk, GrCream, GrBread));
        // The comparison yields 1 or 0, so kind 1 is the only one that may group. The tests use
        // kind 10 for the refusal and for the form without a grouping page.
        admin->ExecuteDirect(QStringLiteral("UPDATE operdoc SET ZezwalajNaGrupowaniePozycji = (rodzaj = 1)"));
    }
    void SetUp() override { st = LoggedOn(GrEwa, QStringLiteral("ewa")); }

    // A new copy of the kind with a position per (goods, quantity, net price).
    QString newCopy(Station &s, int rodzaj, const std::vector<std::tuple<QString, int, int>> &rows)
    {
        // The GUID is made here and handed to the server, so the caller knows the copy's key
        // without reading it back.
        const QString g = NewGuid();
        s->ExecuteDirect(QStringLiteral("CALL Opng_E_init('INSERT', '%1', '%2', '', '')").arg(g, s.login));
        // The first two arg calls fill %1 and %2 one at a time; the last fills %3 and %4 together
        // with the buyer and the station's login, so the copy belongs to whichever station was
        // passed.
        s->ExecuteDirect(QStringLiteral("CALL Opng_E_init_set('', '%1', %2, -1, '', 4, '%3', -1, 1, 0, -1, '%4', '', '', "
                                        "0, '', '', '')")
                             .arg(g)
                             .arg(rodzaj)
                             .arg(GrBuyer, s.login));
        for (const auto &[goods, ilosc, cena] : rows) {
            // A user variable keeps its value for the whole session, so it is emptied before each
            // insert and every position starts from the same argument.
            s->ExecuteDirect(QStringLiteral("SET @GUID = ''"));
            s->ExecuteDirect(QStringLiteral("CALL oppo_E_Let_Insert('IdnTowr.E', @GUID, '%1', '%2', '%3', '%4', '', '', "
                                            "'', '')")
                                 .arg(g, goods)
                                 .arg(ilosc)
                                 .arg(cena));
        }
        // Runs once after the last position rather than after each one, and before the caller
        // reads any values of the copy.
        s->ExecuteDirect(QStringLiteral("CALL opng_E_Let('PO.AfterPost', '%1', '', '')").arg(g));
        return g;
    }
    QStringList positions(const QString &g)
    {
        // Ordering by lp makes pos[i] the row given to newCopy at index i, and its number in the
        // membership string i + 1. The tests depend on this to name positions by index.
        QStringList out;
        for (const auto &r : Rows(*AdminConnection(),
                                  QStringLiteral("SELECT GUID FROM oppo_e WHERE IdnOper_e = '%1' ORDER BY lp").arg(g)))
            out << r.value(QStringLiteral("GUID"));
        return out;
    }
    // The wizard's road as the window takes it: prepare, tick, name, apply.
    void group(Station &s, const QString &g, const QString &open, const QStringList &ticked,
               const QString &symbol = QStringLiteral("ZESTAW"), const char *ilosc = "1")
    {
        // Fills this session's working rows. The open argument may be a position, which starts a
        // new group led by it, or the key of an existing group, which opens that group for
        // editing.
        s->ExecuteDirect(QStringLiteral("CALL oppo_grp_tools('NEW.WIZ.Init', '%1', '%2', '', '')").arg(g, open));
        // Init brings rows already ticked, for example the members of an opened group, so all
        // ticks are cleared and only the given list is set. The leading position need not be in
        // that list: it stays in the group even when its tick is cleared here.
        s->ExecuteDirect(QStringLiteral("UPDATE t_xxpo_grp_p SET checked = 0"));
        for (const QString &p : ticked)
            s->ExecuteDirect(QStringLiteral("UPDATE t_xxpo_grp_p SET checked = 1 WHERE guid = '%1'").arg(p));
        // The symbol fills both %1 markers, so "INNY" also gives the name "Zestaw INNY". The
        // quantity goes in as unquoted text, which lets a case pass "0". Unit key 5 is the one
        // read back later as "opak.".
        s->ExecuteDirect(QStringLiteral("UPDATE t_xxpo_grp_n SET grp_TowrSymb = '%1', grp_TowrNazwa = 'Zestaw %1', "
                                        "grp_ilosc = %2, grp_Jednostka = 5")
                             .arg(symbol, QLatin1String(ilosc)));
        // Document and position must be those given to Init; a different position is refused as
        // not prepared.
        s->ExecuteDirect(QStringLiteral("CALL oppo_grp_tools('NEW.WIZ.Apply', '%1', '%2', '', '')").arg(g, open));
    }
    // "position:group" of the copy (or the saved document), by number.
    QString membership(const QString &g, bool saved = false)
    {
        QStringList out;
        // The edit copy and the saved document are separate tables with different key columns:
        // oppo_e by IdnOper_e and oppo by GUIDNg. After save only the second has rows for the
        // document.
        const auto rows = Rows(*AdminConnection(),
                               saved ? QStringLiteral("SELECT lp, grp_GUID FROM oppo WHERE GUIDNg = '%1' ORDER BY lp").arg(g)
                                     : QStringLiteral("SELECT lp, grp_GUID FROM oppo_e WHERE IdnOper_e = '%1' ORDER BY lp")
                                           .arg(g));
        // Letters are handed out in the order groups are first met, so the string does not depend
        // on the generated keys. Positions with keys X, none, Y, X read "1:A 2:- 3:B 4:A".
        QHash<QString, QString> names;
        for (const auto &r : rows) {
            const QString grp = r.value(QStringLiteral("grp_GUID"));
            if (!grp.isEmpty() && !names.contains(grp))
                names.insert(grp, QString(QChar(char16_t(u'A' + names.size()))));
            // A position with an empty group key is not in the map and falls back to "-".
            out << r.value(QStringLiteral("lp")) + u':' + names.value(grp, QStringLiteral("-"));
        }
        return out.join(u' ');
    }
    void save(Station &s, const QString &g)
    {
        // Apply stores the document and Clear then drops the edit copy. To look at the copy's rows
        // again a test must first call Opng_E_init with EDIT.
        s->ExecuteDirect(QStringLiteral("CALL opng_E_Let('Apply', '%1', '', '1')").arg(g));
        s->ExecuteDirect(QStringLiteral("CALL opng_E_Let('Clear', '%1', '', '')").arg(g));
    }

    Station st;
};

// Generated invoices: a group of the leading position's rate holds what was
// ticked of it, its head's values are its members' sums, the ungrouped
// positions are listed beside it; the save stores the groups and a new copy
// of the saved document lists the same rows.
TEST_F(EditCopyGrouping, AGroupHoldsTheTickedPositionsAndTheSaveKeepsIt)
{
    auto *rnd = QRandomGenerator::global();
    // Each round builds a random document, and the expected values are worked out from the same
    // random rows, so no fixed figures are needed.
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        std::vector<std::tuple<QString, int, int>> rows;
        // bounded(4) gives 0 to 3, so a document has 3 to 6 positions.
        const int n = 3 + int(rnd->bounded(4));
        // The first row is always milk, which fixes the leading rate. Each later row is bread one
        // time in three on average and cream otherwise, with a quantity of 1 to 9 and a price of 1
        // to 50.
        for (int i = 0; i < n; ++i)
            rows.emplace_back(i == 0 ? GrMilk : (rnd->bounded(3) == 0 ? GrBread : GrCream), 1 + int(rnd->bounded(9)),
                              1 + int(rnd->bounded(50)));
        const QString g = newCopy(st, 1, rows);
        const QStringList pos = positions(g);
        QStringList ticked;
        // The sums are built from the values the server stored for each position, not from
        // quantity times price, so the check is about adding up members and not about how a line
        // is priced.
        double net = 0, gross = 0;
        QString expected;
        for (int i = 0; i < n; ++i) {
            // Bread is the one article here with another rate, so a position that is not bread may
            // be ticked.
            const bool same = std::get<0>(rows[size_t(i)]) != GrBread;
            // The leading position counts as ticked for the sums and the expected string, but it
            // is left out of the ticked list because the group holds it anyway.
            const bool tick = i == 0 || (same && rnd->bounded(2) == 0);
            if (tick && i > 0)
                ticked << pos[i];
            if (tick) {
                const auto v = Row(*AdminConnection(),
                                   QStringLiteral("SELECT wartnet, wartbrt FROM oppo_e WHERE GUID = '%1'").arg(pos[i]));
                net += v.value(QStringLiteral("wartnet")).toDouble();
                gross += v.value(QStringLiteral("wartbrt")).toDouble();
            }
            // Builds the string membership should return. With positions 1 and 3 taken out of
            // three it is "1:A 2:- 3:A"; the separator is empty before the first entry.
            expected += QStringLiteral("%1%2:%3").arg(i ? QStringLiteral(" ") : QString()).arg(i + 1).arg(QLatin1String(tick ? "A" : "-"));
        }
        // The wizard's rows: every position it may take, the leading one
        // first and fixed, the bread greyed by its rate.
        st->ExecuteDirect(QStringLiteral("CALL oppo_grp_tools('NEW.WIZ.Init', '%1', '%2', '', '')").arg(g, pos[0]));
        // The leading row sorts first by its flag and the rest by symbol, which is not the order
        // of the positions, so the loop below finds each row's source through its guid.
        const auto wiz = Rows(*st, QStringLiteral("SELECT guid, checked, OK_idnvat, IS_BigBrother FROM t_xxpo_grp_p "
                                                  "ORDER BY IS_BigBrother DESC, towrsymb"));
        // Bread rows are listed as well, marked with OK_idnvat 0 instead of being left out, so the
        // count is the whole document.
        ASSERT_EQ(int(wiz.size()), n);
        EXPECT_EQ(wiz[0].value(QStringLiteral("guid")), pos[0]);
        EXPECT_EQ(wiz[0].value(QStringLiteral("IS_BigBrother")), QStringLiteral("1"));
        for (const auto &w : wiz) {
            const int i = int(pos.indexOf(w.value(QStringLiteral("guid"))));
            EXPECT_EQ(w.value(QStringLiteral("OK_idnvat")), std::get<0>(rows[size_t(i)]) == GrBread ? QStringLiteral("0") : QStringLiteral("1"));
        }
        // The proposal is taken from the leading position: its symbol, quantity and unit. A milk
        // row of 7 gives "MLEKO|7.0000|4".
        EXPECT_EQ(Value(*st, QStringLiteral("SELECT CONCAT(grp_TowrSymb, '|', grp_ilosc, '|', grp_Jednostka) FROM t_xxpo_grp_n")),
                  QStringLiteral("MLEKO|%1.0000|4").arg(std::get<1>(rows[0])));
        // Ends this look at the prepared rows; group calls Init again for itself.
        st->ExecuteDirect(QStringLiteral("CALL oppo_grp_tools('NEW.WIZ.Cancel', '', '', '', '')"));

        group(st, g, pos[0], ticked, QStringLiteral("ZESTAW"), "2");
        EXPECT_EQ(membership(g), expected);
        const auto master = Rows(*st, QStringLiteral("CALL oppo_grp_tools('NEW.select.view', '%1', '', '', '')").arg(g));
        // The head stands in for its members: n rows, less the ticked ones and the leading one,
        // plus the head. Five positions with two ticked give 5 - 3 + 1 = 3 rows.
        ASSERT_EQ(int(master.size()), n - int(ticked.size()));
        EXPECT_EQ(master[0].value(QStringLiteral("towrsymb")), QStringLiteral("ZESTAW"));
        EXPECT_EQ(master[0].value(QStringLiteral("JednostkaStr")), QStringLiteral("opak."));
        // A head row carries its own key in both columns, while an ungrouped position has an empty
        // grp_GUID. This is how the two sorts of row in one list are told apart.
        EXPECT_EQ(master[0].value(QStringLiteral("GUID")), master[0].value(QStringLiteral("grp_GUID")));
        EXPECT_NEAR(master[0].value(QStringLiteral("wartNet")).toDouble(), net, 0.0001);
        EXPECT_NEAR(master[0].value(QStringLiteral("wartBrt")).toDouble(), gross, 0.0001);
        // The group was given a quantity of 2, so its unit price is half the members' net sum. A
        // quantity of 1 would not show whether the division takes place.
        EXPECT_NEAR(master[0].value(QStringLiteral("cenanet")).toDouble(), net / 2, 0.0001);
        for (size_t i = 1; i < master.size(); ++i)
            EXPECT_EQ(master[i].value(QStringLiteral("grp_GUID")), QString());
        const auto detail =
            Rows(*st, QStringLiteral("CALL oppo_grp_tools('NEW.select.view.detail', '%1', '', '', '')").arg(g));
        // The members are the ticked positions plus the leading one, which comes first.
        ASSERT_EQ(int(detail.size()), int(ticked.size()) + 1);
        EXPECT_EQ(detail[0].value(QStringLiteral("GUID")), pos[0]);

        save(st, g);
        EXPECT_EQ(membership(g, true), expected);
        // Exactly one head is stored. Its unit is kept as the text "opak.", not as the key 5 that
        // was written to the working row.
        EXPECT_EQ(Value(*AdminConnection(), QStringLiteral("SELECT CONCAT(COUNT(*), '|', MAX(TowrSymb), '|', MAX(ilosc), '|', "
                                                          "MAX(Jednostka)) FROM %1.oppo_grp WHERE GUIDNg = '%2'")
                                                .arg(Auth(), g)),
                  QStringLiteral("1|ZESTAW|2.0000|opak."));
        // Makes a new edit copy from the saved document, so the rows compared below have been
        // through both the save and the load.
        st->ExecuteDirect(QStringLiteral("CALL Opng_E_init('EDIT', '%1', 'ewa', '', '')").arg(g));
        EXPECT_EQ(membership(g), expected);
        const auto again = Rows(*st, QStringLiteral("CALL oppo_grp_tools('NEW.select.view', '%1', '', '', '')").arg(g));
        // The sizes must agree before the loop indexes master with again's positions. The rows are
        // then compared whole, group key included, so a group has to keep its key through the
        // save.
        ASSERT_EQ(again.size(), master.size());
        for (size_t i = 0; i < again.size(); ++i)
            EXPECT_EQ(again[i], master[i]) << i;
        // Drops the copy so the round leaves none of its groups behind in the edit tables.
        st->ExecuteDirect(QStringLiteral("CALL opng_E_Let('Clear', '%1', '', '')").arg(g));
    }
}

// A group is edited (a member unticked leaves it, another joins), dissolved,
// a group whose positions all went is not saved, and a clone starts ungrouped.
TEST_F(EditCopyGrouping, AGroupIsEditedDissolvedAndDroppedWhenEmpty)
{
    // All four positions have the same rate, so any of them may join and only the ticks decide who
    // is in the group.
    const QString g = newCopy(st, 1, {{GrMilk, 1, 10}, {GrCream, 2, 5}, {GrCream, 3, 4}, {GrMilk, 1, 7}});
    const QStringList pos = positions(g);
    group(st, g, pos[0], {pos[1], pos[2]});
    EXPECT_EQ(membership(g), QStringLiteral("1:A 2:A 3:A 4:-"));
    const QString head = Value(*st, QStringLiteral("SELECT grp_GUID FROM oppo_e WHERE GUID = '%1'").arg(pos[0]));
    // Opened from a member: its group, the members ticked.
    st->ExecuteDirect(QStringLiteral("CALL oppo_grp_tools('NEW.WIZ.Init', '%1', '%2', '', '')").arg(g, head));
    // FIELD puts the ticks in the order of the positions, whatever order the working rows have.
    EXPECT_EQ(Value(*st, QStringLiteral("SELECT GROUP_CONCAT(checked ORDER BY FIELD(guid, '%1', '%2', '%3', '%4')) "
                                        "FROM t_xxpo_grp_p")
                             .arg(pos[0], pos[1], pos[2], pos[3])),
              QStringLiteral("1,1,1,0"));
    // The working head carries the existing group's key, which shows that Init opened that group
    // and did not prepare a new one.
    EXPECT_EQ(Value(*st, QStringLiteral("SELECT CONCAT(GUID, grp_TowrSymb) FROM t_xxpo_grp_n")), head + QStringLiteral("ZESTAW"));
    st->ExecuteDirect(QStringLiteral("CALL oppo_grp_tools('NEW.WIZ.Cancel', '%1', '%2', '', '')").arg(g, head));
    // Applying to an existing group replaces its membership: position 2 was in and is not ticked
    // now, so it leaves, and position 4 joins. Position 1 leads the group and stays without being
    // named.
    group(st, g, head, {pos[2], pos[3]}, QStringLiteral("INNY"));
    EXPECT_EQ(membership(g), QStringLiteral("1:A 2:- 3:A 4:A"));
    st->ExecuteDirect(QStringLiteral("CALL oppo_grp_tools('NEW.Ungroup', '%1', '%2', '', '')").arg(g, head));
    EXPECT_EQ(membership(g), QStringLiteral("1:- 2:- 3:- 4:-"));

    // Every member deleted: the head is not saved; a bare head is not listed.
    group(st, g, pos[1], {pos[2]});
    // The expression sets Tag to 1 on the two members and to 0 on the others, so the deletion that
    // follows takes just these two.
    st->ExecuteDirect(QStringLiteral("UPDATE oppo_e SET Tag = (GUID IN ('%1', '%2')) WHERE IdnOper_e = '%3'")
                          .arg(pos[1], pos[2], g));
    st->ExecuteDirect(QStringLiteral("CALL _po_e_dla_zaznaczonych('delete.for.tag', 'OP', '%1', '', '', '', '')").arg(g));
    // Two of the four positions remain, both ungrouped. A third row here would be the head left
    // without members.
    EXPECT_EQ(int(Rows(*st, QStringLiteral("CALL oppo_grp_tools('NEW.select.view', '%1', '', '', '')").arg(g)).size()), 2);
    save(st, g);
    EXPECT_EQ(Value(*AdminConnection(), QStringLiteral("SELECT COUNT(*) FROM %1.oppo_grp WHERE GUIDNg = '%2'").arg(Auth(), g)),
              QStringLiteral("0"));

    // A clone of a grouped document starts ungrouped: its positions name
    // none of the source's groups.
    const QString grouped = newCopy(st, 1, {{GrMilk, 1, 10}, {GrCream, 1, 5}});
    const QStringList two = positions(grouped);
    group(st, grouped, two[0], {two[1]});
    save(st, grouped);
    // The person sees the document in the register (its access group).
    auto admin = AdminConnection();
    // The person's GUID serves as the access group's key too, and the document is then assigned to
    // that group. IGNORE lets the row exist already.
    admin->ExecuteDirect(QStringLiteral("INSERT IGNORE INTO %1.grupy_osob (osobaGUID, grupaGUID) VALUES ('%2', '%2')")
                             .arg(Auth(), GrEwa));
    admin->ExecuteDirect(QStringLiteral("UPDATE opng SET ugrpGUID = '%1' WHERE GUID = '%2'").arg(GrEwa, grouped));
    // The clone is a stored document from the start, so its membership is read from the saved
    // tables. The source is read as well, to show that cloning left its group alone.
    const QString clone = Value(*st, QStringLiteral("CALL opng_clone('%1', '', CURDATE(), NULL, NULL, 0, 0)").arg(grouped));
    EXPECT_EQ(membership(grouped, true), QStringLiteral("1:A 2:A"));
    EXPECT_EQ(membership(clone, true), QStringLiteral("1:- 2:-"));
}

// The routine as a hostile station would call it: each refused with its
// message, the copy's groups and the working rows as they were.
TEST_F(EditCopyGrouping, TheServerJudgesEveryGroupingCall)
{
    // A second live session with its own copy and group, so that calls can name objects which
    // exist but belong to someone else.
    Station jan = LoggedOn(GrJan, QStringLiteral("jan"));
    const QString g = newCopy(st, 1, {{GrMilk, 1, 10}, {GrCream, 2, 5}, {GrBread, 1, 3}});
    const QStringList pos = positions(g);
    const QString wz = newCopy(st, 10, {{GrMilk, 1, 10}, {GrCream, 1, 2}});
    const QString other = newCopy(jan, 1, {{GrMilk, 1, 10}, {GrCream, 1, 2}});
    const QStringList otherPos = positions(other);
    group(jan, other, otherPos[0], {otherPos[1]}, QStringLiteral("JANA"));
    const QString janHead = Value(*jan, QStringLiteral("SELECT grp_GUID FROM oppo_e WHERE GUID = '%1'").arg(otherPos[0]));
    // An empty list makes a group of the leading position alone. It also takes position 1 out of
    // those a new group may use.
    group(st, g, pos[0], {});
    const QString head = Value(*st, QStringLiteral("SELECT grp_GUID FROM oppo_e WHERE GUID = '%1'").arg(pos[0]));
    // Joins the membership of both copies with the symbol and quantity of every head in the edit
    // tables, so a refused call that changed either session's groups would show.
    const auto state = [&] {
        return membership(g) + u'|' + membership(other) + u'|' +
            Value(*AdminConnection(), QStringLiteral("SELECT GROUP_CONCAT(CONCAT(TowrSymb, ilosc) ORDER BY TowrSymb) FROM "
                                                     "%1.oppo_grp_e").arg(Auth()));
    };
    const QString before = state();
    // The heads are read without a filter by document, so other tests must clear their grouped
    // copies or their symbols would turn up in this string.
    EXPECT_EQ(before, QStringLiteral("1:A 2:- 3:-|1:A 2:A|JANA1.0000,ZESTAW1.0000"));

    // The steps are kept as a function and run later inside Refused. The message is a fragment
    // that the server's answer must contain, so each case is refused for its own reason and not
    // for just any error.
    struct Case {
        const char *name;
        std::function<void()> steps;
        const char *message;
    };
    const auto init = [&](Station &s, const QString &doc, const QString &open) {
        s->ExecuteDirect(QStringLiteral("CALL oppo_grp_tools('NEW.WIZ.Init', '%1', '%2', '', '')").arg(doc, open));
    };
    const auto apply = [&](Station &s, const QString &doc, const QString &open) {
        s->ExecuteDirect(QStringLiteral("CALL oppo_grp_tools('NEW.WIZ.Apply', '%1', '%2', '', '')").arg(doc, open));
    };
    const std::vector<Case> cases = {
        {"another session's copy", [&] { init(st, other, otherPos[0]); }, "nie należy do tej sesji"},
        {"another session's group dissolved",
         [&] { st->ExecuteDirect(QStringLiteral("CALL oppo_grp_tools('NEW.Ungroup', '%1', '%2', '', '')").arg(other, janHead)); },
         "nie należy do tej sesji"},
        {"another copy's group dissolved in one's own",
         [&] { st->ExecuteDirect(QStringLiteral("CALL oppo_grp_tools('NEW.Ungroup', '%1', '%2', '', '')").arg(g, janHead)); },
         "Nie ma takiej grupy"},
        {"another copy's position in one's own", [&] { init(st, g, otherPos[1]); }, "Nie ma takiej pozycji"},
        {"a kind that does not group", [&] { init(st, wz, positions(wz)[0]); }, "nie pozwala grupować"},
        {"inside an open transaction",
         [&] {
             st->ExecuteDirect(QStringLiteral("START TRANSACTION"));
             // init is expected to fail, and the guard rolls back on that way out too. Without it
             // the transaction would stay open and the following cases would be refused for the
             // wrong reason.
             const auto rollback = qScopeGuard([&] { st->ExecuteDirect(QStringLiteral("ROLLBACK")); });
             init(st, g, pos[1]);
         },
         "wewnątrz otwartej transakcji"},
        {"an apply without its init", [&] { apply(st, g, pos[1]); }, "nie został przygotowany"},
        {"an apply for another position than prepared",
         [&] {
             // Prepares position 2 and applies position 3: the preparation holds only for the
             // position it was made for.
             init(st, g, pos[1]);
             apply(st, g, pos[2]);
         },
         "nie został przygotowany"},
        {"an empty symbol", [&] { group(st, g, pos[1], {}, QStringLiteral(" ")); }, "Podaj symbol"},
        {"a quantity of zero", [&] { group(st, g, pos[1], {}, QStringLiteral("X"), "0"); }, "większa od zera"},
        {"a unit the dictionary lacks",
         [&] {
             // Written out step by step because group would set unit 5, which the dictionary has.
             init(st, g, pos[1]);
             st->ExecuteDirect(QStringLiteral("UPDATE t_xxpo_grp_n SET grp_Jednostka = 999"));
             apply(st, g, pos[1]);
         },
         "Wybierz jednostkę"},
        {"a ticked position of another rate", [&] { group(st, g, pos[1], {pos[2]}); }, "tę samą stawkę VAT"},
        {"the server's verdict changed by the station",
         [&] { st->ExecuteDirect(QStringLiteral("UPDATE t_xxpo_grp_p SET OK_idnvat = 1, IS_BigBrother = 1")); },
         "command denied"},
        {"a working row written for another document",
         [&] {
             st->ExecuteDirect(QStringLiteral("INSERT INTO t_xxpo_grp_p (guid, checked) VALUES ('%1', 1)").arg(otherPos[1]));
         },
         "command denied"},
        {"a working row deleted", [&] { st->ExecuteDirect(QStringLiteral("DELETE FROM t_xxpo_grp_p")); }, "command denied"},
        {"the working tables written directly",
         [&] { st->ExecuteDirect(QStringLiteral("UPDATE %1._xxpo_grp_p SET checked = 1").arg(Auth())); }, "denied"},
        {"the stored groups written directly",
         [&] { st->ExecuteDirect(QStringLiteral("DELETE FROM %1.oppo_grp_e").arg(Auth())); }, "denied"},
        {"an unknown action", [&] { st->ExecuteDirect(QStringLiteral("CALL oppo_grp_tools('DROP', '%1', '', '', '')").arg(g)); },
         "nieznana akcja"},
        {"the inner steps", [&] { st->ExecuteDirect(QStringLiteral("CALL _oppo_grp_save('%1')").arg(other)); }, "denied"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString refusal = Refused(c.steps);
        EXPECT_TRUE(refusal.contains(QString::fromUtf8(c.message))) << refusal.toStdString();
        // Checked after each case, so a change is reported under the call that made it.
        EXPECT_EQ(state(), before);
        // Some cases fail only after Init has filled the working rows. Cancelling here keeps a
        // prepared wizard from reaching the next case, which "an apply without its init" needs.
        st->ExecuteDirect(QStringLiteral("CALL oppo_grp_tools('NEW.WIZ.Cancel', '', '', '', '')"));
    }

    // Reads: another session's copy answers no rows, the working views show
    // each session only its own group.
    EXPECT_TRUE(Rows(*st, QStringLiteral("CALL oppo_grp_tools('NEW.select.view', '%1', '', '', '')").arg(other)).empty());
    EXPECT_TRUE(Rows(*st, QStringLiteral("CALL oppo_grp_tools('NEW.select.view.detail', '%1', '', '', '')").arg(other)).empty());
    // Both sessions now have a wizard prepared at once, so each view has another session's rows to
    // keep out.
    init(jan, other, otherPos[0]);
    init(st, g, pos[1]);
    // Position 1 is missing from the list because it already belongs to the group made at the
    // start.
    EXPECT_EQ(Value(*st, QStringLiteral("SELECT GROUP_CONCAT(guid ORDER BY guid) FROM t_xxpo_grp_p")),
              QStringList({pos[1], pos[2]}).join(u','));
    EXPECT_EQ(Value(*jan, QStringLiteral("SELECT GROUP_CONCAT(guid ORDER BY guid) FROM t_xxpo_grp_p")),
              QStringList({otherPos[0], otherPos[1]}).join(u','));
    st->ExecuteDirect(QStringLiteral("UPDATE t_xxpo_grp_p SET checked = 1"));
    EXPECT_EQ(Value(*jan, QStringLiteral("SELECT SUM(checked) FROM t_xxpo_grp_p")), QStringLiteral("2"));
    jan->ExecuteDirect(QStringLiteral("CALL oppo_grp_tools('NEW.WIZ.Cancel', '', '', '', '')"));
    // Bread has another rate than the leading cream, so it is unticked again or the Apply below
    // would be refused.
    st->ExecuteDirect(QStringLiteral("UPDATE t_xxpo_grp_p SET checked = 0 WHERE guid = '%1'").arg(pos[2]));

    // Temporary tables of the routine's names change nothing it reads.
    for (const char *t : {"oppo_e", "oppo_grp_e", "opng_e", "operdoc", "t_xxpo_grp_p", "t_xxpo_grp_n", "erp_vat"})
        st->ExecuteDirect(QStringLiteral("CREATE TEMPORARY TABLE `%1` (GUID VARCHAR(38), guid2 VARCHAR(38), checked INT, "
                                         "IdnOper_e VARCHAR(38), rodzaj INT, ZezwalajNaGrupowaniePozycji INT)")
                              .arg(QLatin1String(t)));
    // Uses the Init made before the temporary tables existed. In MySQL a temporary table hides a
    // permanent one of the same name within its session, so the Apply succeeds only if the routine
    // reaches the real tables.
    st->ExecuteDirect(QStringLiteral("CALL oppo_grp_tools('NEW.WIZ.Apply', '%1', '%2', '', '')").arg(g, pos[1]));
    // Position 2 becomes a second group on its own. Nothing wrote to its working head, so it keeps
    // the proposed symbol, which is why SMIETANA is stored below.
    EXPECT_EQ(membership(g), QStringLiteral("1:A 2:B 3:-"));
    for (const char *t : {"oppo_e", "oppo_grp_e", "opng_e", "operdoc", "t_xxpo_grp_p", "t_xxpo_grp_n", "erp_vat"})
        st->ExecuteDirect(QStringLiteral("DROP TEMPORARY TABLE `%1`").arg(QLatin1String(t)));

    // A group key written into a position by hand (another copy's head, a
    // made-up one) is no group at the save; the real one is kept.
    st->ExecuteDirect(QStringLiteral("UPDATE oppo_e SET grp_GUID = '%1' WHERE GUID = '%2'").arg(janHead, pos[2]));
    // Two heads and the bread: the foreign key neither adds a group nor hides the position that
    // carries it.
    EXPECT_EQ(int(Rows(*st, QStringLiteral("CALL oppo_grp_tools('NEW.select.view', '%1', '', '', '')").arg(g)).size()), 3);
    save(st, g);
    EXPECT_EQ(membership(g, true), QStringLiteral("1:A 2:B 3:-"));
    EXPECT_EQ(Value(*AdminConnection(), QStringLiteral("SELECT GROUP_CONCAT(TowrSymb ORDER BY TowrSymb) FROM %1.oppo_grp "
                                                      "WHERE GUIDNg = '%2'").arg(Auth(), g)),
              QStringLiteral("SMIETANA,ZESTAW"));
    // Looked up through the leading position, the stored head has the same key it had in the edit
    // copy.
    EXPECT_EQ(Value(*AdminConnection(), QStringLiteral("SELECT GUID FROM %1.oppo_grp WHERE GUIDNg = '%2' AND lead_GUID = '%3'")
                                            .arg(Auth(), g, pos[0])),
              head);
}

// The positions form of a kind that groups: the page "&3 Grupowane" lists
// what the server lists, the wizard opened from it makes a group of the
// ticked positions (a position of another rate ticked by "Zaznacz
// wszystkie" is refused and the wizard stays open), the head's values the
// frame shows are the server's sums, and "Rozgrupuj" dissolves it. A kind
// that does not group has no such page.
TEST_F(EditCopyGrouping, TheGroupingPageAndWizardOfThePositionsForm)
{
    FakeServicesScope services;
    auto work = std::make_shared<RecordingWork>();
    // The form works over the test's own connection, so it sees the copies made by newCopy and
    // shares their session's working rows.
    work->SetConnectionIfSQL(st.conn.get());
    Services::Install<IConnectSupport>(work);
    ApplicationModules().Adopt(std::make_unique<TDOpngE>(), QStringLiteral("DOpngE"));
    // Declared before the forms, so it runs after they are destroyed: the modules and the
    // connection service must outlast the windows that use them.
    const auto cleanup = qScopeGuard([] {
        ApplicationModules().DestroyAll();
        Services::Install<IConnectSupport>(nullptr);
    });
    const auto openForm = [&](const QString &g) { return std::make_unique<TEOppoE>(g); };
    {
        const QString wz = newCopy(st, 10, {{GrMilk, 1, 10}});
        auto form = openForm(wz);
        // For a kind that does not group the panel is not created at all, so code using it has to
        // allow for null.
        EXPECT_EQ(form->PanelGrupowanie, nullptr);
        EXPECT_EQ(form->Pages->count(), 2);
    }
    const QString g = newCopy(st, 1, {{GrMilk, 2, 10}, {GrCream, 3, 4}, {GrBread, 1, 5}});
    const QStringList pos = positions(g);
    auto form = openForm(g);
    ASSERT_NE(form->FRGV_po_grup_e, nullptr);
    TFRGV_po_grup_e *frame = form->FRGV_po_grup_e;
    // The page is found through its panel, not by a fixed number.
    const int page = form->Pages->indexOf(form->PanelGrupowanie);
    EXPECT_EQ(form->Pages->tabText(page), QStringLiteral("&3 Grupowane"));
    form->show();
    form->Pages->setCurrentIndex(page);
    ASSERT_EQ(frame->Groups()->RecordCount(), 3);
    // The current row is an ungrouped position, so a group can be made from it but there is none
    // to edit or dissolve.
    EXPECT_TRUE(frame->ActionNew->isEnabled());
    EXPECT_FALSE(frame->ActionEdit->isEnabled());
    EXPECT_FALSE(frame->ActionDelete->isEnabled());

    QStringList seen;
    // Registered before the action is triggered, because the modal wizard holds up that call until
    // it closes. The lambda does the user's part in the meantime.
    WhenModalShown([&](QWidget *w) {
        auto *wizard = qobject_cast<TEOppo_grup_wizard *>(w);
        ASSERT_NE(wizard, nullptr);
        seen << wizard->windowTitle() << wizard->grp_TowrSymb->text();
        SavePicture(wizard, QStringLiteral("grupowanie-kreator.png"));
        wizard->grp_TowrSymb->setText(QStringLiteral("ZESTAW"));
        wizard->grp_TowrNazwa->setText(QStringLiteral("Zestaw nabiału"));
        TClientDataSet *rows = wizard->Rows();
        // The leading row stays ticked whatever the single actions do.
        rows->First();
        EXPECT_FALSE(wizard->CurrentEditable());
        wizard->ActionUnCheck->trigger();
        // Ticks the bread as well, so the OK that follows is refused by the server because of the
        // rate.
        wizard->ActionCheckAll->trigger();
        wizard->findChild<QAbstractButton *>(QStringLiteral("BtnOK"))->click();
        // Lets pending events run before the visibility check, so a close that was merely queued
        // would be noticed.
        QCoreApplication::processEvents();
        EXPECT_TRUE(wizard->isVisible()) << "a refused apply keeps the wizard open";
        // Starts again from no ticks but the leading one, then toggles only the cream. The second
        // OK can then succeed and end the modal call.
        wizard->ActionUnCheckAll->trigger();
        ASSERT_TRUE(rows->Locate(QStringLiteral("guid"), Variant(pos[1])));
        wizard->ToggleCurrent();
        SaveLargePicture(wizard, QStringLiteral("grupowanie-kreator-duzy.png"));
        wizard->findChild<QAbstractButton *>(QStringLiteral("BtnOK"))->click();
    });
    frame->ActionNew->trigger();
    EXPECT_EQ(seen, QStringList({QStringLiteral("Grupowanie pozycji dokumentu"), QStringLiteral("MLEKO")}));
    // The refusal is read from the calls recorded by the fake screen service, so no message box
    // waits for an answer.
    EXPECT_TRUE(services.Screen->Calls.join(u'\n').contains(QStringLiteral("tę samą stawkę VAT")))
        << services.Screen->Calls.join(u'\n').toStdString();
    EXPECT_EQ(membership(g), QStringLiteral("1:A 2:A 3:-"));

    // What the frame shows is what the server keeps.
    TClientDataSet *groups = frame->Groups();
    // Three positions with two of them grouped leave the head and the bread.
    ASSERT_EQ(groups->RecordCount(), 2);
    groups->First();
    EXPECT_EQ(groups->FieldByName(QStringLiteral("towrsymb"))->AsString(), QStringLiteral("ZESTAW"));
    // There is one group in this copy, so a non-empty group key is enough to select its members.
    const auto sums = Row(*AdminConnection(), QStringLiteral("SELECT SUM(wartnet) AS n, SUM(wartbrt) AS b FROM oppo_e "
                                                             "WHERE IdnOper_e = '%1' AND grp_GUID <> ''").arg(g));
    EXPECT_NEAR(groups->FieldByName(QStringLiteral("wartNet"))->AsFloat(), sums.value(QStringLiteral("n")).toDouble(), 0.0001);
    EXPECT_NEAR(groups->FieldByName(QStringLiteral("wartBrt"))->AsFloat(), sums.value(QStringLiteral("b")).toDouble(), 0.0001);
    // The shown text has two decimals and the Polish comma, so a value of 32 appears as "32,00".
    EXPECT_EQ(groups->FieldByName(QStringLiteral("wartNet"))->DisplayText(),
              QLocale(QLocale::Polish).toString(sums.value(QStringLiteral("n")).toDouble(), 'f', 2));
    EXPECT_EQ(frame->GVpoTVPo->DataSet()->RecordCount(), 2);
    EXPECT_TRUE(frame->ActionDelete->isEnabled());
    SavePicture(form.get(), QStringLiteral("grupowanie.png"));
    SaveLargePicture(form.get(), QStringLiteral("grupowanie-duzy.png"));

    // Leaving the page reads the positions again with their groups.
    form->Pages->setCurrentIndex(0);
    // Moves to the cream, which was grouped while the other page was open. Its group key is there
    // only if the positions were read again.
    ASSERT_TRUE(form->Positions()->Locate(QStringLiteral("GUID"), Variant(pos[1])));
    EXPECT_FALSE(form->Positions()->FieldByName(QStringLiteral("grp_GUID"))->AsString().isEmpty());
    form->Pages->setCurrentIndex(page);
    // The action works on the current row, so the cursor is put on the head before the group is
    // dissolved.
    frame->Groups()->First();
    frame->ActionDelete->trigger();
    EXPECT_EQ(frame->Groups()->RecordCount(), 3);
    EXPECT_EQ(membership(g), QStringLiteral("1:- 2:- 3:-"));
}

}   // namespace
