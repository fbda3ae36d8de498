/*
 * Finds the price and discount of a document position and checks sale prices against cost.
 * RecalcPositionPrice gathers a query from the datasets and the goods row, hands it to
 * GetPositionPriceAndDiscount and writes the answer into the position. The sale road tries a
 * special offer, then the discount matrix, then the price list, whose price the discount-class
 * table may replace; the other road takes the evidence price, a special offer or the purchase
 * price. A missing rate travels up as ERateMissing, and the callers that work on datasets turn it
 * into a message. The below-cost checks stand apart and read their limit from the goods row or the
 * purchase prices.
 */
#include "goods/prices/PositionPrices.h"

#include "goods/prices/ExchangeRates.h"
#include "goods/prices/PriceFlags.h"
#include "goods/prices/PricesLogging_p.h"
#include "goods/prices/PricesSupport_p.h"

#include "calc/FixedPointMoney.h"
#include "connection/ConnectSupport.h"
#include "core/FormatFloat.h"
#include "datasets/DataSetRoutines.h"
#include "db/SqlResult.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "services/ScreenApplication.h"
#include "sorvan/DocumentKinds.h"
#include "sql/SQLText.h"

#include <QHash>
#include <QRegularExpression>
#include <QScopeGuard>
#include <algorithm>
#include <memory>

