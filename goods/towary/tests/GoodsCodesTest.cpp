// The goods place's code and unit roads on the real server: scanned and
// typed barcodes, instances found by their present or old codes with the
// correction of a code, quantities and prices in the auxiliary unit and the
// converters' factor.

#include "goods/towary/GoodsCodes.h"
#include "goods/towary/GoodsSearch.h"
#include "goods/towary/GoodsSegments.h"

#include "support/WorkFixture.h"

#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/SqlConnection.h"
#include "db/SqlResult.h"
#include "services/ScriptedScreenApplication.h"

#include <random>

namespace {

// Each test starts with empty goods and instance tables, three known units and a scripted screen.
// The screen answers prompts from its Inputs and Values and records what it was asked in Calls.
// Tables outside this set, such as przeliczniki and TowrPo, are emptied by the tests that use
// them.
class GoodsCodes : public WorkFixture {
protected:
    void SetUp() override
    {
        WorkFixture::SetUp();
        Services::Install<TScreenApplication>(screen);
        for (const char *sql : {"DELETE FROM TowrNg", "DELETE FROM towrng_instancje", "DELETE FROM Jednostki"})
            exec(sql);
        // The precisions matter to the unit tests: kg with 3 decimals serves as the base unit
        // there and opak as the auxiliary one.
        exec("INSERT INTO Jednostki (idn, Nazwa, precyzja) VALUES (1, 'szt', 0), (2, 'kg', 3), (3, 'opak', 2)");
    }
    void TearDown() override
    {
        // The screen is taken out of the services before the base class ends the test, so no later
        // code finds the scripted one.
        Services::Install<TScreenApplication>(nullptr);
        WorkFixture::TearDown();
    }
    void exec(const QString &sql) { conn->ExecuteDirect(sql); }
    void exec(const char *sql) { exec(QString::fromUtf8(sql)); }
    QString one(const QString &sql)
    {
        // No result and no row both give an empty string, the same as an empty stored value.
        auto r = conn->ExecuteQuery(sql);
        return r && r->RowCount() ? VarToStr(r->Value(0, 0)) : QString();
    }
    void goods(const QString &guid, const QString &assignments)
    {
        // A goods gets unit 1 unless its assignments set one. The check looks for the exact text
        // with one blank before the equals sign, so write it that way or the column is named
        // twice; "jednostka_pom =" does not count as a match.
        const QString unit = assignments.contains(QStringLiteral("jednostka =")) ? QString() : QStringLiteral("jednostka = 1, ");
        // One arg call fills the three markers in a single pass, so a percent sign with digits
        // inside the assignments, as in the code 12%34, is not taken for a marker.
        exec(QStringLiteral("INSERT INTO TowrNg SET GUID = '%1', symbol = 'S-%1', %2%3").arg(guid, unit, assignments));
    }
    void instance(const QString &guid, const QString &towar, int idn, const QString &code, const QString &old = QString(),
                  int weryfikuj = 0)
    {
        // An old code left out is a null QString and is stored as NULL; an empty but non-null one
        // would be stored as an empty text.
        exec(QStringLiteral("INSERT INTO towrng_instancje (guid, idntowr, idn, kod_kreskowy, kod_kreskowy_old, weryfikuj) "
                            "VALUES ('%1', '%2', %3, '%4', %5, %6)")
                 .arg(guid, towar)
                 .arg(idn)
                 .arg(code, old.isNull() ? QStringLiteral("NULL") : u'\'' + old + u'\'')
                 .arg(weryfikuj));
    }
    // Held by the fixture as well as by the services, so a test can queue answers and read the
    // calls of the very object the tested code talks to.
    std::shared_ptr<TScriptedScreenApplication> screen = std::make_shared<TScriptedScreenApplication>();
};

TEST(GoodsScannedCodeTest, OnlyALeadingPrefixMakesAScan)
{
    // No scan is nullopt, not an empty code. Once the text begins with the prefix every # in it is
    // dropped, so ##12#3 gives 123, while 1#23 is refused although it holds one.
    const struct {
        QString Text;
        std::optional<QString> Code;
    } cases[] = {{QStringLiteral("#123"), QStringLiteral("123")},
                 {QStringLiteral("1#23"), std::nullopt},
                 {QStringLiteral("##12#3"), QStringLiteral("123")},
                 {QStringLiteral("123"), std::nullopt},
                 {QString(), std::nullopt}};
    for (const auto &c : cases)
        EXPECT_EQ(GoodsScannedCode(c.Text), c.Code) << c.Text.toStdString();
}

TEST(GoodsSegmentPatternTest, SegmentsJoinWithOneBlankAndTheSixthDirectly)
{
    const QString longFirst(200, u'x');
    // The sixth segment brings its own blank or none: " 1 l" stays apart, while "x" sticks to
    // 5W30. An empty first segment still leaves the blank before the next one, hence " karton".
    // The first segment is cut to 150 characters, and lists shorter than six are accepted.
    const struct {
        QStringList Segments;
        QString Pattern;
    } cases[] = {{{"Mleko", "3,2%", "", "", "", " 1 l"}, QStringLiteral("Mleko 3,2% 1 l")},
                 {{"", "", "karton", "", "", ""}, QStringLiteral(" karton")},
                 {{"Olej", "", "", "", "5W30", "x"}, QStringLiteral("Olej 5W30x")},
                 {{longFirst, "b"}, QString(150, u'x') + QStringLiteral(" b")},
                 {{}, QString()}};
    for (const auto &c : cases)
        EXPECT_EQ(GoodsSegmentPattern(c.Segments), c.Pattern) << c.Segments.join(u'|').toStdString();
}

TEST_F(GoodsCodes, ServerBarcodeSearchComparesWholeCodesOfCardsAndInstances)
{
    goods(QStringLiteral("{A}"), QStringLiteral("kod_kreskowy = '123'"));
    goods(QStringLiteral("{B}"), QStringLiteral("kod_kreskowy = '9', kod_kreskowy1 = '555'"));
    goods(QStringLiteral("{C}"), QStringLiteral("kod_kreskowy2 = '123'"));
    goods(QStringLiteral("{D}"), QStringLiteral("kod_kreskowy = 'x'"));
    // The code belongs to an instance of {D}, not to the card itself; the search must answer the
    // GUID of the goods, not {I1}.
    instance(QStringLiteral("{I1}"), QStringLiteral("{D}"), 5, QStringLiteral("000000005"));
    // Code 123 stands in the first code column of {A} and the third of {C}, and the lists are
    // compared in order. As patterns, 12% and 12_ would match 123, so their empty results prove a
    // literal comparison. The quoted texts must reach the server as plain values, and an empty
    // code finds nothing.
    const struct {
        QString Code;
        QStringList Found;
    } cases[] = {{QStringLiteral("123"), {QStringLiteral("{A}"), QStringLiteral("{C}")}},
                 {QStringLiteral("555"), {QStringLiteral("{B}")}},
                 {QStringLiteral("000000005"), {QStringLiteral("{D}")}},
                 {QStringLiteral("12%"), {}},
                 {QStringLiteral("12_"), {}},
                 {QStringLiteral("' OR 1=1 -- "), {}},
                 {QStringLiteral("123' OR kod_kreskowy <> '"), {}},
                 {QString(), {}}};
    for (const auto &c : cases)
        EXPECT_EQ(GoodsServerBarcodeSearch(c.Code), c.Found) << c.Code.toStdString();
}

TEST_F(GoodsCodes, ScannedCodeIsLocatedAmongTheShownGoodsOrSaysWhyNot)
{
    goods(QStringLiteral("{A}"), QStringLiteral("kod_kreskowy = '777'"));
    goods(QStringLiteral("{B}"), QStringLiteral("kod_kreskowy1 = '777'"));
    // Both cards carry 777. In the first case {A} is not shown, so the search must go on to {B}.
    // The last two cases tell the messages apart: 777 is in the database but not in the view,
    // while 77 is only a part of a code and counts as absent.
    const struct {
        QString Typed;
        QStringList Shown;
        bool Found;
        QString Located;
        QString Said;
    } cases[] = {{QStringLiteral("#777"), {QStringLiteral("{B}")}, true, QStringLiteral("{B}"), QString()},
                 {QStringLiteral("777"), {QStringLiteral("{A}"), QStringLiteral("{B}")}, true, QStringLiteral("{A}"), QString()},
                 {QStringLiteral("777"), {}, false, QString(), QStringLiteral("Brak podanego kodu w filtrowanym zestawie danych.")},
                 {QStringLiteral("77"), {QStringLiteral("{A}")}, false, QString(), QStringLiteral("Brak podanego kodu w bazie.")}};
    for (const auto &c : cases) {
        screen->Calls.clear();
        screen->Inputs = {c.Typed};
        QString located;
        // The callback plays the register: it accepts a key only when the case lists it as shown,
        // and keeps the accepted key for the check below.
        EXPECT_EQ(GoodsLocateScannedCode(QString(), [&](const QString &key) {
                      if (!c.Shown.contains(key))
                          return false;
                      located = key;
                      return true;
                  }),
                  c.Found)
            << c.Typed.toStdString();
        EXPECT_EQ(located, c.Located);
        // The section drops the part of the recorded call up to its first colon and leaves the
        // message; with no such call the result is empty, as the found cases expect.
        EXPECT_EQ(screen->Calls.filter(QStringLiteral("Brak podanego")).join(u'|').section(u':', 1), c.Said)
            << screen->Calls.join(u'|').toStdString();
    }
    // The note shown while the server searched is gone.
    EXPECT_EQ(screen->Calls.filter(QStringLiteral("Busy:Wyszukiwanie kodu na serwerze...")).size(), 1);
    EXPECT_EQ(screen->Calls.filter(QStringLiteral("CloseBusy")).size(), 1);
    EXPECT_FALSE(screen->BusyState.Shown);
    screen->Inputs.clear();
    // The locator would accept any key, so the false means that it was given none: no answer waits
    // on the screen and no card carries the code 1.
    EXPECT_FALSE(GoodsLocateScannedCode(QStringLiteral("1"), [](const QString &) { return true; }));
}

TEST_F(GoodsCodes, BarcodeFindTakesTheExactCodeThenAContainingOneLiterally)
{
    goods(QStringLiteral("{A}"), QStringLiteral("kod_kreskowy = '5901234'"));
    goods(QStringLiteral("{B}"), QStringLiteral("kod_kreskowy = '12%34'"));
    goods(QStringLiteral("{C}"), QStringLiteral("kod_kreskowy = '1234'"));
    // {A} is inserted first and contains 1234 too, so {C} proves that the exact match goes first.
    // 0123 lies inside 5901234. Taken as patterns, 2%3 and 9%1 would match {A} and the underscore
    // would match every card.
    const struct {
        QString Code;
        QString Found;
    } cases[] = {{QStringLiteral("1234"), QStringLiteral("{C}")},   // exact before containing
                 {QStringLiteral("0123"), QStringLiteral("{A}")},
                 {QStringLiteral("2%3"), QStringLiteral("{B}")},   // the % is a character
                 {QStringLiteral("9%1"), QString()},
                 {QStringLiteral("_"), QString()},
                 {QStringLiteral("' OR ''='"), QString()}};
    for (const auto &c : cases) {
        QString guid;
        EXPECT_EQ(GoodsFindByBarcode(c.Code, guid), !c.Found.isEmpty()) << c.Code.toStdString();
        // After a failed search the GUID must still be empty.
        EXPECT_EQ(guid, c.Found) << c.Code.toStdString();
    }
}

TEST_F(GoodsCodes, InstanceCodesOfSixCharactersAreRefusedWithoutAQuery)
{
    goods(QStringLiteral("{A}"), QStringLiteral("kod_kreskowy = ''"));
    // This instance really has the six-character code, so the refusal below comes from the length
    // and not from a missing row.
    instance(QStringLiteral("{I1}"), QStringLiteral("{A}"), 1, QStringLiteral("123456"));
    // Cleared after the insert, which names the same table and would otherwise be counted as a
    // query of the search.
    Trace.clear();
    EXPECT_FALSE(GoodsFindInstanceByBarcode(QStringLiteral("123456"), true));
    EXPECT_EQ(traced(QStringLiteral("towrng_instancje")), 0);
    // One character more is enough for the search to run.
    instance(QStringLiteral("{I2}"), QStringLiteral("{A}"), 2, QStringLiteral("1234567"));
    const auto hit = GoodsFindInstanceByBarcode(QStringLiteral("1234567"), true);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->InstanceGUID, QStringLiteral("{I2}"));
    EXPECT_EQ(hit->GoodsGUID, QStringLiteral("{A}"));
}

