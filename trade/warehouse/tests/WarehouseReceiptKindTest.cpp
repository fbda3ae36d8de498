// A document kind made of a description and save steps only: a warehouse
// receipt (goods into a warehouse, its stock up, numbered by the kind's
// series), saved against the server, its steps taken from no controller.

#include "trade/documents/ClosingDates.h"
#include "trade/documents/tests/KindMask.h"
#include "trade/documents/DocumentKind.h"
#include "trade/documents/NumDokSupport.h"
#include "trade/documents/OperKinds.h"
#include "trade/documents/OperKindsSync.h"

#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "support/WorkFixture.h"

#include <QDate>

#include <algorithm>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// The header step's INSERT repeats this 12 as a literal, so the two have to change together, or
// the number would be drawn for another kind than the row carries.
constexpr int ReceiptKindNo = 12;   // "PZ", group 2

// A line left at the default quantity of 0 fails the quantity check and refuses the whole receipt.
struct ReceiptLine {
    QString Goods;
    double Quantity = 0;
};

// What the receipt's steps share.
struct Receipt {
    // Key of the header row; the positions point to it through GUIDNg, and the numbering gets it
    // in a GUID field.
    QString Guid;
    int Magazyn = 0;
    QDate Date;
    QList<ReceiptLine> Lines;
    // Null until the numbering step builds it, and read again after the commit. The unique_ptr
    // makes a Receipt movable but not copyable, so the steps work on the caller's object by
    // reference.
    std::unique_ptr<TClientDataSet> Header;   // the row being saved, for its number
    QString Number;
    QStringList Told;   // what the save would show the user
};

// Looked up at each call and not kept, so a step writes through whatever support is in place when
// it runs.
IConnectSupport &work() { return *ConnectSupport(); }

// The statements mark their values with ?, so the parameters have to be added in the order of the
// markers; a value used twice is added twice, as the date is under d1 and d2.
void addText(TParams &p, const char *name, const QString &v) { p.CreateParam(ftString, QString::fromLatin1(name)).SetValue(v); }
void addInt(TParams &p, const char *name, int v) { p.CreateParam(ftInteger, QString::fromLatin1(name)).SetValue(v); }
void addFloat(TParams &p, const char *name, double v) { p.CreateParam(ftFloat, QString::fromLatin1(name)).SetValue(v); }

