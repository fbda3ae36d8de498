/*
 * Finds goods, and single instances of goods, by bar code, and converts quantities, prices and
 * factors between base and auxiliary units. A typed or scanned code loses its prefix, is searched
 * for on the server and comes back as a GUID; an instance with an ambiguous code goes through a
 * choice by the user, which may also write a corrected code. The unit part reads the ratio of a
 * goods card, shows the converted value for editing and writes the result back into the caller's
 * dataset. Nothing is kept between calls, and a lacking connection is reported like a failed
 * search.
 */
#include "goods/towary/GoodsCodes.h"

#include "goods/towary/GoodsSearchWindows.h"

#include "connection/ConnectSupport.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "db/SqlResult.h"
#include "filters/FilterLiterals.h"
#include "services/DbGuiSupport.h"
#include "services/ScreenApplication.h"
#include "services/screen/BusyWindow.h"
#include "services/screen/ValueDialogs.h"

#include <QScopeGuard>
#include <cmath>

namespace {

// The parameters are created in the order given, which matters for statements with question marks;
// those with :names need the same names here. All values go as strings.
TParams codesParams(std::initializer_list<std::pair<const char *, QString>> values)
{
    TParams params;
    for (const auto &[name, value] : values)
        params.CreateParam(ftString, QString::fromLatin1(name)).SetValue(value);
    return params;
}

double codesRound(double value, int decimals)
{
    // Decimals are held between 0 and 9, so a negative or huge precision cannot spoil the scale.
    // Halves go away from zero: 1.25 with one decimal becomes 12.5, then 13, then 1.3, and -1.25
    // becomes -1.3.
    const double scale = std::pow(10.0, std::clamp(decimals, 0, 9));
    return std::round(value * scale) / scale;
}

QString codesText(TDataSet *ds, const char *name)
{
    // A missing field reads as empty text, so callers cannot tell it from an empty value.
    const TField *f = ds->FindField(QString::fromLatin1(name));
    return f ? f->AsString() : QString();
}

void codesLabel(TDataSet *ds, const char *name, const QString &label, int width, bool visible)
{
    if (TField *f = ds->FindField(QString::fromLatin1(name))) {
        f->SetDisplayLabel(label);
        f->SetDisplayWidth(width);
        f->SetVisible(visible);
    }
}

// The choice rows of one side: present codes (to be corrected, 1) or old
// codes (0) that begin like the typed code.
QString instanceSide(int length, bool present)
{
    // The side decides three things together: the column compared, the value of do_poprwaki, and
    // the parameter name, kod1 for present codes and kod2 for old ones. The caller must supply
    // both names.
    const QString column = present ? QStringLiteral("TI.kod_kreskowy") : QStringLiteral("TI.kod_kreskowy_old");
    // NewKod_Kreskowy is built from the instance's idn, padded to nine digits, plus a final 0: idn
    // 1234 gives 0000012340. The update in GoodsFindInstanceByBarcode builds the same form, and
    // the two must stay alike. CONCAT gives NULL when one part is NULL, so symbol is blank unless
    // all its parts are known.
    return QStringLiteral(
               "SELECT TI.kod_kreskowy, CAST(IFNULL(CONCAT(K.extraA, '/', O.Nazwa_Dzialu, ' ', tn.SymbolProducenta), "
               "'') AS CHAR(255)) AS symbol, CAST(CONCAT_WS(' ', O.imiona, O.Nazwisko, O.info1, O.info2) AS CHAR(255)) "
               "AS osobaImieNazwisko, TI.nr_seryjny, TI.opis, CAST(IFNULL(TI.kod_kreskowy_old, '') AS CHAR(1000)) "
               "AS kod_kreskowy_old, TI.guid AS GUID, CAST(CONCAT(LPAD(TI.idn, 9, '0'), '0') AS CHAR(20)) AS "
               "NewKod_Kreskowy, TI.idntowr, %1 AS do_poprwaki FROM towrng_instancje TI "
               "LEFT JOIN osoby O ON O.GUID = TI.osobaGUID_przypisana AND TI.osobaGUID_przypisana <> '' "
               "LEFT JOIN kontrah K ON K.GUID = O.kontrGUID AND O.kontrGUID <> '' "
               "LEFT JOIN TowrNg tn ON tn.GUID = TI.idntowr WHERE LEFT(%2, %3) = LEFT(:kod%4, %3)")
        .arg(present ? 1 : 0)
        .arg(column)
        .arg(length)
        .arg(present ? 1 : 2);
}

}   // namespace

