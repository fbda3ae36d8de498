/*
 * Shows and edits price-list rows, keeping price, margin, markup, coefficient and gross price in
 * step, and supplies a plainer price list as a second shell. The server computes these columns
 * when the statement opens; from then on the field handlers bound after the open recompute them on
 * the row. A typed margin or markup becomes a price, and a changed price moves the coefficient and
 * then the margins, while m_inRecalc keeps those writes from starting the handlers again. A new
 * row is filled from values remembered before the insert, so DataSetBeforeInsert has to run before
 * DataSetNewRecord. Both shells limit their rows by the logged person's groups and by the right to
 * purchase prices.
 */
#include "goods/towary/ShlEECeny.h"

#include "goods/towary/GoodsLogging_p.h"
#include "goods/towary/ShellTowary.h"

#include "calc/Rounding.h"
#include "core/Exceptions.h"
#include "connection/ConnectSupport.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "filters/FilterLiterals.h"
#include "objects/Guid.h"
#include "services/ScreenApplication.h"
#include "services/ShellServices.h"
#include "settings/RegKelt.h"
#include "sql/SQLText.h"
#include "text/NumberText.h"
#include "user/IUser60.h"

#include <QScopedValueRollback>

#include <cmath>

namespace EECenyMath {

// The percent sign may be typed or left out: "25%" and "25" both give 25. A text that is not a
// number counts as 0.
double Percent(const QString &text) { return StrToFloatDefLocale(text.trimmed().remove(u'%'), 0); }

// The margin is a share of the selling price: p 80 and m 20 give 80 / 0.8 = 100. At m 100 the
// divisor would be 0, so the price is p itself; above 100 the price would turn negative, so the
// answer is false and price stays untouched. A negative margin is accepted and sells below p: p
// 100 and m -25 give 80.
bool PriceFromMargin(double p, double m, double &price)
{
    if (m > 100)
        return false;
    price = m == 100 ? p : RoundTo2(p / (1 - m / 100));
    return true;
}

// The markup is a share of the purchase price: p 80 and n 25 give 1.25 * 80 = 100, the same price
// as a margin of 20.
double PriceFromMarkup(double p, double n) { return RoundTo2((n / 100 + 1) * p); }

// Rounded to three decimals: 110 over 90 gives 1.222. The caller must see to it that oldPrice is
// not 0; PriceChanged calls this only when it is above 0.
double Coefficient(double price, double oldPrice) { return RoundToDecimals(3, price / oldPrice); }

}   // namespace EECenyMath

// No current user means no right. An administrator passes whatever the level says; others need a
// level above 0. The statements of both shells and the reading of PurchasePrice ask here, so they
// have to agree on the answer.
bool CanSeePurchasePricesOfUser()
{
    IUser *user = CurrentUser();
    if (!user)
        return false;
    return user->IsAdministrator() || user->GetLevel(QStringLiteral("cennik|cenyzakupu")) > 0;
}

// The cast gives null both for no user and for a user of another class, so one test covers the two
// cases and the result is empty.
QString LoggedPersonGUID()
{
    auto *user = dynamic_cast<TIUser60 *>(CurrentUser());
    return user ? user->GetPersonGUID() : QString();
}

// A rate that cannot be read comes back as Null and not as 0, which lets RecalcMargins tell a
// missing rate from a real one. The key is the same as in RateJoin, so a currency changed on the
// row gets the rate the statement would have joined.
Variant RateOf(int waluta)
{
    IConnectSupport *work = ConnectSupport();
    Variant rate;
    if (!work || !work->GetValue(QStringLiteral("select kurs from kursy_calc where idn_tab_kurs=0 and idnwaluty2=0 and "
                                                "idnwaluty1=%1")
                                     .arg(waluta),
                                 QStringLiteral("kurs"), rate))
        return Variant::Null();
    return rate;
}

