/*
 * Supplies the browse list of orders: one SELECT over zmng, narrowed by a numbered view and by the
 * user's filters. The view number ties together the name, the indent level and the SQL condition,
 * and each lookup clamps it first. Before a query the view's condition is added to the default
 * statement; after opening, the fields get labels, widths and display texts. The filter items come
 * from a table and name the aliases Z and K of that statement, so statement, conditions and
 * filters must change together.
 */
#include "orders/documents/ShlZamowienia.h"

#include "orders/documents/OrderEditingRules.h"

#include "trade/documents/OPNGInfo.h"
#include "trade/documents/OperListRoutines.h"

#include "core/DateTime.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "filters/FilterConteners.h"
#include "filters/FilterItem.h"
#include "sql/SQLText.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// An order realised: closed, marked realised, or every position realised.
constexpr const char16_t *RealisedCondition =
    u"(Z.status IN (2, 8) OR (Z.ilepoz > 0 AND Z.ilepozzreal >= Z.ilepoz))";
// These two lists carry no brackets of their own; that is fine with the AND they are joined by,
// but an OR added here would need them.
constexpr const char16_t *SupplierKinds = u"Z.rodzaj IN (28, 74)";
constexpr const char16_t *CustomerKinds = u"Z.rodzaj IN (27, 52)";

// An open goods line of the order's current version to issue, with what
// its warehouse holds for it (less the reservations it does not hold).
QString openLineExists(const QString &availability)
{
    // The argument is a further SQL condition on the same line, which may use p and t. The left
    // join keeps lines whose goods have no stock row in that warehouse. The small margin keeps
    // rounding remnants from counting as open: 5 ordered and 4.999995 realised is finished.
    return u"EXISTS (SELECT 1 FROM zmpo p LEFT JOIN TowrPo t ON t.IdnTowr = p.idntowr AND t.Magazyn = p.idnmagazyn "
           u"WHERE p.idnng = Z.GUID AND p.wersja = Z.wersja AND p.usluga = 0 AND p.MagTyp = 2 "
           u"AND p.ilosc - p.zrealizowano > 0.00001 AND %1)"_s.arg(availability);
}
// With 10 in stock and 4 reserved, a line with reserve 1 sees 10, since its own reservation may be
// among the 4, and a line with reserve 0 sees 6. A missing stock row gives 0 through IFNULL.
const QString Available = u"(IFNULL(t.ilosc, 0) - IFNULL(t.zarezerwowano, 0) * (1 - p.reserve))"_s;

// Alias is empty where Field is an SQL expression that carries its own Z prefixes. Such a value
// must match the key of its LookUpSQL: kind 27 with type 3 is 27003 on both sides. Type decides
// which comparisons CreateFilters offers.
struct TOrderFilter {
    const char *Name, *Field, *Alias;
    const char16_t *Label;
    TFieldType Type;
    const char *LookUpSQL;
};