// The lambdas capture nothing: all that passes between steps lies in the Receipt, so one kind can
// save several receipts in turn. Steps of a phase run in the order added, which the writes below
// depend on.
TDocumentKind<Receipt> receiptKind()
{
    using P = TSavePhase;
    TSaveSteps<Receipt> steps;
    steps
        .Add(u"ilości"_s, P::Checks,
             [](Receipt &r) -> TStepResult {
                 // all_of is true for an empty list, so any_of is what refuses a receipt without
                 // lines. Quantities 2 and -1 pass any_of and fail all_of; 3 and 2.5 pass both.
                 const bool some = std::any_of(r.Lines.begin(), r.Lines.end(),
                                               [](const ReceiptLine &l) { return l.Quantity > 0; });
                 if (some && std::all_of(r.Lines.begin(), r.Lines.end(),
                                         [](const ReceiptLine &l) { return l.Quantity > 0; }))
                     return SaveGoesOn;
                 r.Told << u"Przyjęcie musi mieć pozycje z dodatnią ilością."_s;
                 return -1;
             })
        .Add(u"data graniczna"_s, P::Checks,
             [](Receipt &r) -> TStepResult {
                 const TDateTime closing = ClosingDates()->General();
                 // A closing date of 0 or less closes nothing. The closing day itself is still
                 // closed: with 2026-03-31, a receipt of that day is refused and one of 2026-04-01
                 // goes on.
                 if (closing <= 0 || QDateToDateTime(r.Date) > closing)
                     return SaveGoesOn;
                 r.Told << u"Dokument z datą w okresie zamkniętym."_s;
                 return -1;
             })
        .Add(u"nagłówek"_s, P::Writes,
             [](Receipt &r) -> TStepResult {
                 // The row goes in with an empty nrdokmag and before the numbering step, which
                 // draws the number for this GUID.
                 TParams p;
                 addText(p, "g", r.Guid);
                 addInt(p, "m", r.Magazyn);
                 addText(p, "d1", r.Date.toString(u"yyyy-MM-dd"_s));
                 addText(p, "d2", r.Date.toString(u"yyyy-MM-dd"_s));
                 work().ExecuteWithParams(u"INSERT INTO opng (GUID, rodzaj, grupaoper, domagazynu, datawystaw, "
                                          "datawplywu, nrdokmag) VALUES (?, 12, 2, ?, ?, ?, '')"_s,
                                          &p);
                 return SaveGoesOn;
             })
        .Add(u"numeracja"_s, P::Writes,
             [](Receipt &r) -> TStepResult {
                 // An in-memory set of one row, holding the GUID and a still empty number, gives
                 // the numbering a field to fill without reading the header back from the server.
                 r.Header = std::make_unique<TClientDataSet>();
                 r.Header->FieldDefs().Add(u"GUID"_s, ftString, 38);
                 r.Header->FieldDefs().Add(u"nrdokmag"_s, ftString, 50);
                 r.Header->CreateDataSet();
                 r.Header->Append();
                 r.Header->FieldByName(u"GUID"_s)->SetAsString(r.Guid);
                 r.Header->Post();
                 INumDokSupport *numbering = NumDokSupport();
                 // Year and month come from the receipt's date, not from today, and are set before
                 // every draw because the numbering service outlives a single save. For 2026-03-09
                 // they are 2026 and 3.
                 numbering->SetYear(uint16_t(r.Date.year()));
                 numbering->SetMonth(uint16_t(r.Date.month()));
                 const int drawn = numbering->DrawDocumentNumber(
                     r.Header->FieldByName(DocumentNumberFieldOfRodzaj(ReceiptKindNo)), u"opng"_s, ReceiptKindNo,
                     r.Magazyn, 0, {}, u"GUID"_s, 0, {}, true, true, {}, {});
                 // Only a positive result counts as a number drawn; zero or less refuses the save,
                 // and the header already inserted is rolled back with it.
                 if (drawn > 0)
                     return SaveGoesOn;
                 r.Told << u"Nie nadano numeru przyjęcia."_s;
                 return -1;
             })
        .Add(u"pozycje"_s, P::Writes,
             [](Receipt &r) -> TStepResult {
                 // One row for each line, so goods listed twice give two positions. The movement
                 // rows in oppo_mag are not written here; the server's triggers add them.
                 for (const ReceiptLine &l : r.Lines) {
                     TParams p;
                     addText(p, "g", r.Guid);
                     addText(p, "t", l.Goods);
                     addFloat(p, "i", l.Quantity);
                     addInt(p, "m", r.Magazyn);
                     work().ExecuteWithParams(u"INSERT INTO oppo (GUIDNg, IdnTowr, Ilosc, domagazynu) "
                                              "VALUES (?, ?, ?, ?)"_s,
                                              &p);
                 }
                 return SaveGoesOn;
             })
        .Add(u"stany"_s, P::Writes,
             [](Receipt &r) -> TStepResult {
                 for (const ReceiptLine &l : r.Lines) {
                     TParams p;
                     addText(p, "t", l.Goods);
                     addInt(p, "m", r.Magazyn);
                     addFloat(p, "i", l.Quantity);
                     // Adds to the stock where goods and warehouse already have a row, and
                     // otherwise starts one: 5 and 3 received give 8, while goods without a row
                     // start at 2.5. This needs a unique key over the two columns; without it each
                     // receipt would add a row of its own.
                     work().ExecuteWithParams(u"INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc) VALUES (?, ?, ?) "
                                              "ON DUPLICATE KEY UPDATE ilosc = ilosc + VALUES(ilosc)"_s,
                                              &p);
                 }
                 return SaveGoesOn;
             })
        .Add(u"numer"_s, P::AfterCommit, [](Receipt &r) -> TStepResult {
            // Copied only once the writes are committed, so a rolled-back save leaves Number empty
            // even though Header may already hold a drawn number. It needs the numbering step to
            // have run, as Header is null before that.
            r.Number = r.Header->FieldByName(u"nrdokmag"_s)->AsString();
            return SaveGoesOn;
        });
    // The number field comes from the same function the numbering step asks, so the description
    // and the draw name one column.
    return {TDocumentKindDescription{.Name = u"Przyjęcie zewnętrzne"_s,
                                     .Groups = {kgMG},
                                     .Kinds = {ReceiptKindNo},
                                     .HeaderTable = u"opng"_s,
                                     .PositionsTable = u"oppo"_s,
                                     .KeyField = u"GUID"_s,
                                     .NumberField = DocumentNumberFieldOfRodzaj(ReceiptKindNo),
                                     .RightsKey = RightsPathOfGrupa(kgMG)},
            std::move(steps)};
}

// Gives the receipt's date check a known closing date; that check asks for General alone, and the
// other two answer 0.
class FixedClosingDates : public IClosingDates {
public:
    explicit FixedClosingDates(TDateTime general) : m_general(general) {}
    TDateTime General() override { return m_general; }
    TDateTime Sales() override { return 0; }
    TDateTime Purchases() override { return 0; }

private:
    TDateTime m_general;
};