TEST_F(GoodsCodes, OneInstanceIsFoundByItsPresentOrOldCodeAndAMarkedOneOnlyWithoutVerify)
{
    goods(QStringLiteral("{A}"), QStringLiteral("promocja_status = 0"));
    goods(QStringLiteral("{W}"), QStringLiteral("promocja_status = 2"));
    instance(QStringLiteral("{I1}"), QStringLiteral("{A}"), 1, QStringLiteral("0000000010"), QStringLiteral("OLD-CODE-1"));
    instance(QStringLiteral("{I2}"), QStringLiteral("{A}"), 2, QStringLiteral("0000000020"), QString(), 1);
    instance(QStringLiteral("{I3}"), QStringLiteral("{W}"), 3, QStringLiteral("0000000030"));
    // The code 0000000020 is asked twice and only the verify flag changes the answer, because {I2}
    // is marked with weryfikuj 1. {I3} is not marked, but its goods has promocja_status 2 and so
    // it stays hidden even without verify. No chooser is passed, as a single match needs none.
    const struct {
        QString Code;
        bool Verify;
        QString Instance;
    } cases[] = {{QStringLiteral("0000000010"), true, QStringLiteral("{I1}")},
                 {QStringLiteral("OLD-CODE-1"), true, QStringLiteral("{I1}")},
                 {QStringLiteral("0000000020"), false, QStringLiteral("{I2}")},
                 {QStringLiteral("0000000020"), true, QString()},   // to be checked first
                 {QStringLiteral("0000000030"), false, QString()},  // its goods withdrawn
                 {QStringLiteral("\" OR \"\"=\""), false, QString()},
                 {QStringLiteral("0000000010' OR '1'='1"), false, QString()}};
    for (const auto &c : cases) {
        const auto hit = GoodsFindInstanceByBarcode(c.Code, c.Verify);
        EXPECT_EQ(hit ? hit->InstanceGUID : QString(), c.Instance) << c.Code.toStdString() << c.Verify;
    }
}