namespace {

// The rate of the row's currency in the home currency: the current rates
// of the default table joined once by their key, not a sub-select in each
// of the six columns that use it.
const QString RateJoin =
    QStringLiteral("left join kursy_calc KU on KU.idn_tab_kurs = 0 and KU.idnwaluty2 = 0 and KU.idnwaluty1 = C.waluta ");
// KU is the alias given by RateJoin, so a statement that uses this text must contain that join
// too.
const QString RateExpr = QStringLiteral("KU.kurs");

// A missing dataset, a missing field and a null all read 0. Callers that must tell null from 0, as
// for kurs in RecalcMargins, test the field themselves.
double fieldFloat(const TDataSet *ds, const char *name)
{
    const TField *f = ds ? ds->FindField(QString::fromLatin1(name)) : nullptr;
    return f && !f->IsNull() ? f->AsFloat() : 0.0;
}

void setFieldFloat(TDataSet *ds, const char *name, double value)
{
    if (TField *f = ds->FindField(QString::fromLatin1(name)))
        f->SetAsFloat(value);
}

// A missing or failing store gives 0, the sales price, so a new row can still be started; the
// failure is only logged.
int readCzyZakupDefault()
{
    IRegKelt *store = RegKelt();
    if (!store)
        return 0;
    try {
        return store->ReadIntegerForYear(0, QStringLiteral("CennikDomyslnaCzyZakup"), 0, TowarySettingsPath);
    } catch (const std::exception &e) {
        qCWarning(lcGoods) << "CennikDomyslnaCzyZakup:" << e.what();
        return 0;
    }
}

}   // namespace

TShlEECeny::TShlEECeny(TComponent *owner) : TClientDataSetBrowseShell(owner), m_purchase(std::make_unique<TClientDataSet>())
{
    setObjectName(QStringLiteral("ShlEECeny"));
    TableAlias = QStringLiteral("C");
    KeyFieldName = QStringLiteral("GUID");
    CheckFieldName = QStringLiteral("Checked");
    MasterLinkFieldName = QStringLiteral("idntowr");
    PlaceNumber = 5510;
    setProperty("DisplayFieldName", QStringLiteral("TowarNazwa"));
}

TShlEECeny::~TShlEECeny() = default;

void TShlEECeny::GetDefaultSQL(QString &sql)
{
    // The rate is multiplied in here because margins and markups compare the prices with a
    // purchase price in the home currency.
    const QString b = QStringLiteral("(C.cena_promocyjna * %1)").arg(RateExpr);
    const QString a = QStringLiteral("(C.cena * %1)").arg(RateExpr);
    const bool purchase = CanSeePurchasePricesOfUser();
    // Without the right the purchase price never leaves the server.
    const QString zakup = purchase ? QStringLiteral("T.cenazkpnet") : QStringLiteral("_varDOUBLE(0)");
    // With a price of 100 and a purchase price of 80 the markup is 20 / 80 = 25% and the margin 20
    // / 100 = 20%; IFNULL gives 0 where no rate was joined. OldCena undoes the coefficient: cena
    // 110 with wsp 1.1 gives 100, and wsp 0 means none was applied. VatRate is the VAT fraction
    // times 10000, so 0.23 is 2300 and a net 100 becomes 12300 * 100 / 10000 = 123 gross.
    sql = QStringLiteral("select KC.nazwa AS KlasaStr, KC.czy_ceny_brt, (select idn from cennik limit 0) as pole_techn, "
                         "C.*, '0' as Checked, IF(C.wsp <> 0, C.Cena/C.wsp, C.Cena) as OldCena, "
                         "T.symbol as TowarSymbol, SubString(T.Nazwa, 1, 50) as TowarNazwa, T.GUID as TowarGUID, "
                         "T.treenode, "
                         "IFNULL((%1 - %3) / %3 * 100, 0) as narzut_calc, "
                         "IFNULL((%1 - %3) / %1 * 100, 0) as marza_calc, "
                         "IFNULL((%2 - %3) / %3 * 100, 0) as narzut_promocja, "
                         "IFNULL((%2 - %3) / %2 * 100, 0) as marza_promocja, "
                         "IFNULL(C.cena - %3 / %4, 0) as zysknetto, "
                         "%3 as cenazkpnet, IF(C.waluta = 0, 1, %4) as kurs, T.vat, "
                         "IFNULL(ROUND(V.`VALUE` * 10000), 0) as VatRate, "
                         "_Rnd(IF(C.czyzakup <> 0 or KC.czy_ceny_brt = 1, C.cena, "
                         "(IFNULL(ROUND(V.`VALUE` * 10000), 0) + 10000) * C.cena / 10000), 2) as Brutto "
                         "from cennik C join TowrNg T on C.idntowr = T.GUID left join klasycen KC on KC.idn = C.klasa "
                         "left join v_erp_vat V on V.ID = T.vat %5"
                         "where C.idntowr = T.GUID ORDER BY C.idntowr, C.czyzakup desc ")
              .arg(a, b, zakup, RateExpr, RateJoin);
    // Class 0 passes without a group, which lets purchase rows through, as DataSetBeforePost gives
    // them that class. The brackets keep the OR apart from the czyzakup condition added next.
    QString rights = QStringLiteral("(KC.ugrpGUID in (select grupaGUID from grupy_osob where osobaGUID = %1) or C.klasa = 0)")
                         .arg(ConnectionQuotedText(LoggedPersonGUID()));
    if (!purchase)
        rights += QStringLiteral(" and C.czyzakup = 0");
    sql = AddSQLWhere(sql, rights, oaAND);
    SQLStage = ssNone;
}