namespace {

using namespace PriceRoads;

// Values of a statement: as bound parameters for the one-value reads, and
// as escaped literals put in place of their ":name" in one pass (a value
// holding ":x" is never read as a name) for the row reads.
struct TBinds {
    // Both containers hold the same values under the same names, so whatever adds a value must
    // fill both: the one-value reads take params, while open() uses only the literals.
    TParams params;
    QHash<QString, QString> literals;
    TBinds &str(const QString &name, const QString &value)
    {
        params.CreateParam(ftString, name).SetValue(value);
        literals.insert(name, u'\'' + EscapeQuotes(value) + u'\'');
        return *this;
    }
    TBinds &num(const QString &name, int value)
    {
        params.CreateParam(ftInteger, name).SetValue(value);
        literals.insert(name, QString::number(value));
        return *this;
    }
    QString Apply(const QString &sql) const
    {
        // Matching runs over the original text and never over the output. With g = "A:k", the text
        // ":g AND :k" keeps the ":k" inside the first literal and replaces only the second name.
        static const QRegularExpression names(QStringLiteral(":(\\w+)"));
        QString out;
        qsizetype done = 0;
        for (auto it = names.globalMatch(sql); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const auto found = literals.constFind(m.captured(1));
            // A name without a value stays in the text as it is, so the ":30" of a time literal
            // such as '12:30' survives unless a value is called "30".
            if (found == literals.cend())
                continue;
            out += QStringView(sql).mid(done, m.capturedStart() - done);
            out += *found;
            // done marks the end of the last replaced name; the next copy starts there, and the
            // tail after the loop as well.
            done = m.capturedEnd();
        }
        out += QStringView(sql).mid(done);
        return out;
    }
};

// The rows of one statement, read by column name on the current Row; a
// plain result, no client dataset (the road reads each only once).
class TRows {
public:
    explicit TRows(std::unique_ptr<TSQLResult> result) : m_result(std::move(result)) {}
    bool IsEmpty() const { return Count() == 0; }
    // A statement that gave no result object counts as zero rows, so IsEmpty covers both cases.
    int Count() const { return m_result ? m_result->RowCount() : 0; }
    Variant Value(const char *name) const
    {
        // There is no check for a null result or for Row being in range; callers test IsEmpty, or
        // compare Row with Count, before they read.
        return m_result->Value(Row, m_result->IndexOf(QString::fromLatin1(name)));
    }
    bool IsNull(const char *name) const { return Value(name).IsNull(); }
    // A float column as fixed point (the nearest 0,0001 of the decimal the
    // float stands for; the server's CAST(... AS DECIMAL(19,4)) reads it so).
    Currency Cur(const char *name) const
    {
        const Variant v = Value(name);
        // NULL reads as 0 here. Where NULL has a meaning of its own, as with a cross rate that was
        // not found, the caller asks IsNull too.
        return v.IsNull() ? Currency() : Currency::FromDouble(v.ToDouble());
    }
    int Int(const char *name) const { return Value(name).ToInt(); }
    QString Str(const char *name) const { return VarToStr(Value(name)); }
    // The cursor of the result: it starts on the first row, and the searches below move it and
    // leave it on the row they chose.
    int Row = 0;

private:
    std::unique_ptr<TSQLResult> m_result;
};

TRows open(const QString &sql, const TBinds &binds)
{
    std::unique_ptr<TSQLResult> result;
    // The values are already in the text as literals, so no parameters are handed over. If no
    // result is filled in, the rows read as empty.
    Work().ExecuteWithParams(binds.Apply(sql), nullptr, &result);
    return TRows(std::move(result));
}

const Currency One = Currency::FromInt(1);

int precisionSetting(const char *key, int def)
{
    // Currency keeps four decimals, so a setting of 6 works as 4, and a negative one as 0.
    return std::clamp(ReadGoodsSettingInt(QString::fromLatin1(key), def, PriceSettingsPath), 0, 4);
}

bool promotionsActive() { return ReadGoodsSettingBool(QStringLiteral("Ceny_promocyjne_aktywne"), false, QString()); }

// A list price in its currency into the base currency at the rate of the
// last day before the price date.
Currency toBaseCurrency(Currency price, int currency, const TPositionPriceQuery &q)
{
    const Currency rate = GetLastKursBefore(currency, q.RateTable, q.PriceDate);
    // The rate, not the currency id, picks the precision setting: a foreign currency at exactly 1
    // is rounded like a base-currency price. At two digits, 10,55 x 4,2512 = 44,85016 becomes
    // 44,85.
    if (rate != One)
        return Money::RoundToDigits(precisionSetting("CenyPrecisionWalutowe", 2), Money::Ratio(price) * Money::Ratio(rate));
    return Money::RoundToDigits(precisionSetting("CenyPrecisionPLN", 2), Money::Ratio(price));
}

// A base-currency price into the document's currency by the position's
// rate; a foreign document whose position has no rate takes the rate of the
// last day before the price date (never 1).
Currency toDocumentCurrency(Currency price, const TPositionPriceQuery &q)
{
    Currency rate = q.Rate;
    // The position's own rate wins when it is above 0. The lookup runs only for a foreign
    // document, and it raises when there is no rate.
    if (q.DocumentCurrency >= 1 && rate <= Currency())
        rate = GetLastKursBefore(q.DocumentCurrency, q.RateTable, q.PriceDate);
    // The test above 0 also guards the division. A base-currency document without a rate gets the
    // price back as it is, without another rounding; 44,85 at rate 4,25 gives 10,55 at two digits.
    if (rate > Currency() && rate != One)
        return Money::RoundToDigits(ReadForeignPricePrecision(), Money::Ratio(price) / Money::Ratio(rate));
    return price;
}

// GetSpecialOfferPrice: the newest special price of the counterparty in
// force, per unit, at the current cross rate into the document's currency.
bool getSpecialOfferPrice(const TPositionPriceQuery &q, bool questions, Currency &discount, Currency &price)
{
    // This is the one refusal that clears both outputs; the later ones leave the caller's discount
    // and price as they were.
    if (q.Goods.isEmpty()) {
        price = discount = Currency();
        return false;
    }
    // Questions mark the sale road, where special prices depend on the hierarchical discounts
    // being on. The other road skips this test.
    if (questions && !PriceFlags().HierarchicalDiscounts)
        return false;
    // Negative ids fold to 0 here just as GREATEST folds them in the statement, so a base-currency
    // offer on a base-currency document compares equal and takes rate 1.
    const int docCurrency = std::max(q.DocumentCurrency, 0);
    // The rate table is joined with LEFT JOIN so that an offer without a cross rate still comes
    // back, with kurs NULL, and can be refused by name. An inner join would drop it silently and
    // the road would go on to another price. Offers of the same date are decided by the higher
    // idn.
    auto ds = open(QStringLiteral("SELECT O.cena, O.cenazaile, O.rabat, GREATEST(O.waluta, 0) AS waluta, O.warunek, "
                                  "IF(GREATEST(O.waluta, 0) = :w, 1, ku.kurs) AS kurs FROM oferty O "
                                  "LEFT JOIN kursy_calc ku ON ku.idnwaluty1 = O.waluta AND ku.idnwaluty2 = :w AND "
                                  "ku.Idn_tab_kurs = :t "
                                  "WHERE O.idntowr = :g AND O.kontrGUID = :k AND O.dataoferty <= now() AND "
                                  "O.status = 0 AND O.cena <> 0 ORDER BY O.dataoferty DESC, O.idn DESC LIMIT 1"),
                   TBinds().num(QStringLiteral("w"), docCurrency)
                       .num(QStringLiteral("t"), q.RateTable)
                       .str(QStringLiteral("g"), q.Goods)
                       .str(QStringLiteral("k"), q.Counterparty));
    if (ds.IsEmpty())
        return false;
    const Currency rate = ds.Cur("kurs");
    if (ds.IsNull("kurs") || rate <= Currency()) {
        const int offerCurrency = ds.Int("waluta");
        // The message names the foreign side of the pair: for an offer in the base currency that
        // is the document's currency.
        RaiseRateMissing(offerCurrency == 0 ? docCurrency : offerCurrency, q.PriceDate);
    }
    const Currency perUnit = ds.Cur("cenazaile");
    Money::Ratio value = Money::Ratio(ds.Cur("cena")) * Money::Ratio(rate);
    // cenazaile is the quantity the price is given for: 250 for 100 at rate 1 is 2,50 a unit. A 0
    // there means the price is taken as it stands. Rounding waits until after the division, so it
    // happens once.
    if (perUnit != Currency())
        value = value / Money::Ratio(perUnit);
    const Currency offerPrice = Money::RoundToDigits(ReadForeignPricePrecision(), value);
    const QString condition = ds.Str("warunek");
    // Only an offer with a condition is asked about, and only on the sale road. A refusal returns
    // before the outputs are written, so the road goes on to the matrix with the counterparty's
    // own discount.
    if (questions && !condition.isEmpty() &&
        !ScreenQuestion(QStringLiteral("Warunek zastosowania ceny specjalnej:\n\"%1\"\nCzy przepisać następującą "
                                       "cenę:\nCena: %2 ?")
                            .arg(condition, PriceQuestionNumber(offerPrice)),
                        true))
        return false;
    price = offerPrice;
    discount = ds.Cur("rabat");
    return true;
}

// GetPriceListPrice: the sale price of the class, or of the lowest class
// when the class has none and the setting says so.
bool getPriceListPrice(const QString &goods, TDateTime date, int &currency, int &priceClass, Currency &price)
{
    // The order by class and then currency carries the choices below: the first row of a class is
    // the one with the lowest currency id, and row 0 belongs to the lowest class.
    auto ds = open(QStringLiteral("select waluta, klasa, IF(((:d BETWEEN waznoscod AND waznoscdo) AND :p), "
                                  "Cena_promocyjna, cena) AS cena from cennik where czyzakup = 0 and idntowr = :g "
                                  "order by klasa, waluta"),
                   TBinds().str(QStringLiteral("d"), DateToSQL(date))
                       .num(QStringLiteral("p"), promotionsActive() ? 1 : 0)
                       .str(QStringLiteral("g"), goods));
    if (ds.IsEmpty())
        return false;
    while (ds.Row < ds.Count() && ds.Int("klasa") != priceClass)
        ++ds.Row;
    // Reaching Count means that no row has the wanted class. With rows of classes 1 and 2 and
    // class 5 wanted, the setting decides between no price and the row of class 1.
    if (ds.Row == ds.Count()) {
        if (!ReadGoodsSettingBool(QStringLiteral("Pobieraj_cene_z_najwyzszej_klasy_cen"), false, PriceSettingsPath))
            return false;
        ds.Row = 0;
    }
    price = ds.Cur("cena");
    currency = ds.Int("waluta");
    // The class goes back to the caller because the fallback may have changed it; the position
    // then stores the class whose price it really has.
    priceClass = ds.Int("klasa");
    return true;
}

// AcceptMatrixRow: leaves the dataset on the accepted row.
bool acceptMatrixRow(TRows &ds)
{
    if (ds.IsEmpty())
        return false;
    ds.Row = 0;
    // Without questions the first row wins, even when it carries a condition; the order of the
    // statement has already made it the best one.
    if (!PriceFlags().AskDiscountCondition || PriceFlags().DiscountQuestionsSuppressed)
        return true;
    for (; ds.Row < ds.Count(); ++ds.Row) {
        const QString condition = ds.Str("warunek");
        // A row without a condition ends the search at once, so rows behind it are never offered.
        // A refused row only moves the search on to the next one.
        if (condition.isEmpty())
            return true;
        if (ScreenQuestion(QStringLiteral("Warunek udzielenia rabatu:\n\"%1\"\nCzy przepisać następujące wartości:\n"
                                          "Rabat: %2%\nCena: %3 ?")
                               .arg(condition, PriceQuestionNumber(ds.Cur("procent")),
                                    PriceQuestionNumber(ds.Cur("cena"))),
                           true))
            return true;
    }
    // After refusals of every row, Row equals Count and points at nothing, so the caller must not
    // read from the dataset.
    return false;
}

// GetMatrixPrice: an accepted matrix row, else the price list in the
// counterparty's price class; the price found is in the base currency.
bool getMatrixPrice(const TPositionPriceQuery &q, Currency &discount, Currency &price, int &priceClass,
                    bool &matrixRow)
{
    // The statement is built even when the matrix is switched off, because building it also raises
    // discount to the agent's own. Moving this call into the branch below would lose that discount
    // for prices from the list.
    const QString sql = BuildMatrixPriceSQL(q, discount);
    matrixRow = false;
    int currency = 0;
    bool found = false;
    if (PriceFlags().HierarchicalDiscounts) {
        auto ds = open(sql, TBinds());
        matrixRow = acceptMatrixRow(ds);
        if (matrixRow) {
            // The discount of the row replaces the one that came in, even when it is lower.
            discount = ds.Cur("procent");
            price = ds.Cur("cena");
            currency = ds.Int("waluta");
            priceClass = ds.Int("klasa");
            found = true;
        }
    }
    // This covers the matrix being off, a matrix without a fitting row and a user who refused each
    // row offered.
    if (!matrixRow)
        found = getPriceListPrice(q.Goods, q.PriceDate, currency, priceClass, price);
    // Both sources give the price in the currency of its price list row, so the conversion is
    // shared; it raises ERateMissing when that currency has no rate.
    if (found)
        price = toBaseCurrency(price, currency, q);
    return found;
}

// GetDiscountClassPrice: the class table's discount and price class; the
// price of that class to the grosz in the base currency, then in the
// document's currency. Nothing without a row of the table valid on the
// price date (a row without a date has no end).
bool getDiscountClassPrice(const TPositionPriceQuery &q, int goodsDiscountClass, Currency &discount,
                           Currency &price, int &priceClass)
{
    auto ds = open(QStringLiteral("SELECT cennik, procent FROM tabrabat WHERE klasarabatkontrah = :k AND "
                                  "klasarabattowar = :t AND (waznosc IS NULL OR waznosc >= :d) LIMIT 1"),
                   TBinds().num(QStringLiteral("k"), q.CounterpartyDiscountClass)
                       .num(QStringLiteral("t"), goodsDiscountClass)
                       .str(QStringLiteral("d"), DateToSQL(q.PriceDate)));
    if (ds.IsEmpty())
        return false;
    // The class from the table replaces the counterparty's before the price list is read, so the
    // price comes from the table's class.
    priceClass = ds.Int("cennik");
    discount = ds.Cur("procent");
    int currency = 0;
    Currency listPrice;
    if (!getPriceListPrice(q.Goods, q.PriceDate, currency, priceClass, listPrice))
        return false;
    const Currency rate = GetLastKursBefore(currency, q.RateTable, q.PriceDate);
    // Rounding to the grosz comes before the step into the document's currency. A list price of
    // 10,00 at 4,2537 is 42,537, so 42,54 is what a base-currency document gets and what a foreign
    // one is converted from.
    price = toDocumentCurrency(Money::RoundTo2(Money::Ratio(listPrice) * Money::Ratio(rate)), q);
    return true;
}

bool getPurchasePrice(const QString &goods, int currency, Currency &price, Currency &discount)
{
    // Only a purchase price in the document's own currency counts; nothing is converted here, so
    // no rate can be missing. The lowest class wins, and without a row both outputs stay
    // untouched.
    auto ds = open(QStringLiteral("SELECT cena, rabat FROM cennik WHERE idntowr = :g AND waluta = :w AND czyzakup = 1 "
                                  "ORDER BY klasa LIMIT 1"),
                   TBinds().str(QStringLiteral("g"), goods).num(QStringLiteral("w"), std::max(currency, 0)));
    if (ds.IsEmpty())
        return false;
    price = ds.Cur("cena");
    discount = ds.Cur("rabat");
    return true;
}

bool evidencePriceKind(int kind)
{
    // Each group of kinds has its own setting, off by default. A kind outside these groups never
    // takes the evidence price and goes on to the special offer and the purchase price.
    switch (kind) {
    case kindInternalReceipt:
    case kindInternalReceiptReversal:
        return ReadGoodsSettingBool(QStringLiteral("PrzypisywacCenyEwidDoPW"), false, QString());
    case kindInternalIssue:
    case kindInternalIssueReversal:
        return ReadGoodsSettingBool(QStringLiteral("PrzypisywacCenyEwidDoRW"), false, QString());
    case kindStockTaking:
    case kindStockTakingSurplus:
    case kindStockTakingShortage:
        return ReadGoodsSettingBool(QStringLiteral("PrzypisywacCenyEwidDoINWENT"), false, QString());
    default:
        return false;
    }
}

void tellMissingRate(const QString &message, QString *missingRate)
{
    // A caller that passes a string collects the message itself, as the walk over all positions
    // does; without one the user is warned at once.
    if (missingRate)
        *missingRate = message;
    else
        ScreenWarning(message);
}

}   // namespace