TEST_F(GoodsCodes, SeveralInstancesAreChosenAndThePresentCodeCorrectedOrTheOldScanCounted)
{
    goods(QStringLiteral("{A}"), QStringLiteral("promocja_status = 0"));
    // Two instances carrying one code: the present code of one, the old of the other.
    instance(QStringLiteral("{I1}"), QStringLiteral("{A}"), 7, QStringLiteral("12345678X"));
    instance(QStringLiteral("{I2}"), QStringLiteral("{A}"), 8, QStringLiteral("0000000080"), QStringLiteral("12345678X"));
    // Begins like the code in 8 characters only.
    instance(QStringLiteral("{I3}"), QStringLiteral("{A}"), 9, QStringLiteral("12345678Y"));

    // Without verify several matches give nothing, even though this chooser would accept.
    EXPECT_FALSE(GoodsFindInstanceByBarcode(QStringLiteral("12345678X"), false, [](TDataSet *) { return true; }));

    QStringList offered;
    // Records the rows offered ("GUID:do_poprwaki") and stands on the one picked.
    const auto offer = [&offered](const QString &pick) {
        // The chooser keeps its own copy of pick but only a reference to offered, which therefore
        // has to outlive it.
        return [&offered, pick](TDataSet *rows) {
            const auto key = [rows] {
                return rows->FieldByName(QStringLiteral("GUID"))->AsString() + u':' +
                       rows->FieldByName(QStringLiteral("do_poprwaki"))->AsString();
            };
            offered.clear();
            for (rows->First(); !rows->Eof(); rows->Next())
                offered << key();
            // The first pass ran to the end to record every row, so a second one is needed.
            // Returning from inside it leaves the dataset standing on the picked row, and true
            // tells the search that a choice was made.
            for (rows->First(); !rows->Eof(); rows->Next())
                if (key() == pick)
                    return true;
            return false;
        };
    };
    // A 9-character code compares 9 characters: I3 is not offered.
    auto hit = GoodsFindInstanceByBarcode(QStringLiteral("12345678X"), true, offer(QStringLiteral("{I1}:1")));
    ASSERT_TRUE(hit);
    // The 1 after {I1} marks a match by the present code, which is to be corrected; the 0 after
    // {I2} marks a match by the old code.
    EXPECT_EQ(offered, (QStringList{QStringLiteral("{I2}:0"), QStringLiteral("{I1}:1")}));
    // The corrected code is built from the idn: here 7 padded to nine digits and followed by a 0.
    EXPECT_EQ(hit->Barcode, QStringLiteral("0000000070"));
    // The scanned code moves to the old code, zmiana_kodu becomes 1 and printed 0, which read
    // together as 10. CONCAT gives NULL when any part is NULL, so the check also proves that all
    // four columns are filled.
    EXPECT_EQ(one(QStringLiteral("SELECT CONCAT(kod_kreskowy, '|', kod_kreskowy_old, '|', zmiana_kodu, printed) FROM "
                                 "towrng_instancje WHERE guid = '{I1}'")),
              QStringLiteral("0000000070|12345678X|10"));

    // An 8-character code compares 8: the old code of I2 and I1's new old
    // code, and I3's present code.
    exec("UPDATE towrng_instancje SET kod_kreskowy = '12345678Z' WHERE guid = '{I1}'");
    exec("UPDATE towrng_instancje SET kod_kreskowy_old = '12345678' WHERE guid = '{I2}'");
    // A fourth instance has exactly the eight characters as its present code.
    exec("INSERT INTO towrng_instancje (guid, idntowr, idn, kod_kreskowy) VALUES ('{I4}', '{A}', 10, '12345678')");
    hit = GoodsFindInstanceByBarcode(QStringLiteral("12345678"), true, offer(QStringLiteral("{I2}:0")));
    ASSERT_TRUE(hit);
    // The five rows are the present code of {I1} (12345678Z), its old code (12345678X), the old
    // code of {I2} and the present codes of {I3} and {I4}. An instance that matches by both codes
    // is therefore offered twice.
    EXPECT_EQ(offered.size(), 5) << offered.join(u' ').toStdString();
    EXPECT_EQ(hit->InstanceGUID, QStringLiteral("{I2}"));
    // Picking a row matched by its old code only counts the scan; the present code of {I2} stays
    // as it was.
    EXPECT_EQ(one(QStringLiteral("SELECT err_count_old_kod FROM towrng_instancje WHERE guid = '{I2}'")), QStringLiteral("1"));
    EXPECT_EQ(one(QStringLiteral("SELECT kod_kreskowy FROM towrng_instancje WHERE guid = '{I2}'")),
              QStringLiteral("0000000080"));

    // No choice: nothing found, nothing written.
    EXPECT_FALSE(GoodsFindInstanceByBarcode(QStringLiteral("12345678"), true, [](TDataSet *) { return false; }));
    // Still 1: the refused choice did not count another scan.
    EXPECT_EQ(one(QStringLiteral("SELECT err_count_old_kod FROM towrng_instancje WHERE guid = '{I2}'")), QStringLiteral("1"));
}

