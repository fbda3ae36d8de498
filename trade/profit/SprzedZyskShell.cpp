/*
 * Builds and runs a grouped sales profit query, then arranges its columns for the chosen grouping.
 * GetDefaultSQL writes the statement with two placeholders, Data_PrepareSQLAfterFilter replaces
 * them and adds the restriction and the period, and OpenData makes the fields on the first open
 * only. After opening, DataSetAfterOpen resets labels, widths and visibility, and LayoutColumns
 * puts the group column first. Grouping and FilterKind share one numbering, so GroupExpression
 * serves both. All of this rests on the query returning the same columns for every grouping.
 */
#include "trade/profit/SprzedZyskShell.h"

#include "goods/towary/GoodsSettings.h"
#include "goods/towary/ShellTowary.h"
#include "goods/towary/StatementSupport.h"
#include "trade/documents/OPNGInfo.h"

#include "sorvan/FiscalYear.h"
#include "user/IUser60.h"

#include "connection/ConnectSupport.h"
#include "core/FormatFloat.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/AggregateField.h"
#include "db/Field.h"
#include "services/ShellServices.h"
#include "sql/SQLText.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// PercentText replaces a larger figure with "N/A"; such values arise when the divisor is close to
// zero.
constexpr double PercentLimit = 10000.0;
const QString MoneyFormat = u"###,###,##0.00"_s;
const QString PercentFormat = u"0.00\" %\""_s;

// One value per category key: the working year's where the key has one,
// else that of every year (rok 0); a key kept for both would otherwise
// count each position twice.
QString categoryJoin(int column, const QString &alias, const QString &on)
{
    // The column number picks the view, so 2 reads v_kkn2. A key stored with "North" for year 0
    // and "North-East" for the working year gives the single row "North-East"; with year 0 alone
    // it gives "North". The first two arg calls use up %1 and %2, and the last one fills %3 and %4
    // in a single pass.
    return u" LEFT JOIN (SELECT klucz, IFNULL(MAX(IF(rok <> 0, valuex, NULL)), MAX(IF(rok = 0, valuex, NULL))) AS valuex "
           u"FROM v_kkn%1 WHERE rok IN (0, %2) GROUP BY klucz) %3 ON %4 = %3.klucz "_s
        .arg(column)
        .arg(ActiveFiscalYear())
        .arg(alias, on);
}

int prefixLength()
{
    return TSprzedZyskShell::ZipCodePrefixLength();
}

// The extra columns and joins of a grouping. The columns are the same, of
// the same types and in the same order, for every grouping, so that the
// statement's fields are made once and the grid keeps them.
void groupingParts(int grouping, QString &columns, QString &joins)
{
    // Every column starts with a stand-alone value, and a case replaces only those it can supply.
    // Alias K is used by the default supplier, so a case that keeps it must also join K.
    const QString byCounterparty = u" LEFT JOIN kontrah K ON N.kontrGUID = K.GUID "_s;
    QString supplier = u"K.Symbol"_s, region = u"'-'"_s, route = u"'-'"_s, zip = u"'-'"_s, responsible = u"'-'"_s;
    switch (grouping) {
    case TSprzedZyskShell::zgKontrahenci:
        zip = u"K.zipcode"_s;
        responsible = u"K.odpowiada"_s;
        joins = byCounterparty;
        break;
    case TSprzedZyskShell::zgDostawcy:
        // Here K is the supplier of the goods item, while in the other cases it is the
        // counterparty of the document. The output column SymbolDostawcy therefore changes meaning
        // with the grouping.
        joins = u" LEFT JOIN kontrah K ON T.dostawcaGUID = K.GUID "_s;
        break;
    case TSprzedZyskShell::zgRegion:
        region = u"KC.valuex"_s;
        joins = byCounterparty + categoryJoin(2, u"KC"_s, u"N.katcol2"_s);
        break;
    case TSprzedZyskShell::zgKodPocztowy:
        // With a prefix length of 2, "30-215" is shown as "30"; a length below 1 keeps the whole
        // code. GroupExpression must cut the code in the same way, or the shown code would not
        // match its group.
        zip = prefixLength() < 1 ? u"K.zipcode"_s : u"substring(K.zipcode, 1, %1)"_s.arg(prefixLength());
        joins = byCounterparty;
        break;
    case TSprzedZyskShell::zgTrasa:
        route = u"KC.valuex"_s;
        joins = byCounterparty + categoryJoin(0, u"KC"_s, u"N.katcol0"_s);
        break;
    case TSprzedZyskShell::zgOdpowiedzialny:
    // The voivodeship itself does not come from this join: GetDefaultSQL always joins it through
    // KO, so only the responsible person is added here.
    case TSprzedZyskShell::zgWojewodztwo:
        responsible = u"K.odpowiada"_s;
        joins = byCounterparty;
        break;
    // Goods, classification and salesman need no counterparty data. No K is joined, so the
    // supplier must fall back to the literal too, or the query would name an unknown alias.
    default:
        supplier = u"'-'"_s;
        joins.clear();
        break;
    }
    // The casts give a literal '-' and a real table column the same type, which lets the fields
    // made for one grouping serve the next.
    columns = u" , CAST(%1 AS CHAR(100)) as SymbolDostawcy, CAST(%2 AS CHAR(100)) as RegionS, CAST(%3 AS CHAR(100)) as "
              u"TrasaS, CAST(%4 AS CHAR(100)) as zipcode, CAST(%5 AS CHAR(100)) as odpowiada "_s
                  .arg(supplier, region, route, zip, responsible);
}