bool DecideSalePricing(int kind, int priceClass)
{
    IDocumentKinds *kinds = DocumentKinds();
    const TStockDirection direction = kinds->StockDirection(kind);
    // Orders are settled first, so the rules below see only documents of another direction.
    if (direction == sdOrder)
        return kind == kindCustomerOrder || kind == kindExportOrder || kind == kindOffer;
    // These internal documents are priced as sales only when a price class is given; class 0
    // leaves them on the other road.
    if (kind == kindInternalIssue || kind == kindInternalIssueReversal || kind == kindInternalReceiptReversal)
        return priceClass != 0;
    // Of the kinds that are left, receipts are not sales, except for a goods return, which takes
    // sale prices.
    return direction != sdReceipt || kind == kindGoodsReturn;
}

QString BuildMatrixPriceSQL(const TPositionPriceQuery &q, Currency &discount)
{
    QString agent = q.Agent;
    if (!agent.isEmpty()) {
        double agentDiscount = 0;
        TBinds binds;
        binds.str(QStringLiteral("GUID"), agent);
        if (Work().GetFloat(QStringLiteral("select rabat from kontrah where GUID = :GUID "), QStringLiteral("rabat"),
                            agentDiscount, &binds.params)) {
            const Currency a = Currency::FromDouble(agentDiscount);
            // The agent's discount can only raise the given one: 5 against an agent's 3 stays 5,
            // and against 8 becomes 8.
            if (discount < a)
                discount = a;
        }
    } else {
        // A filler for the agent's place in the IN list, so that a missing agent does not match
        // rows whose GuidK is empty.
        agent = QStringLiteral("_Brak_GUID_akwizytora_");
    }
    const QString date = DateToSQLQuoted(q.PriceDate);
    const QString promo = promotionsActive() ? QStringLiteral("1") : QStringLiteral("0");
    const QString listPrice =
        QStringLiteral("if(((%1 between c.waznoscod and c.waznoscdo) and %2), c.Cena_promocyjna, c.cena)").arg(date, promo);
    // A tree path of the matrix is a prefix, compared literally: its %, _
    // and \ are escaped before it becomes a pattern.
    auto prefix = [](const QString &column) {
        return QStringLiteral("concat(replace(replace(replace(%1, '\\\\', '\\\\\\\\'), '%', '\\\\%'), '_', '\\\\_'), "
                              "'%')")
            .arg(column);
    };
    // The counterparty's side: its rows and the agent's by GUID (an index
    // range), and rows of a counterparty tree path only when one is given
    // (the price road passes none).
    QString counterpartySide = QStringLiteral("m.GuidK IN ('%1', '%2')").arg(EscapeQuotes(q.Counterparty), EscapeQuotes(agent));
    if (!q.CounterpartyTreePath.isEmpty())
        counterpartySide = QStringLiteral("((('") + EscapeQuotes(q.CounterpartyTreePath) + QStringLiteral("' LIKE ") +
                           prefix(QStringLiteral("m.kontrahent")) + QStringLiteral(") and m.kontrahent <> '') or ") +
                           counterpartySide + u')';
    // A row fits the goods by tree path, by GUID or by discount class; class 0 is excluded, or
    // goods without a class would match rows without one. cenaobl is the price after the row's
    // discount, 85 for 100 at 15 percent, and serves only the sorting.
    QString sql =
        QStringLiteral("SELECT %1 as cena, m.procent, (1-m.procent/100)*%1 as cenaobl, c.waluta, c.klasa, m.warunek, "
                       "m.priorytet FROM matrab m, cennik c WHERE ((('%2' LIKE %3) and m.towar <> '') or "
                       "(m.GuidT = '%4') or (m.klasarabattowar = %5 and m.klasarabattowar <> 0)) and %6 and "
                       "(c.czyzakup = 0 and m.cennik = c.klasa and '%4' = c.idntowr)")
            // One pass: a value holding "%1" is never substituted again.
            .arg(listPrice, EscapeQuotes(q.TreeNode), prefix(QStringLiteral("m.towar")), EscapeQuotes(q.Goods),
                 QString::number(q.GoodsDiscountClass), counterpartySide);
    // The bound is inclusive: a row valid until the price date itself still counts.
    if (PriceFlags().MatrixValidityFilter)
        sql += QStringLiteral(" and m.waznosc >= %1").arg(date);
    // The order decides which row is accepted or asked about first. Priority comes before price,
    // so a row of priority 2 at 90 beats one of priority 1 at 80; within a priority the lowest
    // discounted price leads, and idn and currency keep the order fixed.
    return sql + QStringLiteral(" ORDER BY priorytet desc, cenaobl, m.idn, c.waluta");
}

