/*
 * Builds and opens the two queries shown for the current goods, stock and prices. The statement
 * builders are apart from the openers, which bind the values by the names used in the text, so a
 * parameter renamed in one must be renamed in the other. The rights are not checked by the
 * openers: the caller asks the two Visible methods and passes the outcome as the warehouse list or
 * the flag.
 */
#include "trade/positions/PositionPanels.h"

#include "connection/ConnectSupport.h"
#include "db/ClientDataSet.h"
#include "db/Params.h"
#include "services/ShellServices.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

// An administrator counts as level 1 without a look at the right itself, and nobody logged in as
// 0, which hides what the right would show.
int userLevel(const QString &Right)
{
    const IUser *user = Services::Get<IUser>();
    if (!user)
        return 0;
    return user->IsAdministrator() ? 1 : user->GetLevel(Right);
}

}   // namespace

bool TPositionPanels::PurchasePricesVisible() { return userLevel(PurchasePricesRight) > 0; }

bool TPositionPanels::AllWarehousesVisible() { return userLevel(AllWarehousesRight) >= 1; }

QString TPositionPanels::StockStatement(const QString &WarehouseList)
{
    // Zamowic rounds the shortage up to whole multiples of default_na_zam: a minimum of 10 with 3
    // in stock, nothing reserved or ordered, and a multiple of 4 gives CEILING(7 / 4) * 4 = 8. A
    // multiple of 0 gives 0 and so avoids the division.
    QString sql = u"SELECT P.zarezerwowano, T.min_stan_alert AS Minimalnie, T.default_na_zam AS DefaultZam, "
                  "(T.min_stan_alert - (P.ilosc - P.zamowiono_OO + P.zamowiono)) AS Braki, "
                  "T.ilewopakowaniu_zbiorczym_d, T.opakowanie_zbiorcze_d, T.ilewopakowaniu_zbiorczym, "
                  "T.opakowanie_zbiorcze, T.Info_dla_ZMDD, "
                  "IF((P.ilosc - P.zarezerwowano + P.zamowiono) < T.min_stan_alert AND T.default_na_zam <> 0, "
                  "CEILING((T.min_stan_alert - (P.ilosc - P.zamowiono_OO + P.zamowiono)) / T.default_na_zam) * "
                  "T.default_na_zam, 0) AS Zamowic, M.IdnMagazynu, M.Opis, (P.ilosc - P.zamowiono_OO) AS Dostepne, "
                  "(P.ilosc - P.zamowiono_OO + P.zamowiono) AS Potencjalnie, P.IdnTowr, P.Magazyn, P.bo, P.ilosc, "
                  "P.zamowiono, P.zamowiono_OO, P.wartosc, P.niedobor "
                  "FROM Magazyny M, TowrPo P, TowrNg T WHERE P.IdnTowr = :goods AND T.GUID = P.IdnTowr "
                  "AND M.IdnMagazynu = P.Magazyn AND ((P.zamowiono <> 0) OR (P.zamowiono_OO <> 0) OR (P.ilosc >= 0))"_s;
    // Only numbers reach the statement.
    QStringList numbers;
    // Each number is printed again from the int, so "1,x, 3" gives "1,3". When no number remains,
    // no warehouse condition is added.
    for (const QString &n : WarehouseList.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int v = n.trimmed().toInt(&ok);
        if (ok)
            numbers << QString::number(v);
    }
    if (!numbers.isEmpty())
        sql += u" AND M.IdnMagazynu IN (%1)"_s.arg(numbers.join(u','));
    return sql + u" ORDER BY P.Magazyn"_s;
}

QString TPositionPanels::PriceStatement(bool PurchasePricesVisible)
{
    // With rate 0.23 a gross price of 123 PLN gives 100 net and 123 gross; a net price of 100
    // gives the same pair. The inner joins drop a price whose currency has no current rate, while
    // the left join keeps class 0 even without a row in klasycen.
    return u"SELECT KC.nazwa AS KlasaStr, K.Kurs, C.klasa, C.idn, C.idnTowr, C.cena, C.waluta, "
           "(C.cena * K.Kurs) AS CenaOrig, C.cena_promocyjna, C.cena_promocyjna * K.Kurs AS Cena_PromocyjnaPLN, "
           "C.waznoscod, C.waznoscdo, KC.czy_ceny_brt, C.localtime, "
           "IF(:gross = 1, ROUND(C.cena * K.Kurs / (1 + CAST(:rate AS DECIMAL(10, 4))), 2), ROUND(C.cena * K.Kurs, 2)) "
           "AS CenaPLN, "
           "IF(:gross = 1, ROUND(C.cena * K.Kurs, 2), ROUND(C.cena * K.Kurs * (1 + CAST(:rate AS DECIMAL(10, 4))), 2)) "
           "AS CenaBrtPLN "
           "FROM cennik C INNER JOIN kursy K ON K.idnWaluty = C.waluta "
           "INNER JOIN kursybiez KK ON K.idnWaluty = KK.idnWaluty AND K.data = KK.ostdata "
           "LEFT JOIN klasycen KC ON KC.idn = C.klasa "
           "WHERE C.idntowr = :goods AND KK.idn_tab_kurs = 0 AND K.idn_tab_kurs = 0 "_s +
           (PurchasePricesVisible ? QString() : u"AND C.czyzakup = 0 "_s) +
           u"AND (KC.ugrpGUID IN (SELECT grupaGUID FROM grupy_osob WHERE osobaGUID = :person) OR C.klasa = 0) "
           "ORDER BY C.klasa, K.data"_s;
}

std::unique_ptr<TClientDataSet> TPositionPanels::OpenStock(const QString &GoodsGUID, const QString &WarehouseList)
{
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return nullptr;
    TParams params;
    params.CreateParam(ftString, u"goods"_s).SetValue(GoodsGUID);
    return work->OpenQueryOwned(StockStatement(WarehouseList), &params);
}

std::unique_ptr<TClientDataSet> TPositionPanels::OpenPrices(const QString &GoodsGUID, const QString &PersonGUID,
                                                            bool PurchasePricesVisible, double VatRate,
                                                            bool GrossList)
{
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return nullptr;
    TParams params;
    params.CreateParam(ftString, u"goods"_s).SetValue(GoodsGUID);
    params.CreateParam(ftString, u"person"_s).SetValue(PersonGUID);
    // The rate travels as text with four decimals, "0.2300", to match the DECIMAL(10, 4) cast; the
    // server then calculates in decimals and not in binary fractions.
    params.CreateParam(ftString, u"rate"_s).SetValue(QString::number(VatRate, 'f', 4));
    params.CreateParam(ftInteger, u"gross"_s).SetValue(GrossList ? 1 : 0);
    return work->OpenQueryOwned(PriceStatement(PurchasePricesVisible), &params);
}