void TShlEECeny::Data_PrepareSQLBeforeFilter()
{
    TClientDataSetBrowseShell::Data_PrepareSQLBeforeFilter();
    // A single goods wins over the tree node; with neither set, the rights alone limit the list.
    // The node is matched as a prefix, so "01" takes both "01" and "0102". It is escaped before
    // the "%" is added, so that only this last sign works as a wildcard.
    if (SingleTowar)
        SetDefaultSQL(AddSQLWhere(DefaultSQL, QStringLiteral("T.GUID = %1").arg(ConnectionQuotedText(SingleTowarGUID)),
                                  oaAND));
    else if (!ListTreeNode.isEmpty())
        SetDefaultSQL(AddSQLWhere(
            DefaultSQL,
            QStringLiteral("T.treenode LIKE %1").arg(ConnectionQuotedText(EscapeLikeLiteral(ListTreeNode) + u'%')),
            oaAND));
}

void TShlEECeny::Data_PrepareSQLAfterFilter()
{
    TClientDataSetBrowseShell::Data_PrepareSQLAfterFilter();
}

void TShlEECeny::DataSetAfterOpen(TDataSet *dataSet)
{
    TClientDataSetBrowseShell::DataSetAfterOpen(dataSet);
    bindFieldHandlers(dataSet);
}

