/*
 * Works out a position's price by three calls to a stored procedure and writes the answer back
 * into the position. Both entry points, one for the current position and one for the whole
 * document, copy header and position fields into members, and the Send methods build their
 * statements from those members alone. Reading therefore has to come before sending, and both SET
 * calls before CALC_ALL. The answer members change only once a row has been accepted, so after a
 * refusal they still hold the previous result.
 */
#include "goods/prices/C_Ceny.h"

#include "goods/prices/PositionPrices.h"
#include "goods/prices/PriceFlags.h"
#include "goods/prices/PricesSupport_p.h"

#include "connection/ConnectSupport.h"
#include "datasets/DataSetRoutines.h"
#include "db/ClientDataSet.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "services/ScreenApplication.h"
#include "sorvan/D_Sorvan.h"
#include "sorvan/DocumentKinds.h"
#include "sql/SQLText.h"

#include <QScopeGuard>

namespace {

// Set while a calculation runs: the position's change events call back in.
bool g_calculating = false;

// When the answer carries this RabatType, ApplyResult leaves the position's idncennik as it
// stands.
constexpr int rabatTypeKeepsPriceClass = 8;

// Rodzaj_Przeliczenia written here (the position calculator's modes).
constexpr int netFromNet = 0;
constexpr int grossFromNet = 3;
constexpr int grossFromGross = 5;

using namespace PriceRoads;


// The application's working date, or today's date when the module is missing or its date is not
// valid.
TDateTime workingDate()
{
    if (TDSorvan *s = DSorvan(); s && s->WorkingDate.WorkingDate.isValid())
        return QDateTimeToDateTime(s->WorkingDate.WorkingDate);
    return Date();
}

// A NULL column of the answer counts as zero.
Currency answerCurrency(const TDataSet &ds, const char *name)
{
    const TField *f = ds.FieldByName(QString::fromLatin1(name));
    return f->IsNull() ? Currency() : f->AsCurrency();
}

}   // namespace

TCenyObj::TCenyObj(TComponent *owner) : TComponent(owner)
{
    Reset();
}

// Clears what is read from a document but leaves m_recalc, both dataset pointers and the last
// answer. RecalcAllPositions depends on that: it sets m_recalc first and calls Reset afterwards.
void TCenyObj::Reset()
{
    m_hierarchical = PriceFlags().HierarchicalDiscounts;
    m_salePricing = true;
    m_kontrRabat = Currency();
    m_priceClass = m_currency = m_kind = 0;
    m_reserved.clear();
    m_goods.clear();
    m_kontr.clear();
}

// None of these values goes into the statements sent below; they are kept for readers of
// Settings(). The hierarchical flag that is sent comes from PriceFlags() in Reset.
void TCenyObj::ReadSettings()
{
    TCenySettings &s = m_settings;
    s.CenyPrecisionWalutowe = ReadForeignPricePrecision();
    s.CenyPrecisionPLN = ReadGoodsSettingInt(QStringLiteral("CenyPrecisionPLN"), 2, PriceSettingsPath);
    s.Promocje = ReadGoodsSettingBool(QStringLiteral("Ceny_promocyjne_aktywne"), false, QString()) ? 1 : 0;
    s.PobierajCeneZNajwyzszejKlasy =
        ReadGoodsSettingBool(QStringLiteral("Pobieraj_cene_z_najwyzszej_klasy_cen"), false, PriceSettingsPath);
    s.PrzypisywacCenyEwidDoPW = ReadGoodsSettingBool(QStringLiteral("PrzypisywacCenyEwidDoPW"), false, QString());
    s.PrzypisywacCenyEwidDoRW = ReadGoodsSettingBool(QStringLiteral("PrzypisywacCenyEwidDoRW"), false, QString());
    s.PrzypisywacCenyEwidDoINWENT =
        ReadGoodsSettingBool(QStringLiteral("PrzypisywacCenyEwidDoINWENT"), false, QString());
    // The store keeps the default of the first read: the below-cost check's
    // (on) is used here too, so pricing on this road never switches it off.
    s.KontrolaCenSprzedWDokMag =
        ReadGoodsSettingBool(QStringLiteral("Kontrola_cen_sprzed_w_dok_mag"), true, PriceSettingsPath);
    s.SprzedazPonizejCenyMin = ReadGoodsSettingBool(QStringLiteral("Sprzedaz_ponizej_ceny_min"), false, PriceSettingsPath);
    s.SprzedazPonizejCenyZakupu =
        ReadGoodsSettingBool(QStringLiteral("Sprzedaz_ponizej_ceny_zakupu"), false, PriceSettingsPath);
}

void TCenyObj::SetHeader(TDataSet *header)
{
    m_header = header;
    ReadHeader();
    SendHeader();
}