// The lists of values: the key first, then what the user reads.
constexpr TOrderFilter OrderFilterItems[] = {
    {"datawystaw", "datawystaw", "Z", u"Data wystaw.", ftDate, nullptr},
    {"datawplywu", "datawplywu", "Z", u"Data wpływu", ftDate, nullptr},
    {"rodzaj", "rodzaj", "Z", u"Rodzaj zamówienia", ftInteger,
     "SELECT rodzaj, CONCAT(nazwa, ' - ', opis) AS opis FROM operdoc WHERE grupa = 7 ORDER BY rodzaj"},
    {"rodzaj_typ", "Z.rodzaj*1000+Z.rodzaj_typ", "", u"Podrodzaj", ftInteger,
     "SELECT rodzaj * 1000 + typ AS rodzaj_typ, CONCAT(nazwa, ' ', opis) AS opis FROM operdoc_typy "
     "WHERE rodzaj IN (27, 28, 51, 73, 74, 87, 91) ORDER BY rodzaj, typ"},
    {"DataZakonczUmowy", "ifnull(Z.DataZakonczUmowy, '2200-01-01')", "", u"Data zakończ. umowy", ftDate, nullptr},
    {"terminrealizacji", "terminrealizacji", "Z", u"Termin realizacji", ftDate, nullptr},
    {"nrzamw", "nrzamw", "Z", u"Nr zamówienia", ftString, nullptr},
    {"nrzamwkontr", "nrzamwkontr", "Z", u"Nr zam.kontrahenta", ftString, nullptr},
    {"idnmagazyn", "idnmagazyn", "Z", u"Dot.magazynu...", ftInteger,
     "SELECT IdnMagazynu, Opis FROM Magazyny ORDER BY Opis"},
    {"KontrGUID", "KontrGUID", "Z", u"Kontrahent", ftString,
     "SELECT GUID, CONCAT(symbol, ' - ', nazwa) AS nazwa FROM kontrah ORDER BY symbol"},
    {"permanentne_cykl", "permanentne_cykl", "Z", u"Ilość msc. cyklu", ftInteger, nullptr},
    {"AkwizytorGUID", "AkwizytorGUID", "Z", u"Akwizytor", ftString,
     "SELECT GUID, CONCAT(Nazwisko, ' ', Imie1) AS nazwa FROM osoby WHERE rodzaj = 1 ORDER BY Nazwisko, Imie1"},
    {"magazynwys", "magazynwys", "Z", u"Mag. wysyłkowy", ftInteger,
     "SELECT IdnMagazynu, Opis FROM Magazyny ORDER BY Opis"},
    {"katcol0", "katcol0", "Z", u"Kategoria kolumnowa 1", ftInteger,
     "SELECT klucz, valuex FROM katcols WHERE colnr = 1 AND typ = 0"},
    {"katcol1", "katcol1", "Z", u"Kategoria kolumnowa 2", ftInteger,
     "SELECT klucz, valuex FROM katcols WHERE colnr = 2 AND typ = 0"},
    {"katcol2", "katcol2", "Z", u"Kategoria kolumnowa 3", ftInteger,
     "SELECT klucz, valuex FROM katcols WHERE colnr = 3 AND typ = 0"},
    {"katcol3", "katcol3", "Z", u"Kategoria kolumnowa 4", ftInteger,
     "SELECT klucz, valuex FROM katcols WHERE colnr = 4 AND typ = 0"},
    {"katcol4", "katcol4", "Z", u"Kategoria kolumnowa 5", ftInteger,
     "SELECT klucz, valuex FROM katcols WHERE colnr = 5 AND typ = 0"},
    {"Wystawil", "idnuser", "Z", u"Login wprow.", ftString, nullptr},
    {"status", "Z.rodzaj != 73 and Z.status", "", u"status", ftInteger,
     "SELECT Value, DisplayValue FROM slowniki_pierwotne WHERE Slownik_GUID = 'STATUSY_ZAMOWIEN' ORDER BY lp"},
    {"statusZlec", "Z.rodzaj = 73 and Z.status", "", u"Status zlec", ftInteger,
     "SELECT Value, DisplayValue FROM slowniki_pierwotne WHERE Slownik_GUID = 'STATUSY_ZLECEN' ORDER BY lp"},
    {"Permanentne", "zamwpermn", "Z", u"Permanentne", ftInteger, nullptr},
    {"zamawiajacy", "zamawiajacy", "Z", u"Zamawiający", ftString, nullptr},
    {"transza_zamow", "transza_zamow", "Z", u"Transze zam.", ftInteger,
     "SELECT Value, DisplayValue FROM slowniki_pierwotne WHERE Slownik_GUID = 'ZM_TRANSZE' ORDER BY lp"},
    {"terminrealizacji_plan", "terminrealizacji_plan", "Z", u"Termin realizacji planowany", ftDate, nullptr},
    {"kategoria", "kategoria", "K", u"Kategoria kontrah.", ftString, nullptr},
    {"TreeNode", "treenode", "K", u"Kategoria hier. kontrah.", ftString, nullptr},
    {"status_obieg", "status_obieg", "Z", u"Status obiegu", ftInteger,
     "SELECT Opis, Wartosc FROM (SELECT value AS Wartosc, DisplayValue AS Opis FROM v_statusy_obiegu_zm) s ORDER BY Wartosc"},
    {"uwagi", "uwagi", "Z", u"Uwagi", ftString, nullptr},
    {"warunki_dostawy", "warunki_dostawy", "Z", u"Warunki dostawy", ftString, nullptr},
    {"spedycja", "spedycja", "Z", u"Spedycja", ftString, nullptr},
};

}   // namespace