// The person whose groups limit the rows under a rights setting: the
// session's, named by the server; empty when every row counts.
QString rightsCondition(const QString &setting, const QString &groupColumn)
{
    auto *user = dynamic_cast<TIUser60 *>(CurrentUser());
    if (!user || user->IsAdministrator() || user->GetMode() == rmAdministrator)
        return QString();
    // With the setting off, which is also the default, the empty result simply removes the
    // placeholder from the statement.
    if (!ReadGoodsSettingBool(setting, false, TowarySettingsPath))
        return QString();
    // The text begins with AND because it replaces a placeholder at the end of an existing WHERE
    // clause. A row with a null or empty group counts as group 'ALL', so it is kept only when the
    // person belongs to a group of that name.
    return u" AND (ifnull(nullif(%1,''),'ALL') IN (select grp.grupaGUID from grupy_osob grp "
           u"where grp.osobaGUID=_sys_session_person())) "_s.arg(groupColumn);
}

}   // namespace

bool TSprzedZyskShell::ProfitVisible()
{
    const IUser *user = CurrentUser();
    return user && (user->IsAdministrator() || user->GetLevel(ProfitRightKey) > 0);
}

int &TSprzedZyskShell::ZipCodePrefixLength()
{
    // One value for the whole program, handed out by reference so that a window can set it. A
    // change takes effect when a statement is next built; it does not touch one already open.
    static int length = 0;
    return length;
}

const QStringList &TSprzedZyskShell::GroupingNames()
{
    // The order must follow TGrouping: zgDostawcy is 4, so its name stands at index 3.
    static const QStringList names = {u"Kontrahenci"_s, u"Towary"_s,        u"Klasyfikacja towarów"_s,
                                      u"Dostawcy"_s,    u"Handlowcy"_s,     u"Regiony"_s,
                                      u"Kody pocztowe"_s, u"Trasy"_s,       u"Osoby odpowiadające"_s,
                                      u"Województwa"_s};
    return names;
}

TSprzedZyskShell::TSprzedZyskShell(TComponent *owner)
    : TClientDataSetBrowseShell(owner), m_dataSet(MakeStatementDataSet(this, u"FcdsSprzedZysk"_s))
{
    setObjectName(u"SprzedZyskShell"_s);
    // "GroupKey" is the alias GetDefaultSQL gives its first column, so the two names must change
    // together.
    Setup(m_dataSet, m_dataSet->GetSQLDataSet(), TPersistentDataSetShell::kkPlain, u"O"_s, u"GroupKey"_s);
}

QString TSprzedZyskShell::GroupExpression(int grouping)
{
    // The same text ends up in the key column, GROUP BY, ORDER BY and, for a restriction, WHERE.
    // Each alias used here must therefore be one that GetDefaultSQL or groupingParts joins.
    switch (grouping) {
    case zgKontrahenci: return u"N.kontrGUID"_s;
    case zgTowary: return u"O.idntowr"_s;
    case zgKlasyfikacja: return u"T.Treenode"_s;
    case zgDostawcy: return u"T.DostawcaGUID"_s;
    case zgHandlowcy: return u"N.idnuser"_s;
    case zgRegion: return u"N.katcol2"_s;
    case zgKodPocztowy:
        return prefixLength() < 1 ? u"K.zipcode"_s : u"substring(K.zipcode, 1, %1)"_s.arg(prefixLength());
    case zgTrasa: return u"N.katcol0"_s;
    case zgOdpowiedzialny: return u"K.odpowiada"_s;
    case zgWojewodztwo: return u"Woj.nazwa"_s;
    default: return QString();
    }
}