TEST_F(GoodsCodes, AskedBarcodeLosesItsPrefixAndCancelSaysSo)
{
    goods(QStringLiteral("{A}"), QStringLiteral("kod_kreskowy = '5901234'"));
    instance(QStringLiteral("{I1}"), QStringLiteral("{A}"), 1, QStringLiteral("0000000010"));
    // Both start with the wrong value on purpose: the search has to empty a key left from before
    // and to reset the cancel flag itself.
    QString goodsKey, instanceKey = QStringLiteral("{stale}");
    bool cancelled = true;
    // The inner # goes too, so the searched code is 5901234.
    screen->Inputs = {QStringLiteral("#5901#234")};
    EXPECT_TRUE(GoodsAskBarcode(QStringLiteral("#"), goodsKey, instanceKey, false, cancelled));
    EXPECT_EQ(goodsKey, QStringLiteral("{A}"));
    EXPECT_TRUE(instanceKey.isEmpty());
    EXPECT_FALSE(cancelled);
    // The prefix is dropped here as well, though the first argument is empty. With the fourth
    // argument true the code is found among the instances.
    screen->Inputs = {QStringLiteral("#0000000010")};
    EXPECT_TRUE(GoodsAskBarcode(QString(), goodsKey, instanceKey, true, cancelled));
    EXPECT_EQ(instanceKey, QStringLiteral("{I1}"));
    // An empty queue of inputs acts as the user's cancel.
    screen->Inputs.clear();
    EXPECT_FALSE(GoodsAskBarcode(QString(), goodsKey, instanceKey, true, cancelled));
    EXPECT_TRUE(cancelled);
}