TShlZamowienia::TShlZamowienia(TComponent *owner) : TClientDataSetBrowseShell(owner)
{
    setObjectName(u"ShlZamowienia"_s);
    // The name must match the constant column "0 AS checked" in Statement, which gives each row a
    // mark that isn't stored in zmng.
    CheckFieldName = u"checked"_s;
    ViewMode = DefaultView;
}

// Both joins are left joins, so an order without a known contractor or warehouse still shows.
// DataSetAfterOpen finds columns by the aliases given here, such as poz_zreal and spedycjaStr; a
// renamed alias silently loses its label or text. IleDoc counts distinct documents, so one
// document realising three positions counts once, and it looks at positions of every wersja.
QString TShlZamowienia::Statement()
{
    return u"SELECT Z.idn, Z.GUID, Z.rodzaj, Z.status, Z.nrzamw, Z.nrzamwkontr, Z.idnmagazyn, Z.magazynwys, "
           u"M.Opis AS Magazyn, Z.datawystaw, Z.datawplywu, Z.terminrealizacji, Z.kontrsymbol, "
           u"SUBSTRING(K.nazwa, 1, 80) AS Kontrahent, SUBSTRING(CONCAT(K.ulica, ' ', K.zipcode, ' ', K.NazwaMiasta), 1, 70) "
           u"AS Adres, K.NazwaMiasta AS Miasto, Z.zamawiajacy, Z.netto, Z.nettoWal AS NettoWal, Z.brutto AS Brutto, "
           u"Z.bruttowal AS BruttoWaluta, Z.waluta, Z.kurs, Z.waga, Z.KatCol0 AS katcol0, Z.KatCol1 AS katcol1, "
           u"Z.KatCol2 AS katcol2, Z.KatCol3 AS katcol3, Z.KatCol4 AS katcol4, Z.uwagi, Z.ilepozzreal AS poz_zreal, "
           u"Z.ilepoz, Z.zamwpermn, Z.rezerwacja, Z.idn_kontrah, Z.sposobplatn, Z.kontrGUID AS KontrGUID, "
           u"Z.Tymczasowa, Z.idnuser, 0 AS checked, Z.DataZakonczUmowy, Z.wersja, Z.spedycja AS spedycjaStr, "
           u"Z.info1, Z.info2, Z.info3, Z.info4, Z.info5, Z.info6, Z.warunki_dostawy, Z.transza_zamow, "
           u"Z.terminrealizacji_plan, Z.rodzaj2, Z.platnikGUID, Z.AkwizytorGUID, Z.wyjazdGUID, Z.ugrpGUID, "
           u"Z.dataplatnosci, Z.status_obieg, Z.rodzaj_typ AS podrodzaj, Z.permanentne_cykl, "
           u"(SELECT COUNT(DISTINCT o.GUIDNg) FROM zmpo zp JOIN oppo o ON o.GUIDzm = zp.GUID WHERE zp.idnng = Z.GUID) "
           u"AS IleDoc FROM zmng Z LEFT JOIN kontrah K ON K.GUID = Z.kontrGUID "
           u"LEFT JOIN Magazyny M ON M.IdnMagazynu = Z.idnmagazyn"_s;
}

void TShlZamowienia::GetDefaultSQL(QString &sql) { sql = Statement(); }

// The name asked about is ignored, because the list has one table behind it.
void TShlZamowienia::GetTableNameOf(const QString &, QString &name) const { name = u"zmng"_s; }

