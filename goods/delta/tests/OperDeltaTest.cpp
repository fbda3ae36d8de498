// The stock check of documents on the real server: what the positions'
// changes do to the stock rows and order lines, the shortage report and its
// corrections, the stock on the document's day, and the write-back in the
// save's transaction (a minimal save: the positions and the check's writes
// in one transaction), refused rows and two stations on the same goods.

#include "goods/delta/D_OperDelta.h"
#include "goods/delta/windows/E_OperDelta.h"
#include "goods/delta/windows/E_TowaryDelta.h"
#include "goods/delta/OperDelta_p.h"

#include "support/BrowseShellFixture.h"
#include "support/ModalDriver.h"
#include "support/Picture.h"
#include "support/WorkFixture.h"

#include "datasets/TervoSQLClientDataSet.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/SqlConnection.h"
#include "db/SqlResult.h"
#include "db/TransactionGuard.h"
#include "settings/D_RegKelt.h"
#include "settings/RegKelt.h"
#include "shells/ActivityLog.h"
#include "ui/Button.h"

#include <QHeaderView>
#include <QScopeGuard>
#include <QLabel>
#include <QTableWidget>
#include <deque>
#include <random>

namespace {

// The id shared by saved(), add() and the query in openDocument(), so rows stored under it come
// back whenever the document is opened again. A row saved under another id stays on the server but
// is not loaded as a position of this document.
const QString DeltaDoc = QStringLiteral("{DOC-1}");

// Tests put opening stock, stored positions and order lines on the server with plain SQL, then
// open a document and change its positions in memory. prepare() hands both datasets to the shared
// checker, and the checks read the results back with new queries. A document opened anew needs
// prepare() again before it is checked, because the checker works on the datasets it was last
// given.
class OperDeltaCheck : public WorkFixture {
protected:
    void SetUp() override
    {
        WorkFixture::SetUp();
        // The tests work on real tables and commit to them, so rows left by an earlier test would
        // change the sums expected here.
        for (const char *t : {"TowrPo", "oppo", "oppo_mag", "zmpo", "zmng", "IReg"})
            exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        store = std::make_shared<TDRegKelt>();
        Services::Install<IRegKelt>(store);
        log = std::make_shared<FakeActivityLog>();
        Services::Install<IActivityLog>(log);
        // The checker is reached through the global OperDelta(), so one left from an earlier test
        // must not carry its state into this one.
        FreeOperDelta();
    }
    void TearDown() override
    {
        // The checker goes first: it was given plain pointers to positions and header, and its
        // dialog hooks capture this fixture.
        FreeOperDelta();
        positions.reset();
        header.reset();
        Services::Install<IActivityLog>(nullptr);
        Services::Install<IRegKelt>(nullptr);
        WorkFixture::TearDown();
    }
    void exec(const QString &sql) { conn->ExecuteDirect(sql); }
    // Settings are rows of IReg. A boolean goes to ValueB and a number to ValueI, so
    // setting("IloscPrecision", 6) stores ValueI = 6. The path's backslashes are doubled because
    // the server reads a backslash in a string literal as an escape. The row is inserted, not
    // replaced, so a test that sets the same key again empties IReg first.
    void setting(const char *key, int value, bool boolean = false)
    {
        exec(QStringLiteral("INSERT INTO IReg (GUID, IdPath, IdKey, Rok, %4) VALUES (UUID(), '%1', '%2', 0, %3)")
                 .arg(QString(RegKeltRoot + QStringLiteral("\\OPNGINFOPATH")).replace(u'\\', QStringLiteral("\\\\")),
                      QString::fromUtf8(key))
                 .arg(value)
                 .arg(boolean ? QStringLiteral("ValueB") : QStringLiteral("ValueI")));
        // The row was written past the store, which has to read the settings again before a check
        // uses them.
        store->Reload();
    }
    // Mind the order of the last three quantities: ordered (zamowiono_OO) comes before reserved.
    // stock("A", 1, 6, 0, 4) means 6 in warehouse 1 with 4 of them reserved. A row is inserted
    // each time, so this cannot be used to change a row that exists.
    void stock(const QString &towr, int magazyn, double ilosc, double zamOO = 0, double rez = 0, double zam = 0)
    {
        exec(QStringLiteral("INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc, zamowiono_OO, zarezerwowano, zamowiono) "
                            "VALUES ('%1', %2, %3, %4, %5, %6)")
                 .arg(towr)
                 .arg(magazyn)
                 .arg(ilosc)
                 .arg(zamOO)
                 .arg(rez)
                 .arg(zam));
    }
    // The cast fixes the value at four decimals on the server, so that whole quantities can be
    // compared exactly after the conversion to double. The column name goes into the statement as
    // it is, which is why callers pass literals.
    double stockOf(const QString &towr, int magazyn, const char *column = "ilosc")
    {
        return probe(QStringLiteral("SELECT CAST(%3 AS DECIMAL(19,4)) FROM TowrPo WHERE IdnTowr = '%1' AND Magazyn = %2")
                         .arg(towr)
                         .arg(magazyn)
                         .arg(QString::fromLatin1(column)))
            .toDouble();
    }
    double number(const char *sql) { return probe(QString::fromUtf8(sql)).toDouble(); }
    // A position already saved with the document.
    void saved(const QString &guid, const QString &towr, double ilosc, int rodzaj = 10, int zmag = 1, int domag = 0,
               const QString &guidzm = QString(), const char *date = "2026-12-01", const QString &doc = DeltaDoc)
    {
        // Every arg() call fills the lowest marker still open, so the calls must keep the order of
        // the numbers; %10 is read as marker ten, not as %1 and a zero. %5 occurs three times:
        // goods A gets the name "Towar A" and the symbol "S-A", which the tests of messages look
        // for. The 7 is the same document number that openDocument() puts in the header.
        exec(QStringLiteral("INSERT INTO oppo (GUID, GUIDNg, idnoper, lp, rodzaj, IdnTowr, towrnazwa, towrsymb, ilosc, "
                            "zmagazynu, domagazynu, GUIDzm, datawplywu) VALUES ('%1', '%2', 7, %3, %4, '%5', 'Towar %5', "
                            "'S-%5', %6, %7, %8, '%9', '%10')")
                 .arg(guid, doc)
                 .arg(++lastLp)
                 .arg(rodzaj)
                 .arg(towr)
                 .arg(ilosc)
                 .arg(zmag)
                 .arg(domag)
                 .arg(guidzm, QString::fromLatin1(date)));
    }
    void orderLine(const QString &guid, const QString &towr, double ilosc, int rodzaj = 27, int magTyp = 2,
                   int reserve = 0, int permanent = 0, int magazyn = 1, double zreal = 0)
    {
        // All lines belong to the order {ZM-1}; a test that needs the order itself inserts that
        // zmng row. The open part of a line is ilosc less zrealizowano, so a line of 3 with zreal
        // 3 is already complete.
        exec(QStringLiteral("INSERT INTO zmpo (GUID, idnng, idntowr, rodzaj, ilosc, zrealizowano, reserve, permanentne, "
                            "MagTyp, idnmagazyn) VALUES ('%1', '{ZM-1}', '%2', %3, %4, %5, %6, %7, %8, %9)")
                 .arg(guid, towr)
                 .arg(rodzaj)
                 .arg(ilosc)
                 .arg(zreal)
                 .arg(reserve)
                 .arg(permanent)
                 .arg(magTyp)
                 .arg(magazyn));
    }
    void openDocument(int rodzaj = 10, int zmag = 1, int domag = 0, const char *date = "2026-12-01")
    {
        // Replaces the datasets of a document opened before, and with them any changes not yet
        // saved. Until prepare() runs again the checker still points at the old ones.
        header = std::make_unique<TClientDataSet>();
        for (const char *f : {"idn", "rodzaj", "zmagazynu", "domagazynu", "Tymczasowa", "FVRUdoWZ"})
            header->FieldDefs().Add(QString::fromLatin1(f), ftInteger);
        // Ten characters hold a date written as yyyy-MM-dd.
        header->FieldDefs().Add(QStringLiteral("datawplywu"), ftString, 10);
        header->CreateDataSet();
        header->AppendRecord({Variant(7), Variant(rodzaj), Variant(zmag), Variant(domag), Variant(0), Variant(0),
                              Variant(QString::fromLatin1(date))});
        // The header record becomes original data; without this it would count as a newly inserted
        // record.
        header->MergeChangeLog();
        positions = std::make_unique<TTervoSQLClientDataSet>();
        positions->SetSQLConnection(conn.get());
        positions->SetCommandText(
            QStringLiteral("SELECT GUID, GUIDNg, idnoper, lp, rodzaj, IdnTowr, towrnazwa, towrsymb, usluga, tymczasowa, "
                           "zmagazynu, domagazynu, ilosc, iloscdo, wartnet, wartbrt, GUIDzm, Guid_Dostawy, reserve, "
                           "MagTyp FROM oppo WHERE GUIDNg = '%1' ORDER BY lp")
                .arg(DeltaDoc));
        // Updates and deletes find their row by the key alone, so the key has to be marked on the
        // fields, which the loop below does once the dataset is open and its fields exist.
        positions->SetUpdateMode(upWhereKeyOnly);
        positions->Open();
        for (int i = 0; i < positions->FieldCount(); ++i) {
            TField *f = positions->Fields()[i];
            // GUID gets the key flag on top of the default ones. With no field marked, a key-only
            // update would have nothing to find its row by.
            f->SetProviderFlags(f->FieldName() == u"GUID" ? DefaultProviderFlags | pfInKey : DefaultProviderFlags);
        }
    }
    // The change stays in the dataset, which keeps the stored quantity beside the new one; the
    // check works from the difference. A failed ASSERT here ends this helper but not the test that
    // called it.
    void setQuantity(const QString &guid, double ilosc)
    {
        ASSERT_TRUE(positions->Locate(QStringLiteral("GUID"), Variant(guid)));
        positions->Edit();
        positions->FieldByName(QStringLiteral("ilosc"))->SetAsFloat(ilosc);
        positions->Post();
    }
    void add(const QString &guid, const QString &towr, double ilosc, int rodzaj = 10, int zmag = 1, int domag = 0,
             const QString &guidzm = QString(), int usluga = 0)
    {
        // The position is a pending insert until the check's write-back applies it. Its number
        // comes from the same counter as those of saved(), so new positions follow the stored
        // ones.
        positions->Append();
        auto set = [&](const char *name, const Variant &v) {
            positions->FieldByName(QString::fromLatin1(name))->SetValue(v);
        };
        set("GUID", Variant(guid));
        set("GUIDNg", Variant(DeltaDoc));
        set("idnoper", Variant(7));
        set("lp", Variant(++lastLp));
        set("rodzaj", Variant(rodzaj));
        set("IdnTowr", Variant(towr));
        set("towrnazwa", Variant(QStringLiteral("Towar ") + towr));
        set("towrsymb", Variant(QStringLiteral("S-") + towr));
        set("usluga", Variant(usluga));
        set("tymczasowa", Variant(0));
        set("zmagazynu", Variant(zmag));
        set("domagazynu", Variant(domag));
        set("ilosc", Variant(ilosc));
        set("iloscdo", Variant(0));
        set("GUIDzm", Variant(guidzm));
        set("Guid_Dostawy", Variant(QString()));
        set("reserve", Variant(0));
        set("MagTyp", Variant(0));
        positions->Post();
    }
    TDOperDelta *prepare()
    {
        // The last argument tells whether the document is a correction; a test that needs true
        // calls PrepareOperDelta itself. The same checker object is kept between calls, and tests
        // go on using the pointer they got the first time.
        PrepareOperDelta(header.get(), positions.get(), false);
        OperDelta()->ShowReportDialog = [this](TDOperDelta &) {
            ++reportShown;
            return reportAnswer;
        };
        OperDelta()->ShowNotebookDialog = [this](TDOperDelta &) {
            ++notebookShown;
            return reportAnswer;
        };
        return OperDelta();
    }
    // The save of a document at its smallest: one transaction, the stock
    // check's write-back (which applies the positions) inside it.
    int save(bool count = true)
    {
        // The guard is opened before the check so that the check's reads and writes and the
        // positions all fall in one transaction. With any answer but 0 the function leaves without
        // a commit.
        TTransactionGuard transaction(*conn);
        const int r = prepare()->CheckDocument(true, count);
        if (r == 0)
            transaction.Commit();
        return r;
    }
    // The result points into the checker's own rows, so use it before the next check. It is null
    // when the check loaded no row for that goods and warehouse, hence the ASSERT_NE in front of
    // the first use.
    const TDOperDelta::TStockRow *row(const QString &towr, int magazyn)
    {
        for (const auto &s : OperDelta()->StockRows())
            if (s.IdnTowr == towr && s.Magazyn == magazyn)
                return &s;
        return nullptr;
    }