std::optional<QString> GoodsScannedCode(const QString &text)
{
    // No value means that the text is not a scanned code at all. A text made of the prefix alone
    // is one, and gives an empty code.
    if (!text.startsWith(GoodsBarcodePrefix))
        return std::nullopt;
    QString code = text;
    code.remove(GoodsBarcodePrefix);
    return code;
}

QStringList GoodsServerBarcodeSearch(const QString &code)
{
    QStringList found;
    IConnectSupport *work = ConnectSupport();
    // No connection, a blank code and no match all give the same empty list.
    if (!work || code.trimmed().isEmpty())
        return found;
    const TParams params = codesParams({{"kod", code}});
    std::unique_ptr<TSQLResult> rows;
    work->ExecuteWithParams(QStringLiteral("CALL zelto_barcode_search('', ?, '')"), &params, &rows);
    // The result may stay null when the call yields no rows, so it is tested in the loop's
    // condition. The first column is taken as the key of the goods.
    for (int i = 0; rows && i < rows->RowCount(); ++i)
        found << VarToStr(rows->Value(i, 0));
    return found;
}

bool GoodsLocateScannedCode(QString code, const std::function<bool(const QString &goodsGUID)> &locate)
{
    // The code passed in is offered for editing, and cancelling ends the search without a message.
    if (!Screen().ValueDialogs().InputQuery(QStringLiteral("Wyszukiwanie..."), QStringLiteral("Szukany kod kreskowy: "),
                                            code))
        return false;
    // Removed after the dialog, because the user may scan a code straight into it.
    code.remove(GoodsBarcodePrefix);
    QStringList keys;
    {
        // The note stands while the server searches, also when it raises.
        IBusyWindow &busy = Screen().Busy();
        busy.ShowBusyTitle(QStringLiteral("Wyszukiwanie kodu na serwerze..."));
        // The inner block ends before the messages below, so the busy note is gone by the time one
        // of them is shown.
        const auto close = qScopeGuard([&busy] { busy.CloseBusy(); });
        keys = GoodsServerBarcodeSearch(code);
    }
    if (keys.isEmpty()) {
        ScreenError(QStringLiteral("Brak podanego kodu w bazie."));
        return false;
    }
    // The keys are tried in the server's order and the first one that locate accepts ends the
    // search. The server may know goods that the caller's filtered list lacks, hence the separate
    // warning after the loop.
    for (const QString &key : keys)
        if (locate && locate(key))
            return true;
    ScreenWarning(QStringLiteral("Brak podanego kodu w filtrowanym zestawie danych."));
    return false;
}

bool GoodsFindByBarcode(const QString &code, QString &goodsGUID)
{
    IConnectSupport *work = ConnectSupport();
    if (!work || code.isEmpty())
        return false;
    // The exact code is tried first, so that a card with just this code wins over one that merely
    // contains it.
    const TParams exact = codesParams({{"kod", code}});
    if (work->GetString(QStringLiteral("SELECT GUID FROM TowrNg WHERE kod_Kreskowy = :kod LIMIT 1"),
                        QStringLiteral("GUID"), goodsGUID, &exact) &&
        !goodsGUID.isEmpty())
        return true;
    // The code is escaped so that its own % or _ counts as plain text. Code 12 becomes %12% and
    // would also find 9123. Ordering by GUID makes the choice among several matches repeatable.
    const TParams like = codesParams({{"kod", u'%' + EscapeLikeLiteral(code) + u'%'}});
    return work->GetString(QStringLiteral("SELECT GUID FROM TowrNg WHERE kod_Kreskowy LIKE :kod ORDER BY GUID LIMIT 1"),
                           QStringLiteral("GUID"), goodsGUID, &like) &&
           !goodsGUID.isEmpty();
}