bool GetPositionPriceAndDiscount(const TPositionPriceQuery &q, TPositionPrice &r)
{
    r.Special = false;
    // r works in both directions: it arrives with the counterparty's discount and price class and
    // the position's present price, which are the starting values of the search.
    Currency discount = r.Discount;
    int priceClass = r.PriceClass;
    bool found = false;
    if (q.SaleRoad) {
        // An accepted special price ends the road here, so neither the matrix nor the class table
        // can change it, and r.PriceClass stays as it came.
        if (getSpecialOfferPrice(q, true, discount, r.Price)) {
            r.Discount = discount;
            r.Special = true;
            return true;
        }
        bool matrixRow = false;
        // The search works on a copy in the base currency; r.Price changes only once the price has
        // been converted to the document's currency.
        Currency price = r.Price;
        found = getMatrixPrice(q, discount, price, priceClass, matrixRow);
        if (found)
            r.Price = toDocumentCurrency(price, q);
        // An accepted matrix row shuts out the class table. A price from the list does not: a
        // valid row of the table overwrites it together with the discount and the class.
        if (!matrixRow && q.CounterpartyDiscountClass != 0) {
            int goodsClass = q.GoodsDiscountClass;
            TBinds binds;
            binds.str(QStringLiteral("g"), q.Goods);
            // GoodsRead tells that the caller already has the goods row, so the class in the query
            // is used as it is and the extra read is skipped.
            if (q.GoodsRead || Work().GetInteger(QStringLiteral("SELECT klasaRabatowa FROM TowrNg WHERE GUID = :g"),
                                                 QStringLiteral("klasaRabatowa"), goodsClass, &binds.params))
                getDiscountClassPrice(q, goodsClass, discount, r.Price, priceClass);
        }
    } else {
        // The counterparty's discount and class belong to sales, so this road starts from zero.
        discount = Currency();
        priceClass = 0;
        if (evidencePriceKind(q.Kind)) {
            r.Price = q.EvidencePrice;
            found = true;
        } else if (getSpecialOfferPrice(q, false, discount, r.Price)) {
            // The offer is taken without asking about its condition on this road.
            found = r.Special = true;
        } else {
            found = getPurchasePrice(q.Goods, q.DocumentCurrency, r.Price, discount);
            if (!found)
                r.Price = Currency();
        }
    }
    r.Discount = discount;
    r.PriceClass = priceClass;
    return found;
}