    std::shared_ptr<TDRegKelt> store;
    std::shared_ptr<FakeActivityLog> log;
    // The fixture owns both datasets; the checker only borrows them.
    std::unique_ptr<TClientDataSet> header;
    std::unique_ptr<TTervoSQLClientDataSet> positions;
    // Runs on through all documents of a test, so position numbers do not start from 1 again with
    // openDocument().
    int lastLp = 0;
    int reportShown = 0, notebookShown = 0;
    bool reportAnswer = true;
};

// The 10 stored units have already left the stock, so only the change counts: 10 - 12 = -2 on a
// stock of 1 leaves -1. The excess is therefore 1, not the 11 that the full quantity would give.
// -12 is the check's answer for a shortage.
TEST_F(OperDeltaCheck, ModifiedIssueBeyondStockIsReportedAndReverted)
{
    stock(QStringLiteral("A"), 1, 1);
    saved(QStringLiteral("P1"), QStringLiteral("A"), 10);
    openDocument();
    setQuantity(QStringLiteral("P1"), 12);
    TDOperDelta *d = prepare();
    EXPECT_EQ(d->CheckDocument(false, true), -12);
    ASSERT_NE(row(QStringLiteral("A"), 1), nullptr);
    EXPECT_EQ(row(QStringLiteral("A"), 1)->Ilosc, -1);
    ASSERT_EQ(d->Report().size(), 1u);
    const auto &r = d->Report().front();
    EXPECT_EQ(r.ErrReaction, 1);
    EXPECT_EQ(r.AtomDescr, QStringLiteral("Modyfikacja pozycji (za duży rozchód z magazynu)"));
    EXPECT_EQ(r.CurrIlosc, -1);
    EXPECT_EQ(r.Przekroczono(), 1);
    EXPECT_EQ(r.GUID, QStringLiteral("P1"));
    // The check wrote nothing.
    EXPECT_EQ(stockOf(QStringLiteral("A"), 1), 1.0);

    // The user agrees: reaction 1 puts the old quantity back.
    EXPECT_TRUE(ShowStockShortages());
    EXPECT_EQ(reportShown, 1);
    d->CorrectPositions();
    ASSERT_TRUE(positions->Locate(QStringLiteral("GUID"), Variant(QStringLiteral("P1"))));
    EXPECT_EQ(positions->FieldByName(QStringLiteral("ilosc"))->AsFloat(), 10);
    // With 10 back in place the record equals what is stored, so it no longer counts as a change
    // to save.
    EXPECT_EQ(positions->UpdateStatus(), usUnmodified);
}

// Goods B has no stock row at all and A has zero, yet untouched positions cause no movement and so
// no report, whatever the stock is.
TEST_F(OperDeltaCheck, UnchangedAndDeletedPositionsNeverReport)
{
    stock(QStringLiteral("A"), 1, 0);
    saved(QStringLiteral("P1"), QStringLiteral("A"), 4);
    saved(QStringLiteral("P2"), QStringLiteral("B"), 3);
    openDocument();
    TDOperDelta *d = prepare();
    EXPECT_EQ(d->CheckDocument(false, true), 0);
    EXPECT_TRUE(d->Report().empty());
    EXPECT_TRUE(d->StockDeltas().empty());
    // Quantity zero removes the position: its 4 come back, no report row.
    setQuantity(QStringLiteral("P1"), 0);
    // A new prepare() and check start the result afresh; d still points at the same checker.
    prepare();
    EXPECT_EQ(d->CheckDocument(false, true), 0);
    EXPECT_TRUE(d->Report().empty());
    ASSERT_EQ(d->StockDeltas().size(), 1u);
    EXPECT_EQ(d->StockDeltas().front().Ilosc, 4);
    // With an empty report the answer is false and no dialog is opened, so false here means there
    // was nothing to show, not that the user refused.
    EXPECT_FALSE(ShowStockShortages());
    EXPECT_EQ(reportShown, 0);
    // A position added and deleted again before the save was never stored
    // and gives nothing back; a stored one deleted gives its quantity back.
    add(QStringLiteral("P3"), QStringLiteral("C"), 5);
    ASSERT_TRUE(positions->Locate(QStringLiteral("GUID"), Variant(QStringLiteral("P3"))));
    positions->Delete();
    ASSERT_TRUE(positions->Locate(QStringLiteral("GUID"), Variant(QStringLiteral("P2"))));
    positions->Delete();
    prepare();
    EXPECT_EQ(d->CheckDocument(false, true), 0);
    QStringList moved;
    for (const auto &delta : d->StockDeltas())
        moved << QStringLiteral("%1=%2").arg(delta.IdnTowr).arg(delta.Ilosc);
    // Sorted because the order of the deltas is not part of what is tested. P1's zero is still
    // unsaved, so its 4 units of A appear again beside the 3 of B, while C is absent.
    moved.sort();
    EXPECT_EQ(moved, QStringList({QStringLiteral("A=4"), QStringLiteral("B=3")}));
}

// Positions held in another order than their numbers' (read by key, say)
// close a gap in their numbers' order: P3, P2, P1 stay first, second, third.
TEST_F(OperDeltaCheck, RenumberingFollowsThePositionsNumbersNotTheirPlaceInTheData)
{
    saved(QStringLiteral("P1"), QStringLiteral("A"), 1);
    saved(QStringLiteral("P2"), QStringLiteral("B"), 1);
    saved(QStringLiteral("P3"), QStringLiteral("C"), 1);
    // The numbers become P1 = 4, P2 = 2, P3 = 1, with 3 missing, while reading by GUID gives P1,
    // P2, P3.
    exec(QStringLiteral("UPDATE oppo SET lp = CASE GUID WHEN 'P1' THEN 4 WHEN 'P2' THEN 2 ELSE 1 END"));
    openDocument();
    positions->Close();
    positions->SetCommandText(
        QString(positions->CommandText()).replace(QStringLiteral("ORDER BY lp"), QStringLiteral("ORDER BY GUID")));
    positions->Open();
    TDOperDelta *d = prepare();
    d->RenumberPositions();
    QStringList numbers;
    for (positions->First(); !positions->Eof(); positions->Next())
        numbers << positions->FieldByName(QStringLiteral("GUID"))->AsString() + u'=' +
                       positions->FieldByName(QStringLiteral("lp"))->AsString();
    // In the order of numbers 1, 2, 4 only the last one moves, to 3, and it belongs to P1.
    // Numbering by place in the data would have given P1=1, P2=2, P3=3.
    EXPECT_EQ(numbers, QStringList({QStringLiteral("P1=3"), QStringLiteral("P2=2"), QStringLiteral("P3=1")}));
}

// Each case issues 8 units against an order line of 5. Realisation stops at the line's 5 while the
// stock falls by the whole 8, so the two quantities must not be derived from each other.
TEST_F(OperDeltaCheck, IssuesRealiseOrderLines)
{
    struct Case {
        const char *Name;
        int Rodzaj, MagTyp, Reserve, Permanent, LineWarehouse, IssueWarehouse;
        // The changes expected, not the final values: the realised quantity starts from 0, the
        // ordered one from 5, and the reserved one from 5 only if the line reserves.
        double Realised, OrderedOO, Reserved;
    } cases[] = {
        {"customer order", 27, 2, 0, 0, 1, 1, 5, -5, 0},
        {"reserving line", 27, 2, 1, 0, 1, 1, 5, -5, -5},
        {"permanent line", 27, 2, 0, 1, 1, 1, 0, -5, 0},
        {"internal order, own warehouse", 91, 2, 0, 0, 1, 1, 5, -5, 0},
        {"internal order, other warehouse", 91, 2, 0, 0, 2, 1, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        // The cases share one test and the same keys, L1 and N1, so the rows of the previous case
        // have to go.
        for (const char *t : {"TowrPo", "oppo", "zmpo"})
            exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        stock(QStringLiteral("A"), 1, 20, 5, c.Reserve ? 5 : 0);
        stock(QStringLiteral("A"), 2, 20, 5, 0);
        orderLine(QStringLiteral("L1"), QStringLiteral("A"), 5, c.Rodzaj, c.MagTyp, c.Reserve, c.Permanent,
                  c.LineWarehouse);
        openDocument(10, c.IssueWarehouse);
        add(QStringLiteral("N1"), QStringLiteral("A"), 8, 10, c.IssueWarehouse, 0, QStringLiteral("L1"));
        ASSERT_EQ(save(), 0);
        // A permanent line stays at 0 realised although its ordered quantity still falls by 5. An
        // internal order for another warehouse than the issuing one is not touched at all.
        EXPECT_EQ(number("SELECT ROUND(zrealizowano, 4) FROM zmpo WHERE GUID = 'L1'"), c.Realised);
        EXPECT_EQ(stockOf(QStringLiteral("A"), c.IssueWarehouse), 12.0);
        // Read in the line's warehouse, since that is where the order was counted. In the last
        // case this is warehouse 2 while the goods leave warehouse 1, and the 5 ordered must stay.
        EXPECT_EQ(stockOf(QStringLiteral("A"), c.LineWarehouse, "zamowiono_OO"),
                  5 + c.OrderedOO);
        EXPECT_EQ(stockOf(QStringLiteral("A"), c.LineWarehouse, "zarezerwowano"),
                  (c.Reserve ? 5 : 0) + c.Reserved);
        EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM oppo WHERE GUID = 'N1'")), QStringLiteral("1"));
        // The movement rows follow the saved position through the server's triggers.
        EXPECT_EQ(number("SELECT ROUND(SUM(ilosc), 4) FROM oppo_mag WHERE guid = 'N1'"), -8.0);
    }
}

// New positions have no old quantity to go back to, so they get reaction 2 and are cut. A: 7 - 10
// = -3, so 10 becomes 7. B: -2 - 10 = -12, more than the position itself, so it stops at 0 instead
// of going to -2.
TEST_F(OperDeltaCheck, CorrectionCutsNewIssuesByTheShortage)
{
    stock(QStringLiteral("A"), 1, 7);
    stock(QStringLiteral("B"), 1, -2);
    openDocument();
    add(QStringLiteral("N1"), QStringLiteral("A"), 10);
    add(QStringLiteral("N2"), QStringLiteral("B"), 10);
    TDOperDelta *d = prepare();
    EXPECT_EQ(d->CheckDocument(false, true), -12);
    ASSERT_EQ(d->Report().size(), 2u);
    EXPECT_EQ(d->Report()[0].ErrReaction, 2);
    EXPECT_EQ(d->Report()[0].CurrIlosc, -3);
    EXPECT_EQ(d->Report()[1].CurrIlosc, -12);
    d->CorrectPositions();
    positions->Locate(QStringLiteral("GUID"), Variant(QStringLiteral("N1")));
    EXPECT_EQ(positions->FieldByName(QStringLiteral("ilosc"))->AsFloat(), 7);
    positions->Locate(QStringLiteral("GUID"), Variant(QStringLiteral("N2")));
    EXPECT_EQ(positions->FieldByName(QStringLiteral("ilosc"))->AsFloat(), 0);
    // The corrected document passes, and its zero position is not saved.
    EXPECT_EQ(save(), 0);
    EXPECT_EQ(stockOf(QStringLiteral("A"), 1), 0.0);
    // B was below zero before the document and stays exactly there, because its position of zero
    // moves nothing.
    EXPECT_EQ(stockOf(QStringLiteral("B"), 1), -2.0);
    EXPECT_EQ(probe(QStringLiteral("SELECT GROUP_CONCAT(GUID ORDER BY lp) FROM oppo")), QStringLiteral("N1"));
}

TEST_F(OperDeltaCheck, TinyQuantityAtPrecisionSixRemovesThePosition)
{
    setting("IloscPrecision", 6);
    stock(QStringLiteral("A"), 1, 0);
    saved(QStringLiteral("P1"), QStringLiteral("A"), 2);
    openDocument();
    // At six decimals 0.0000004 rounds to zero, so the position counts as removed: all 2 units
    // come back and nothing is reported even though the stock is 0.
    setQuantity(QStringLiteral("P1"), 0.0000004);
    TDOperDelta *d = prepare();
    EXPECT_EQ(d->CheckDocument(false, true), 0);
    EXPECT_TRUE(d->Report().empty());
    ASSERT_EQ(d->StockDeltas().size(), 1u);
    EXPECT_EQ(d->StockDeltas().front().Ilosc, 2);
}

// Generated issues of quantities with four decimals, one goods a document
// (the one-row road) or two (the several-rows road): the stock rows keep the
// positions' fixed point, so each row is its opening stock less what the
// stored positions and their movement rows say, to the last decimal, and a
// document moving a row by less than the shown precision is saved.
TEST_F(OperDeltaCheck, StockKeepsTheQuantitiesFourDecimals)
{
    stock(QStringLiteral("A"), 1, 1000);
    stock(QStringLiteral("B"), 1, 1000);
    struct Doc {
        // Whole ten-thousandths keep the running totals exact; adding doubles would bring in
        // errors of the very size this test looks for.
        int64_t a, b; // ten-thousandths; 0: the goods is not on the document
    };
    // The smallest cases first: 2.125 was stored as 2.13 (or 2.12), 0.0040
    // was refused as a change another user made.
    std::vector<Doc> docs{{21250, 0}, {40, 0}, {3330, 3330}};
    // The seed is fixed so that a failing document comes up again on the next run. The
    // distribution's results depend on the standard library, so another toolchain may generate
    // other quantities.
    std::mt19937 rng(163);
    std::uniform_int_distribution<int64_t> quantity(1, 30000);
    // Odd turns carry both goods and even ones A alone, so both ways of writing stock rows are
    // used in turn.
    for (int i = 0; i < 12; ++i)
        docs.push_back({quantity(rng), i % 2 ? quantity(rng) : 0});
    int64_t soldA = 0, soldB = 0;
    int n = 0;
    for (const Doc &doc : docs) {
        SCOPED_TRACE(QStringLiteral("A %1, B %2").arg(doc.a / 1e4).arg(doc.b / 1e4).toStdString());
        // The query loads the positions saved in earlier turns as well, since all share one
        // document id. They are unchanged and must not be taken from the stock a second time.
        openDocument();
        add(QStringLiteral("NA%1").arg(++n), QStringLiteral("A"), double(doc.a) / 1e4);
        if (doc.b)
            add(QStringLiteral("NB%1").arg(n), QStringLiteral("B"), double(doc.b) / 1e4);
        ASSERT_EQ(save(), 0);
        soldA += doc.a;
        soldB += doc.b;
        // Compared as text so that no tolerance can hide a lost decimal. 1000 units are 10000000
        // ten-thousandths; after the first issue of 21250 the row must read 997.8750.
        EXPECT_EQ(probe(QStringLiteral("SELECT CAST(CAST(ilosc AS DECIMAL(19,4)) AS CHAR) FROM TowrPo WHERE IdnTowr = 'A'")),
                  QString::number(double(10000000 - soldA) / 1e4, 'f', 4));
        EXPECT_EQ(probe(QStringLiteral("SELECT CAST(CAST(ilosc AS DECIMAL(19,4)) AS CHAR) FROM TowrPo WHERE IdnTowr = 'B'")),
                  QString::number(double(10000000 - soldB) / 1e4, 'f', 4));
        // Movement rows of an issue are negative and positions positive, so one sum is added to
        // the opening 1000 and the other subtracted. Both halves must give the same text as the
        // stock row.
        EXPECT_EQ(probe(QStringLiteral("SELECT CONCAT(CAST(1000 + SUM(ilosc) AS DECIMAL(19,4)), '/', "
                                       "CAST(1000 - (SELECT SUM(ilosc) FROM oppo WHERE IdnTowr = 'A') AS DECIMAL(19,4))) "
                                       "FROM oppo_mag WHERE idntowr = 'A' AND magazyn = 1")),
                  QStringLiteral("%1/%1").arg(double(10000000 - soldA) / 1e4, 0, 'f', 4));
    }
}

TEST_F(OperDeltaCheck, ManyGoodsLoadInAFewStatements)
{
    openDocument();
    for (int i = 0; i < 2500; ++i)
        add(QStringLiteral("N%1").arg(i), QStringLiteral("G%1").arg(i), 1);
    // One statement makes rows for G0 to G1999 from the server's sequence table, which leaves
    // G2000 to G2499 without a stock row.
    exec(QStringLiteral("INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc) SELECT CONCAT('G', seq), 1, 5 FROM seq_0_to_1999"));
    TDOperDelta *d = prepare();
    // With the second argument false shortages do not stop the check: 500 of the goods have
    // nothing in stock for their 1 unit, and the answer is still 0.
    EXPECT_EQ(d->CheckDocument(false, false), 0);
    EXPECT_EQ(d->StockRows().size(), 2500u);
    // 3 reads of the goods, 1 insert of the 500 missing rows, 1 read of them.
    EXPECT_LE(d->StatementCount(), 6);
    // The missing rows are on the server after a check alone, without any write-back.
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM TowrPo")), QStringLiteral("2500"));
}

// Current stock would cover the issue, as 5 - 3 = 2. On 5 December the 5 units of the later
// receipt are not there yet, so the day's stock is 0 and 0 - 3 = -3 is the shortage shown.
TEST_F(OperDeltaCheck, StockOnTheDocumentsDay)
{
    // 5 in stock now, but 5 of them came in after the document's day.
    stock(QStringLiteral("A"), 1, 5);
    // Stored under another document, so it counts in the stock of the day without being one of the
    // checked positions.
    saved(QStringLiteral("R1"), QStringLiteral("A"), 5, 12, 0, 1, QString(), "2026-12-10", QStringLiteral("{DOC-2}"));
    // The two kinds differ in what follows the same shortage: for 39 the user is asked and may
    // save anyway, for 10 the document is refused without a question.
    for (int kind : {39, 10}) {
        SCOPED_TRACE(kind);
        // Emptied in each turn because setting() inserts a new row for the same key.
        exec(QStringLiteral("DELETE FROM IReg"));
        setting("KontrolaStanowNaDzien", 2);
        services.Screen->Calls.clear();
        services.Screen->Answers = {true};
        log->Entries.clear();
        openDocument(kind, 1, 0, "2026-12-05");
        add(QStringLiteral("N1"), QStringLiteral("A"), 3, kind);
        TDOperDelta *d = prepare();
        const int r = d->CheckDocument(false, true);
        std::vector<LoggedAction> saves;
        // Other actions may be logged during the check, so only the entries with place 3 are
        // counted. One is expected when the user saves in spite of the message, none when the
        // document is refused.
        for (const LoggedAction &a : log->Entries)
            if (a.Place == 3)
                saves.push_back(a);
        const QStringList shown = services.Screen->Calls.filter(QStringLiteral("Braki: '-3.00'"));
        EXPECT_EQ(shown.size(), 1) << services.Screen->Calls.join(u'\n').toStdString();
        if (kind == 39) {
            EXPECT_EQ(r, 0);
            EXPECT_TRUE(services.Screen->Calls.contains(QStringLiteral("Question:Czy mimo to zapisać?")));
            ASSERT_EQ(saves.size(), 1u);
            EXPECT_EQ(saves[0].Action, 5);
            EXPECT_EQ(saves[0].GUIDLink, QStringLiteral("7"));
            EXPECT_TRUE(saves[0].Info.startsWith(QStringLiteral("Zapis z komunikatem: Istnieją już")));
        } else {
            EXPECT_EQ(r, -12);
            EXPECT_FALSE(services.Screen->Calls.contains(QStringLiteral("Question:Czy mimo to zapisać?")));
            EXPECT_TRUE(saves.empty());
        }
    }
}

// The check passes with 10 of each goods, then B falls to 2, which cannot give 5. By the time B is
// refused, A and the order line may have been written, so the test looks at all three.
TEST_F(OperDeltaCheck, RefusedSecondStockRowLeavesEverythingAsItWas)
{
    stock(QStringLiteral("A"), 1, 10);
    stock(QStringLiteral("B"), 1, 10);
    orderLine(QStringLiteral("L1"), QStringLiteral("A"), 5);
    openDocument();
    add(QStringLiteral("N1"), QStringLiteral("A"), 5, 10, 1, 0, QStringLiteral("L1"));
    add(QStringLiteral("N2"), QStringLiteral("B"), 5);
    TTransactionGuard transaction(*conn);
    TDOperDelta *d = prepare();
    ASSERT_EQ(d->CheckDocument(false, true), 0);
    // Another station issues 8 of B between the check and the write.
    probe(QStringLiteral("UPDATE TowrPo SET ilosc = ilosc - 8 WHERE IdnTowr = 'B'"));
    services.Screen->Calls.clear();
    EXPECT_EQ(d->WriteBack(), -1);
    EXPECT_TRUE(services.Screen->Calls.isEmpty()) << "nothing is shown while the caller's transaction is open";
    // Committed on purpose after the failure: whatever WriteBack() had left behind would now
    // become permanent. The rows checked below prove that it took back its own writes and did not
    // rely on the caller to roll back.
    transaction.Commit();
    // The caller shows the messages after its transaction has ended, so that no dialog holds the
    // rows locked while it waits for the user.
    d->ShowDeferredMessages();
    EXPECT_EQ(stockOf(QStringLiteral("A"), 1), 10.0);
    EXPECT_EQ(stockOf(QStringLiteral("B"), 1), 2.0);
    EXPECT_EQ(number("SELECT ROUND(zrealizowano, 4) FROM zmpo"), 0.0);
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM oppo")), QStringLiteral("0"));
    // Both inserts are still pending, so the user can correct the document and save it again.
    EXPECT_EQ(positions->ChangeCount(), 2);
    const QStringList errors = services.Screen->Calls.filter(QStringLiteral("ShowError:"));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("\"Towar B\" (S-B) w magazynie 1: na stanie jest 2.00, a dokument "
                                                  "zabiera 5.00")))
        << errors[0].toStdString();
    // The user is shown the report of that goods.
    EXPECT_TRUE(ShowStockShortages());
    // The report is built anew from the stock found at the refusal: 2 - 5 = -3 for B. A had enough
    // and does not appear.
    ASSERT_EQ(d->Report().size(), 1u);
    EXPECT_EQ(d->Report()[0].GUID, QStringLiteral("N2"));
    EXPECT_EQ(d->Report()[0].CurrIlosc, -3);
}