void TSprzedZyskShell::GetDefaultSQL(QString &sql)
{
    QString columns, joins;
    groupingParts(Grouping, columns, joins);
    const QString group = GroupExpression(Grouping);
    // WZ positions count under their invoice, or under the WZ itself when
    // the setting says so.
    const bool byWz = ReadGoodsSettingBool(ByWzDateSetting, false, TowarySettingsPath);
    // Decides which document a position joins as N, and with it the counterparty, salesman and
    // categories it counts for. A position with GUIDNg A and idnwz_guid B counts under B by
    // default, and under A with the setting on; without idnwz_guid it is always A.
    const QString link = byWz ? u"O.GUIDNg"_s : u"IF(O.idnwz_guid <> '', O.idnwz_guid, O.GUIDNg)"_s;
    // STRAIGHT_JOIN makes MySQL read the tables in the written order, starting from the positions.
    // Sums turn the stock value's sign on return lines: a sale of 100 net with stock value 60
    // gives profit 40, its return of -100 with 60 gives -40, and the two cancel out. IloscTrans
    // counts distinct documents, so three positions of one invoice make one transaction. The
    // placeholders close the WHERE clause, where text starting with AND can replace them.
    sql = u"select   STRAIGHT_JOIN CAST("_s + (group.isEmpty() ? u"''"_s : group) +
          u" AS CHAR(150)) AS GroupKey, N.kontrGUID, KO.symbol as kontrSymbol, KO.nazwa as kontrNazwa, KO.nip,  N.idnuser, N.katcol0, "
          u"N.katcol2, N.katcol1, N.katcol3, N.katcol4, Woj.nazwa as wojew, _varDOUBLE(1.0) * count(distinct N.GUID) as "
          u"IloscTrans, Sum(O.ilosc) as Ilosc, Sum(O.waga) as waga, Sum(O.wartnet) as Wartnetto, "
          u"Sum(if(O.wartnet>0,O.wartmag,-O.wartmag)) as Wartosc, "
          u"Sum(if(O.wartnet>0,O.wartnet - O.wartmag,O.wartnet + O.wartmag)) as Zysk, "
          u"Sum(O.wartnet) - Sum(O.wartmag) as Zysk2, "
          u"100*Sum(if(O.wartnet>0,O.wartnet - O.wartmag,O.wartnet + O.wartmag))/Sum(O.wartmag) "
          u"as Narzut, 100*Sum(if(O.wartnet>0,O.wartnet - O.wartmag,O.wartnet + O.wartmag))/Sum(O.wartnet) as Marza, "
          u"O.idntowr, T.symbol, T.nazwa as NazwaTowaru, T.NazwaUProducenta as NazwaUProducenta,T.Treenode, "
          u"T.DostawcaGUID, T.symboludost, J.nazwa AS JM, T.kod_fiskalny, O.datawystaw, N.datasprzed, "
          u"cast(Min(O.datawplywu) as Date) as Od, cast(Max(O.datawplywu) as Date) as Do "_s +
          columns + u" from oppo O INNER JOIN opng N ON N.GUID = "_s + link +
          u" INNER JOIN TowrNg T ON T.GUID = O.idnTowr "_s + joins +
          u" LEFT JOIN kontrah KO On KO.GUID = N.kontrGUID LEFT JOIN wojewodztwa Woj ON Woj.idn=KO.wojewodztwo "
          u"LEFT JOIN Jednostki J ON J.idn = T.jednostka "
          u"WHERE ((O.rodzaj = 10 AND O.idnwz_guid NOT IN ('', 'niefakturowana')) OR O.rodzaj IN (0,1,2,3,4,50,80,85,90,105)) "
          u"AND N.deleted = 0 AND N.tymczasowa < 2 AND _sys_right_level('"_s + ProfitRightKey + u"') > 0 "_s +
          GoodsRightsPlaceholder + u" "_s + DocumentRightsPlaceholder + u" "_s;
    // An unknown grouping has no expression and gets a constant key, with neither GROUP BY nor
    // ORDER BY.
    if (!group.isEmpty()) {
        sql = AddSQLGroupBy(sql, group);
        sql = AddSQLOrderBy(sql, group);
    }
}