bool RecalcPositionPrice(bool saleRoad, TDataSet *positions, TDataSet *header, const TPriceCounterparty &counterparty,
                         QString *missingRate)
{
    if (!positions || !positions->Active() || !header)
        return false;
    TPositionPriceQuery q;
    q.SaleRoad = saleRoad;
    q.DocumentCurrency = OptionalInt(header, "Waluta");
    q.Goods = OptionalText(positions, "idntowr");
    q.Counterparty = OptionalText(header, "KontrGUID");
    if (q.Goods.isEmpty())
        return false;
    const int headerKind = OptionalInt(header, "rodzaj");
    // These two kinds of order are priced for the day the position is to be fulfilled, other
    // documents for the day of issue. A missing or empty date means today.
    const TField *dateField = headerKind == kindCustomerOrder || headerKind == kindExportOrder
                                  ? OptionalField(positions, "terminrealizacji")
                                  : OptionalField(header, "datawystaw");
    q.PriceDate = dateField && !dateField->IsNull() ? dateField->AsDateTime() : Date();
    q.RateTable = OptionalInt(header, "Idn_tab_kurs");
    q.Kind = OptionalInt(positions, "rodzaj");
    q.Rate = OptionalCurrency(positions, "kurs");
    q.CounterpartyDiscountClass = counterparty.DiscountClass;
    q.Agent = counterparty.AgentGUID;
    {
        auto goods = open(QStringLiteral("SELECT GUID, Nazwa, TreeNode, klasarabatowa, cenazkpnet, cenaewid FROM "
                                         "TowrNg WHERE GUID = :GUID"),
                          TBinds().str(QStringLiteral("GUID"), q.Goods));
        // When the goods row is not found, GoodsRead stays false and the pricing reads the
        // discount class by itself.
        if (!goods.IsEmpty()) {
            q.TreeNode = goods.Str("TreeNode");
            q.GoodsDiscountClass = goods.Int("klasarabatowa");
            q.EvidencePrice = goods.Cur("cenaewid");
            q.GoodsRead = true;
        }
    }
    TPositionPrice r;
    r.Discount = counterparty.Discount;
    r.PriceClass = counterparty.PriceClass;
    r.Price = OptionalCurrency(positions, "CenaNet");
    bool found = false;
    try {
        found = GetPositionPriceAndDiscount(q, r);
    } catch (const ERateMissing &e) {
        // Leaving before DataSetEnsureEdit keeps the position exactly as it was, with no edit
        // opened.
        tellMissingRate(e.Message(), missingRate);
        return false;
    }
    // Without a price the net price of the position goes back in, because the purchase road has
    // set r.Price to 0 by then. The discount and the class are still written below.
    if (!found)
        r.Price = OptionalCurrency(positions, "CenaNet");
    DataSetEnsureEdit(positions);
    // Only one of the two price fields is set. A position without this field reads as -1 and takes
    // the net price.
    if (OptionalInt(positions, "Rodzaj_Przeliczenia", -1) == 5)
        positions->FieldByName(QStringLiteral("CenaBrt"))->SetAsCurrency(r.Price);
    else
        positions->FieldByName(QStringLiteral("CenaNet"))->SetAsCurrency(r.Price);
    positions->FieldByName(QStringLiteral("Rabat"))->SetAsCurrency(r.Discount);
    // A special price comes from no price list class, so the class stored in the position is kept.
    if (TField *f = OptionalField(positions, "idncennik"); f && !r.Special)
        f->SetAsInteger(r.PriceClass);
    return found;
}