void GoodsLabelInstanceRows(TDataSet *rows)
{
    codesLabel(rows, "kod_kreskowy", QStringLiteral("Kod kreskowy"), 18, true);
    codesLabel(rows, "symbol", QStringLiteral("Symbol "), 25, true);
    codesLabel(rows, "osobaImieNazwisko", QStringLiteral("Dane o użytkowniku"), 30, true);
    codesLabel(rows, "nr_seryjny", QStringLiteral("Nr seryjny"), 10, true);
    codesLabel(rows, "opis", QStringLiteral("Opis"), 30, true);
    codesLabel(rows, "kod_kreskowy_old", QStringLiteral("Poprzednie kody kreskowe"), 16, true);
    // The last four columns are hidden from the user but must stay in the rows:
    // GoodsFindInstanceByBarcode reads them from the chosen one.
    codesLabel(rows, "GUID", QStringLiteral("ID instancji"), 10, false);
    codesLabel(rows, "NewKod_Kreskowy", QStringLiteral("Nowy kod kreskowy"), 10, false);
    codesLabel(rows, "idntowr", QStringLiteral("Id Towaru"), 38, false);
    codesLabel(rows, "do_poprwaki", QStringLiteral("Do poprawki"), 38, false);
}

QString GoodsInstanceCorrectionStatement(int codeLength)
{
    // Only lengths 8 and 9 are compared: a code of 8 characters by all 8, others by the first 9,
    // so one of 13 characters matches on its first 9. UNION ALL lists an instance twice when both
    // its present and its old code match, once for each side, and do_poprwaki tells them apart.
    const int length = codeLength == 8 ? 8 : 9;
    return instanceSide(length, true) + QStringLiteral(" UNION ALL ") + instanceSide(length, false) +
           QStringLiteral(" ORDER BY kod_kreskowy, kod_kreskowy_old LIMIT 1000");
}