TEST_F(GoodsCodes, AuxiliaryUnitShowsQuantityTimesLOverMAndStoresBackAtBasePrecision)
{
    // With L 1 and M 3 one opak is three kg: the shown quantity is the stored one times 1/3, and
    // the stored one is the typed one times 3.
    goods(QStringLiteral("{A}"), QStringLiteral("jednostka = 2, jednostka_pom = 3, przelicznik_l = 1, przelicznik_m = 3"));
    const auto unit = GoodsReadAuxUnit(QStringLiteral("{A}"));
    ASSERT_TRUE(unit);
    EXPECT_EQ(unit->AuxUnitName, QStringLiteral("opak"));
    EXPECT_EQ(unit->BasePrecision, 3);
    const struct {
        double Quantity, Shown, Typed, Stored;
    } cases[] = {{3, 1, 2, 6}, {1, 0.3333, 0.3333, 1}, {10, 3.3333, 1.5, 4.5}, {0, 0, 0.0001, 0}};
    for (const auto &c : cases) {
        EXPECT_DOUBLE_EQ(AuxUnitShownQuantity(c.Quantity, *unit, 4), c.Shown) << c.Quantity;
        EXPECT_DOUBLE_EQ(AuxUnitStoredQuantity(c.Typed, *unit), c.Stored) << c.Typed;
    }
    // A price per auxiliary unit: 3 base units make one package.
    EXPECT_DOUBLE_EQ(AuxUnitShownPrice(2.5, *unit, 2), 7.5);
    EXPECT_DOUBLE_EQ(AuxUnitStoredPrice(7.5, *unit, 2), 2.5);

    // A one-row query of constants stands in for a document row; the casts give its fields the
    // text and floating types that the prompts read and write.
    auto row = work->OpenQueryOwned(QStringLiteral("SELECT CAST('{A}' AS CHAR(38)) AS idntowr, CAST(3 AS DOUBLE) AS "
                                                   "ilosc, CAST(2.5 AS DOUBLE) AS cena"));
    // The answers are taken in this order: 2 opak become 6 kg, then a price of 10 per opak becomes
    // 10 / 3 = 3.33 per kg.
    screen->Values = {Variant(2.0), Variant(10.0)};
    ASSERT_TRUE(GoodsAskAuxUnitQuantity(row.get(), QStringLiteral("idntowr"), QStringLiteral("ilosc")));
    EXPECT_DOUBLE_EQ(row->FieldByName(QStringLiteral("ilosc"))->AsFloat(), 6.0);
    ASSERT_TRUE(GoodsAskAuxUnitPrice(row.get(), QStringLiteral("idntowr"), QStringLiteral("cena")));
    EXPECT_DOUBLE_EQ(row->FieldByName(QStringLiteral("cena"))->AsFloat(), 3.33);
    // Just the two prompts were recorded, so neither step showed a message besides.
    ASSERT_EQ(screen->Calls.size(), 2);
    EXPECT_TRUE(screen->Calls[0].contains(QStringLiteral("Ile w jedn. \"opak\""))) << screen->Calls[0].toStdString();
}