// The index in this list is the view number used by ViewLevel and ViewCondition, so a view put in
// the middle shifts the numbers in both.
const QStringList &TShlZamowienia::ViewNames()
{
    static const QStringList names = {
        u"Wszystkie zamówienia i oferty"_s, u"do dost. wszystkie"_s, u"do dost. zrealizowane"_s,
        u"do dost. niezrealizowane"_s,      u"od odb. wszystkie"_s,  u"od odb. zrealizowane"_s,
        u"od odb. niezrealizowane"_s,       u"Niegotowe"_s,          u"Gotowe częściowo"_s,
        u"Gotowe wszystkie"_s,              u"Oferty "_s,            u"Proformy"_s};
    return names;
}

int TShlZamowienia::ViewLevel(int View)
{
    // One level per view in the order of ViewNames; the level is the depth in the tree the names
    // form, so view 7 lies under view 6.
    static constexpr int levels[ViewCount] = {0, 1, 2, 2, 1, 2, 2, 3, 3, 3, 0, 0};
    return levels[ClampView(View)];
}

QString TShlZamowienia::IndentedViewName(int View)
{
    // Eight spaces stand for one level: view 7 has level 3 and gets 24 spaces before its name.
    return QString(8 * ViewLevel(View), u' ') + ViewNames().at(ClampView(View));
}

// A number outside the range becomes the nearest valid view, so -1 gives 0, the view without a
// condition, and a number too large gives the last view.
int TShlZamowienia::ClampView(int View) { return std::clamp(View, 0, ViewCount - 1); }

// Returns a bare condition for AddSQLWhere, empty when the view restricts nothing. The realised
// condition has outer brackets, so a NOT before it covers both of its alternatives.
QString TShlZamowienia::ViewCondition(int View)
{
    const QString realised = QString::fromUtf16(RealisedCondition);
    const QString supplier = QString::fromUtf16(SupplierKinds);
    const QString customer = QString::fromUtf16(CustomerKinds);
    const QString customerOpen = u"%1 AND NOT %2"_s.arg(customer, realised);
    switch (ClampView(View)) {
    case 1: return supplier;
    case 2: return u"%1 AND %2"_s.arg(supplier, realised);
    case 3: return u"%1 AND NOT %2"_s.arg(supplier, realised);
    case 4: return customer;
    case 5: return u"%1 AND %2"_s.arg(customer, realised);
    case 6: return customerOpen;
    // Views 7 to 9 divide the customers' unrealised orders that have an open line. Here no open
    // line has anything available. The first EXISTS is needed because an order without open lines
    // would also pass the NOT.
    case 7:
        return u"%1 AND %2 AND NOT %3"_s.arg(customerOpen, openLineExists(u"TRUE"_s),
                                             openLineExists(Available + u" > 0"_s));
    // Some open line has goods and some open line falls short. One line can meet both: 5 still to
    // issue with 3 available.
    case 8:
        return u"%1 AND %2 AND %3"_s.arg(customerOpen, openLineExists(Available + u" > 0"_s),
                                         openLineExists(Available + u" < p.ilosc - p.zrealizowano"_s));
    // No open line falls short, so each has at least what it still needs: 5 to issue with 5
    // available passes, with 4 it belongs to view 8.
    case 9:
        return u"%1 AND %2 AND NOT %3"_s.arg(customerOpen, openLineExists(u"TRUE"_s),
                                             openLineExists(Available + u" < p.ilosc - p.zrealizowano"_s));
    case 10: return u"Z.rodzaj IN (87, 110)"_s;
    // Proformas are recognised by the header's status and not by kind, so an order of any kind can
    // appear here. The number is the value of OrderStatusProforma.
    case 11: return u"Z.status = 64"_s;
    default: return QString();
    }
}

void TShlZamowienia::Data_PrepareSQLBeforeFilter()
{
    // The base runs first, and the view's condition is then added to the DefaultSQL it leaves.
    // View 0 adds nothing and passes that statement on as it is.
    TClientDataSetBrowseShell::Data_PrepareSQLBeforeFilter();
    QString sql = DefaultSQL;
    if (const QString view = ViewCondition(GetViewMode()); !view.isEmpty())
        sql = AddSQLWhere(sql, view);
    SetDefaultSQL(sql);
}