void TSprzedZyskShell::Data_PrepareSQLAfterFilter()
{
    TClientDataSetBrowseShell::Data_PrepareSQLAfterFilter();
    // A reference, so each change below lands in the statement that will be run.
    QString &sql = DefaultSQL;
    // The replacement is made even when the condition is empty; a placeholder left in the text
    // would be a syntax error on the server.
    sql.replace(GoodsRightsPlaceholder, rightsCondition(GoodsRightsSetting, u"T.ugrpGUID"_s));
    sql.replace(DocumentRightsPlaceholder, rightsCondition(DocumentRightsSetting, u"N.ugrpGUID"_s));
    // FilterKind uses the numbers of TGrouping: kind 2 with value X adds O.idntowr = 'X'. A kind
    // outside 1 to 9 adds nothing. The value goes through the connection's quoting because it is
    // placed in the SQL as text.
    if (FilterKind >= 1 && FilterKind <= 9 && !GroupExpression(FilterKind).isEmpty())
        sql = AddSQLWhere(sql, u"%1 = %2"_s.arg(GroupExpression(FilterKind), ConnectionQuotedText(VarToStr(FilterValue))),
                          oaAND);
    // The two ends are tested separately, so a period may have only a start, only an end, or
    // neither.
    if (DateFrom > 0)
        sql = AddSQLWhere(sql, u"O.datawplywu >= %1"_s.arg(DateToSQLQuoted(DateFrom)), oaAND);
    if (DateTo > 0)
        sql = AddSQLWhere(sql, u"O.datawplywu <= %1"_s.arg(DateToSQLQuoted(DateTo)), oaAND);
}

void TSprzedZyskShell::OpenData()
{
    // Every grouping gives the same columns: the fields are made once.
    if (!m_fieldsMade) {
        // The fields come first, because addSums looks its columns up in the dataset.
        MakeStatementFields(m_dataSet, DefaultSQL);
        addSums();
        // Set last, so an exception in either call leaves it false and the next open tries again.
        m_fieldsMade = true;
    }
    TClientDataSetBrowseShell::OpenData();
}

void TSprzedZyskShell::addSums()
{
    // Links of an earlier call are dropped, so a column is not tied to two totals.
    AggLinks().clear();
    const struct {
        const char *Name, *Expression, *Label, *Format, *Link;
    } sums[] = {
        {"SumZysk", "Sum(Zysk)", "Zysk łącznie", "###,###,##0.00", "Zysk"},
        {"SumWartNetto", "Sum(WartNetto)", "Wart.Netto łącznie", "###,###,##0.00", "Wartnetto"},
        {"SumWartosc", "Sum(Wartosc)", "Wartość łącznie", "###,###,##0.00", "Wartosc"},
        {"SumIlosc", "Sum(ilosc)", "Ilość łącznie", "###,###,##0.00", "Ilosc"},
        {"SredNarzut", "SUM(zysk)/SUM(wartosc)*100", "Śred.Narzut", "##0.00 %", "Narzut"},
        {"SredMarza", "SUM(zysk)/SUM(Wartnetto)*100", "Śred.Marża", "##0.00 %", "Marza"},
    };
    // The two averages are ratios of totals, not means of the rows' percentages. Profits of 10 on
    // 100 net and 90 on 300 net give 100 / 400 = 25 %, while the mean of 10 % and 30 % would be 20
    // %. A total whose column is not found is still made, but stays unlinked.
    for (const auto &s : sums) {
        TAggregateField *sum = AddSumField(m_dataSet, QString::fromUtf8(s.Name), QString::fromUtf8(s.Label),
                                           QString::fromUtf8(s.Expression), QString::fromUtf8(s.Format));
        if (TField *column = m_dataSet->FindField(QString::fromUtf8(s.Link)))
            AggLinks().AddLink(column, sum);
    }
}

QString TSprzedZyskShell::PercentText(const Variant &value)
{
    // MySQL returns NULL for a division by zero, so a group whose divisor sums to 0 shows "-" and
    // not a number.
    if (!value.HasValue())
        return u"-"_s;
    const double v = value.ToDouble();
    // The limit itself still passes: 10000 is printed, 10000.01 is not. An infinite value fails
    // the same comparison, but NaN compares false with everything and needs its own test.
    if (std::isnan(v) || std::fabs(v) > PercentLimit)
        return u"N/A"_s;
    return FormatFloat(PercentFormat, v);
}