class WarehouseReceiptKind : public WorkFixture {
protected:
    void SetUp() override
    {
        WorkFixture::SetUp();
        ResetOperKinds();
        // Inside the fixture, work is its member and hides the free function work() that the steps
        // call.
        SyncOperKinds(work.get(), skfDataModule);
        SetKindMask(*conn, ReceiptKindNo, u"PZ %NNN/%YYYY"_s);
        // With the taken numbers and the headers cleared, the series starts at 001 in each test.
        for (const char *t : {"numdok_taken", "opng", "oppo", "oppo_mag", "TowrPo", "Magazyny"})
            conn->ExecuteDirect(u"DELETE FROM "_s + QLatin1String(t));
        conn->ExecuteDirect(u"INSERT INTO Magazyny (IdnMagazynu, symbol, grupa) VALUES (1, 'M1', 0), (2, 'M2', 0)"_s);
        conn->ExecuteDirect(u"UPDATE operdoc SET wspolna = 0, wspolna_wewn = 0"_s);
        // {T2} is left without a row, so receiving it takes the insert branch of the stock step;
        // the 40 in warehouse 2 shows whether a receipt reaches beyond its own warehouse.
        conn->ExecuteDirect(u"INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc) VALUES ('{T1}', 1, 5), ('{T1}', 2, 40)"_s);
        Services::Install<INumDokSupport>(std::make_shared<TNumDokSupport>());
    }
    void TearDown() override
    {
        // Also covers a test that an exception ended while its closing date was still installed.
        Services::Install<IClosingDates>(nullptr);
        Services::Install<INumDokSupport>(nullptr);
        ResetOperKinds();
        WorkFixture::TearDown();
    }
    // The fixed date decides the year in the expected numbers and lies before the closing date
    // used below.
    static Receipt receipt(const char *guid, QList<ReceiptLine> lines, int magazyn = 1)
    {
        Receipt r;
        r.Guid = QString::fromLatin1(guid);
        r.Magazyn = magazyn;
        r.Date = QDate(2026, 3, 9);
        r.Lines = std::move(lines);
        return r;
    }
    // Gives 0 when every step went on, otherwise the answer of the step that stopped; an exception
    // from a step reaches the caller.
    int save(const TDocumentKind<Receipt> &kind, Receipt &r) { return RunDocumentSave(kind.Steps, r, *conn); }
    QString stock(const char *goods, int magazyn)
    {
        return probe(u"SELECT ilosc FROM TowrPo WHERE IdnTowr = '%1' AND Magazyn = %2"_s.arg(QLatin1String(goods))
                         .arg(magazyn));
    }
    // Row counts of headers, positions, movements and taken numbers in one text, so a single
    // comparison shows a leftover in any of them. Stock amounts are not in it and are checked
    // apart.
    QString written()
    {
        return probe(u"SELECT CONCAT((SELECT COUNT(*) FROM opng), '/', (SELECT COUNT(*) FROM oppo), '/', "
                     "(SELECT COUNT(*) FROM oppo_mag), '/', (SELECT COUNT(*) FROM numdok_taken))"_s);
    }
};

TEST_F(WarehouseReceiptKind, SavesNumberedWithItsPositionsAndRaisesTheStock)
{
    const TDocumentKind<Receipt> kind = receiptKind();
    EXPECT_EQ(kind.Description.NumberField, u"nrdokmag"_s);

    Receipt first = receipt("{R1}", {{u"{T1}"_s, 3}, {u"{T2}"_s, 2.5}});
    ASSERT_EQ(save(kind, first), 0) << first.Told.join(u'\n').toStdString();
    EXPECT_EQ(first.Number, u"PZ 001/2026"_s);
    EXPECT_EQ(probe(u"SELECT CONCAT(rodzaj, '|', domagazynu, '|', nrdokmag) FROM opng WHERE GUID = '{R1}'"_s),
              u"12|1|PZ 001/2026"_s);
    EXPECT_EQ(stock("{T1}", 1), u"8"_s) << "5 in stock and 3 received";
    EXPECT_EQ(stock("{T2}", 1), u"2,5"_s) << "goods new to the warehouse get their row";
    EXPECT_EQ(stock("{T1}", 2), u"40"_s) << "another warehouse keeps its stock";
    // Quantities joined into text by the server keep its own format, 2.5000, while the same value
    // probed alone reads 2,5.
    EXPECT_EQ(probe(u"SELECT GROUP_CONCAT(CONCAT(idntowr, ':', ilosc, ':', przychod) ORDER BY idntowr) "
                    "FROM oppo_mag WHERE magazyn = 1"_s),
              u"{T1}:3.0000:1,{T2}:2.5000:1"_s)
        << "the positions' movement rows, by the server's triggers";

    Receipt second = receipt("{R2}", {{u"{T1}"_s, 1}});
    ASSERT_EQ(save(kind, second), 0);
    EXPECT_EQ(second.Number, u"PZ 002/2026"_s) << "the series goes on";
    EXPECT_EQ(stock("{T1}", 1), u"9"_s);
}