// Runs after each opening and sets up the fields anew. Each field is looked up by name and skipped
// when absent, so a statement with fewer columns still opens.
void TShlZamowienia::DataSetAfterOpen(TDataSet *dataSet)
{
    TClientDataSetBrowseShell::DataSetAfterOpen(dataSet);
    if (!dataSet || !dataSet->Active())
        return;
    static const struct {
        const char16_t *Name, *Label;
    } labels[] = {{u"rodzaj", u"Rodzaj"},
                  {u"status", u"Status"},
                  {u"nrzamw", u"Nr zamówienia"},
                  {u"nrzamwkontr", u"Nr zam. kontr."},
                  {u"magazynwys", u"Mag. wysyłkowy"},
                  {u"datawystaw", u"Data wystaw."},
                  {u"datawplywu", u"Data wpływu"},
                  {u"terminrealizacji", u"Termin realizacji"},
                  {u"kontrsymbol", u"Symb.Kontr."},
                  {u"zamawiajacy", u"Zamawiający"},
                  {u"netto", u"Netto"},
                  {u"BruttoWaluta", u"Wartość Walut."},
                  {u"zamwpermn", u"Zam.Perman."},
                  {u"idnuser", u"Login wprow."},
                  {u"spedycjaStr", u"Spedycja"},
                  {u"poz_zreal", u"Poz. zreal."},
                  {u"ilepoz", u"Pozycji"},
                  {u"IleDoc", u"Dok. realizujące"}};
    for (const auto &l : labels)
        if (TField *f = dataSet->FindField(QString::fromUtf16(l.Name)))
            f->SetDisplayLabel(QString::fromUtf16(l.Label));
    // The columns stay in the dataset for code that reads keys and are only hidden from display.
    for (const char16_t *hidden : {u"idn", u"GUID", u"checked", u"idn_kontrah", u"KontrGUID", u"platnikGUID",
                                   u"AkwizytorGUID", u"wyjazdGUID", u"ugrpGUID", u"idnmagazyn", u"wersja"})
        if (TField *f = dataSet->FindField(QString::fromUtf16(hidden)))
            f->SetVisible(false);
    if (TField *f = dataSet->FindField(u"rodzaj"_s))
        f->OnGetText = [](TField *sender, QString &out, bool display) {
            out = display ? RodzajToSymbol(sender->AsInteger()) : sender->AsString();
        };
    if (TField *f = dataSet->FindField(u"status"_s))
        f->OnGetText = [](TField *sender, QString &out, bool display) {
            out = display ? OrderStatusText(sender->AsInteger()) : sender->AsString();
        };
    if (TField *f = dataSet->FindField(u"zamwpermn"_s))
        f->OnGetText = [](TField *sender, QString &out, bool display) {
            out = display ? ZamwPermnText(sender->AsInteger()) : QString();
        };
    // An empty or blank value shows as a dash in both modes; the stored value does not change.
    if (TField *f = dataSet->FindField(u"spedycjaStr"_s))
        f->OnGetText = [](TField *sender, QString &out, bool) {
            out = sender->AsString().trimmed().isEmpty() ? u"-"_s : sender->AsString();
        };
    // The texts as wide as a row of the register needs, so the values show beside them.
    for (const auto &[name, width] : {std::pair{u"nrzamw", 24}, std::pair{u"nrzamwkontr", 14}, std::pair{u"Kontrahent", 28},
                                      std::pair{u"Adres", 28}, std::pair{u"Miasto", 14}, std::pair{u"Magazyn", 18},
                                      std::pair{u"zamawiajacy", 16}, std::pair{u"uwagi", 24}, std::pair{u"kontrsymbol", 12}})
        if (TField *f = dataSet->FindField(QString::fromUtf16(name)))
            f->SetDisplayWidth(width);
    for (const char16_t *money : {u"netto", u"NettoWal", u"Brutto", u"BruttoWaluta"})
        if (auto *f = dynamic_cast<TNumericField *>(dataSet->FindField(QString::fromUtf16(money))))
            f->SetDisplayFormat(u"#,##0.00"_s);
}