void TSprzedZyskShell::DataSetAfterOpen(TDataSet *dataSet)
{
    // Runs on every open, not just the first, because LayoutColumns changes labels and visibility
    // for one grouping. Rewriting them from the table clears what the previous grouping left
    // behind.
    TClientDataSetBrowseShell::DataSetAfterOpen(dataSet);
    const struct {
        const char *Name, *Label;
        int Width;
        bool Hidden;
    } fields[] = {
        {"idnUser", "Handlowiec", 0, false},       {"odpowiada", "Odpowiada", 0, false},
        {"symbol", "Symbol Tow.", 0, false},       {"symboludost", "Symb. u dost.", 0, false},
        {"idntowr", "Id Towaru", 0, true},         {"IloscTrans", "Ilość trans.", 0, false},
        {"katcol0", "Region", 0, false},           {"katcol2", "Region", 0, false},
        {"RegionS", "Nazwa Regionu", 0, false},    {"TrasaS", "Nazwa Trasy", 0, false},
        {"Ilosc", "Ilość", 0, false},              {"Wartosc", "Wartość A", 0, false},
        {"Wartnetto", "Wart.Netto B", 0, false},   {"Zysk", "Zysk Nom. C = B-A", 0, false},
        {"Narzut", "Narzut D = C/A", 0, false},    {"Marza", "Marża D = C/B", 0, false},
        {"NazwaTowaru", "Nazwa Towaru", 25, false}, {"NazwaUProducenta", "Nazwa u producenta", 25, false},
        {"TreeNode", "Klasyfikacja Tow.", 25, true}, {"Od", "Od...", 0, true},
        {"Do", "Do...", 0, true},                  {"kontrGUID", "Id Kontrah.", 0, true},
        {"dostawcaGUID", "Id Dostawcy", 0, true},  {"SymbolDostawcy", "Symbol Dostawcy", 0, false},
        {"zipcode", "Kod pocztowy", 0, false},     {"wojew", "Województwo", 0, false},
        {"kontrSymbol", "Symbol Kontr.", 0, false}, {"kontrNazwa", "Nazwa Kontr.", 0, false},
        {"nip", "NIP", 0, false},                  {"JM", "JM", 6, false},
        {"kod_fiskalny", "Kod fiskalny", 16, true},
    };
    // The statement's other columns (keys, the other category values,
    // dates of one row) are not the statement's to show.
    for (TField *f : dataSet->Fields())
        if (f->FieldKind() == fkData)
            f->SetVisible(false);
    // Counts only the fields that were found, so a missing one leaves no gap. Hidden fields take a
    // position as well.
    int index = 0;
    for (const auto &d : fields) {
        TField *f = dataSet->FindField(QString::fromUtf8(d.Name));
        if (!f)
            continue;
        f->SetDisplayLabel(QString::fromUtf8(d.Label));
        // Width 0 in the table means the field keeps the width it has.
        if (d.Width > 0)
            f->SetDisplayWidth(d.Width);
        f->SetVisible(!d.Hidden);
        f->SetIndex(index++);
    }
    for (const char *name : {"SymbolDostawcy", "RegionS", "TrasaS", "zipcode", "odpowiada"})
        if (TField *f = dataSet->FindField(QString::fromLatin1(name)))
            f->SetDisplayWidth(20);
    // The number of zeros follows the program's quantity precision: 3 gives "###,###,##0.000".
    const int quantityDecimals = OPNGInfo().IloscPrecision;
    for (const char *name : {"Ilosc"})
        if (auto *f = qobject_cast<TNumericField *>(dataSet->FindField(QString::fromLatin1(name))))
            f->SetDisplayFormat(u"###,###,##0."_s + QString(quantityDecimals, u'0'));
    for (const char *name : {"Wartosc", "Wartnetto", "Zysk"})
        if (auto *f = qobject_cast<TNumericField *>(dataSet->FindField(QString::fromLatin1(name))))
            f->SetDisplayFormat(MoneyFormat);
    for (const char *name : {"Narzut", "Marza"})
        if (TField *f = dataSet->FindField(QString::fromLatin1(name))) {
            // These two columns can show "-" or "N/A", which a number format cannot produce, so
            // their text comes from PercentText. The alignment is set by hand to keep them in line
            // with the other figures.
            f->SetAlignment(taRightJustify);
            f->OnGetText = [](TField *sender, QString &text, bool) {
                text = PercentText(sender->IsNull() ? Variant::Null() : Variant(sender->AsFloat()));
            };
        }
    // Must come last: it overrides the visibility, label and position set above.
    LayoutColumns();
}