void TShlEECeny::bindFieldHandlers(TDataSet *ds)
{
    if (!ds)
        return;
    // The joined goods columns are shown, not written: the server's own
    // constraints judge the row.
    for (int i = 0; i < ds->FieldCount(); ++i)
        if (TField *f = ds->Fields().Fields(i))
            f->SetRequired(false);
    // Read-only is lifted so that typed text reaches the handler. The handler stores a price, not
    // the typed percentage, and the column then shows the margin of the rounded price: 33 typed
    // with a purchase price of 80 at rate 1 gives 119.40, whose margin is about 32.998.
    auto bindText = [this, ds](const char *name, void (TShlEECeny::*handler)(TField *, const QString &)) {
        if (TField *f = ds->FindField(QString::fromLatin1(name))) {
            f->SetReadOnly(false);
            f->OnSetText = [this, handler](TField *field, const QString &text) { (this->*handler)(field, text); };
        }
    };
    bindText("marza_calc", &TShlEECeny::SetMarza);
    bindText("marza_promocja", &TShlEECeny::SetPromocjaMarza);
    bindText("narzut_calc", &TShlEECeny::SetNarzut);
    bindText("narzut_promocja", &TShlEECeny::SetPromocjaNarzut);
    // The profit cannot be typed.
    if (TField *f = ds->FindField(QStringLiteral("zysknetto")))
        f->OnSetText = [](TField *, const QString &) {};
    // Both prices share one handler, which looks at the field's name because only cena moves the
    // coefficient.
    for (const char *name : {"cena", "cena_promocyjna"})
        if (TField *f = ds->FindField(QString::fromLatin1(name)))
            f->OnChange = [this](TField *field) { PriceChanged(field); };
    if (TField *f = ds->FindField(QStringLiteral("wsp")))
        f->OnChange = [this](TField *field) { CoefficientChanged(field); };
    // Another currency takes its current rate (none: no home value).
    if (TField *f = ds->FindField(QStringLiteral("waluta")))
        f->OnChange = [this](TField *field) {
            // Currency 0 is the home currency and takes rate 1 without a lookup. kurs has to be
            // written before RecalcMargins, which multiplies the prices by it.
            TDataSet *d = field->DataSet();
            if (TField *rate = d->FindField(QStringLiteral("kurs")))
                rate->SetValue(field->AsInteger() != 0 ? RateOf(field->AsInteger()) : Variant(1.0));
            RecalcMargins();
        };
    if (TField *f = ds->FindField(QStringLiteral("czyzakup")))
        f->OnGetText = [](TField *field, QString &text, bool display) {
            text = !display ? field->AsString()
                   : field->AsInteger() == 1 ? QStringLiteral("Cena zakupu")
                                             : QStringLiteral("Cena sprzedaży");
        };
    if (TField *f = ds->FindField(QStringLiteral("czy_ceny_brt")))
        f->OnGetText = [](TField *field, QString &text, bool display) {
            text = !display ? field->AsString() : field->AsInteger() == 1 ? QStringLiteral("Brt") : QString();
        };
    const struct {
        const char *Name, *Label;
    } labels[] = {{"KlasaStr", "Klasa cen"},       {"TowarSymbol", "Symbol"},       {"TowarNazwa", "Towar"},
                  {"czyzakup", "Rodzaj ceny"},     {"cena", "Cena"},                {"Brutto", "Cena brutto"},
                  {"cena_promocyjna", "Cena promocyjna"}, {"wsp", "Współczynnik"}, {"OldCena", "Cena poprzednia"},
                  {"marza_calc", "Marża %"},       {"narzut_calc", "Narzut %"},     {"marza_promocja", "Marża promocji %"},
                  {"narzut_promocja", "Narzut promocji %"}, {"zysknetto", "Zysk netto"}, {"waluta", "Waluta"},
                  {"kurs", "Kurs"},                {"waznoscod", "Ważność od"},     {"waznoscdo", "Ważność do"},
                  {"transport", "Transport %"},    {"cenazkpnet", "Cena zakupu netto"}, {"czy_ceny_brt", "Brt"}};
    for (const auto &l : labels)
        if (TField *f = ds->FindField(QString::fromLatin1(l.Name)))
            f->SetDisplayLabel(QString::fromUtf8(l.Label));
}

void TShlEECeny::DoAfterRecordAction()
{
    TClientDataSetBrowseShell::DoAfterRecordAction();
    auto *ds = dynamic_cast<TClientDataSet *>(GetDataSet());
    if (ds && ds->Active()) {
        // The filter for purchase rows is set on the clone, so the edited dataset is not narrowed
        // by it.
        m_purchase->CloneCursor(ds, true);
        m_purchase->SetFilter(QStringLiteral("czyzakup = 1"));
        m_purchase->SetFiltered(true);
    }
    if (!SingleTowarGUID.isEmpty() && SingleTowar) {
        // Cleared first, so that the price of the goods shown before does not remain when the user
        // has no right to the new one. The message about a zero price comes only to a user who may
        // see it.
        PurchasePrice = 0;
        IConnectSupport *work = ConnectSupport();
        if (work && CanSeePurchasePricesOfUser()) {
            work->GetFloat(QStringLiteral("SELECT cenazkpnet as cena FROM TowrNg WHERE GUID=%1")
                               .arg(ConnectionQuotedText(SingleTowarGUID)),
                           QStringLiteral("cena"), PurchasePrice);
            if (PurchasePrice == 0)
                ScreenMessage(EECenyZeroPurchase);
        }
    }
    if (ds)
        ds->SetFiltered(false);
}

// Choosing the current page again does nothing, so the dataset's filter is left as it is.
void TShlEECeny::SetViewPage(int page)
{
    if (page == ViewPage)
        return;
    ViewPage = page;
    ApplyViewPage();
}