TEST_F(OperDeltaCheck, OrderLineChangedByAnotherUserIsRefused)
{
    stock(QStringLiteral("A"), 1, 10);
    orderLine(QStringLiteral("L1"), QStringLiteral("A"), 5);
    openDocument();
    add(QStringLiteral("N1"), QStringLiteral("A"), 2, 10, 1, 0, QStringLiteral("L1"));
    TDOperDelta *d = prepare();
    ASSERT_EQ(d->CheckDocument(false, true), 0);
    // The check saw 0 realised and the line now holds 1. The line's update no longer finds the row
    // as it was read, so it affects no rows, and the change of the other user is kept.
    probe(QStringLiteral("UPDATE zmpo SET zrealizowano = 1"));
    services.Screen->Calls.clear();
    EXPECT_EQ(d->WriteBack(), -1);
    // No transaction of the caller is open here, so the message appears at once instead of being
    // deferred.
    EXPECT_TRUE(services.Screen->Calls.contains(QStringLiteral("Message:BŁĄD: cdsZmPoUpdate_OneRow\rIRowsAffected = 0")));
    EXPECT_EQ(stockOf(QStringLiteral("A"), 1), 10.0);
    EXPECT_EQ(number("SELECT ROUND(zrealizowano, 4) FROM zmpo"), 1.0);
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM oppo")), QStringLiteral("0"));
}

