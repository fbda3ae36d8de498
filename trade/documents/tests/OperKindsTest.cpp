/*
 * Checks the table of operation kinds in three settings: as built in, after SyncOperKinds has
 * matched it with the database table operdoc, and as used by the declarations module TD98_Decl.
 * The table returned by OperKinds() is shared state that a sync changes, so tests call
 * ResetOperKinds before relying on built-in values. Rows put into operdoc reach the table only
 * through a sync, which the constructor of TD98_Decl also runs. The database tests therefore
 * prepare operdoc first and create the module afterwards.
 */
#include "trade/documents/OperKinds.h"
#include "trade/documents/OperKindsSync.h"
#include "trade/documents/D_98_Decl.h"

#include "datasets/TervoSQLClientDataSet.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"

#include <QDate>
#include <QSet>

#include "support/WorkFixture.h"

#include <gtest/gtest.h>

TEST(OperKinds, TheBuiltInTableAnswersTheKindQueries)
{
    ResetOperKinds();
    const TOperKind &fv = OperKinds()[1];
    EXPECT_EQ(fv.nazwa, QStringLiteral("ST FV"));
    EXPECT_EQ(GrupaOfRodzaj(1), kgST);
    EXPECT_EQ(StockEffectOfRodzaj(1), seIssue);
    EXPECT_EQ(SettlementSideOfRodzaj(1), 1);
    EXPECT_TRUE(HasKontrahentRodzaj(1));
    EXPECT_TRUE(IsVatDocumentRodzaj(1));
    EXPECT_EQ(fv.tryb_waluty, cmMayChoose);
    EXPECT_EQ(fv.rodzaj_korekty, 3);
    EXPECT_EQ(fv.rodzaj_mag, 10);
    EXPECT_EQ(fv.ugrpGUID, QStringLiteral("ALL"));
    EXPECT_TRUE(fv.mask.isEmpty());

    // Each row is one kind with the answers expected of it. Kinds 24 and 23 share a group, a
    // counterparty and no stock effect, yet differ in vatDate, so the VAT answer cannot be derived
    // from the group alone.
    struct Case {
        const char *name;
        int kind;
        int stockEffect;
        bool counterparty;
        bool vatDate;
    } cases[] = {
        {"order to a supplier", 28, seReceipt, true, false},
        {"offer", 87, seNone, true, false},
        {"order from a customer", 27, seIssue, true, false},
        {"purchase bill in group 4", 24, seNone, true, false},
        {"purchase invoice in group 4", 23, seNone, true, true},
        {"goods return of the warehouse group", 70, seReceipt, true, false},
        {"internal issue", 11, seIssue, false, false},
        {"transfer", 9, seTransfer, false, false},
        {"WZ of the warehouse group", 10, seIssue, true, false},
        {"cash receipt", 20, seNone, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StockEffectOfRodzaj(c.kind), c.stockEffect);
        EXPECT_EQ(HasKontrahentRodzaj(c.kind), c.counterparty);
        EXPECT_EQ(IsVatDocumentRodzaj(c.kind), c.vatDate);
        // The yes or no answer must agree with the detailed one: kind 9, a transfer, counts as
        // affecting stock, while kind 87 with seNone does not.
        EXPECT_EQ(AffectsStockRodzaj(c.kind), c.stockEffect != seNone);
    }

    // Groups are passed as a bit mask, one bit per group number, so several can be asked for at
    // once. The kinds come back in ascending order, and a mask of 0 selects no group and gives an
    // empty string.
    EXPECT_EQ(RodzajeOfGroupsList(1u << kgMG, QStringLiteral(",")),
              QStringLiteral("9,10,11,12,13,14,15,16,17,18,19,39,51,60,67,68,70,102,103"));
    EXPECT_EQ(RodzajeOfGroupsList(0, QStringLiteral(",")), QString());
    EXPECT_TRUE(RodzajeOfGroupsList(1u << kgZT, QStringLiteral(";")).startsWith(QStringLiteral("5;6;7;8;62")))
        << "kinds that are not valid count too";
}