void RecalcPricesOnContractorChange(bool saleRoad, TDataSet *positions, TDataSet *header,
                                    const TPriceCounterparty &counterparty, bool ask)
{
    if (!positions || !positions->Active() || positions->IsEmpty() || !header)
        return;
    const int kind = OptionalInt(header, "rodzaj");
    // Receipts and production orders are left alone without a word, before the user is asked
    // anything.
    if (DocumentKinds()->StockDirection(kind) == sdReceipt || kind == kindProductionOrder)
        return;
    if (OptionalInt(header, "fvrudowz") != 0) {
        ScreenWarning(QStringLiteral("Zmienił się kontrahent\nCeny nie zostaną przeliczone"));
        return;
    }
    if (ask && !ScreenQuestion(QStringLiteral("Przypisano kontrahenta lub się on zmienił\nCzy przeliczyć dla niego ceny?"),
                               true))
        return;
    QStringList missing;
    {
        const TBookmark mark = positions->GetBookmark();
        positions->DisableControls();
        // The guard runs on every way out of the block, an exception included, so the controls are
        // never left disabled. It is declared after mark and therefore still finds it alive.
        const auto restore = qScopeGuard([positions, &mark] {
            if (positions->BookmarkValid(mark))
                positions->GotoBookmark(mark);
            positions->EnableControls();
        });
        TPriceWalkProgress progress(positions->RecordCount());
        for (positions->First(); !positions->Eof(); positions->Next()) {
            progress.Step();
            QString message;
            // Passing a string keeps the warning from opening for each position; the walk goes on
            // past positions without a rate.
            RecalcPositionPrice(saleRoad, positions, header, counterparty, &message);
            // RecalcPositionPrice leaves its changes in edit state, so they are posted here before
            // the cursor moves on.
            DataSetPostEdit(positions);
            // The text names only the currency and the day, so fifty positions lacking the same
            // rate give one line.
            if (!message.isEmpty() && !missing.contains(message))
                missing.append(message);
        }
    }
    // The warning waits until the block has closed, so the cursor is back and the controls are
    // live behind the message.
    if (!missing.isEmpty())
        ScreenWarning(missing.join(u'\n'));
}

