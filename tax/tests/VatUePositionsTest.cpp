// The rows of a VAT-UE and of its correction VAT-UEK as the server lists
// them for their editors, over generated months of documents: the list of a
// declaration is what it stores, and a correction made after documents
// changed lists exactly the partners whose sums changed, before and after,
// as worked out here from the documents themselves.

#include "tax/declarations/DeclarationShells.h"
#include "tax/vatue/VatUePositions.h"

#include "db/ClientDataSet.h"
#include "db/Field.h"

#include "support/WorkFixture.h"

#include <QRandomGenerator>

#include <map>
#include <set>

namespace {

using UeKey = std::tuple<int, QString, QString>;   // group 1/2, country, number
using UeSums = std::map<UeKey, qint64>;               // whole złoty

// Each expected list is worked out in C++ from the opng rows and compared, order included, with
// what the server returns. The helpers therefore hold a second statement of the rules for
// grouping, rounding and choosing changed partners; a change of those rules on the server has to
// be made here too.
class VatUePositions : public WorkFixture {
protected:
    void SetUp() override
    {
        WorkFixture::SetUp();
        LogProgramSession();
        // The sums cover every document not marked deleted, so one left by another test would
        // change them.
        for (const char *t : {"e_doc_log", "e_doc_po", "e_doc_ng", "zelto_dekl_vat_ue_poz", "zelto_dekl_vat_ue", "opng"})
            conn->ExecuteDirect(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    }
    void TearDown() override
    {
        // Only the documents are cleared here; declarations and their positions stay until the
        // next SetUp.
        conn->ExecuteDirect(QStringLiteral("DELETE FROM opng"));
        WorkFixture::TearDown();
    }

    // One document of April 2026: a sale at 0 % (group 1) or a purchase
    // (group 2) of an EU partner, amount in grosze.
    void addDocument(const QString &guid, bool sale, const QString &nip, qint64 gr)
    {
        // QString::number writes a full stop whatever the locale, as SQL needs: 123456 gr becomes
        // "1234.56".
        const QString amount = QString::number(double(gr) / 100.0, 'f', 2);
        // A sale carries its amount in both columns, a purchase has 0 in tabwartnetto5 and the
        // amount in netto alone. The day is 01 to 28 from the unseeded global generator, so it
        // differs between runs, but the month and thus the sums do not.
        conn->ExecuteDirect(QStringLiteral("INSERT INTO opng (GUID, rodzaj, Kontrnip, tabwartnetto5, netto, data_vat) "
                                           "VALUES ('%1', %2, '%3', %4, %5, '2026-04-%6')")
                                .arg(guid)
                                .arg(sale ? 1 : 5)
                                .arg(nip, sale ? amount : QStringLiteral("0"), amount)
                                .arg(1 + QRandomGenerator::global()->bounded(28), 2, 10, QLatin1Char('0')));
    }

    // The sums the declaration must hold, from the documents as stored now.
    UeSums expectedSums()
    {
        // Grosze are added up first and rounded once per partner. Two sales of 0.40 zł make 80 gr
        // and so 1 zł, while rounding each one first would give 0.
        std::map<UeKey, qint64> gr;
        auto r = conn->ExecuteQuery(QStringLiteral("SELECT rodzaj, Kontrnip, ROUND(IF(rodzaj = 1, tabwartnetto5, netto) * 100) "
                                                   "FROM opng WHERE deleted = 0"));
        for (int i = 0; r && i < r->RowCount(); ++i) {
            const QString nip = VarToStr(r->Value(i, 1));
            // The first two characters are the country and the rest the number: "DE811907980"
            // becomes DE and 811907980. The same partner's sales and purchases stay apart, because
            // the group is part of the key.
            gr[{VarToStr(r->Value(i, 0)).toInt() == 1 ? 1 : 2, nip.left(2), nip.mid(2)}] += VarToStr(r->Value(i, 2)).toLongLong();
        }
        UeSums zl;
        // A sum of exactly 0 gr drops the partner. The test is made before rounding, so a partner
        // with 30 gr stays, with an amount of 0.
        for (const auto &[k, v] : gr)
            if (v != 0)
                zl[k] = qRound64(double(v) / 100.0);
        return zl;
    }

    // The editor's rows as "group|country|number|amount|triangular[|side]".
    static QStringList rows(TClientDataSet *ds, bool correction)
    {
        QStringList out;
        // Walks the whole set from its first record and leaves the cursor at the end.
        for (ds->First(); !ds->Eof(); ds->Next()) {
            QString line = QStringLiteral("%1|%2|%3|%4|%5")
                               .arg(ds->FieldByName(QStringLiteral("grupa"))->AsInteger())
                               .arg(ds->FieldByName(QStringLiteral("kod_kraju"))->AsString(),
                                    ds->FieldByName(QStringLiteral("id_VAT_kontrah"))->AsString())
                               .arg(ds->FieldByName(QStringLiteral("kwota"))->AsLargeInt())
                               .arg(ds->FieldByName(QStringLiteral("trojstronna"))->AsInteger());
            // The side is read only for a correction: 0 is the state before, 1 the state after.
            if (correction)
                line += u'|' + QString::number(ds->FieldByName(QStringLiteral("koryg"))->AsInteger());
            out << line;
        }
        return out;
    }

    // Formats an expected row just as rows() does. The closing 1 is the trojstronna value, for
    // which TriangularText gives an empty mark.
    static QString line(const UeKey &k, qint64 zl) { return QStringLiteral("%1|%2|%3|%4|1").arg(std::get<0>(k)).arg(std::get<1>(k), std::get<2>(k)).arg(zl); }
};

TEST_F(VatUePositions, ADeclarationListsWhatItStoresAndACorrectionListsEachChangedPartnerBeforeAndAfter)
{
    const QStringList partners = {QStringLiteral("DE811907980"), QStringLiteral("CZ27082440"), QStringLiteral("FR40303265045"),
                                  QStringLiteral("NL820646660B01"), QStringLiteral("AT12345678"), QStringLiteral("SK2020202020")};
    // The fixed seed repeats the same choice of partners and amounts, so a failing round can be
    // run again.
    QRandomGenerator rng(20260430);
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        // Rounds reuse the GUIDs {DOC-0} to {DOC-24} and the same month, so each must start
        // without the previous round's documents and declarations.
        conn->ExecuteDirect(QStringLiteral("DELETE FROM zelto_dekl_vat_ue_poz"));
        conn->ExecuteDirect(QStringLiteral("DELETE FROM zelto_dekl_vat_ue"));
        conn->ExecuteDirect(QStringLiteral("DELETE FROM opng"));
        QStringList docs;
        // Twenty-five documents fall on at most twelve keys, six partners in two groups, so some
        // sums must combine several. About two in three are sales, and amounts run from 0.01 to
        // 9000.00 zł.
        for (int i = 0; i < 25; ++i) {
            docs << QStringLiteral("{DOC-%1}").arg(i);
            addDocument(docs.last(), rng.bounded(3) != 0, partners.at(rng.bounded(partners.size())),
                        1 + rng.bounded(900000));
        }
        const QString first = QStringLiteral("{UE-%1}").arg(round), corr = QStringLiteral("{UEK-%1}").arg(round);
        ASSERT_EQ(InsertVatUeDeclaration(first, 2026, 4, QStringLiteral("VAT-UE"), 1, QString()), QStringLiteral("OK"));
        // Taken before the documents change; these sums are later the "before" side of the
        // correction.
        const UeSums before = expectedSums();
        QStringList want;
        // The map runs by group, country and number, and the server's list has to come in that
        // same order.
        for (const auto &[k, v] : before)
            want << line(k, v);
        auto listed = VatUe::OpenPositions(first, 2026, 4, false);
        ASSERT_TRUE(listed);
        EXPECT_EQ(rows(listed.get(), false), want);

        // Some documents change, some go, a new partner comes.
        for (int i = 0; i < 6; ++i)
            conn->ExecuteDirect(QStringLiteral("UPDATE opng SET tabwartnetto5 = tabwartnetto5 + %2, netto = netto + %2 "
                                               "WHERE GUID = '%1'")
                                    .arg(docs.at(rng.bounded(docs.size())))
                                    .arg(rng.bounded(5000) + 1));
        // The document removed may be one just raised. If it was its partner's only one in that
        // group, the key vanishes and the correction should show a "before" row alone.
        conn->ExecuteDirect(QStringLiteral("DELETE FROM opng WHERE GUID = '%1'").arg(docs.at(rng.bounded(docs.size()))));
        addDocument(QStringLiteral("{DOC-NEW}"), true, QStringLiteral("IT00743110157"), 123456);
        ASSERT_EQ(InsertVatUeDeclaration(corr, 2026, 4, VatUe::CorrectionFormCode, 0, first), QStringLiteral("OK"));
        EXPECT_EQ(VatUe::FormCode(corr), VatUe::CorrectionFormCode);
        const UeSums after = expectedSums();
        // The keys of both states are joined, so that a partner who disappeared and one who is new
        // are both looked at.
        std::set<UeKey> keys;
        for (const auto &[k, v] : before)
            keys.insert(k);
        for (const auto &[k, v] : after)
            keys.insert(k);
        QStringList changed;
        for (const UeKey &k : keys) {
            const auto b = before.find(k), a = after.find(k);
            // Compared in whole złoty: a sum going from 1000.10 to 1000.40 is 1000 both times and
            // is not listed.
            if (b != before.end() && a != after.end() && b->second == a->second)
                continue;
            // A partner in both states gives two rows, before then after; one found in a single
            // state gives just that row.
            if (b != before.end())
                changed << line(k, b->second) + QStringLiteral("|0");
            if (a != after.end())
                changed << line(k, a->second) + QStringLiteral("|1");
        }
        auto corrected = VatUe::OpenPositions(corr, 2026, 4, true);
        ASSERT_TRUE(corrected);
        EXPECT_EQ(rows(corrected.get(), true), changed);
        // Written out by hand, so the round also proves that the list is not empty. The 1234.56 zł
        // of the new Italian partner rounds to 1235, on the "after" side.
        EXPECT_TRUE(changed.contains(QStringLiteral("1|IT|00743110157|1235|1|1")));
        // The corrected declaration's own list did not move.
        listed = VatUe::OpenPositions(first, 2026, 4, false);
        // Compared with the list made before the changes: the first declaration shows its stored
        // positions, not sums worked out again from opng.
        EXPECT_EQ(rows(listed.get(), false), want);
    }
}

TEST_F(VatUePositions, TheListsAnswerNothingForAnotherDeclarationADeletedOneOrHostileText)
{
    addDocument(QStringLiteral("{DOC-1}"), true, QStringLiteral("DE811907980"), 100000);
    ASSERT_EQ(InsertVatUeDeclaration(QStringLiteral("{UE-A}"), 2026, 4, QStringLiteral("VAT-UE"), 1, QString()),
              QStringLiteral("OK"));
    // One GUID that does not exist and two texts with an apostrophe. Pasted unescaped between
    // quotes, the second would make the condition true for other rows and the third would match
    // {UE-A} and cut off the rest of the statement.
    for (const QString &guid : {QStringLiteral("{UE-NONE}"), QStringLiteral("' OR '1'='1"), QStringLiteral("{UE-A}' -- ")}) {
        for (bool correction : {false, true}) {
            auto ds = VatUe::OpenPositions(guid, 2026, 4, correction);
            ASSERT_TRUE(ds);
            EXPECT_EQ(ds->RecordCount(), 0) << guid.toStdString();
        }
        // Qt treats a null and an empty string as equal, so either answer passes.
        EXPECT_EQ(VatUe::FormCode(guid), QString());
    }
    // A first filing has no correction's list; a deleted one lists nothing.
    EXPECT_EQ(VatUe::OpenPositions(QStringLiteral("{UE-A}"), 2026, 4, true)->RecordCount(), 0);
    // The one sale gives one position, which shows that the zeros above and below do not come from
    // an empty table.
    EXPECT_EQ(VatUe::OpenPositions(QStringLiteral("{UE-A}"), 2026, 4, false)->RecordCount(), 1);
    // Only the declaration's own row is marked; its positions stay stored, so the list has to look
    // at the mark.
    conn->ExecuteDirect(QStringLiteral("UPDATE zelto_dekl_vat_ue SET deleted = 1 WHERE GUID = '{UE-A}'"));
    EXPECT_EQ(VatUe::OpenPositions(QStringLiteral("{UE-A}"), 2026, 4, false)->RecordCount(), 0);
    // A correction of a declaration that is not there is refused.
    EXPECT_EQ(InsertVatUeDeclaration(QStringLiteral("{UEK-X}"), 2026, 4, VatUe::CorrectionFormCode, 0,
                                     QStringLiteral("{UE-NONE}")),
              QStringLiteral("Nie ma deklaracji, którą korekta miałaby korygować."));
}

// Needs no fixture, as the three functions turn a number into text without a database.
TEST(VatUeTexts, GroupsSidesAndTheTriangularMark)
{
    // The values 0 and 4 lie on either side of the three groups and must give an empty group name.
    // For the side, 0 and 1 are the valid values, and for the triangular mark only 2 gives text.
    const struct {
        int value;
        const char *group, *side, *triangular;
    } cases[] = {{0, "", "BYŁO", ""},
                 {1, "wewnątrzwspólnotowych dostawach towarów", "JEST", ""},
                 {2, "wewnątrzwspólnotowych nabyciach towarów", "", "tak"},
                 {3, "wewnątrzwspólnotowym świadczeniu usług", "", ""},
                 {4, "", "", ""}};
    for (const auto &c : cases) {
        EXPECT_EQ(VatUe::GroupText(c.value), QString::fromUtf8(c.group)) << c.value;
        EXPECT_EQ(VatUe::CorrectionText(c.value), QString::fromUtf8(c.side)) << c.value;
        EXPECT_EQ(VatUe::TriangularText(c.value), QString::fromUtf8(c.triangular)) << c.value;
    }
}

}   // namespace