TEST(OperKinds, NumbersCaptionsAndGroupsOfEveryKind)
{
    ResetOperKinds();
    EXPECT_EQ(DocumentNumberFieldOfRodzaj(20), QStringLiteral("nrdokkas"));
    EXPECT_EQ(DocumentNumberFieldOfRodzaj(36), QStringLiteral("nrraportu"));
    EXPECT_EQ(DocumentNumberFieldOfRodzaj(101), QStringLiteral("nrzamw")) << "every kind of group 7";
    EXPECT_EQ(DocumentNumberFieldOfRodzaj(12), QStringLiteral("nrdokmag"));
    EXPECT_EQ(DocumentNumberFieldOfRodzaj(1), QStringLiteral("nrdokfin"));
    EXPECT_EQ(NumberFieldNameOf(21), QStringLiteral("nrdokkas"));
    EXPECT_EQ(NumberFieldNameOf(70), QStringLiteral("nrdokmag"));

    EXPECT_EQ(RightsPathOfGrupa(kgZM), QStringLiteral("zmng|poziom"));
    EXPECT_EQ(RightsPathOfGrupa(kgUM), QStringLiteral("???"));
    EXPECT_EQ(RightsPathOfGrupa(128 + kgST), QStringLiteral("opng|rodzaj|ST")) << "modulo 128";
    EXPECT_EQ(KindGroups()[kgMG].Name, QStringLiteral("Operacja Magazynowa"));
    EXPECT_EQ(SettlementSideNames()[4], QStringLiteral("korekta zobowiązania (-MA)"));

    EXPECT_TRUE(IsExportRodzaj(90));
    EXPECT_FALSE(IsExportRodzaj(1));
    EXPECT_TRUE(IsKorektaRodzaj(3));
    EXPECT_TRUE(IsDeliveryDifferenceRodzaj(65));
    EXPECT_TRUE(CanHaveCurrencyRodzaj(27));
    EXPECT_FALSE(CanHaveCurrencyRodzaj(23));
    EXPECT_EQ(OperKinds()[90].rodzaj_op_numeracji, 85);
    EXPECT_EQ(OperKinds()[99].rodzaj_op_numeracji, 40);

    // Kind numbers outside the table are no kind, never a read past it.
    for (int bad : {-1, 112, 255, 100000}) {
        SCOPED_TRACE(bad);
        // A pointer is returned so that an unknown kind can be told apart from a real entry. The
        // other queries answer such a number with -1 or false, and callers must test for -1 before
        // using a group as an index or a shift count.
        EXPECT_EQ(OperKindOf(bad), nullptr);
        EXPECT_EQ(GrupaOfRodzaj(bad), -1);
        EXPECT_FALSE(HasKontrahentRodzaj(bad));
        EXPECT_FALSE(AffectsStockRodzaj(bad));
        EXPECT_FALSE(IsVatDocumentRodzaj(bad));
    }

    // Every kind's symbol is its group's code (orders ZA OF and ZL KO and the
    // assets' ST kinds and the MM kinds aside) and at most 6 characters.
    for (int k = 0; k < OperKindCount; ++k) {
        const TOperKind &o = OperKinds()[k];
        EXPECT_LE(o.nazwa.size(), 6) << k;
        EXPECT_LE(o.opis.size(), 50) << k;
        // The group number is used as an index into KindGroups(), so it has to stay below
        // KindGroupCount.
        EXPECT_LT(o.grupa, KindGroupCount) << k;
    }
    // A label is a bracketed text at the very start of a mask and is cut off with its brackets. A
    // mask without one stays as it is, and an opening bracket that is never closed leaves nothing.
    EXPECT_EQ(StripMaskLabel(QStringLiteral("[FV]%NNNNNN/%YYYY")), QStringLiteral("%NNNNNN/%YYYY"));
    EXPECT_EQ(StripMaskLabel(QStringLiteral("FV/%NNNNNN")), QStringLiteral("FV/%NNNNNN"));
    EXPECT_EQ(StripMaskLabel(QStringLiteral("[open")), QString());
}

// Gives each test an empty operdoc and the built-in kinds. The kinds outlive a single test, so
// TearDown resets them as well; otherwise masks and names loaded here would still be seen by tests
// that run later in the same process.
class OperKindsSyncTest : public WorkFixture {
protected:
    void SetUp() override
    {
        WorkFixture::SetUp();
        conn->ExecuteDirect(QStringLiteral("DELETE FROM operdoc"));
        ResetOperKinds();
    }
    void TearDown() override
    {
        ResetOperKinds();
        WorkFixture::TearDown();
    }
};