TEST_F(OperDeltaCheck, AcceptedShortageGoesBelowZero)
{
    // With this setting a confirmed report lets the save go on: 3 - 5 = -2 is written. The report
    // is still shown, and the user's answer decides.
    setting("Akceptuj niedobor", 1, true);
    stock(QStringLiteral("A"), 1, 3);
    openDocument();
    add(QStringLiteral("N1"), QStringLiteral("A"), 5);
    // Clears the statements of the preparation, so that the count below covers the save alone.
    Trace.clear();
    EXPECT_EQ(save(), 0);
    EXPECT_EQ(reportShown, 1);
    EXPECT_EQ(stockOf(QStringLiteral("A"), 1), -2.0);
    EXPECT_EQ(traced(QStringLiteral("ROUND(ilosc + 999999999, 4)")), 1) << Trace.join(u'\n').toStdString();
    // Not accepted: nothing is written.
    reportAnswer = false;
    openDocument();
    add(QStringLiteral("N2"), QStringLiteral("A"), 1);
    EXPECT_EQ(save(), -12);
    // The second issue would have led to -3; after the refusal the row keeps the -2 of the first
    // one.
    EXPECT_EQ(stockOf(QStringLiteral("A"), 1), -2.0);
}

// The transfer leaves both warehouses at -1: 4 - 5 in the first and -6 + 5 in the second. Only the
// first is reported, because its stock falls; a warehouse that gains units is not a shortage even
// while below zero.
TEST_F(OperDeltaCheck, ReceiptsAndTransfers)
{
    stock(QStringLiteral("A"), 1, 4);
    stock(QStringLiteral("A"), 2, -6);
    openDocument(9, 1, 2);
    add(QStringLiteral("N1"), QStringLiteral("A"), 5, 9, 1, 2);
    TDOperDelta *d = prepare();
    EXPECT_EQ(d->CheckDocument(false, true), -12);
    ASSERT_EQ(d->Report().size(), 1u);
    EXPECT_TRUE(d->Report()[0].AtomDescr.isEmpty());
    EXPECT_EQ(d->Report()[0].CurrIlosc, -1);
    // A receipt into a warehouse already below zero is saved.
    openDocument(12, 0, 2);
    add(QStringLiteral("N2"), QStringLiteral("A"), 3, 12, 0, 2);
    EXPECT_EQ(save(), 0);
    EXPECT_EQ(stockOf(QStringLiteral("A"), 2), -3.0);
}