TEST_F(GoodsCodes, AConverterNotAboveZeroIsRefusedAndTheFieldKept)
{
    // Zero is tried on each side of the ratio, and a negative value too: the rule is above zero,
    // not merely a denominator other than zero.
    for (const char *ratio : {"przelicznik_l = 0, przelicznik_m = 1", "przelicznik_l = 1, przelicznik_m = 0",
                              "przelicznik_l = -1, przelicznik_m = 2"}) {
        exec("DELETE FROM TowrNg");
        goods(QStringLiteral("{A}"), QString::fromLatin1(ratio));
        auto row = work->OpenQueryOwned(QStringLiteral("SELECT CAST('{A}' AS CHAR(38)) AS idntowr, CAST(3 AS DOUBLE) AS ilosc"));
        screen->Calls.clear();
        // An answer is queued although none should be taken. If the prompt did open, the 2 would
        // be accepted and the field would no longer hold 3.
        screen->Values = {Variant(2.0)};
        EXPECT_FALSE(GoodsAskAuxUnitQuantity(row.get(), QStringLiteral("idntowr"), QStringLiteral("ilosc"))) << ratio;
        EXPECT_DOUBLE_EQ(row->FieldByName(QStringLiteral("ilosc"))->AsFloat(), 3.0) << ratio;
        // The one recorded call is the message, so the user was not asked for a quantity.
        ASSERT_EQ(screen->Calls.size(), 1) << ratio;
        EXPECT_TRUE(screen->Calls[0].contains(AuxUnitInvalidMessage)) << screen->Calls[0].toStdString();
    }
    // No goods on the row: nothing asked.
    auto empty = work->OpenQueryOwned(QStringLiteral("SELECT CAST('' AS CHAR(38)) AS idntowr, CAST(3 AS DOUBLE) AS ilosc"));
    screen->Calls.clear();
    EXPECT_FALSE(GoodsAskAuxUnitQuantity(empty.get(), QStringLiteral("idntowr"), QStringLiteral("ilosc")));
    EXPECT_TRUE(screen->Calls.isEmpty());
}

