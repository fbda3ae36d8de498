// The document controller's currency rules (change of currency and rate,
// duty, VAT rates forced by kind) and the realisation of order positions
// into the document, on documents over the real server's opng and oppo.

#include "trade/documents/tests/DocumentFixture.h"

#include "trade/documents/VatRates.h"

#include "goods/prices/ExchangeRates.h"
#include "services/ScriptedScreenApplication.h"

namespace {

// Each test gets its own documents and a rate table cut down to two known rows, so every expected
// amount can be worked out by hand.
class DocumentCurrency : public DocumentController {
protected:
    void SetUp() override
    {
        // The base fixture comes first, because the statements below already work on the database.
        DocumentController::SetUp();
        // Rates already in the table would change the lookups: the missing-rate tests need
        // currency 840 to have no row at all.
        exec("DELETE FROM kursy");
        // EUR 4.0 and 4.3210 in table 1 before the issue day; USD has no rate.
        exec("INSERT INTO kursy (idnwaluty, data, kurs, idn_tab_kurs, numer_tab_kurs) VALUES "
             "(978, '2026-03-02', 4.0, 1, '042/A/NBP/2026'), (978, '2026-03-20', 4.321, 1, '055/A/NBP/2026')");
    }
    // A document of the kind with one position per price, issued on 10 March
    // in the currency.
    void open(Document &d, int rodzaj, int waluta, double kurs, std::initializer_list<double> prices)
    {
        // Fixes the working date between the two stored rates, so a lookup made for this document
        // finds 4.0 of 2 March and not 4.321 of 20 March. The same date gives the month for item
        // names filled in during realisation.
        d.ctrl.WorkingDateOverride = day(2026, 3, 10);
        // A failed ASSERT in a helper leaves only the helper; the calling test runs on with a
        // document that was not filled.
        ASSERT_TRUE(d.create(rodzaj, kurs, waluta));
        d.setH("datawystaw", Variant(day(2026, 3, 10)));
        d.setH("Idn_tab_kurs", Variant(1));
        // The header is posted before any position is appended. An empty price list stops here and
        // gives a document without positions, which the realisation tests start from.
        d.header.Post();
        for (double price : prices) {
            d.positions.Append();
            d.p("idntowr")->SetAsString(QStringLiteral("{T1}"));
            d.p("ilosc")->SetAsFloat(1);
            d.p("cenanet")->SetAsFloat(price);
            // The position carries its own rate beside the header's. Currency changes convert from
            // this old rate, so it has to agree with the one the document was opened at.
            d.p("kurs")->SetAsFloat(kurs);
            d.positions.Post();
        }
    }
    // Returns the field of every position in order, as text with a decimal comma and no trailing
    // zeros. The walk leaves the cursor at the end, so a test that then needs a particular
    // position has to move to it again.
    QStringList column(Document &d, const char *name)
    {
        QStringList out;
        for (d.positions.First(); !d.positions.Eof(); d.positions.Next())
            out << d.p(name)->AsString();
        return out;
    }
};

// Two changes in a row on one document: the second starts from the already rounded results of the
// first.
TEST_F(DocumentCurrency, ChangingTheCurrencyConvertsThePricesByBothRates)
{
    Document d(conn.get());
    open(d, 1, 978, 4.0, {10.00, 1.2345});

    // To the base currency by the stored rates: the header's rate stays.
    d.ctrl.ChangeCurrency(0, 0);
    EXPECT_EQ(d.h("waluta")->AsInteger(), 0);
    EXPECT_EQ(d.h("waluta_rozliczen")->AsInteger(), 0);
    EXPECT_EQ(d.h("kurs")->AsString(), QStringLiteral("4")) << "no rate given: the header's rate is not written";
    // 10.00 * 4.0 / 1 = 40, and 1.2345 * 4.0 = 4.938, rounded to 4.94.
    EXPECT_EQ(column(d, "cenanet"), QStringList({QStringLiteral("40"), QStringLiteral("4,94")}))
        << "a price in złoty has 2 places";
    // The positions now stand at rate 1 while the header still says 4, so the next conversion must
    // take the old rate from the position.
    EXPECT_EQ(column(d, "kurs"), QStringList({QStringLiteral("1"), QStringLiteral("1")}));

    // An explicit rate goes into the header and its settlement rate; a
    // price in a foreign currency keeps its 4 places.
    d.ctrl.ChangeCurrency(978, 4.5);
    EXPECT_EQ(d.h("kurs")->AsCurrency(), Currency::FromDouble(4.5));
    EXPECT_EQ(d.h("kurs_rozliczen")->AsCurrency(), Currency::FromDouble(4.5));
    // 40 / 4.5 = 8.8889 and 4.94 / 4.5 = 1.0978. The unrounded 4.938 would have given 1.0973, so
    // the stored price is what gets converted.
    EXPECT_EQ(column(d, "cenanet"), QStringList({QStringLiteral("8,8889"), QStringLiteral("1,0978")}));

    // Rate 1 to 1 leaves a 4-place price whole.
    Document e(conn.get());
    // The base currency would normally round to 2 places, giving 1.23; with equal rates the target
    // currency's 4 places must survive.
    open(e, 1, 0, 1.0, {1.2345});
    e.ctrl.ChangeCurrency(978, 1.0);
    EXPECT_EQ(column(e, "cenanet"), QStringList({QStringLiteral("1,2345")}));
}

TEST_F(DocumentCurrency, ACurrencyWithoutARateOrAChangeUnderWayChangesNothing)
{
    Document d(conn.get());
    open(d, 1, 978, 4.0, {10.00});
    // Rate 0 asks for a stored rate. The lookup has to fail before anything is written, which the
    // next two checks confirm for header and positions.
    EXPECT_THROW(d.ctrl.ChangeCurrency(840, 0), ERateMissing);
    EXPECT_EQ(d.h("waluta")->AsInteger(), 978) << "the header is untouched";
    EXPECT_EQ(column(d, "cenanet"), QStringList({QStringLiteral("10")}));

    // Set by hand to imitate a change in progress. Unlike a missing rate, this case returns
    // quietly without an exception.
    d.ctrl.RateChangeGuard = true;
    d.ctrl.ChangeCurrency(0, 0);
    EXPECT_EQ(d.h("waluta")->AsInteger(), 978) << "a second change while the first runs does nothing";
    // Whoever sets the guard has to clear it, or later currency changes on this document would be
    // ignored.
    d.ctrl.RateChangeGuard = false;

    // The header's rate spread over the positions.
    d.setH("kurs", Variant(4.25));
    d.header.Post();
    // Before this call the position still holds 4.0; only the header was moved to 4.25.
    d.ctrl.ApplyRateToPozycje();
    EXPECT_EQ(column(d, "kurs"), QStringList({QStringLiteral("4,25")}));
}

TEST_F(DocumentCurrency, RatesFollowTheCurrencyAndTheDutyIsComputedInZloty)
{
    Document d(conn.get());
    open(d, 5, 0, 1.0, {100.00});
    d.setH("waluta", Variant(978));
    // The handler is called directly with the changed field. It fills the rate, the settlement
    // rate and the table number together, from the same rate row.
    d.ctrl.OnWalutaChange(d.h("waluta"));
    EXPECT_EQ(d.h("kurs")->AsCurrency(), Currency::FromDouble(4.0)) << "the last rate before 10 March";
    EXPECT_EQ(d.h("kurs_rozliczen")->AsCurrency(), Currency::FromDouble(4.0));
    EXPECT_EQ(d.h("tabela_kursow")->AsString(), QStringLiteral("042/A/NBP/2026"));
    d.header.Post();

    // Only the settlement side moves to the base currency at rate 1; the document's own currency
    // stays 978 until the combined call below.
    d.ctrl.SetSettlementCurrency(0);
    EXPECT_EQ(d.h("waluta_rozliczen")->AsInteger(), 0);
    EXPECT_EQ(d.h("kurs_rozliczen")->AsCurrency(), Currency::FromInt(1));
    EXPECT_EQ(d.h("waluta")->AsInteger(), 978);
    d.ctrl.SetCurrencyAndSettlementCurrency(0);
    EXPECT_EQ(d.h("waluta")->AsInteger(), 0);
    EXPECT_EQ(d.h("kurs")->AsCurrency(), Currency::FromInt(1));

    d.positions.First();
    d.positions.Edit();
    // The value is in the position's currency and the rate differs from the header's, which is 1
    // by now. 100.00 * 4.3210 = 432.10, and 12 % of that is 51.852, so 51.85; without the
    // position's rate the duty would be 12.
    d.p("wartnetWal")->SetAsFloat(100.00);
    d.p("kurs")->SetAsFloat(4.3210);
    d.p("stawkacla")->SetAsFloat(12);
    d.ctrl.CalcWartClo(d.p("stawkacla"));
    EXPECT_EQ(d.p("wartclo")->AsString(), QStringLiteral("51,85")) << "12 % of 432,10";
    d.positions.Post();
}

TEST_F(DocumentCurrency, KindsForceTheirVatRates)
{
    // Rates are compared by id, not by percentage or by index in the rate list, so the ids are
    // looked up once for the whole table.
    const int zero = TINgPoCOM::ZeroRateIdnVat(), notSubject = TINgPoCOM::NotSubjectIdnVat();
    const int basic = VatRateAt(9).Id, exempt = VatRateAt(VatIndexExempt).Id, five = VatRateAt(VatIndexFive).Id;
    // The last check of this test compares the column with the literal text "2", which holds only
    // while the zero rate has this id.
    ASSERT_EQ(zero, 2);
    ASSERT_EQ(notSubject, 5);
    struct Case {
        const char *name;
        // The document's kind, its second kind and its VAT register. Kind 10 shows why the second
        // is needed: with 50 the rate is forced, with 1 it is kept.
        int rodzaj, rodzaj2, rv;
        // Rate ids of the position before and after forcing; equal values mean the rate must be
        // left alone.
        int before, after;
    } cases[] = {
        {"an intra-community supply: 23 % becomes 0 %", 80, 0, 0, basic, zero},
        {"an intra-community supply keeps not subject", 80, 0, 0, notSubject, notSubject},
        {"an import of services keeps not subject", 62, 0, 0, notSubject, notSubject},
        {"an import of services: exempt becomes 0 %", 62, 0, 0, exempt, zero},
        {"an export sale: 23 % becomes 0 %", 50, 0, 0, basic, zero},
        {"a WZ of an export", 10, 50, 0, basic, zero},
        {"a domestic WZ keeps its rate", 10, 1, 0, basic, basic},
        {"a purchase in register 2028", 5, 0, 2028, basic, five},
        {"a purchase in another register keeps its rate", 5, 0, 2022, basic, basic},
        {"kind 6 is never subject", 6, 0, 0, basic, notSubject},
        {"a domestic invoice keeps its rate", 1, 0, 0, basic, basic},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new document per case, so no header value of one case can leak into the next.
        Document d(conn.get());
        open(d, c.rodzaj, 0, 1.0, {10.0});
        d.setH("Rodzaj2", Variant(c.rodzaj2));
        d.setH("RV_Id", Variant(c.rv));
        // The kinds and the register are posted before the position is touched, since they decide
        // which rate is forced.
        d.header.Post();
        d.positions.First();
        d.positions.Edit();
        // Written explicitly, so the outcome does not depend on the rate the position got when it
        // was entered.
        d.p("idnvat")->SetAsInteger(c.before);
        // Works on the current position, which is already in edit state; the caller reads the
        // result and posts it.
        d.ctrl.ForceVatOfPozycja(&d.positions);
        EXPECT_EQ(d.p("idnvat")->AsInteger(), c.after);
        d.positions.Post();
    }

    // Switched off, nothing is forced; an export document's positions all go to 0 %.
    reg().WriteBool(QStringLiteral("ZmienianaIdnVatNaZeroDlaFvWalutowych"), false, TOPNGInfo::SettingsPath);
    Document d(conn.get());
    open(d, 50, 0, 1.0, {10.0, 20.0});
    d.positions.First();
    d.positions.Edit();
    d.ctrl.ForceVatOfPozycja(&d.positions);
    // The id here is whatever the position received on entry, so the test can only say that it was
    // not turned into the zero rate.
    EXPECT_NE(d.p("idnvat")->AsInteger(), zero);
    d.positions.Post();
    // Walks through all positions by itself and is not held back by the setting switched off
    // above, so the open edit is posted first.
    d.ctrl.ForceZeroVatForExport(&d.positions);
    EXPECT_EQ(column(d, "idnvat"), QStringList({QStringLiteral("2"), QStringLiteral("2")}));
}

// ---------------------------------------------------------------- order positions

// Order positions as an order's realisation view gives them.
std::unique_ptr<TClientDataSet> orderPositions()
{
    // An in-memory set without a table behind it; the caller owns it and must keep it alive while
    // the controller reads from it.
    auto s = std::make_unique<TClientDataSet>();
    s->FieldDefs().Add(QStringLiteral("GUID"), ftString, 38);
    s->FieldDefs().Add(QStringLiteral("Rodzaj"), ftInteger);
    s->FieldDefs().Add(QStringLiteral("NrZamw"), ftString, 30);
    s->FieldDefs().Add(QStringLiteral("DoRealizacji"), ftFloat);
    s->FieldDefs().Add(QStringLiteral("permanentne"), ftInteger);
    s->FieldDefs().Add(QStringLiteral("magazynwys"), ftInteger);
    s->FieldDefs().Add(QStringLiteral("idnmagazyn"), ftInteger);
    s->FieldDefs().Add(QStringLiteral("MagTyp"), ftInteger);
    s->FieldDefs().Add(QStringLiteral("idntowr"), ftString, 38);
    s->FieldDefs().Add(QStringLiteral("towrnazwa"), ftString, 100);
    s->FieldDefs().Add(QStringLiteral("cenanet"), ftFloat);
    s->FieldDefs().Add(QStringLiteral("rabat"), ftFloat);
    s->FieldDefs().Add(QStringLiteral("kurs"), ftFloat);
    s->FieldDefs().Add(QStringLiteral("idnVat"), ftInteger);
    s->FieldDefs().Add(QStringLiteral("opakowanie_zwrotne"), ftInteger);
    // Builds the set from the definitions above, so every field has to be declared before this
    // call.
    s->CreateDataSet();
    return s;
}

// The fixed values are chosen to differ from the document's: rate 4.1 against 4.0, and warehouse 3
// against 4, so a check shows which source was used.
void addOrderPosition(TClientDataSet *s, const char *guid, const char *number, double quantity, int permanent,
                      const char *name = "Towar", double price = 12.5, int packaging = 0)
{
    s->Append();
    s->FieldByName(QStringLiteral("GUID"))->SetAsString(QString::fromLatin1(guid));
    // Matches the kind that the tests pass to CopyOrderPositions.
    s->FieldByName(QStringLiteral("Rodzaj"))->SetAsInteger(27);
    s->FieldByName(QStringLiteral("NrZamw"))->SetAsString(QString::fromLatin1(number));
    s->FieldByName(QStringLiteral("DoRealizacji"))->SetAsFloat(quantity);
    s->FieldByName(QStringLiteral("permanentne"))->SetAsInteger(permanent);
    s->FieldByName(QStringLiteral("magazynwys"))->SetAsInteger(3);
    s->FieldByName(QStringLiteral("idnmagazyn"))->SetAsInteger(4);
    s->FieldByName(QStringLiteral("MagTyp"))->SetAsInteger(2);
    s->FieldByName(QStringLiteral("idntowr"))->SetAsString(QStringLiteral("{T1}"));
    // Item names contain Polish letters, so they are read as UTF-8; the ids and order numbers
    // above are plain ASCII.
    s->FieldByName(QStringLiteral("towrnazwa"))->SetAsString(QString::fromUtf8(name));
    s->FieldByName(QStringLiteral("cenanet"))->SetAsFloat(price);
    s->FieldByName(QStringLiteral("rabat"))->SetAsFloat(5);
    s->FieldByName(QStringLiteral("kurs"))->SetAsFloat(4.1);
    s->FieldByName(QStringLiteral("idnVat"))->SetAsInteger(15);
    s->FieldByName(QStringLiteral("opakowanie_zwrotne"))->SetAsInteger(packaging);
    s->Post();
}

TEST_F(DocumentCurrency, OrderPositionsAreRealisedOnceWithTheirQuantitiesAndWarehouses)
{
    // Quantities are rounded on copying, and this fixes the number of places the check on 2.346
    // relies on.
    OPNGInfo().IloscPrecision = 2;
    Document d(conn.get());
    open(d, 10, 978, 4.0, {});
    auto source = orderPositions();
    // Four positions for four outcomes: copied with its name filled in, skipped for zero quantity,
    // copied as permanent, and skipped as packaging once the setting below is off.
    addOrderPosition(source.get(), "{ZP1}", "N1", 2.346, 0, "Abonament za %w %RRRR (%WW/%RR)");
    addOrderPosition(source.get(), "{ZP2}", "N1", 0, 0);
    addOrderPosition(source.get(), "{ZP3}", "N2", 1, 1, "Stały");
    addOrderPosition(source.get(), "{ZP4}", "N2", 1, 0, "Opakowanie", 12.5, 1);
    reg().WriteBool(QStringLiteral("PrzeniesOpakZwZmpoDoOppo"), false, TOPNGInfo::SettingsPath);

    d.ctrl.CopyOrderPositions(27, source.get(), false, TINgPoCOM::opmOrderPriceAndRate);
    ASSERT_EQ(d.positions.RecordCount(), 2) << "nothing to realise and packaging not carried are skipped";
    d.positions.First();
    EXPECT_EQ(d.p("GUIDzm")->AsString(), QStringLiteral("{ZP1}"));
    EXPECT_EQ(d.p("GUID_ZmPo_MM")->AsString(), QStringLiteral("{ZP1}"));
    EXPECT_EQ(d.p("ilosc")->AsString(), QStringLiteral("2,35")) << "2,346 at 2 decimals";
    EXPECT_EQ(d.p("towrnazwa")->AsString(), QStringLiteral("Abonament za marzec 2026 (03/26)"));
    EXPECT_EQ(d.p("zmagazynu")->AsInteger(), 3) << "MagTyp 2: issued from the order's warehouse";
    EXPECT_EQ(d.p("domagazynu")->AsInteger(), 0);
    EXPECT_EQ(d.p("cenanet")->AsString(), QStringLiteral("12,5"));
    EXPECT_EQ(d.p("rabat")->AsString(), QStringLiteral("5"));
    EXPECT_EQ(d.p("kurs")->AsString(), QStringLiteral("4,1")) << "mode 0: the order's rate";
    // The order's rate replaces the document's 4.0 in the header too, not just in the copied
    // position.
    EXPECT_EQ(d.h("kurs")->AsString(), QStringLiteral("4,1"));
    d.positions.Next();
    // The link to the order position is left empty here, while {ZP1} keeps its own. This is what
    // lets the next run take the permanent position again.
    EXPECT_EQ(d.p("GUIDzm")->AsString(), QString()) << "a permanent position can be realised again";
    EXPECT_EQ(d.h("dotyczy")->AsString(), QStringLiteral("Dot.:  N1,  N2, "));

    // A second realisation adds only the permanent position again.
    d.ctrl.CopyOrderPositions(27, source.get(), false, TINgPoCOM::opmOrderPriceAndRate);
    // Two positions plus one: {ZP1} is already linked in the document and is passed over, {ZP3} is
    // not.
    EXPECT_EQ(d.positions.RecordCount(), 3);

    // Mode 2 leaves prices and discounts to the document and takes today's rate.
    Document e(conn.get());
    open(e, 10, 978, 4.0, {});
    auto one = orderPositions();
    addOrderPosition(one.get(), "{ZP9}", "N9", 1, 0);
    e.ctrl.CopyOrderPositions(27, one.get(), false, TINgPoCOM::opmNewPrice);
    ASSERT_EQ(e.positions.RecordCount(), 1);
    // The order's price 12.5 and discount 5 are not carried over; both fields stay at zero.
    EXPECT_EQ(e.p("cenanet")->AsCurrency(), Currency());
    EXPECT_EQ(e.p("rabat")->AsCurrency(), Currency());
    EXPECT_EQ(e.p("kurs")->AsString(), QStringLiteral("4")) << "the rate before the issue day";
    EXPECT_FALSE(e.ctrl.KeepCopiedPrices);
}

TEST_F(DocumentCurrency, TheRealisationAsksThePriceModeAndWarnsOfAStop)
{
    Document d(conn.get());
    // The document itself can be opened in 840 because its rate is given; the lookup fails only
    // when the realisation asks for a stored one.
    open(d, 10, 840, 4.0, {});
    auto source = orderPositions();
    addOrderPosition(source.get(), "{ZP1}", "N1", 1, 0);
    // Today's rate of a currency without rates: the walk stops and says why.
    services.Screen->Values.push_back(Variant(1));
    // The answer to the price question must be queued before this call. It picks a mode that needs
    // today's rate, so the copying stops at the first position.
    d.ctrl.RealiseOrdersIntoPozycje(source.get());
    EXPECT_TRUE(shown().contains(QStringLiteral("RadioChoice:Wybierz sposoby przepisywania cen z zamówień:|"
                                                "Cena walutowa i kurs z zamowienia;")))
        << shown().toStdString();
    // The missing rate reaches the user as a message, not as an exception out of the call.
    EXPECT_TRUE(shown().contains(QStringLiteral("Brak kursu waluty"))) << shown().toStdString();
    EXPECT_EQ(d.positions.RecordCount(), 0) << "the position being filled is dropped";
    // Both flags must return to their resting state even when the copying breaks off, or they
    // would affect later work on the document.
    EXPECT_FALSE(d.ctrl.KeepCopiedPrices) << "the flags are reset after the realisation";
    EXPECT_TRUE(d.ctrl.AskRecalcPrices);

    // The second %w stays as text although the first was replaced, while %RRRR after it is still
    // filled in.
    EXPECT_EQ(TINgPoCOM::ExpandMonthPlaceholders(QStringLiteral("%w %w %RRRR"), day(2026, 3, 15)),
              QStringLiteral("marzec %w 2026"))
        << "each placeholder once";
}

}   // namespace