TEST_F(OperDeltaCheck, TwoStationsIssuingTheLastUnits)
{
    stock(QStringLiteral("A"), 1, 5);
    // The second station's check, on its own connection, before the first saves.
    TSQLConnection other;
    other.SetParams(conn->Params());
    other.Open();
    auto otherHeader = std::make_unique<TClientDataSet>();
    std::unique_ptr<TTervoSQLClientDataSet> otherPositions;
    // A checker of its own, separate from the one behind OperDelta(). It is declared after the
    // datasets it will point to and so is destroyed before them.
    TDOperDelta second;
    second.SetConnection(&other);
    openDocument();
    add(QStringLiteral("N2"), QStringLiteral("A"), 5);
    // Taken out of the fixture so that the next openDocument() does not destroy the second
    // station's document; the header is swapped out for the same reason.
    otherPositions = std::move(positions);
    std::swap(otherHeader, header);
    second.SetHeader(otherHeader.get());
    second.SetPositions(otherPositions.get());
    second.ShowReportDialog = [](TDOperDelta &) { return false; };
    // Both stations see 5 units, so this check passes. It reserves nothing, and the decision falls
    // at the write.
    ASSERT_EQ(second.CheckDocument(false, true), 0);

    openDocument();
    add(QStringLiteral("N1"), QStringLiteral("A"), 5);
    EXPECT_EQ(save(), 0);
    services.Screen->Calls.clear();
    {
        TTransactionGuard transaction(other);
        // The first station has taken the last 5 units. The write has to test the stock as it is
        // now, not as it was checked, and is refused with 0 - 5 = -5.
        EXPECT_EQ(second.WriteBack(), -1);
    }
    EXPECT_EQ(stockOf(QStringLiteral("A"), 1), 0.0);
    ASSERT_EQ(second.Report().size(), 1u);
    EXPECT_EQ(second.Report()[0].CurrIlosc, -5);
    EXPECT_FALSE(second.AllClear());
}