std::optional<TGoodsInstanceHit> GoodsFindInstanceByBarcode(const QString &code, bool verify,
                                                            const TGoodsInstanceChooser &choose)
{
    IConnectSupport *work = ConnectSupport();
    // Codes of six characters or fewer are refused before anything is asked of the server.
    if (!work || code.size() <= 6)
        return std::nullopt;
    const TParams params = codesParams({{"kod", code}, {"kod2", code}});
    // Two rows are enough to tell a unique code from an ambiguous one, so no more are fetched. The
    // same code goes in under two names, for the present and the old column.
    auto rows = work->OpenQueryOwned(
        QStringLiteral("SELECT i.guid AS GUID, i.idntowr, i.idn, i.kod_kreskowy FROM towrng_instancje i "
                       "JOIN TowrNg T ON T.GUID = i.idntowr WHERE T.promocja_status <> 2 AND "
                       "(i.kod_kreskowy = :kod OR i.kod_kreskowy_old = :kod2) LIMIT 2"),
        &params);
    if (!rows || rows->IsEmpty())
        return std::nullopt;
    TGoodsInstanceHit hit;
    if (rows->RecordCount() == 1) {
        hit = {codesText(rows.get(), "GUID"), codesText(rows.get(), "idntowr"), codesText(rows.get(), "kod_kreskowy")};
    } else {
        // An ambiguous code can be settled only by the user, so without verify or a chooser it
        // counts as not found.
        if (!verify || !choose)
            return std::nullopt;
        const TParams both = codesParams({{"kod1", code}, {"kod2", code}});
        auto offered = work->OpenQueryOwned(GoodsInstanceCorrectionStatement(int(code.size())), &both);
        if (!offered || offered->IsEmpty())
            return std::nullopt;
        TDataSet *ds = offered.get();
        GoodsLabelInstanceRows(ds);
        ds->First();
        // The chooser must leave the dataset on the chosen row, since the hit is read from the
        // current record.
        if (!choose(ds))
            return std::nullopt;
        hit = {codesText(ds, "GUID"), codesText(ds, "idntowr"), codesText(ds, "NewKod_Kreskowy")};
        const TParams key = codesParams({{"g", hit.InstanceGUID}});
        // In MySQL the assignments run from left to right, so the old code must be saved before
        // kod_kreskowy is replaced. With idn 1234, code 12345678 and old code 11111111, the old
        // column becomes 12345678;11111111 and the code 0000012340. The WHERE leaves an instance
        // that already has its new code unchanged. A row from the old side only has its counter
        // raised.
        if (ds->FieldByName(QStringLiteral("do_poprwaki"))->AsInteger() == 1)
            work->ExecuteWithParams(
                QStringLiteral("UPDATE towrng_instancje SET kod_kreskowy_old = CONCAT_WS(';', kod_kreskowy, "
                               "kod_kreskowy_old), zmiana_kodu = 1, printed = 0, kod_kreskowy = "
                               "CONCAT(LPAD(idn, 9, '0'), '0') WHERE guid = ? AND kod_kreskowy <> "
                               "CONCAT(LPAD(idn, 9, '0'), '0')"),
                &key);
        else
            work->ExecuteWithParams(
                QStringLiteral("UPDATE towrng_instancje SET err_count_old_kod = err_count_old_kod + 1 WHERE guid = ?"),
                &key);
    }
    // Applies to a unique hit and to a chosen one: an instance with weryfikuj = 1 is not returned.
    // The updates made above are not undone by this.
    if (verify) {
        const TParams key = codesParams({{"g", hit.InstanceGUID}});
        int marked = 0;
        work->GetInteger(QStringLiteral("SELECT COUNT(*) AS ile FROM towrng_instancje WHERE weryfikuj = 1 AND guid = :g"),
                         QStringLiteral("ile"), marked, &key);
        if (marked > 0)
            return std::nullopt;
    }
    return hit;
}

bool GoodsChooseInstance(TDataSet *rows)
{
    // The goods windows come first and the general choice dialog is the fallback. With neither,
    // the answer is false, which the search treats as no choice made.
    if (IGoodsSearchWindows *windows = GoodsSearchWindows())
        return windows->ChooseInstance(rows, 900, 600);
    IDbGuiSupport *support = DbGuiSupport();
    return support && support->ChoiceFromDataSet(QStringLiteral("Wybór konkretnej instancji"), rows, 900, 600);
}

bool GoodsAskBarcode(const QString &text, QString &goodsGUID, QString &instanceGUID, bool instance, bool &cancelled)
{
    // Cleared at the start, so an instance from an earlier call never survives a failed or plain
    // goods search. The cancelled flag lets the caller tell a closed dialog from a code that was
    // not found, as both return false.
    instanceGUID.clear();
    cancelled = false;
    QString code = text;
    if (!Screen().ValueDialogs().InputQuery(QStringLiteral("Wyszukiwanie..."), QStringLiteral("Podaj kod kreskowy:"), code)) {
        cancelled = true;
        return false;
    }
    code.remove(GoodsBarcodePrefix);
    if (!instance)
        return GoodsFindByBarcode(code, goodsGUID);
    const std::optional<TGoodsInstanceHit> hit = GoodsFindInstanceByBarcode(code, true, GoodsChooseInstance);
    if (!hit)
        return false;
    goodsGUID = hit->GoodsGUID;
    instanceGUID = hit->InstanceGUID;
    return true;
}