void TSprzedZyskShell::LayoutColumns()
{
    TDataSet *ds = m_dataSet;
    // The method is public and may be called before the first open, when there are no fields to
    // arrange.
    if (!ds || ds->Fields().Count() == 0)
        return;
    static const char *const groupColumns[] = {"katcol0", "katcol2", "zipcode", "TrasaS", "odpowiada", "idnuser",
                                               "symbol", "NazwaTowaru", "symboludost", "NazwaUProducenta",
                                               "TreeNode", "SymbolDostawcy", "RegionS"};
    const struct {
        const char *Column, *Label;
    } layout[] = {
        {"SymbolDostawcy", "Symbol Kontrahenta"}, {"symbol", "Symbol Towaru"}, {"TreeNode", "Klasyfikacja towaru"},
        {"SymbolDostawcy", "Symbol Dostawcy"},    {"idnuser", "Handlowiec"},   {"RegionS", "Nazwa regionu"},
        {"zipcode", "Kod pocztowy"},              {"TrasaS", "Trasa"},         {"odpowiada", "Odpowiadający"},
        {"wojew", "Województwo"},
    };
    // The table below the grouping has ten entries, so this check keeps Grouping - 1 within 0 to
    // 9.
    if (Grouping < 1 || Grouping > 10)
        return;
    // Entries 0 and 3 name the same column, because groupingParts puts the counterparty's or the
    // supplier's symbol into SymbolDostawcy; only the label tells them apart.
    const auto &chosen = layout[Grouping - 1];
    for (const char *name : groupColumns) {
        if (Grouping == zgWojewodztwo && qstrcmp(name, "RegionS") == 0)
            continue;
        if (TField *f = ds->FindField(QString::fromLatin1(name)))
            f->SetVisible(false);
    }
    // The loop above has just hidden these three; for goods they describe the item in the row and
    // are shown again beside its symbol.
    if (Grouping == zgTowary)
        for (const char *name : {"NazwaTowaru", "symboludost", "NazwaUProducenta"})
            if (TField *f = ds->FindField(QString::fromLatin1(name)))
                f->SetVisible(true);
    if (TField *f = ds->FindField(QString::fromLatin1(chosen.Column))) {
        f->SetVisible(true);
        // Position 0 pushes the other columns to the right. GroupFieldName is updated only when
        // the column exists, otherwise it keeps its former value.
        f->SetIndex(0);
        f->SetDisplayLabel(QString::fromUtf8(chosen.Label));
        GroupFieldName = f->FieldName();
    }
}

QString TSprzedZyskShell::FilterDescription() const
{
    IConnectSupport *work = ConnectSupport();
    if (!work || !work->GetConnection())
        return QString();
    // Quoted here once, since each query below puts the value straight into its text.
    const QString value = ConnectionQuotedText(VarToStr(FilterValue));
    QString sql, field = u"Info"_s, prefix;
    switch (FilterKind) {
    case 1:
    case 4:
        sql = u"select substring(Concat(symbol, ' - ', nazwa, '...'), 1, 88) AS Info from kontrah where GUID = %1"_s.arg(value);
        prefix = FilterKind == 4 ? u"dostaw. "_s : QString();
        break;
    case 2:
        sql = u"select substring(Concat(T.symbol, ' - ', T.nazwa, '...'), 1, 88) AS Info from TowrNg T where T.GUID = %1"_s
                  .arg(value);
        break;
    case 3:
        // The classification value is itself readable text, so no query is needed.
        return VarToStr(FilterValue);
    case 5:
        sql = u"select Concat('handl.: ', Concat(CONCAT_WS(' ', Imiona, Nazwisko), '...')) AS Info from osoby "
              u"where idnuser = %1 limit 1"_s.arg(value);
        break;
    case 9:
        sql = u"select Concat('odpow.: ', Concat(CONCAT_WS(' ', Imiona, Nazwisko), '...')) AS odpowiada from osoby "
              u"where idnuser = %1 limit 1"_s.arg(value);
        // This query names its result column differently, so the field to read has to change with
        // it.
        field = u"odpowiada"_s;
        break;
    default:
        return QString();
    }
    QString text;
    work->GetString(sql, field, text);
    // When no row is found, the prefix is dropped as well. For kind 4, "ABC - Hurt..." becomes
    // "dostaw. ABC - Hurt...".
    return text.isEmpty() ? QString() : prefix + text;
}