// Page 0 lifts the filter and so shows every loaded row; the other pages change nothing here.
void TShlEECeny::ApplyViewPage()
{
    if (ViewPage == 0)
        if (TDataSet *ds = GetDataSet())
            ds->SetFiltered(false);
}

// Remembers goods, class, currency and VAT while the dataset still stands on the old row; once the
// new row is current they can no longer be read from it. DataSetNewRecord writes them.
void TShlEECeny::DataSetBeforeInsert(TDataSet *ds)
{
    if (ds->IsEmpty() && SingleTowar) {
        m_newTowar = SingleTowarGUID;
        m_newKlasa = 0;
        m_newWaluta = 0;
        m_newVat = Variant();
        // An empty list has no row to copy the VAT from, so it is read from the goods card.
        if (IConnectSupport *work = ConnectSupport())
            work->GetValue(QStringLiteral("select vat from TowrNg where GUID = %1").arg(ConnectionQuotedText(SingleTowarGUID)),
                           QStringLiteral("vat"), m_newVat);
        return;
    }
    if (ds->IsEmpty())
        return;
    const TField *towar = ds->FindField(QStringLiteral("idntowr"));
    m_newTowar = towar ? towar->AsString() : QString();
    const TField *klasa = ds->FindField(QStringLiteral("klasa"));
    m_newKlasa = klasa && !klasa->IsNull() ? klasa->AsInteger() : 0;
    const TField *waluta = ds->FindField(QStringLiteral("waluta"));
    m_newWaluta = waluta && !waluta->IsNull() ? waluta->AsInteger() : 0;
    const TField *vat = ds->FindField(QStringLiteral("vat"));
    m_newVat = vat ? vat->Value() : Variant();
}

void TShlEECeny::DataSetNewRecord(TDataSet *ds)
{
    // Held for the whole fill: otherwise the writes to waluta, cena and wsp would run
    // RecalcMargins on a half-filled row.
    QScopedValueRollback guard(m_inRecalc, true);
    auto set = [ds](const char *name, const Variant &value) {
        if (TField *f = ds->FindField(QString::fromLatin1(name)))
            f->SetValue(value);
    };
    set("GUID", NewGUIDString());
    set("idntowr", m_newTowar);
    set("klasa", m_newKlasa);
    set("waluta", m_newWaluta);
    set("kurs", m_newWaluta != 0 ? RateOf(m_newWaluta) : Variant(1.0));
    set("rodzaj_przeliczenia", 0);
    set("transport", 0.0);
    set("vat", m_newVat);
    set("cena", 0.0);
    set("cena_promocyjna", 0.0);
    set("wsp", 0.0);
    set("czyzakup", readCzyZakupDefault());
    // In this mode rowPurchasePrice takes PurchasePrice and not the column, so the column is
    // filled to show the same figure the margins are counted from.
    if (SingleTowar)
        set("cenazkpnet", PurchasePrice);
}

void TShlEECeny::DataSetBeforePost(TDataSet *ds)
{
    // A purchase row has no price class.
    if (fieldFloat(ds, "czyzakup") != 0)
        if (TField *klasa = ds->FindField(QStringLiteral("klasa")))
            klasa->SetAsInteger(0);
    auto *cds = dynamic_cast<TClientDataSet *>(ds);
    if (!cds)
        return;
    auto text = [](const TDataSet *d, const char *name) {
        const TField *f = d->FindField(QString::fromLatin1(name));
        return f ? f->AsString() : QString();
    };
    // Goods, kind of price, class and currency together must be unique. The class of a purchase
    // row was set to 0 above, before this reading, so two purchase rows of one goods in one
    // currency collide even if they were entered with different classes.
    const QString key = text(ds, "GUID");
    const QStringList mine{text(ds, "idntowr"), text(ds, "czyzakup"), text(ds, "klasa"), text(ds, "waluta")};
    // The search walks a clone so that the row being posted stays current. The clone holds that
    // row too, which is why its own GUID is passed over.
    TClientDataSet others;
    others.CloneCursor(cds, true);
    for (others.First(); !others.Eof(); others.Next())
        if (text(&others, "GUID") != key &&
            QStringList{text(&others, "idntowr"), text(&others, "czyzakup"), text(&others, "klasa"),
                        text(&others, "waluta")} == mine) {
            ScreenError(EECenyDuplicateMessage);
            // Abort leaves by an exception, so the post does not go on and the user can correct
            // the row.
            Abort();
        }
}