std::optional<TGoodsAuxUnit> GoodsReadAuxUnit(const QString &goodsGUID)
{
    IConnectSupport *work = ConnectSupport();
    if (!work || goodsGUID.isEmpty())
        return std::nullopt;
    const TParams params = codesParams({{"g", goodsGUID}});
    // The base unit is joined strictly, so goods without one give no result, while a missing
    // auxiliary unit only leaves its name empty. The ratio is returned as read; callers must ask
    // Valid() before using it.
    auto ds = work->OpenQueryOwned(
        QStringLiteral("SELECT T.przelicznik_l, T.przelicznik_m, T.jednostka_pom, J.precyzja, "
                       "IFNULL(JP.Nazwa, '') AS pom_nazwa FROM TowrNg T INNER JOIN Jednostki J ON J.idn = T.jednostka "
                       "LEFT JOIN Jednostki JP ON JP.idn = T.jednostka_pom WHERE T.GUID = :g"),
        &params);
    if (!ds || ds->IsEmpty())
        return std::nullopt;
    TGoodsAuxUnit unit;
    unit.L = ds->FieldByName(QStringLiteral("przelicznik_l"))->AsFloat();
    unit.M = ds->FieldByName(QStringLiteral("przelicznik_m"))->AsFloat();
    unit.AuxUnit = ds->FieldByName(QStringLiteral("jednostka_pom"))->AsInteger();
    unit.AuxUnitName = codesText(ds.get(), "pom_nazwa");
    unit.BasePrecision = ds->FieldByName(QStringLiteral("precyzja"))->AsInteger();
    return unit;
}

double AuxUnitShownQuantity(double quantity, const TGoodsAuxUnit &unit, int decimals)
{
    // With L = 1 and M = 12, a stored quantity of 24 is shown as 24 * 1 / 12 = 2. An unusable
    // ratio gives 0.0, which looks like a true zero, so check Valid() first where the difference
    // matters.
    return unit.Valid() ? codesRound(quantity * unit.L / unit.M, decimals) : 0.0;
}

double AuxUnitStoredQuantity(double shown, const TGoodsAuxUnit &unit)
{
    // Rounding to the base unit's precision removes the remainder left by the shown value. With L
    // = 1, M = 12 and precision 0, a quantity of 4 is shown as 0.3333; going back gives 3.9996,
    // which rounds to 4.
    return unit.Valid() ? codesRound(shown / unit.L * unit.M, unit.BasePrecision) : 0.0;
}

double AuxUnitShownPrice(double price, const TGoodsAuxUnit &unit, int decimals)
{
    // A price runs opposite to a quantity: with L = 1 and M = 12, 3.00 for the base unit is 36.00
    // for the auxiliary one.
    return unit.Valid() ? codesRound(price * unit.M / unit.L, decimals) : 0.0;
}

double AuxUnitStoredPrice(double shown, const TGoodsAuxUnit &unit, int decimals)
{
    // The way back can lose pennies: 36.50 with L = 1 and M = 12 gives 3.0416..., stored as 3.04
    // with two decimals.
    return unit.Valid() ? codesRound(shown / unit.M * unit.L, decimals) : 0.0;
}