void TCenyObj::ReadHeader()
{
    if (!m_header)
        return;
    // A header without this field leaves the kind at the 0 set by Reset; the counterparty works
    // the same way.
    if (const TField *f = OptionalField(m_header, "Rodzaj"))
        m_kind = f->AsInteger();
    if (const TField *f = OptionalField(m_header, "kontrGUID"))
        m_kontr = f->AsString();
    // The presence of the field decides, not its value: a kontrrabat of zero still wins over
    // rabat.
    if (const TField *f = OptionalField(m_header, "kontrrabat"))
        m_kontrRabat = f->AsCurrency();
    else if (const TField *g = OptionalField(m_header, "rabat"))
        m_kontrRabat = g->AsCurrency();
    const TField *currency = OptionalField(m_header, "Waluta");
    m_currency = currency ? currency->AsInteger() : 0;
    const TField *date = OptionalField(m_header, "datasprzed");
    if (!date)
        date = OptionalField(m_header, "terminrealizacji");
    // terminrealizacji is looked at only when the header has no datasprzed field. A datasprzed
    // that exists but is NULL leads straight to the working date.
    m_priceDate = date && !date->IsNull() ? date->AsDateTime() : workingDate();
}

void TCenyObj::SetPosition(TDataSet *positions)
{
    m_positions = positions;
    ReadPosition();
    SendPosition();
}

void TCenyObj::ReadPosition()
{
    if (!m_positions || !m_header)
        return;
    const TField *own = OptionalField(m_positions, "IdnCennik");
    m_priceClass = own ? own->AsInteger() : 0;
    // The position's own class counts unless it is 0 or the whole document is being recalculated.
    // With class 3 on the position and 5 on the header, ordinary pricing sends 3 and a
    // recalculation sends 5. If the header has neither field, the position's value stays.
    if (m_priceClass == 0 || m_recalc) {
        if (const TField *f = OptionalField(m_header, "kontrklasacenowa"))
            m_priceClass = f->AsInteger();
        else if (const TField *g = OptionalField(m_header, "klasacenowa"))
            m_priceClass = g->AsInteger();
    }
    if (const TField *f = OptionalField(m_positions, "idntowr"))
        m_goods = f->AsString();
}

void TCenyObj::DecideSalePricing()
{
    // The leading :: picks the free function; the plain name would find this member.
    m_salePricing = ::DecideSalePricing(m_kind, m_priceClass);
}

void TCenyObj::SendHeader()
{
    DecideSalePricing();
    // All values go into one arg() call, which replaces the markers in a single pass, so a "%2"
    // inside the counterparty's text is not taken for a marker.
    Work().ExecSQL(QStringLiteral("CALL zelto_ceny_tool('CALC_CENA_RABAT_SET_NG', '%1', %2, %3, %4, %5, '', '');")
                       .arg(EscapeQuotes(m_kontr), QString::number(m_kind), QString::number(m_salePricing ? 1 : 0),
                            QString::number(m_hierarchical ? 1 : 0), DateToSQLQuoted(m_priceDate)));
}

void TCenyObj::SendPosition()
{
    Work().ExecSQL(QStringLiteral("CALL zelto_ceny_tool('CALC_CENA_RABAT_SET_PO', '%1', %2, %3, %4, %5, '%6', '');")
                       .arg(EscapeQuotes(m_goods), QString::number(m_priceClass), QStringLiteral("0"),
                            FloatToSQL(m_kontrRabat.ToDouble()), QString::number(m_currency),
                            EscapeQuotes(m_reserved)));
}

bool TCenyObj::CalcPositionPrice(TDataSet *positions, TDataSet *header, bool keepDiscount)
{
    if (g_calculating)
        return true;
    g_calculating = true;
    // Clears the flag on exceptions too; if it stayed set, later calls would return true without
    // pricing anything.
    const auto clear = qScopeGuard([] { g_calculating = false; });
    ReadSettings();
    Reset();
    SetHeader(header);
    SetPosition(positions);
    return Calculate(keepDiscount, true);
}