// Builds one filter item for each row of OrderFilterItems. All items start inactive;
// ResetFilterDefaults then gives the dates their range and switches on datawystaw. The dataset
// passed in is the one the filters work on.
TFilterConteners *TShlZamowienia::CreateFilters(TComponent *owner, TDataSet *dataSet)
{
    auto *fc = new TFilterConteners(owner);
    fc->setObjectName(u"FC"_s);
    fc->SetStored_Type(TFilterConteners::FilterStoredType);
    fc->SetStored_IdStored(u"cdsZmNg"_s);
    fc->SetSaveProfileAfterDlg(true);
    fc->SetDataSet(dataSet);
    for (const TOrderFilter &d : OrderFilterItems) {
        TFilterItem *item = fc->Filters()->Add();
        item->SetName(QString::fromLatin1(d.Name));
        item->SetFieldName(QString::fromLatin1(d.Field));
        item->SetAliasName(QString::fromLatin1(d.Alias));
        item->SetDisplayLabel(QString::fromUtf16(d.Label));
        item->SetFieldType(d.Type);
        // The order of the branches decides. Dates start as a range and integers as an equality
        // with 0, whether or not they have a lookup. A text with a lookup is compared with a
        // chosen key, so only equality and IN make sense; free text starts as a match on its
        // beginning.
        if (d.Type == ftDate) {
            item->SetAvaibleFlags(FilterFlags({ffEqu, ffLess, ffGreater, ffBetween}));
            item->SetFlag(ffBetween);
        } else if (d.Type == ftInteger) {
            item->SetAvaibleFlags(FilterFlags({ffEqu, ffIN}));
            item->SetFlag(ffEqu);
            item->SetValueDown(Variant(0));
            item->SetValueUp(Variant(0));
        } else if (d.LookUpSQL) {
            item->SetAvaibleFlags(FilterFlags({ffEqu, ffIN}));
            item->SetFlag(ffEqu);
        } else {
            item->SetAvaibleFlags(FilterFlags({ffEqu, ffBetween, ffLike, ffLikeBegin}));
            item->SetFlag(ffLikeBegin);
        }
        if (d.LookUpSQL)
            item->SetLookUpSQL(QString::fromLatin1(d.LookUpSQL));
        item->SetActive(false);
    }
    // The defaults are set before SaveInitialProps, so the saved state already contains them. The
    // hook sets them again after that state is restored, because its dates were fixed when the
    // filters were made and would be old in a program left running overnight.
    ResetFilterDefaults(fc);
    fc->OnAfterRestoreInitialProps = [fc](QObject *) { ResetFilterDefaults(fc); };
    fc->KeepInitialProps = true;
    fc->SaveInitialProps();
    return fc;
}

// Touches date items only and switches none of them off, so other filters keep their values and
// state.
void TShlZamowienia::ResetFilterDefaults(TFilterConteners *filters)
{
    if (!filters)
        return;
    const TDateTime today = DateOf(Now());
    // A setting of zero or less falls back to 31 days. On 31 March of a common year the range then
    // runs from 28 February to 31 March.
    const int days = OPNGInfo().ViewLastDni > 0 ? OPNGInfo().ViewLastDni : 31;
    TFilterCollection *items = filters->Filters();
    for (int i = 0; i < items->Count(); ++i) {
        TFilterItem *item = items->Item(i);
        if (item->FieldType() != ftDate)
            continue;
        item->SetValueDown(Variant::FromDateTime(today - days));
        item->SetValueUp(Variant::FromDateTime(today));
        // Every date item gets the range, but only the issue date is active; the others merely
        // offer it when the user switches them on.
        if (item->Name() == u"datawystaw")
            item->SetActive(true);
    }
}