TEST_F(GoodsCodes, ConverterFactorHasFourDecimalsAndRefusesAZeroDenominator)
{
    // The factor is L * IL / (M * IM) in ten-thousandths, rounded to the nearest: 2 / 3 gives
    // 6667, and 1 / 3 with IL 3 gives 10000. A zero numerator is a valid factor of 0, while a zero
    // in M or IM gives no factor at all.
    const struct {
        double L, M, IL, IM;
        std::optional<qint64> Factor;
    } cases[] = {{12, 1, 1, 1, 120000}, {1, 3, 1, 1, 3333}, {2, 3, 1, 1, 6667}, {1, 3, 3, 1, 10000},
                 {0, 5, 1, 1, 0},       {1, 0, 1, 1, std::nullopt},          {1, 1, 1, 0, std::nullopt}};
    for (const auto &c : cases)
        EXPECT_EQ(ConverterFactor(c.L, c.M, c.IL, c.IM), c.Factor) << c.L << '/' << c.M;

    exec("DELETE FROM przeliczniki");
    // {P1} is a valid ratio of 12 to 1; {P2} has a zero denominator.
    exec("INSERT INTO przeliczniki (GUID, idntowr, jedn_wej, jedn_wyj, licz_L, licz_M) VALUES "
         "('{P1}', '{A}', 1, 2, 12, 1), ('{P2}', '{B}', 1, 2, 1, 0)");
    const auto factorOf = [this](const char *guid) {
        // Both quantities are 1.0, so the factor depends on licz_L and licz_M alone.
        auto ds = work->OpenQueryOwned(QStringLiteral("SELECT licz_L, licz_M, 1.0 AS ilosc_L, 1.0 AS ilosc_M FROM "
                                                      "przeliczniki WHERE GUID = '%1'")
                                           .arg(QString::fromLatin1(guid)));
        return ConverterFactorOfRow(ds.get());
    };
    EXPECT_EQ(factorOf("{P1}"), 120000);
    // A dataset without a row gives 0.
    EXPECT_EQ(factorOf("{none}"), 0);
    screen->Calls.clear();
    // A refused ratio also becomes 0 here, so only the message tells it from a real zero. Calls
    // was cleared just before, so the single message belongs to this row.
    EXPECT_EQ(factorOf("{P2}"), 0);
    EXPECT_EQ(screen->Calls.filter(AuxUnitInvalidMessage).size(), 1);
}