namespace {

// Quantities are shown with four decimals and prices with two, as the
// documents' positions show them.
constexpr int AuxQuantityDecimals = 4;
constexpr int AuxPriceDecimals = 2;

bool askAuxUnit(TDataSet *dataSet, const QString &goodsField, const QString &valueField, bool price)
{
    const TField *goods = dataSet ? dataSet->FindField(goodsField) : nullptr;
    TField *value = dataSet ? dataSet->FindField(valueField) : nullptr;
    // Missing fields, empty goods and an unknown card end quietly with false; only a card whose
    // ratio is unusable brings a message.
    if (!goods || !value || goods->AsString().isEmpty())
        return false;
    const std::optional<TGoodsAuxUnit> unit = GoodsReadAuxUnit(goods->AsString());
    if (!unit)
        return false;
    if (!unit->Valid()) {
        ScreenMessage(AuxUnitInvalidMessage);
        return false;
    }
    double shown = price ? AuxUnitShownPrice(value->AsFloat(), *unit, AuxPriceDecimals)
                         : AuxUnitShownQuantity(value->AsFloat(), *unit, AuxQuantityDecimals);
    // The two captions carry different numbers in brackets: the price caption repeats the
    // converted price, the quantity caption gives the ratio L / M, such as 0.083333 for 1 and 12.
    const QString caption =
        price ? QStringLiteral("Cena w jedn. \"%1\" (%2)").arg(unit->AuxUnitName, QString::number(shown, 'f', 6))
              : QStringLiteral("Ile w jedn. \"%1\" (%2)")
                    .arg(unit->AuxUnitName, QString::number(unit->L / unit->M, 'f', 6));
    if (!Screen().ValueDialogs().ExecuteEditFloat(shown, caption))
        return false;
    const double stored = price ? AuxUnitStoredPrice(shown, *unit, AuxPriceDecimals) : AuxUnitStoredQuantity(shown, *unit);
    // Edit mode starts only after the dialog is accepted, so cancelling leaves the dataset's state
    // alone. A row already being edited or inserted is not disturbed, and posting the change is
    // left to the caller.
    if (dataSet->State() != dsEdit && dataSet->State() != dsInsert)
        dataSet->Edit();
    value->SetAsFloat(stored);
    return true;
}

}   // namespace

bool GoodsAskAuxUnitQuantity(TDataSet *dataSet, const QString &goodsField, const QString &quantityField)
{
    return askAuxUnit(dataSet, goodsField, quantityField, false);
}

bool GoodsAskAuxUnitPrice(TDataSet *dataSet, const QString &goodsField, const QString &priceField)
{
    return askAuxUnit(dataSet, goodsField, priceField, true);
}

std::optional<qint64> ConverterFactor(double liczL, double liczM, double iloscL, double iloscM)
{
    // The four values count as fixed-point numbers with four decimals.
    liczL = codesRound(liczL, 4);
    liczM = codesRound(liczM, 4);
    iloscL = codesRound(iloscL, 4);
    iloscM = codesRound(iloscM, 4);
    // Tested after the rounding, so a divisor such as 0.00004, which has become 0, is refused
    // before the division.
    if (liczM <= 0 || iloscM <= 0)
        return std::nullopt;
    // The result is the factor times 10000, as a whole number. For 1 / 3 and 2 / 1 it is
    // 0.66666... * 10000, rounded to 6667. A liczL or iloscL of 0 is allowed and gives 0.
    return qint64(std::llround(liczL / liczM * (iloscL / iloscM) * 10000.0));
}

qint64 ConverterFactorOfRow(TDataSet *dataSet)
{
    if (!dataSet || !dataSet->Active() || dataSet->IsEmpty())
        return 0;
    // A missing field takes its fallback. Without ilosc_L and ilosc_M that pair is 1 / 1 and has
    // no effect, while a missing licz_M counts as 0 and makes the factor invalid.
    const auto number = [dataSet](const char *name, double fallback) {
        const TField *f = dataSet->FindField(QString::fromLatin1(name));
        return f ? f->AsFloat() : fallback;
    };
    const std::optional<qint64> factor =
        ConverterFactor(number("licz_L", 0), number("licz_M", 0), number("ilosc_L", 1), number("ilosc_M", 1));
    // Zero is returned for no current row, for an invalid ratio and for a factor that really is
    // zero; only the invalid ratio also shows a message.
    if (!factor) {
        ScreenMessage(AuxUnitInvalidMessage);
        return 0;
    }
    return *factor;
}