TEST_F(OperDeltaCheck, OrdersMoveOrderedAndReservedQuantities)
{
    stock(QStringLiteral("A"), 1, 10);
    header = std::make_unique<TClientDataSet>();
    // An order's header names a single warehouse, idnmagazyn, where a document has a source and a
    // target.
    for (const char *f : {"rodzaj", "idnmagazyn"})
        header->FieldDefs().Add(QString::fromLatin1(f), ftInteger);
    header->CreateDataSet();
    header->AppendRecord({Variant(27), Variant(1)});
    header->MergeChangeLog();
    positions = std::make_unique<TTervoSQLClientDataSet>();
    positions->SetSQLConnection(conn.get());
    positions->SetCommandText(QStringLiteral("SELECT GUID, idnng, rodzaj, idntowr, towrnazwa, ilosc, reserve, MagTyp, "
                                             "idnmagazyn, usluga FROM zmpo WHERE idnng = '{ZM-9}'"));
    positions->SetUpdateMode(upWhereKeyOnly);
    positions->Open();
    for (int i = 0; i < positions->FieldCount(); ++i) {
        TField *f = positions->Fields()[i];
        f->SetProviderFlags(f->FieldName() == u"GUID" ? DefaultProviderFlags | pfInKey : DefaultProviderFlags);
    }
    // Values go by place, in the order of the SELECT. Z1 orders 4 of A and reserves them; Z2
    // orders 3 of B without a reservation.
    positions->AppendRecord({Variant(QStringLiteral("Z1")), Variant(QStringLiteral("{ZM-9}")), Variant(27),
                             Variant(QStringLiteral("A")), Variant(QStringLiteral("Towar A")), Variant(4), Variant(1),
                             Variant(2), Variant(1), Variant(0)});
    positions->AppendRecord({Variant(QStringLiteral("Z2")), Variant(QStringLiteral("{ZM-9}")), Variant(27),
                             Variant(QStringLiteral("B")), Variant(QStringLiteral("Towar B")), Variant(3), Variant(0),
                             Variant(2), Variant(1), Variant(0)});
    PrepareOperDelta(header.get(), positions.get(), false);
    // CheckOrder() takes the place of CheckDocument() for orders. Its first argument is false, so
    // the writing is left to WriteBack() below and another station can step in between.
    EXPECT_EQ(OperDelta()->CheckOrder(false, true), 0);
    // Goods B gets its stock row from another station before the order is saved.
    stock(QStringLiteral("B"), 1, 0, 2);
    EXPECT_EQ(OperDelta()->WriteBack(), 0);
    // The order raises the ordered quantity by 4, and the reserved one too because the line
    // reserves. The stock itself stays at 10, as no goods have moved.
    EXPECT_EQ(stockOf(QStringLiteral("A"), 1, "zamowiono_OO"), 4.0);
    EXPECT_EQ(stockOf(QStringLiteral("A"), 1, "zarezerwowano"), 4.0);
    EXPECT_EQ(stockOf(QStringLiteral("A"), 1), 10.0);
    // Added to the row the other station made, not ignored.
    EXPECT_EQ(stockOf(QStringLiteral("B"), 1, "zamowiono_OO"), 5.0);
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM zmpo WHERE idnng = '{ZM-9}'")), QStringLiteral("2"));
}