// With a single goods one price read from the card serves all rows. Otherwise each row brings its
// own, which is 0 for a user without the right because the statement sends 0.
double TShlEECeny::rowPurchasePrice() const
{
    if (SingleTowar)
        return PurchasePrice;
    return fieldFloat(GetDataSet(), "cenazkpnet");
}

void TShlEECeny::setPriceFromMargin(const char *priceField, const QString &text)
{
    double price = 0;
    // Tested before Edit, so a refused margin changes neither the row nor the dataset's state.
    if (!EECenyMath::PriceFromMargin(rowPurchasePrice(), EECenyMath::Percent(text), price)) {
        ScreenWarning(EECenyMarginRefused);
        return;
    }
    TDataSet *ds = GetDataSet();
    if (ds->State() != dsEdit && ds->State() != dsInsert)
        ds->Edit();
    // This write sets off PriceChanged, so a new cena also moves the coefficient when
    // CoefficientMode is off.
    setFieldFloat(ds, priceField, price);
    RecalcMargins();
}

void TShlEECeny::setPriceFromMarkup(const char *priceField, const QString &text)
{
    // A markup has no upper limit, so nothing is refused here; -100 gives a price of 0.
    const double price = EECenyMath::PriceFromMarkup(rowPurchasePrice(), EECenyMath::Percent(text));
    TDataSet *ds = GetDataSet();
    if (ds->State() != dsEdit && ds->State() != dsInsert)
        ds->Edit();
    setFieldFloat(ds, priceField, price);
    RecalcMargins();
}

void TShlEECeny::SetMarza(TField *, const QString &text) { setPriceFromMargin("cena", text); }
void TShlEECeny::SetPromocjaMarza(TField *, const QString &text) { setPriceFromMargin("cena_promocyjna", text); }
void TShlEECeny::SetNarzut(TField *, const QString &text) { setPriceFromMarkup("cena", text); }
void TShlEECeny::SetPromocjaNarzut(TField *, const QString &text) { setPriceFromMarkup("cena_promocyjna", text); }

void TShlEECeny::RecalcMargins()
{
    TDataSet *ds = GetDataSet();
    if (!ds || !ds->Active() || m_inRecalc)
        return;
    // Taken before Edit and the writes below, so that a change made here does not lead back into
    // this method.
    QScopedValueRollback guard(m_inRecalc, true);
    if (ds->State() != dsEdit && ds->State() != dsInsert)
        ds->Edit();
    const double p = rowPurchasePrice();
    // The gross price of the row: a purchase row and a gross class keep the
    // price, a net one adds the goods' VAT.
    if (TField *brutto = ds->FindField(QStringLiteral("Brutto"))) {
        const double cena = fieldFloat(ds, "cena");
        const bool keeps = fieldFloat(ds, "czyzakup") != 0 || fieldFloat(ds, "czy_ceny_brt") == 1;
        // The same formula as Brutto in the statement: VatRate 2300 and cena 100 give 12300 * 100
        // / 10000 = 123. It stands before the currency test because it needs no rate: the gross
        // price stays in the row's own currency.
        brutto->SetAsFloat(keeps ? RoundTo2(cena) : RoundTo2((fieldFloat(ds, "VatRate") + 10000) * cena / 10000));
    }
    // A foreign price without a current rate has no home value: no margins.
    const TField *rate = ds->FindField(QStringLiteral("kurs"));
    if (fieldFloat(ds, "waluta") != 0 && (!rate || rate->IsNull()))
        return;
    const double kurs = rate && !rate->IsNull() ? rate->AsFloat() : 1.0;
    // b is the price in the home currency: cena 25 at kurs 4 gives 100, and with p 80 the profit
    // is 20, the margin 20 and the markup 25. The returns below each guard a divisor: b for the
    // margin, p for the markups, d for the promotion margin. With p 0 the margin comes out as 100
    // and nothing after it is computed.
    const double b = fieldFloat(ds, "cena") * kurs;
    setFieldFloat(ds, "zysknetto", b - p);
    if (b == 0)
        return;
    setFieldFloat(ds, "marza_calc", (b - p) * 100 / b);
    if (p == 0)
        return;
    setFieldFloat(ds, "narzut_calc", (b - p) * 100 / p);
    const double d = fieldFloat(ds, "cena_promocyjna") * kurs;
    if (d == 0)
        return;
    setFieldFloat(ds, "marza_promocja", (d - p) * 100 / d);
    setFieldFloat(ds, "narzut_promocja", (d - p) * 100 / p);
}