TEST_F(WarehouseReceiptKind, ARefusedCheckOrAFailedWriteLeavesNothingOnTheServer)
{
    const QString before = written();
    {
        Receipt none = receipt("{R1}", {});
        EXPECT_EQ(save(receiptKind(), none), -1);
        EXPECT_EQ(none.Told, QStringList{u"Przyjęcie musi mieć pozycje z dodatnią ilością."_s});
        Receipt negative = receipt("{R1}", {{u"{T1}"_s, 2}, {u"{T1}"_s, -1}});
        EXPECT_EQ(save(receiptKind(), negative), -1);
    }
    {
        Services::Install<IClosingDates>(std::make_shared<FixedClosingDates>(QDateToDateTime(QDate(2026, 3, 31))));
        Receipt closed = receipt("{R1}", {{u"{T1}"_s, 2}});
        EXPECT_EQ(save(receiptKind(), closed), -1);
        EXPECT_EQ(closed.Told, QStringList{u"Dokument z datą w okresie zamkniętym."_s});
        // Left installed, it would refuse the saves below with the same -1, and the refused round
        // would pass without reaching the added step.
        Services::Install<IClosingDates>(nullptr);
    }
    EXPECT_EQ(written(), before);
    EXPECT_EQ(stock("{T1}", 1), u"5"_s);

    // A kind made from the receipt by adding a step after the stock: its
    // refusal and its exception both roll back the header, the positions,
    // their movement rows, the stock and the number drawn.
    for (const bool raise : {false, true}) {
        TDocumentKind<Receipt> kind = receiptKind();
        // Placed after the stock step, it runs when the header, number, positions and stock are
        // all written, so the rollback has each of them to undo.
        kind.Steps.InsertAfter(u"stany"_s, u"limit"_s, TSavePhase::Writes, [raise](Receipt &r) -> TStepResult {
            if (raise)
                throw std::runtime_error("przerwany zapis");
            r.Told << u"Przekroczony limit magazynu."_s;
            return -1;
        });
        Receipt r = receipt("{R3}", {{u"{T1}"_s, 4}});
        if (raise)
            EXPECT_THROW(save(kind, r), std::runtime_error);
        else
            EXPECT_EQ(save(kind, r), -1);
        EXPECT_EQ(written(), before) << (raise ? "raised" : "refused");
        EXPECT_EQ(stock("{T1}", 1), u"5"_s);
        EXPECT_TRUE(r.Number.isEmpty()) << "the after-commit steps did not run";
    }

    // The next receipt saved takes the series' first number.
    Receipt ok = receipt("{R4}", {{u"{T1}"_s, 1}});
    // Same year and series as the two rolled-back saves, so 001 shows that neither kept its
    // number.
    ASSERT_EQ(save(receiptKind(), ok), 0);
    EXPECT_EQ(ok.Number, u"PZ 001/2026"_s);
}

TEST(SaveSteps, AKindAddsReplacesAndRemovesStepsByName)
{
    struct Trace {
        QStringList Ran;
    };
    // The lambda keeps the bare pointer, so the name has to outlive the steps; string literals do.
    auto step = [](const char *name) {
        return [name](Trace &t) -> TStepResult {
            t.Ran << QString::fromLatin1(name);
            return SaveGoesOn;
        };
    };
    TSaveSteps<Trace> steps;
    steps.Add(u"a"_s, TSavePhase::Checks, step("a"))
        .Add(u"b"_s, TSavePhase::Writes, step("b"))
        .Add(u"c"_s, TSavePhase::Writes, step("c"));
    // Replace keeps the step's name and place and changes only what it does, so "c" can still be
    // found by InsertAfter and leaves "c2" in the trace.
    steps.InsertBefore(u"b"_s, u"x"_s, TSavePhase::Writes, step("x"))
        .Replace(u"c"_s, step("c2"))
        .Remove(u"a"_s)
        .InsertAfter(u"c"_s, u"stop"_s, TSavePhase::Writes, [](Trace &) -> TStepResult { return 7; })
        .Add(u"never"_s, TSavePhase::Writes, step("never"));
    EXPECT_EQ(steps.Names(TSavePhase::Writes), (QStringList{u"x"_s, u"b"_s, u"c"_s, u"stop"_s, u"never"_s}));
    Trace t;
    // Removing "a" emptied this phase, and running a phase without steps gives the result that
    // tests false, meaning go on.
    EXPECT_FALSE(steps.Run(TSavePhase::Checks, t));
    EXPECT_EQ(steps.Run(TSavePhase::Writes, t), TStepResult(7));
    EXPECT_EQ(t.Ran, (QStringList{u"x"_s, u"b"_s, u"c2"_s})) << "in order, up to the step that answered";
    EXPECT_THROW(steps.Remove(u"missing"_s), std::logic_error);
}

}   // namespace