bool TCenyObj::Calculate(bool keepDiscount, bool apply)
{
    ReadSettings();
    // The header goes out again although SetHeader has sent it: the sale pricing flag depends on
    // the price class, which is known only after ReadPosition has run.
    SendHeader();
    SendPosition();
    const int headerKind = OptionalField(m_header, "Rodzaj") ? OptionalField(m_header, "Rodzaj")->AsInteger() : m_kind;
    const bool goodsReceipt = headerKind == kindGoodsReceipt;
    auto ds = Work().OpenQueryOwned(
        QStringLiteral("CALL zelto_ceny_tool('CALC_CENA_RABAT_CALC_ALL', %1, '', '%2', '', '', '', '');")
            .arg(keepDiscount ? 1 : 0)
            .arg(goodsReceipt ? 0 : 1));
    if (!ds || !ds->Active() || ds->IsEmpty())
        return false;
    ds->First();
    if (apply) {
        // Takes the first row that needs no consent or gets a yes. With two asking rows and a
        // third that does not ask, no to the first and yes to the second takes the second. Running
        // off the end means that each row was refused, and nothing is written.
        while (!ds->Eof() && ds->FieldByName(QStringLiteral("AskExist"))->AsInteger() != 0 &&
               !ScreenQuestion(ds->FieldByName(QStringLiteral("AskMsg"))->AsString(), true))
            ds->Next();
        if (ds->Eof())
            return false;
    }
    m_cenaWal = answerCurrency(*ds, "CenaWal");
    m_cena = answerCurrency(*ds, "Cena");
    m_rabat = answerCurrency(*ds, "Rabat");
    m_cenaObl = answerCurrency(*ds, "CenaObl");
    m_gross = ds->FieldByName(QStringLiteral("czy_ceny_brt"))->AsInteger() != 0;
    m_answerPriceClass = goodsReceipt ? 0 : ds->FieldByName(QStringLiteral("KlasaCenowa"))->AsInteger();
    m_rabatType = ds->FieldByName(QStringLiteral("RabatType"))->AsInteger();
    m_orderNotRealised = ds->FieldByName(QStringLiteral("Towar_nie_realizuje_zamow"))->AsInteger() != 0;
    if (apply)
        ApplyResult(keepDiscount);
    return true;
}

void TCenyObj::ApplyResult(bool keepDiscount)
{
    // Without Rodzaj_Przeliczenia the position is left untouched, yet Calculate still returns
    // true.
    TField *mode = OptionalField(m_positions, "Rodzaj_Przeliczenia");
    if (!m_positions || !m_header || !mode)
        return;
    DataSetEnsureEdit(m_positions);
    const int kind = OptionalField(m_header, "Rodzaj") ? OptionalField(m_header, "Rodzaj")->AsInteger() : m_kind;
    const IPriceDocumentSettings *settings = PriceDocumentSettings();
    // The mode is set before the price, so a handler that runs on the price change already sees
    // the right direction. A gross answer fills CenaBrt. A net one fills CenaNet, with the gross
    // derived from net for kinds 0 and 2 on a fiscal printer or when the position already had that
    // mode.
    if (m_gross) {
        mode->SetAsInteger(grossFromGross);
        m_positions->FieldByName(QStringLiteral("CenaBrt"))->SetAsCurrency(m_cena);
    } else {
        if ((kind == 0 || kind == 2) && settings && settings->FiscalPrinter())
            mode->SetAsInteger(grossFromNet);
        else if (mode->AsInteger() != grossFromNet)
            mode->SetAsInteger(netFromNet);
        m_positions->FieldByName(QStringLiteral("CenaNet"))->SetAsCurrency(m_cena);
    }
    if (!keepDiscount)
        m_positions->FieldByName(QStringLiteral("Rabat"))->SetAsCurrency(m_rabat);
    if (TField *f = OptionalField(m_positions, "idncennik"); f && m_rabatType != rabatTypeKeepsPriceClass)
        f->SetAsInteger(kind == kindGoodsReceipt ? 0 : m_answerPriceClass);
}

bool TCenyObj::RecalcAllPositions(TDataSet *positions, TDataSet *header, bool ask)
{
    if (!positions || DataSetIsEmpty(positions) || !header)
        return false;
    const int kind = OptionalField(header, "Rodzaj") ? OptionalField(header, "Rodzaj")->AsInteger() : 0;
    // Documents that bring goods in, and production orders, keep the prices they have.
    if (DocumentKinds()->StockDirection(kind) == sdReceipt || kind == kindProductionOrder)
        return false;
    if (const TField *f = OptionalField(header, "fvrudowz"); f && f->AsInteger() != 0) {
        ScreenWarning(QStringLiteral("Zmienił się kontrahent\nCeny nie zostaną przeliczone"));
        return false;
    }
    if (ask &&
        !ScreenQuestion(QStringLiteral("Przypisano lub zmieniono kontrahenta.\nCzy przeliczyć dla niego ceny?"), true))
        return false;
    m_recalc = true;
    ReadSettings();
    Reset();
    SetHeader(header);
    const TBookmark mark = positions->GetBookmark();
    positions->DisableControls();
    const auto restore = qScopeGuard([this, positions, &mark] {
        m_recalc = false;
        // The bookmark is tested first, as the posts in the loop may have made it unusable.
        if (positions->BookmarkValid(mark))
            positions->GotoBookmark(mark);
        positions->EnableControls();
    });
    TPriceWalkProgress progress(positions->RecordCount());
    for (positions->First(); !positions->Eof(); positions->Next()) {
        progress.Step();
        SetPosition(positions);
        // The result is not looked at: a position without an accepted answer keeps its price and
        // the walk goes on. With keepDiscount false, Rabat is overwritten by the answer's.
        Calculate(false, true);
        DataSetPostEdit(positions);
    }
    return true;
}