void TShlEECeny::PriceChanged(TField *field)
{
    if (m_inRecalc)
        return;
    TDataSet *ds = GetDataSet();
    if (!ds)
        return;
    // Only a sales row's cena moves the coefficient. In CoefficientMode the dependence runs the
    // other way, from wsp to cena, so wsp must not be written here.
    if (field->FieldName().compare(QStringLiteral("cena"), Qt::CaseInsensitive) == 0 && !CoefficientMode &&
        fieldFloat(ds, "czyzakup") == 0) {
        const double oldPrice = fieldFloat(ds, "OldCena");
        if (oldPrice > 0) {
            // cena 110 against OldCena 100 gives wsp 1.1. The guard ends with this block, since
            // RecalcMargins returns at once while it is held.
            QScopedValueRollback guard(m_inRecalc, true);
            setFieldFloat(ds, "wsp", EECenyMath::Coefficient(field->AsFloat(), oldPrice));
        }
    }
    RecalcMargins();
}

// The reverse of PriceChanged: in CoefficientMode a typed coefficient sets the price of a sales
// row. Outside that mode wsp merely follows the price, and a change to it does nothing here.
void TShlEECeny::CoefficientChanged(TField *field)
{
    if (m_inRecalc || !CoefficientMode)
        return;
    TDataSet *ds = GetDataSet();
    if (!ds || fieldFloat(ds, "czyzakup") != 0)
        return;
    {
        // OldCena 100 and wsp 1.1 give cena 110. The guard keeps PriceChanged from answering this
        // write, and it must be released before RecalcMargins is called.
        QScopedValueRollback guard(m_inRecalc, true);
        setFieldFloat(ds, "cena", RoundTo2(fieldFloat(ds, "OldCena") * field->AsFloat()));
    }
    RecalcMargins();
}

// ------------------------------------------------------------------ TShlECennik

TShlECennik::TShlECennik(TComponent *owner) : TClientDataSetBrowseShell(owner)
{
    setObjectName(QStringLiteral("ShlECennik"));
    TableAlias = QStringLiteral("C");
    // The key here is idn, while TShlEECeny keys the same table by GUID, so a key value taken from
    // one shell does not find a row in the other.
    KeyFieldName = QStringLiteral("idn");
    MasterLinkFieldName = QStringLiteral("idntowr");
    PlaceNumber = 5510;
    setProperty("DisplayFieldName", QStringLiteral("TowarNazwa"));
}

void TShlECennik::GetDefaultSQL(QString &sql)
{
    // The price classes of the person's groups, as the other price shells
    // test them, and the purchase rows for those who may see them.
    sql = QStringLiteral("select C.*, T.Nazwa as TowarNazwa from cennik C left join TowrNg T ON T.GUID = C.idntowr  "
                         "left join klasycen KC on KC.idn = C.klasa ");
    // klasycen is joined from the left, so a row whose class has no record there gets a null group
    // and passes only when its class is 0.
    QString condition =
        QStringLiteral("(KC.ugrpGUID in (select grupaGUID from grupy_osob where osobaGUID = %1) or C.klasa = 0)")
            .arg(ConnectionQuotedText(LoggedPersonGUID()));
    // Leaving out the purchase rows is enough here: apart from the cennik columns the statement
    // takes only the name from the goods card, so there is no purchase price of the card to blank
    // as in TShlEECeny.
    if (!CanSeePurchasePricesOfUser())
        condition += QStringLiteral(" and C.czyzakup = 0");
    sql = AddSQLWhere(sql, condition, oaAND);
    SQLStage = ssNone;
}