TEST_F(OperDeltaCheck, SavedIssueCountsTheOrdersRealisedLines)
{
    setting("Zmiana_statusu_zm_po_zrealizowaniu_pozycji", 1, true);
    // orderLine() puts its lines under {ZM-1}, so this row is the order whose counters the save
    // has to bring up to date.
    exec(QStringLiteral("INSERT INTO zmng (GUID, rodzaj, status) VALUES ('{ZM-1}', 27, 0)"));
    stock(QStringLiteral("A"), 1, 10);
    orderLine(QStringLiteral("L1"), QStringLiteral("A"), 5);
    // Already complete with 3 of 3 realised. The save completes L1 with its 5, so both of the two
    // lines count as realised and the status goes from 0 to 2.
    orderLine(QStringLiteral("L2"), QStringLiteral("A"), 3, 27, 2, 0, 0, 1, 3);
    openDocument();
    add(QStringLiteral("N1"), QStringLiteral("A"), 5, 10, 1, 0, QStringLiteral("L1"));
    Trace.clear();
    ASSERT_EQ(save(), 0);
    EXPECT_EQ(probe(QStringLiteral("SELECT CONCAT(ilepoz, '/', ilepozzreal, '/', status) FROM zmng")),
              QStringLiteral("2/2/2"));
    // Only the line the document realised is written.
    EXPECT_EQ(traced(QStringLiteral("UPDATE zmpo SET zrealizowano")), 1);
}

// A zero position of an ordinary issue is deleted. On a correction it stays unless the setting is
// on and the user agrees, and on a stock-taking document (39) it stays without a question.
TEST_F(OperDeltaCheck, ZeroPositionsOfCorrectionsAndStockTakingStay)
{
    struct Case {
        const char *Name;
        int Kind;
        bool Correction, Setting;
        std::deque<bool> Answers;
        // The GUIDs expected to remain in oppo after the save, empty when the position is gone.
        const char *Left;
    } cases[] = {
        {"issue", 10, false, false, {}, ""},
        {"correction", 10, true, false, {}, "P1"},
        {"correction, the user agrees", 10, true, true, {true}, ""},
        {"correction, the user refuses", 10, true, true, {false}, "P1"},
        {"stock-taking", 39, false, false, {}, "P1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        for (const char *t : {"TowrPo", "oppo", "IReg"})
            exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        if (c.Setting)
            setting("Mozliwosc_usuwania_pozycji_niekorygowanych", 1, true);
        else
            store->Reload();
        stock(QStringLiteral("A"), 1, 0);
        saved(QStringLiteral("P1"), QStringLiteral("A"), 2, c.Kind);
        openDocument(c.Kind);
        setQuantity(QStringLiteral("P1"), 0);
        services.Screen->Answers = c.Answers;
        services.Screen->Calls.clear();
        TTransactionGuard transaction(*conn);
        // Called directly because prepare() passes false for a correction. The replaced dialogs
        // are not needed: the quantity goes back to stock, so no shortage can arise.
        PrepareOperDelta(header.get(), positions.get(), c.Correction);
        ASSERT_EQ(OperDelta()->CheckDocument(true, true), 0);
        transaction.Commit();
        // GROUP_CONCAT gives NULL over no rows; IFNULL turns it into the empty text that the cases
        // use for nothing left.
        EXPECT_EQ(probe(QStringLiteral("SELECT IFNULL(GROUP_CONCAT(GUID), '') FROM oppo")), QString::fromLatin1(c.Left));
        EXPECT_EQ(services.Screen->Calls.filter(QStringLiteral("pozycje niekorygowane")).size(), c.Setting ? 1 : 0);
        // The 2 units return to stock in every case, also when the position itself stays on the
        // document with zero.
        EXPECT_EQ(stockOf(QStringLiteral("A"), 1), 2.0);
    }
}

TEST_F(OperDeltaCheck, ShortageDialogs)
{
    stock(QStringLiteral("A"), 1, 1);
    saved(QStringLiteral("P1"), QStringLiteral("A"), 10);
    openDocument();
    setQuantity(QStringLiteral("P1"), 12);
    TDOperDelta *d = prepare();
    ASSERT_EQ(d->CheckDocument(false, true), -12);
    {
        // Built without being run as a modal dialog, so its contents can be read directly. It
        // shows the old quantity 10 and the resulting stock 1 - 2 = -1, with a decimal comma.
        TETowaryDelta dialog(d);
        dialog.show();
        EXPECT_EQ(dialog.Grid->rowCount(), 1);
        EXPECT_EQ(dialog.LTowar->text(), QStringLiteral("Towar A"));
        EXPECT_EQ(dialog.LOld->text(), QStringLiteral("Było 10,00 towaru \"Towar A\""));
        EXPECT_EQ(dialog.LCurrIlosc->text(), QStringLiteral("-1,00"));
        EXPECT_EQ(dialog.BtnYes->text(), QStringLiteral("&Tak"));
        EXPECT_TRUE(SavePicture(&dialog, QStringLiteral("ETowaryDelta.png")));
        EXPECT_TRUE(SaveLargePicture(&dialog, QStringLiteral("ETowaryDelta-large.png")));
        dialog.SetAcceptMode(true);
        EXPECT_EQ(dialog.BtnNo->text(), QStringLiteral("Nie akceptuję niedoboru"));
    }
    // The real report through ShowStockShortages: "Tak" answers true.
    d->ShowReportDialog = [](TDOperDelta &delta) {
        // The click has to be arranged beforehand, since ShowModal() does not return until the
        // dialog is closed.
        WhenModalShown([](QWidget *w) {
            auto *dialog = qobject_cast<TETowaryDelta *>(w);
            ASSERT_NE(dialog, nullptr);
            dialog->BtnYes->click();
        });
        TETowaryDelta dialog(&delta);
        return dialog.ShowModal() == mrOk;
    };
    EXPECT_TRUE(ShowStockShortages());

    // The notebook: goods in deficit red, services never.
    auto notebook = d->NotebookDataSet();
    ASSERT_EQ(notebook->RecordCount(), 1);
    EXPECT_TRUE(TEOperDelta::IsShortRow(notebook.get()));
    // The same row with the same quantities, now marked as a service, must stop being short, which
    // shows that the flag alone decides it.
    notebook->Edit();
    notebook->FieldByName(QStringLiteral("IsUsluga"))->SetAsBoolean(true);
    notebook->Post();
    EXPECT_FALSE(TEOperDelta::IsShortRow(notebook.get()));
}

TEST_F(OperDeltaCheck, ReservationNotebook)
{
    setting("Rezerwacja aktywna", 1, true);
    stock(QStringLiteral("A"), 1, 6, 0, 4);
    stock(QStringLiteral("B"), 1, 50, 0, 0);
    openDocument();
    add(QStringLiteral("N1"), QStringLiteral("A"), 3);
    add(QStringLiteral("N2"), QStringLiteral("B"), 3);
    TDOperDelta *d = prepare();
    // The setting switches the check to reservations: what counts is the stock less what others
    // have reserved, and ShowStockShortages() opens the notebook in place of the report.
    ASSERT_TRUE(d->ReservationMode());
    // 6 in stock, 4 reserved for others: 2 available, 3 taken.
    EXPECT_EQ(d->CheckDocument(false, true), -12);
    EXPECT_TRUE(d->HasShortages());
    // Names are filled in as a separate step, before the dataset for the notebook is made.
    d->FillNotebookNames();
    auto notebook = d->NotebookDataSet();
    ASSERT_EQ(notebook->RecordCount(), 2);
    ASSERT_TRUE(notebook->Locate(QStringLiteral("IdnTowr"), Variant(QStringLiteral("A"))));
    EXPECT_EQ(notebook->FieldByName(QStringLiteral("Nazwa"))->AsString(), QStringLiteral("Towar A"));
    // 6 - 4 reserved - 3 taken = -1, so A is short although 6 units are on the shelf. B has 50
    // with no reservation and keeps 47.
    EXPECT_EQ(notebook->FieldByName(QStringLiteral("DostepneWypadkowa"))->AsFloat(), -1);
    EXPECT_TRUE(TEOperDelta::IsShortRow(notebook.get()));
    ASSERT_TRUE(notebook->Locate(QStringLiteral("IdnTowr"), Variant(QStringLiteral("B"))));
    EXPECT_FALSE(TEOperDelta::IsShortRow(notebook.get()));
    EXPECT_TRUE(ShowStockShortages());
    EXPECT_EQ(notebookShown, 1);
    EXPECT_EQ(reportShown, 0);
    // Nothing is corrected in reservation mode.
    d->CorrectPositions();
    EXPECT_EQ(positions->ChangeCount(), 2);

    // The real dialog, as a picture.
    d->ShowNotebookDialog = [](TDOperDelta &delta) {
        WhenModalShown([](QWidget *w) {
            SavePicture(w, QStringLiteral("EOperDelta.png"));
            SaveLargePicture(w, QStringLiteral("EOperDelta-large.png"));
            // The pictures are taken while the dialog is still on screen; the result set here then
            // closes it with the answer that ShowStockNotebook() turns into true.
            if (auto *dialog = qobject_cast<TDialogForm *>(w))
                dialog->SetModalResult(mrOk);
        });
        return ShowStockNotebook(delta);
    };
    EXPECT_TRUE(ShowStockShortages());
}

} // namespace