bool GetEntitledPriceAndDiscount(bool saleRoad, TDataSet *positions, TDataSet *header, TDateTime date,
                                 Currency &discount, Currency &price, const TPriceCounterparty &counterparty)
{
    // Clearing the price first means that an early return leaves 0 and not an old value. The
    // function only reads the datasets, and it does not look for special offers on either road.
    price = Currency();
    if (!positions || !positions->Active() || !header)
        return false;
    TPositionPriceQuery q;
    q.Goods = OptionalText(positions, "idntowr");
    q.Counterparty = OptionalText(header, "KontrGUID");
    q.PriceDate = date;
    q.RateTable = OptionalInt(header, "Idn_tab_kurs");
    q.Agent = counterparty.AgentGUID;
    q.CounterpartyDiscountClass = counterparty.DiscountClass;
    q.Rate = OptionalCurrency(positions, "kurs");
    {
        auto goods = open(QStringLiteral("SELECT TreeNode FROM TowrNg WHERE GUID = :GUID"),
                          TBinds().str(QStringLiteral("GUID"), q.Goods));
        if (!goods.IsEmpty())
            q.TreeNode = goods.Str("TreeNode");
    }
    try {
        if (saleRoad) {
            int priceClass = counterparty.PriceClass;
            bool matrixRow = false;
            Currency found;
            if (getMatrixPrice(q, discount, found, priceClass, matrixRow)) {
                // Only the position's own rate converts here; without one the base-currency price
                // is returned. 42,54 at rate 4,25 gives 10,01.
                if (q.Rate > Currency() && q.Rate != One)
                    found = Money::RoundTo2(Money::Ratio(found) / Money::Ratio(q.Rate));
                price = found;
                return true;
            }
            if (q.CounterpartyDiscountClass == 0)
                return false;
            int goodsClass = 0;
            TBinds binds;
            binds.str(QStringLiteral("g"), q.Goods);
            if (!Work().GetInteger(QStringLiteral("SELECT klasaRabatowa FROM TowrNg WHERE GUID = :g"),
                                   QStringLiteral("klasaRabatowa"), goodsClass, &binds.params))
                return false;
            return getDiscountClassPrice(q, goodsClass, discount, price, priceClass);
        }
        // On the purchase road the reported discount is 0; the one stored with the purchase price
        // is read but not passed on.
        discount = Currency();
        Currency purchaseDiscount;
        return getPurchasePrice(q.Goods, OptionalInt(header, "waluta"), price, purchaseDiscount);
    } catch (const ERateMissing &e) {
        ScreenWarning(e.Message());
        // The lookup may have stored a list price before the rate failed, so the price is cleared
        // again.
        price = Currency();
        return false;
    }
}

// --- Below-cost check -----------------------------------------------------

namespace {

bool checkPositionBelowCost(TDataSet *positions)
{
    const QString goods = OptionalText(positions, "idntowr");
    // A position without goods has no limit to compare with and passes.
    if (goods.isEmpty())
        return true;
    Currency value = Money::RoundTo2(Money::Ratio(OptionalCurrency(positions, "CenaNet")) *
                                     Money::OneMinusPercent(OptionalCurrency(positions, "rabat")));
    const Currency rate = OptionalCurrency(positions, "kurs");
    // The limits are in the base currency, so a foreign price must be converted before the
    // comparison: 9,00 after discount at rate 4,25 is checked as 38,25. A rate of 0 means no
    // conversion.
    if (rate != Currency())
        value = Money::RoundTo2(Money::Ratio(value) * Money::Ratio(rate));
    return CheckPriceBelowCost(goods, OptionalText(positions, "TowrSymb"), OptionalInt(positions, "rodzaj"), value);
}

// Used for the message only; the comparison keeps all four decimals.
QString amount(Currency v) { return FormatFloat(QStringLiteral("###,###,##0.00"), v.ToDouble()); }

}   // namespace