TEST_F(OperKindsSyncTest, AnEmptyTableGetsARowForEveryValidKind)
{
    // The result is the number of rows added, not the number of kinds looked at: 108 on an empty
    // table, and 0 on the second run below. Kinds 6, 8, 65 and 66 get no row.
    EXPECT_EQ(SyncOperKinds(work.get(), skfTradeModule), 108);
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM operdoc")), QStringLiteral("108"));
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM operdoc WHERE rodzaj IN (6, 8, 65, 66)")), QStringLiteral("0"));
    EXPECT_EQ(probe(QStringLiteral("SELECT CONCAT(nazwa, '|', opis, '|', mask, '|', mask_wewn, '|', Wspolna, '|', "
                                   "RV_Id, '|', ugrpGUID, '|', numdok_automat, '|', valid) FROM operdoc WHERE rodzaj = 80")),
              QStringLiteral("ST UE|Wewnątrzwspólnotowa dostawa towarów|%NNNNNN/%YYYY|%NNNNNN/%YYYY|0|2023|ALL|1|1"));
    // The sync fills both sides: the masks written to the new row are also set in the table in
    // memory.
    EXPECT_EQ(OperKinds()[80].mask, DefaultKindMask);
    EXPECT_EQ(OperKinds()[80].mask_wewn, DefaultKindMask);

    // A second run finds every row and adds nothing.
    ResetOperKinds();
    EXPECT_EQ(SyncOperKinds(work.get(), skfTradeModule), 0);
    EXPECT_EQ(OperKinds()[80].mask, DefaultKindMask);
}

TEST_F(OperKindsSyncTest, TheUsersColumnsReplaceTheBuiltInOnes)
{
    // Only kinds 1, 2 and 3 have rows here, each with something to carry over: a name that is too
    // long, labelled masks, switched off numbering, and a kind that is not valid. Rows for other
    // kinds are added by the sync, as the check on kind 5 shows.
    conn->ExecuteDirect(QStringLiteral(
        "INSERT INTO operdoc (rodzaj, grupa, nazwa, opis, mask, mask_wewn, valid, numdok_automat, numwewn_automat, RV_Id, "
        "rodzaj_op_numeracji, ugrpGUID, KPR) VALUES "
        "(1, 0, 'ST FV+extra', 'Faktura \\'nasza\\'', '[FV]%NNNNNN/%YYYY', '[W]W/%NNNN', 1, 1, 1, 2022, 1, 'GRP', 7), "
        "(2, 0, 'ST RU', 'Rachunek', 'RU/%NNNN', '', 1, 0, 0, 2021, 2, 'ALL', 0), "
        "(3, 0, 'ST-FV', 'Korekta', 'K/%NNNN', '', 0, 1, 0, 2021, 3, 'ALL', 0)"));

    SyncOperKinds(work.get(), skfDataModule);
    // The stored name 'ST FV+extra' has 11 characters and is cut to 'ST FV+', which keeps to the
    // limit of 6 that the built-in names obey.
    EXPECT_EQ(OperKinds()[1].nazwa, QStringLiteral("ST FV+")) << "the first 6 characters";
    EXPECT_EQ(OperKinds()[1].opis, QStringLiteral("Faktura 'nasza'"));
    EXPECT_EQ(OperKinds()[1].mask, QStringLiteral("%NNNNNN/%YYYY")) << "the data module strips the label";
    EXPECT_EQ(OperKinds()[1].mask_wewn, QStringLiteral("W/%NNNN"));
    EXPECT_EQ(OperKinds()[1].RV_Id, 2022);
    EXPECT_EQ(OperKinds()[1].ugrpGUID, QStringLiteral("GRP"));
    EXPECT_EQ(OperKinds()[1].NumWewn_automat, 1);
    EXPECT_EQ(OperKinds()[1].KPR, 0) << "the data module does not carry KPR";
    // The row does hold the mask 'RU/%NNNN', but numdok_automat is 0, so the kind ends up with an
    // empty mask. An empty mask in memory therefore does not mean that the column is empty.
    EXPECT_TRUE(OperKinds()[2].mask.isEmpty()) << "numdok_automat 0: numbering off";
    EXPECT_FALSE(OperKinds()[3].valid);
    EXPECT_EQ(probe(QStringLiteral("SELECT CONCAT(DocFinPrintDupl, DocMagPrintDupl) FROM operdoc WHERE rodzaj = 5")),
              QStringLiteral("11"));

    // The same rows are now read with the other flag. The reset clears what the first sync left,
    // so that the values checked next come from this run.
    ResetOperKinds();
    SyncOperKinds(work.get(), skfTradeModule);
    EXPECT_EQ(OperKinds()[1].mask, QStringLiteral("[FV]%NNNNNN/%YYYY")) << "the trade module keeps the mask whole";
    EXPECT_EQ(OperKinds()[1].KPR, 7);
}