// A position row the server refuses inside the save: the user reads the
// server's own reason and the position it names; nothing of the save stays.
TEST_F(OperDeltaCheck, APositionTheServerRefusesTellsTheServersReason)
{
    stock(QStringLiteral("A"), 1, 10);
    stock(QStringLiteral("B"), 1, 10);
    // Created before any transaction is opened, because the server commits an open transaction
    // when it creates or drops a trigger.
    exec(QStringLiteral("CREATE TRIGGER delta_test_refuse BEFORE INSERT ON oppo FOR EACH ROW "
                        "IF NEW.IdnTowr = 'B' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = "
                        "'Towar zablokowany w tym magazynie'; END IF"));
    // A failed ASSERT leaves the test early, and a trigger left on the server would refuse goods B
    // in the tests that follow.
    auto dropTrigger = qScopeGuard([this] { exec(QStringLiteral("DROP TRIGGER IF EXISTS delta_test_refuse")); });
    // The same refusal is reached in two ways. Inside the caller's transaction the message must be
    // held back and is read from DeferredMessages(); when the check runs its own transaction it is
    // shown directly.
    for (const bool joined : {true, false}) {
        SCOPED_TRACE(joined ? "in the caller's transaction" : "in its own transaction");
        FreeOperDelta();
        // The message names the position by its number, so goods B has to be number 2 in both
        // turns.
        lastLp = 0;
        openDocument();
        add(QStringLiteral("N1"), QStringLiteral("A"), 2);
        add(QStringLiteral("N2"), QStringLiteral("B"), 3);
        services.Screen->Calls.clear();
        QStringList told;
        if (joined) {
            TTransactionGuard transaction(*conn);
            TDOperDelta *d = prepare();
            ASSERT_EQ(d->CheckDocument(false, true), 0);
            // Only a non-zero answer is required here; the reason is tested through the text
            // below.
            EXPECT_NE(d->WriteBack(), 0);
            EXPECT_TRUE(services.Screen->Calls.isEmpty()) << "nothing is shown while the caller's transaction is open";
            told = d->DeferredMessages();
        } else {
            EXPECT_NE(prepare()->CheckDocument(true, true), 0);
            told = services.Screen->Calls.filter(QStringLiteral("ShowError:"));
        }
        ASSERT_EQ(told.size(), 1) << told.join(u'\n').toStdString();
        EXPECT_TRUE(told[0].contains(QStringLiteral("Pozycja 2 (S-B \"Towar B\") nie została zapisana.")))
            << told[0].toStdString();
        EXPECT_TRUE(told[0].contains(QStringLiteral("Towar zablokowany w tym magazynie"))) << told[0].toStdString();
        EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM oppo")), QStringLiteral("0"));
        EXPECT_EQ(stockOf(QStringLiteral("A"), 1), 10.0);
        EXPECT_EQ(stockOf(QStringLiteral("B"), 1), 10.0);
        EXPECT_EQ(positions->ChangeCount(), 2) << "the user's positions stay to be saved again";
    }
    // Without the refusal the same document is saved.
    dropTrigger.dismiss();
    exec(QStringLiteral("DROP TRIGGER IF EXISTS delta_test_refuse"));
    EXPECT_EQ(save(), 0);
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM oppo")), QStringLiteral("2"));
    // The positions still pending from the last turn are saved as they are, without being entered
    // again: 10 - 3 = 7.
    EXPECT_EQ(stockOf(QStringLiteral("B"), 1), 7.0);
}