bool CheckPriceBelowCost(const QString &goods, const QString &symbol, int kind, Currency priceAfterDiscount)
{
    IDocumentKinds *kinds = DocumentKinds();
    bool checked = (kinds->StockDirection(kind) == sdIssue && kinds->Group(kind) == 0) || kind == 10 ||
                   kind == kindCustomerOrder || kind == kindExportOrder || kind == kindOffer;
    // Internal stock documents are checked only while this setting is on, which is its default.
    // Kinds outside both conditions pass unchecked.
    if (!checked && (kind == 9 || kind == kindInternalIssue || kind == kindInternalReceipt ||
                     kind == kindInternalIssueReversal || kind == kindInternalReceiptReversal))
        checked = ReadGoodsSettingBool(QStringLiteral("Kontrola_cen_sprzed_w_dok_mag"), true, PriceSettingsPath);
    if (!checked)
        return true;
    // The two settings are permissions: true allows a sale below that limit. With both on there is
    // nothing left to check, and with one on only the other limit applies.
    const bool belowMinimum = ReadGoodsSettingBool(QStringLiteral("Sprzedaz_ponizej_ceny_min"), false, PriceSettingsPath);
    const bool belowPurchase =
        ReadGoodsSettingBool(QStringLiteral("Sprzedaz_ponizej_ceny_zakupu"), false, PriceSettingsPath);
    if (belowMinimum && belowPurchase)
        return true;
    QString threshold;
    QString heading;
    QString label;
    if (!belowMinimum && !belowPurchase) {
        // The higher of the two limits binds: a purchase price of 8,00 and a minimum of 9,50 give
        // 9,50.
        threshold = QStringLiteral(" greatest(cenazkpnet, cena_minimalna) as cena_zl ");
        heading = QStringLiteral("Uwaga wartość ceny sprzedaży po rabacie jest mniejsza od ceny zakupu lub od ceny "
                                 "minimalnej\n");
        label = QStringLiteral("cena");
    } else if (belowMinimum) {
        threshold = QStringLiteral(" cenazkpnet as cena_zl ");
        heading = QStringLiteral("Uwaga wartość ceny sprzedaży po rabacie jest mniejsza od ceny zakupu\n");
        label = QStringLiteral("cena zakupu");
    } else {
        threshold = QStringLiteral(" cena_minimalna as cena_zl ");
        heading = QStringLiteral("Uwaga wartość ceny sprzedaży po rabacie jest mniejsza od ceny minimalnej\n");
        label = QStringLiteral("cena minimalna");
    }
    TBinds binds;
    binds.str(QStringLiteral("g"), goods);
    double stored = 0;
    // The result of the read is not needed: stored stays 0 when nothing is found, and 0 leads to
    // the purchase prices below.
    Work().GetFloat(QStringLiteral("select %1 from TowrNg where GUID = :g").arg(threshold), QStringLiteral("cena_zl"),
                    stored, &binds.params);
    Currency limit = Currency::FromDouble(stored);
    if (limit <= Currency()) {
        // The highest purchase price at its currency's current rate; a price
        // in the base currency counts at 1, one without a rate is left out.
        auto ds = open(QStringLiteral("select c.cena * IF(c.waluta < 1, 1, k.kurs) as cena_zl from cennik c "
                                      "left join kursybiez b on b.idnwaluty = c.waluta "
                                      "left join kursy k on k.idnwaluty = c.waluta and k.idn_tab_kurs = "
                                      "b.idn_tab_kurs and k.data = b.ostdata "
                                      "where c.idntowr = :g and c.czyzakup <> 0 and (c.waluta < 1 or k.kurs is not "
                                      "null) order by cena_zl desc limit 1"),
                       binds);
        // Goods without any usable purchase price cannot be judged, so the price passes.
        if (ds.IsEmpty())
            return true;
        limit = ds.Cur("cena_zl");
    }
    // A price equal to the limit passes; only a lower one warns.
    if (priceAfterDiscount >= limit)
        return true;
    ScreenWarning(heading + QStringLiteral("Pozycja dla towaru: '%1'\ncena po rabacie: %2\n%3: %4")
                                .arg(symbol, amount(priceAfterDiscount), label, amount(limit)));
    return false;
}

bool CheckPricesBelowCost(TDataSet *positions, bool allPositions)
{
    if (!positions || !positions->Active() || positions->IsEmpty())
        return true;
    if (!allPositions)
        return checkPositionBelowCost(positions);
    // The walk stops at the first position that fails and leaves the cursor on it, so the user
    // sees the one the warning names. After a full pass the cursor is at the end; it is not put
    // back.
    for (positions->First(); !positions->Eof(); positions->Next())
        if (!checkPositionBelowCost(positions))
            return false;
    return true;
}

Currency GetPriceInDocumentCurrency(const QString &goods, int priceClass, int currency, int rateTable, bool purchase)
{
    const int target = std::max(currency, 0);
    // The cross rate is joined as in getSpecialOfferPrice, so a price without a rate still comes
    // back and is refused by name. Both the normal and the promotional price are read, and
    // promotions are judged by the database's current date.
    auto ds = open(QStringLiteral("SELECT IF(current_date BETWEEN c.waznoscod AND c.waznoscdo, c.Cena_promocyjna, "
                                  "c.cena) AS cena_prom, c.cena, GREATEST(c.waluta, 0) AS waluta, "
                                  "IF(GREATEST(c.waluta, 0) = :w, 1, ku.kurs) AS kurs FROM cennik c "
                                  "LEFT JOIN kursy_calc ku ON ku.idnwaluty1 = c.waluta AND ku.idnwaluty2 = :w AND "
                                  "ku.Idn_tab_kurs = :t WHERE c.idntowr = :g AND c.klasa = :k AND c.czyzakup = :z "
                                  "ORDER BY c.waluta LIMIT 1"),
                   TBinds().num(QStringLiteral("w"), target)
                       .num(QStringLiteral("t"), rateTable)
                       .str(QStringLiteral("g"), goods)
                       .num(QStringLiteral("k"), priceClass)
                       .num(QStringLiteral("z"), purchase ? 1 : 0));
    // No price gives 0, while a price without a rate raises; the caller has to be ready for both.
    if (ds.IsEmpty())
        return Currency();
    const Currency rate = ds.Cur("kurs");
    if (ds.IsNull("kurs") || rate <= Currency()) {
        const int from = ds.Int("waluta");
        RaiseRateMissing(from == 0 ? target : from, Date());
    }
    // With promotions on, cena_prom already holds the normal price on days outside the promotion,
    // so no further test is needed.
    const Currency price = ds.Cur(promotionsActive() ? "cena_prom" : "cena");
    return Money::RoundToDigits(ReadForeignPricePrecision(), Money::Ratio(price) * Money::Ratio(rate));
}
