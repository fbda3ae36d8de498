/*
 * Checks how TSubOper_Rozrachunki derives settlement groups, amounts, currency values and
 * interest, using in-memory records and no database. Each case fills a TDoc, settlement() turns it
 * into a one-record dataset, and the class under test either returns a result or writes calculated
 * fields back into that record. amount() and number() then read those fields. The interest test
 * works on the shared rate table instead, and so has to put it back.
 */
#include "trade/documents/OperKinds.h"
#include "trade/documents/SubOperRozrachunki.h"

#include "core/DateTime.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "dictionaries/slowniki/C_Slowniki.h"

#include <gtest/gtest.h>

namespace {

// The defaults describe a plain document of kind 1 at rate 1 with no forced group, so a test sets
// just the values its case depends on.
struct TDoc {
    int rodzaj = 1;
    double brutto = 0, netto = 0, vat = 0, nettoWal = 0, kurs = 1, kursRozl = 1, zaplacono = 0, rozliczone = 0;
    int nettoDoRozrach = 0, rozrachunek = 1, wymus = 0;
};

// A settlements record: the header's amounts and the calculated fields.
std::unique_ptr<TClientDataSet> settlement(const TDoc &d, bool withTemp = false)
{
    // CKwota, CKwotaWal, CRozliczoneWal, gruparozrach, CWN and nierozliczony are defined below but
    // left unassigned, so a value read from them later comes from the calculation. CRozliczone is
    // an input despite its C prefix.
    auto s = std::make_unique<TClientDataSet>();
    for (const char *f : {"brutto", "netto", "Vat", "NettoWal", "Kurs", "Kurs_rozliczen", "Zaplacono", "CKwota",
                          "CKwotaWal", "CRozliczone", "CRozliczoneWal"})
        s->FieldDefs().Add(QString::fromLatin1(f), ftCurrency);
    for (const char *f : {"rodzaj", "gruparozrach", "gruparozrach_wymus", "CWN", "nierozliczony", "rozrachunek",
                          "NettoDoRozrach"})
        s->FieldDefs().Add(QString::fromLatin1(f), ftInteger);
    // FillTempWnMa depends on whether these two fields exist: with them it fills TempWn, without
    // them an opening balance gets CKwota. The fields have to be defined before CreateDataSet.
    if (withTemp) {
        s->FieldDefs().Add(QStringLiteral("TempWn"), ftCurrency);
        s->FieldDefs().Add(QStringLiteral("TempMa"), ftCurrency);
    }
    s->CreateDataSet();
    s->Append();
    const auto set = [&](const char *f, double v) { s->FieldByName(QString::fromLatin1(f))->SetAsFloat(v); };
    s->FieldByName(QStringLiteral("rodzaj"))->SetAsInteger(d.rodzaj);
    set("brutto", d.brutto);
    set("netto", d.netto);
    set("Vat", d.vat);
    set("NettoWal", d.nettoWal);
    set("Kurs", d.kurs);
    set("Kurs_rozliczen", d.kursRozl);
    set("Zaplacono", d.zaplacono);
    set("CRozliczone", d.rozliczone);
    s->FieldByName(QStringLiteral("NettoDoRozrach"))->SetAsInteger(d.nettoDoRozrach);
    s->FieldByName(QStringLiteral("rozrachunek"))->SetAsInteger(d.rozrachunek);
    s->FieldByName(QStringLiteral("gruparozrach_wymus"))->SetAsInteger(d.wymus);
    s->Post();
    // The record is left in edit state, because the calculations and some tests assign its fields
    // directly.
    s->Edit();
    return s;
}

QString amount(TClientDataSet *s, const char *f) { return s->FieldByName(QString::fromLatin1(f))->AsCurrency().ToString(); }
int number(TClientDataSet *s, const char *f) { return s->FieldByName(QString::fromLatin1(f))->AsInteger(); }

TEST(SettlementFields, GroupsSidesAndAmounts)
{
    ResetOperKinds();
    TDoc invoice;
    invoice.brutto = 123;
    invoice.netto = 100;
    invoice.rozliczone = 23;
    auto s = settlement(invoice);
    TSubOper_Rozrachunki::CalcSettlementFields(s.get());
    EXPECT_EQ(number(s.get(), "gruparozrach"), 1);
    EXPECT_EQ(number(s.get(), "CWN"), 1);
    EXPECT_EQ(amount(s.get(), "CKwota"), QStringLiteral("123"));
    // 123 gross less 23 already settled leaves 100.
    EXPECT_EQ(TSubOper_Rozrachunki::RemainingAmount(s.get()).ToString(), QStringLiteral("100"));
    // nierozliczony takes three values here: 1 with 23 of 123 settled, 0 with all 123 settled, and
    // 2 with nothing settled.
    EXPECT_EQ(number(s.get(), "nierozliczony"), 1);
    EXPECT_EQ(TSubOper_Rozrachunki::SettlementSign(s.get()), 1);

    // The kind picks the pair of groups and the sign of the gross picks within it: sales give 1
    // when positive and 2 when negative, purchases 3 and 4.
    struct Case {
        const char *name;
        int rodzaj;
        double brutto;
        int group;
    } cases[] = {
        {"a sales correction lowering the amount keeps side 2", 3, -50, 2},
        {"a sales correction raising it is settled as an invoice", 3, 50, 1},
        {"an invoice with a negative gross", 1, -10, 2},
        {"a purchase correction raising the amount", 7, 20, 3},
        {"a purchase invoice with a negative gross", 5, -20, 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TDoc d;
        d.rodzaj = c.rodzaj;
        d.brutto = c.brutto;
        auto r = settlement(d);
        EXPECT_EQ(TSubOper_Rozrachunki::SettlementGroupOf(r.get()), c.group);
    }
    TDoc forced;
    // A nonzero gruparozrach_wymus wins over kind and sign: kind 1 would otherwise not give 6.
    forced.wymus = 6;
    EXPECT_EQ(TSubOper_Rozrachunki::SettlementGroupOf(settlement(forced).get()), 6);
    TDoc positive;
    positive.rodzaj = 3;
    positive.brutto = 50;
    EXPECT_TRUE(TSubOper_Rozrachunki::IsPositiveCorrection(settlement(positive).get()));
    EXPECT_EQ(TSubOper_Rozrachunki::SettlementSign(settlement(positive).get()), 1);

    // A fully paid document is settled; a document without settlement counts as settled in full.
    TDoc paid = invoice;
    paid.rozliczone = 123;
    auto p = settlement(paid);
    TSubOper_Rozrachunki::CalcSettlementFields(p.get());
    EXPECT_EQ(number(p.get(), "nierozliczony"), 0);
    TDoc none = invoice;
    none.rozliczone = 0;
    auto n = settlement(none);
    TSubOper_Rozrachunki::CalcSettlementFields(n.get());
    EXPECT_EQ(number(n.get(), "nierozliczony"), 2);
}

TEST(SettlementFields, CurrencyAmountsAndSettlementOperations)
{
    ResetOperKinds();
    // Rate 4,0000, settlement rate 4,2000, VAT 23 % of the net, 100,00 net in currency.
    TDoc fx;
    fx.kurs = 4;
    fx.kursRozl = 4.2;
    fx.netto = 400;
    fx.vat = 92;
    fx.brutto = 492;
    fx.nettoWal = 100;
    auto s = settlement(fx);
    // The settlement rate takes precedence over the document's: 492 / 4.2 = 117.142..., rounded to
    // 117,14, whereas 492 / 4 would give 123.
    EXPECT_EQ(TSubOper_Rozrachunki::AmountInCurrency(s.get()).ToString(), QStringLiteral("117,14"));
    TSubOper_Rozrachunki::CalcSettlementFields(s.get());
    EXPECT_EQ(amount(s.get(), "CKwotaWal"), QStringLiteral("117,14"));
    EXPECT_EQ(amount(s.get(), "CKwota"), QStringLiteral("492")) << "an invoice settles its gross in PLN";

    // In PLN with a settlement rate the net in currency is taken, not written.
    TDoc pln;
    pln.netto = 100;
    pln.brutto = 123;
    pln.kursRozl = 0;
    pln.nettoWal = 7;
    auto p = settlement(pln);
    EXPECT_EQ(TSubOper_Rozrachunki::AmountInCurrency(p.get()).ToString(), QStringLiteral("100"));
    EXPECT_EQ(amount(p.get(), "NettoWal"), QStringLiteral("7")) << "the record is not changed";
    pln.rodzaj = 24;
    EXPECT_EQ(TSubOper_Rozrachunki::AmountInCurrency(settlement(pln).get()).ToString(), QStringLiteral("123"))
        << "a bill: the gross";

    // No rate that fits the VAT: the gross by the rate.
    TDoc odd = fx;
    odd.vat = 50;
    odd.kursRozl = 0;
    // With no settlement rate the document's own is used: 492 / 4 = 123.
    EXPECT_EQ(TSubOper_Rozrachunki::AmountInCurrency(settlement(odd).get()).ToString(), QStringLiteral("123"));

    // A settlement operation follows the sign of its amount.
    TDoc ro;
    ro.rodzaj = 43;
    ro.kurs = 4;
    ro.kursRozl = 0;
    ro.nettoWal = -10;
    auto r = settlement(ro);
    TSubOper_Rozrachunki::CalcSettlementFields(r.get());
    // CalcSettlementFields rewrites the kind itself, 43 to 48 for a negative amount, while
    // CKwotaWal keeps its minus sign.
    EXPECT_EQ(number(r.get(), "rodzaj"), 48);
    EXPECT_EQ(amount(r.get(), "CKwotaWal"), QStringLiteral("-10"));
    Currency abs;
    // abs receives the amount without its sign, so 10 is compared with 7.
    EXPECT_TRUE(TSubOper_Rozrachunki::AmountDiffers(r.get(), abs, Currency(7)));
    EXPECT_EQ(abs.ToString(), QStringLiteral("10"));
    EXPECT_FALSE(TSubOper_Rozrachunki::AmountDiffers(s.get(), abs, Currency(7))) << "not a payment kind";

    // Payments and opening balances settle what was paid.
    TDoc kp;
    kp.rodzaj = 20;
    kp.zaplacono = -12.345;
    auto k = settlement(kp, true);
    // The sign is dropped and the result rounded to two places, -12.345 to 12,35; TempWn below
    // keeps the third decimal.
    EXPECT_EQ(TSubOper_Rozrachunki::AmountInCurrency(k.get()).ToString(), QStringLiteral("12,35"));
    TSubOper_Rozrachunki::FillTempWnMa(k.get());
    EXPECT_EQ(amount(k.get(), "TempWn"), QStringLiteral("12,345"));
    TDoc bo;
    bo.rodzaj = 22;
    bo.zaplacono = 40;
    bo.kurs = 2;
    auto b = settlement(bo);
    TSubOper_Rozrachunki::FillTempWnMa(b.get());
    // 40 paid at rate 2 gives 80.
    EXPECT_EQ(amount(b.get(), "CKwota"), QStringLiteral("80")) << "without TempWn only the opening balance";
    EXPECT_EQ(number(b.get(), "CWN"), 0);

    QString text;
    TSubOper_Rozrachunki::SettlementSideText(b->FieldByName(QStringLiteral("rodzaj")), text);
    EXPECT_TRUE(text.isEmpty()) << "22 is no side";
    // 128 is an added flag that the side text ignores: 132 yields the name at index 4.
    b->FieldByName(QStringLiteral("gruparozrach"))->SetAsInteger(128 + 4);
    TSubOper_Rozrachunki::SettlementSideText(b->FieldByName(QStringLiteral("gruparozrach")), text);
    EXPECT_EQ(text, SettlementSideNames()[4]);
}

TEST(SettlementFields, InterestOverTheRateTable)
{
    // StatutoryInterest() gives access to shared data, so a copy is kept for the restore at the
    // end. A failed EXPECT does not leave the test, so the restore is still reached.
    TDateValueArrays saved = StatutoryInterest();
    StatutoryInterest().Dates = {EncodeDate(1900, 1, 1), EncodeDate(2024, 1, 1), EncodeDate(2024, 1, 16),
                                 EncodeDate(2100, 12, 31)};
    // Values run parallel to Dates, each rate holding from its own date until the next one.
    StatutoryInterest().Values = {0, 11.25, 7.3, 0};
    // Times of day must not count: the raw difference is 9.75 days, yet 10 are charged, five at
    // each rate. For 1000 that is about 1.5411 + 1 = 2.5411.
    const TDateTime from = EncodeDate(2024, 1, 10) + 0.75, to = EncodeDate(2024, 1, 20) + 0.5;
    EXPECT_EQ(TSubOper_Rozrachunki::CalcOdsetki(from, to, 0), 0);
    // A reversed period gives zero, not negative interest.
    EXPECT_EQ(TSubOper_Rozrachunki::CalcOdsetki(to, from, 1000), 0);
    // 11 to 16 January at 11,25 %, 16 to 21 January at 7,3 %.
    EXPECT_NEAR(TSubOper_Rozrachunki::CalcOdsetki(from, to, 1000), 5 * 1000 * 11.25 / 36500 + 5 * 1000 * 7.3 / 36500,
                1e-9);
    StatutoryInterest() = saved;
}

}   // namespace