TEST(OperKinds, TheShellReadsEveryKindThroughItsInterface)
{
    ResetOperKinds();
    const TOperKindsDocumentKinds kinds;
    const TLocalDocumentKinds local;
    // Where the shell's local table knows a kind, the full table agrees.
    for (int k = -1; k <= DocumentKindCount; ++k) {
        SCOPED_TRACE(k);
        if (local.Group(k) < 0) {
            continue;
        }
        EXPECT_EQ(kinds.Symbol(k), local.Symbol(k));
        EXPECT_EQ(kinds.Group(k), local.Group(k));
        EXPECT_EQ(kinds.StockDirection(k), local.StockDirection(k));
    }
    EXPECT_EQ(kinds.Symbol(42), QStringLiteral("KT KT"));
    EXPECT_EQ(kinds.StockDirection(112), sdUnknown);
    EXPECT_EQ(kinds.Symbol(-3), UnknownKindSymbol);
}

// ---------------------------------------------------------------- the declarations module

class DeclarationsModule : public OperKindsSyncTest {};

TEST_F(DeclarationsModule, CopiesOfOperdocKeepTheValidKindsOfTheGroups)
{
    SyncOperKinds(work.get(), skfTradeModule);
    // This changes the database only. The table in memory still has kind 2 as valid until the
    // constructor below runs its own sync, so the order of these steps matters.
    conn->ExecuteDirect(QStringLiteral("UPDATE operdoc SET valid = 0 WHERE rodzaj = 2"));
    TD98_Decl module;
    EXPECT_FALSE(OperKinds()[2].valid) << "the module's synchronisation reads operdoc";

    TClientDataSet copy;
    // The mask 2111 is 2048 + 63: bit 11 plus bits 0 to 5.
    module.CopyOperdoc(&copy, 2111);   // groups 0..5 and 11
    QSet<int> kinds, groups;
    for (copy.First(); !copy.Eof(); copy.Next()) {
        kinds << copy.FieldByName(QStringLiteral("rodzaj"))->AsInteger();
        groups << GrupaOfRodzaj(copy.FieldByName(QStringLiteral("rodzaj"))->AsInteger());
    }
    EXPECT_EQ(groups, QSet<int>({0, 1, 2, 3, 4, 5, 11}));
    EXPECT_TRUE(kinds.contains(1));
    EXPECT_TRUE(kinds.contains(43)) << "group 11";
    EXPECT_FALSE(kinds.contains(2)) << "not valid";
    EXPECT_FALSE(kinds.contains(20)) << "cash, group 6";
    // Counts the same selection from the table in memory. Kind 1 is in group 0, and 2111 & 1 is
    // not zero, so it counts; kind 20 is in group 6, and 2111 & 64 is 0, so it does not. Comparing
    // the totals also catches duplicate rows, which the sets above would hide.
    int expected = 0;
    for (int k = 0; k < OperKindCount; ++k)
        expected += OperKinds()[k].valid && (2111u & (1u << GrupaOfRodzaj(k))) ? 1 : 0;
    EXPECT_EQ(copy.RecordCount(), expected);

    // A clone filtered by a register's filter object.
    TClientDataSet clone;
    module.CloneOperdoc(&clone);
    TOpTypFiltr filter(&clone, 1u << kgKS);
    // The callback holds the filter by reference, so changing its fields in the loop is enough and
    // the callback need not be assigned again.
    clone.OnFilterRecord = [&filter](TDataSet *ds, bool &accept) { filter.FilterRecord(ds, accept); };
    // Each case sets just the field its mode reads and leaves the others at 0 or -1. The single
    // kind is found although its group mask is 0, so that mode does not look at the groups.
    struct Case {
        const char *name;
        uint8_t mode;
        uint32_t groups;
        int kind;
        int rows;
    } cases[] = {{"everything", TOpTypFiltr::fmAll, 0, -1, module.cdsOperdoc()->RecordCount()},
                 {"the cash group", TOpTypFiltr::fmGroups, 1u << kgKS, -1, 3},
                 {"one kind", TOpTypFiltr::fmKind, 0, 21, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        filter.Mode = c.mode;
        filter.FilterGroups = c.groups;
        filter.Kind = c.kind;
        // The data set is not told when the filter object's fields change. Switching filtering off
        // and on makes it apply the new criteria to the rows.
        clone.SetFiltered(false);
        clone.SetFiltered(true);
        EXPECT_EQ(clone.RecordCount(), c.rows);
    }
    // Starts as false so that a true afterwards must have been set by the call.
    bool accept = false;
    KindGroupFilterOf(&clone, nullptr, accept);
    EXPECT_TRUE(accept) << "no filter accepts all";
}

TEST_F(DeclarationsModule, SampleNumbersAndContractNumbers)
{
    SyncOperKinds(work.get(), skfTradeModule);
    // The mask has to be in operdoc before the module is created, because its constructor loads
    // the masks that the static calls below rely on. The label [UM] does not appear in the
    // numbers.
    conn->ExecuteDirect(QStringLiteral("UPDATE operdoc SET mask_wewn = '[UM]UM/%WW/%NNN/%YYYY' WHERE rodzaj = 79"));
    // With no stored counters the first number drawn is 1.
    conn->ExecuteDirect(QStringLiteral("DELETE FROM numwewn"));
    conn->ExecuteDirect(QStringLiteral("DELETE FROM kontrah WHERE GUID IN ('{K1}', '{K2}')"));
    conn->ExecuteDirect(QStringLiteral("INSERT INTO kontrah (GUID, nr_umowy) VALUES ('{K1}', ''), ('{K2}', 'STARY/1')"));
    TD98_Decl module;
    int counter = 0;
    QString text;
    // The counter is passed by reference and comes back as the number used: month 3, number 1 and
    // year 2026 give UM/03/001/2026. The next call uses month 11 and still continues with 2, so
    // the month does not restart this count.
    TD98_Decl::FormatSampleNumber(counter, 79, 0, 0, 2026, 3, true, true, text);
    EXPECT_EQ(counter, 1);
    EXPECT_EQ(text, QStringLiteral("UM/03/001/2026")) << "W is the month given";
    TD98_Decl::FormatSampleNumber(counter, 79, 0, 0, 2026, 11, true, true, text);
    EXPECT_EQ(text, QStringLiteral("UM/11/002/2026"));

    TClientDataSet cards;
    cards.FieldDefs().Add(QStringLiteral("GUID"), ftString, 38);
    cards.FieldDefs().Add(QStringLiteral("nr_umowy"), ftString, 20);
    cards.CreateDataSet();
    cards.AppendRecord({Variant(QStringLiteral("{K1}")), Variant(QString())});
    // No counter is passed here, so the 3 shows that the draw continues the stored sequence which
    // the two samples moved to 2. The record is found through the GUID field of the data set that
    // owns the given field, and the number is written to the table kontrah.
    EXPECT_EQ(TD98_Decl::DrawInternalNumber(cards.FieldByName(QStringLiteral("nr_umowy")), QStringLiteral("kontrah"),
                                            TD98_Decl::ContractNumberKind, 0, 0, QStringLiteral("GUID"), true, false),
              3);
    const QDate today = QDate::currentDate();
    EXPECT_EQ(probe(QStringLiteral("SELECT nr_umowy FROM kontrah WHERE GUID = '{K1}'")),
              QStringLiteral("UM/%1/003/%2").arg(today.month(), 2, 10, QChar(u'0')).arg(today.year()));
    EXPECT_EQ(cards.FieldByName(QStringLiteral("nr_umowy"))->AsString(), QString()) << "the open record is not changed";

    // The appended record becomes the current one, so the same field now reads the number of {K2}.
    cards.AppendRecord({Variant(QStringLiteral("{K2}")), Variant(QStringLiteral("STARY/1"))});
    EXPECT_EQ(TD98_Decl::DrawInternalNumber(cards.FieldByName(QStringLiteral("nr_umowy")), QStringLiteral("kontrah"),
                                            TD98_Decl::ContractNumberKind, 0, 0, QStringLiteral("GUID"), true, false),
              -1)
        << "a number already there is kept";
    EXPECT_EQ(probe(QStringLiteral("SELECT nr_umowy FROM kontrah WHERE GUID = '{K2}'")), QStringLiteral("STARY/1"));
    EXPECT_EQ(TD98_Decl::DrawInternalNumber(cards.FieldByName(QStringLiteral("nr_umowy")), QStringLiteral("kontrah"), 20,
                                            0, 0, QStringLiteral("GUID"), true, false),
              -1)
        << "cash kinds are not numbered so";

    TClientDataSet clone;
    module.CloneOperdoc(&clone);
    TDataSet *operdoc = module.cdsOperdoc();
    // A new record receives its defaults on Append, before anything is posted. Cancel then drops
    // it, so no row without a kind is left behind.
    operdoc->Append();
    EXPECT_EQ(operdoc->FieldByName(QStringLiteral("DocFinPrintDupl"))->AsInteger(), 1);
    EXPECT_EQ(operdoc->FieldByName(QStringLiteral("DocMagPrintDupl"))->AsInteger(), 1);
    operdoc->Cancel();
}