// The pattern search reads the first cards by symbol before their stock
// rows; its rows are those of the whole join cut after sorting, for every
// view, as the server gives them.
TEST_F(GoodsCodes, PatternSearchGivesTheRowsOfTheWholeJoinCutAfterSorting)
{
    exec("DELETE FROM TowrPo");
    // A fixed seed gives the same goods and stock on each run, so a failing combination can be
    // repeated.
    std::mt19937 random(135);
    for (int i = 0; i < 40; ++i) {
        const QString guid = QStringLiteral("{G%1}").arg(i);
        // Every third goods is a Kołek, which the pattern must pass over; the other 26 are
        // Wiertło. Among those, 11 and 22 are services and 5 and 31 are deleted, so each condition
        // of the search has rows to keep or to drop.
        goods(guid, QStringLiteral("nazwa = '%1', usluga = %2, deleted = %3")
                        .arg(i % 3 ? QStringLiteral("Wiertło %1").arg(i) : QStringLiteral("Kołek %1").arg(i))
                        .arg(i % 11 == 0 ? 1 : 0)
                        .arg(i % 13 == 5 ? 1 : 0));
        // A random symbol replaces the one made by the helper, so the order by symbol differs from
        // the order of insertion.
        exec(QStringLiteral("UPDATE TowrNg SET symbol = 'S%1' WHERE GUID = '%2'").arg(random() % 100000).arg(guid));
        // About a third of the stock rows are left out, so some goods lack a row in a given
        // warehouse. The quantities run from -1 to 2; the cast to int comes before the subtraction
        // because the generator's numbers are unsigned and 0 - 1 would wrap.
        for (int w = 1; w <= 4; ++w)
            if (random() % 3)
                exec(QStringLiteral("INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc) VALUES ('%1', %2, %3)")
                         .arg(guid)
                         .arg(w)
                         .arg(int(random() % 4) - 1));
    }
    const auto rowsOf = [this](const QString &sql) {
        QStringList rows;
        auto r = conn->ExecuteQuery(sql);
        // A query without a result gives an empty list, just like one without rows.
        for (int i = 0; r && i < r->RowCount(); ++i)
            rows << VarToStr(r->Value(i, 0)) + u'/' + VarToStr(r->Value(i, 1));
        return rows;
    };
    // All 36 combinations run on the same data. The 26 matching goods have at most four stock rows
    // each, 104 in all, so a limit of 200 never cuts, while 3 is there to cut in the middle of the
    // list.
    for (const bool onlyInStock : {false, true})
        for (const bool other : {false, true})
            for (const char *warehouses : {"1", "1, 3", "2, 3, 4"})
                for (const int limit : {3, 10, 200}) {
                    TGoodsPatternQuery query;
                    query.Pattern = QStringLiteral("wiert");
                    query.Warehouses = QString::fromLatin1(warehouses);
                    query.OnlyInStock = onlyInStock;
                    query.OtherWarehouses = other;
                    // Where the warehouse condition stands decides the rows. In the join it keeps
                    // goods without a row in the chosen warehouses, with an empty magazyn. In the
                    // WHERE of the other-warehouses form such goods stay only as services. That
                    // form is chosen first, so onlyInStock has no effect when both flags are set.
                    const QString stock =
                        other ? QStringLiteral("LEFT JOIN TowrPo P ON P.idnTowr = T.GUID WHERE ((P.ilosc <> 0) OR "
                                               "(T.usluga = 1) OR (magazyn IN (%1))) AND")
                                    .arg(query.Warehouses)
                              : QStringLiteral("LEFT JOIN TowrPo P ON P.idnTowr = T.GUID AND P.magazyn IN (%1) WHERE %2")
                                    .arg(query.Warehouses,
                                         onlyInStock ? QStringLiteral("((P.ilosc > 0) OR (T.usluga = 1)) AND") : QString());
                    // The plain form of the search: join everything, sort, then cut. It asks for
                    // limit + 1 rows, so a limit of 3 compares up to four.
                    const QString reference =
                        QStringLiteral("SELECT T.symbol, P.magazyn FROM TowrNg T %1 T.nazwa LIKE '%wiert%' AND "
                                       "T.promocja_status <> 2 AND T.deleted = 0 ORDER BY T.symbol, P.magazyn LIMIT %2")
                            .arg(stock)
                            .arg(limit + 1);
                    const QStringList expected = rowsOf(reference);
                    // Two empty lists would be equal, so this keeps the comparison below from
                    // passing when the data or the reference query gives nothing.
                    EXPECT_FALSE(expected.isEmpty());
                    EXPECT_EQ(rowsOf(GoodsPatternStatement(query, limit)), expected)
                        << onlyInStock << other << warehouses << limit;
                }
}

}   // namespace
