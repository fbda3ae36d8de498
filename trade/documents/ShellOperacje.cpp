/*
 * Builds the statement, the columns and the filter container of the operations register.
 * GetDefaultSQL supplies the bare statement, Data_PrepareSQLBeforeFilter narrows it by kind group
 * and view, and Data_PrepareSQLAfterFilter narrows it again by a setting. DataSetAfterOpen then
 * picks the shown columns and turns codes into words. The conditions, the filter items and
 * TableAlias share the alias O, so they can only change together. CreateFilters and
 * ResetFilterDefaults are static and work on a container, not on a shell.
 */
#include "trade/documents/ShellOperacje.h"

#include "trade/documents/OPNGInfo.h"
#include "trade/documents/OperListRoutines.h"
#include "trade/documents/OperRoutines.h"

#include "core/DateTime.h"
#include "core/FormatDateTime.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "db/ShownFields.h"
#include "filters/FilterConteners.h"
#include "filters/FilterItem.h"
#include "settings/RegKelt.h"
#include "sql/SQLText.h"

using namespace Qt::StringLiterals;

namespace {

// The columns the register shows at first, in order; the others stay in the
// dataset for the window's rules and the layout editor.
constexpr TShownField OperacjeColumns[] = {
    {u"rodzaj", u"Dokument...", 7},        {u"status", u"Status", 4},
    {u"nrdokfin", u"Numer dokumentu", 18}, {u"nrdokmag", u"Numer mag.", 14},
    {u"datawystaw", u"Data wystawienia", 10}, {u"datasprzed", u"Data sprzedaży", 10},
    {u"KontrSymbol", u"Symbol kontr.", 12}, {u"Kontrahent", u"Kontrahent", 30},
    {u"netto", u"Netto", 12},              {u"vat", u"VAT", 10},
    {u"brutto", u"Brutto", 12},            {u"zaplacono", u"Zapłacono", 12},
    {u"CPozostalo", u"Pozostało", 12},     {u"ewidenc", u"Wart. ewid.", 12},
    {u"Zysk", u"Zysk", 10},                {u"Marza", u"Marża %", 7},
    {u"SymbolWaluty", u"Waluta", 5},       {u"BruttoWal", u"Brutto wal.", 12},
    {u"zmagazynuStr", u"Z magazynu", 14},  {u"domagazynuStr", u"Do magazynu", 14},
    {u"zaksiegowana", u"FK", 3},           {u"nazwaplatnosci", u"Płatność", 12},
    {u"dataplatnosci", u"Termin płatności", 10}, {u"nrwewn", u"Numer wewn.", 14},
    {u"status_obiegu", u"Status obiegu", 14}, {u"GrupaDostep", u"Grupa dostępu", 14},
    {u"Wyjazd", u"Wyjazd", 12},            {u"uwagi", u"Uwagi", 25},
};

struct TOperacjeFilter {
    const char *name, *field;
    const char16_t *label;
    TFieldType type;
};

// ResetFilterDefaults finds the issue-date item by the name datawystaw, so that name must stay.
// Name and field may differ: the item kontrsymbol filters on the column KontrSymbol. The type
// decides in CreateFilters which comparisons an item offers.
constexpr TOperacjeFilter OperacjeFilters[] = {
    {"datawystaw", "datawystaw", u"Data wystawienia", ftDate},
    {"datasprzed", "datasprzed", u"Data sprzedaży", ftDate},
    {"datawplywu", "datawplywu", u"Data wpływu", ftDate},
    {"data_vat", "data_vat", u"Data VAT", ftDate},
    {"rodzaj", "rodzaj", u"Rodzaj operacji...", ftInteger},
    {"kontrGUID", "kontrGUID", u"Kontrahent", ftString},
    {"kontrsymbol", "KontrSymbol", u"Symbol kontrahenta", ftString},
    {"nrdokfin", "nrdokfin", u"Numer dokumentu", ftString},
    {"nrwewn", "nrwewn", u"Numer wewnętrzny", ftString},
    {"nrdokmag", "nrdokmag", u"Numer magazynowy", ftString},
    {"zmagazynu", "zmagazynu", u"Z magazynu", ftInteger},
    {"domagazynu", "domagazynu", u"Do magazynu", ftInteger},
    {"status", "status", u"Status", ftInteger},
    {"zaksiegowana", "zaksiegowana", u"Tylko zaksięgowane", ftInteger},
};

}   // namespace

TShellOperacje::TShellOperacje(TComponent *owner) : TClientDataSetBrowseShell(owner)
{
    setObjectName(u"ShellOperacje"_s);
    // The view conditions write their columns as O.status or O.rodzaj, so this must stay the alias
    // used in Statement.
    TableAlias = u"O"_s;
    KeyFieldName = u"GUID"_s;
    CheckFieldName = u"Checked"_s;
    DeletedFieldName = u"deleted"_s;
    ChangeTimeFieldName = u"localtime"_s;
}

QString TShellOperacje::Statement() { return u"SELECT O.* FROM v_opng_rejestr O"_s; }

void TShellOperacje::GetDefaultSQL(QString &sql) { sql = Statement(); }

// The statement reads the view v_opng_rejestr, so the table is named outright instead of being
// taken from the sql.
void TShellOperacje::GetTableNameOf(const QString &, QString &name) const { name = u"opng"_s; }

const QStringList &TShellOperacje::ViewNames()
{
    // Built at the first call and kept, so the returned reference stays valid. It needs ViewCount
    // entries, as ClampView lets the numbers 0 to ViewCount - 1 through.
    static const QStringList names = {u"Wszystkie"_s, u"Aktywne"_s, u"Wysł.,Zreal.,Anulow."_s,
                                      u"WZ/PZ niezafakturowane"_s};
    return names;
}

int TShellOperacje::ClampView(int View) { return std::clamp(View, 0, ViewCount - 1); }

QString TShellOperacje::ViewCondition(int View)
{
    switch (ClampView(View)) {
    case 1:
        return u"O.status = 0"_s;
    case 2:
        // The mask looks at the three low bits only: status 12 gives 4 and matches, while status 8
        // gives 0 and falls into neither this view nor view 1.
        return u"((O.status & 7) > 0)"_s;
    case 3:
        // One position that meets both link conditions is enough, and EXISTS still returns the
        // document once; a join would repeat it for each such position.
        return u"O.rodzaj IN (10, 12) AND EXISTS (SELECT 1 FROM oppo p WHERE p.GUIDNg = O.GUID AND p.IdnWZ = 0 "
               u"AND p.idnwz_guid = '')"_s;
    default:
        return QString();
    }
}

void TShellOperacje::Data_PrepareSQLBeforeFilter()
{
    // The base class goes first and DefaultSQL is read after it, so a change it makes there is
    // kept. An empty condition is skipped: view 0 adds none of its own and leaves just the kinds.
    TClientDataSetBrowseShell::Data_PrepareSQLBeforeFilter();
    QString sql = DefaultSQL;
    if (const QString kinds = RodzajeOfGroupsSQL(RegisterGroups, TableAlias); !kinds.isEmpty())
        sql = AddSQLWhere(sql, kinds);
    if (const QString view = ViewCondition(GetViewMode()); !view.isEmpty())
        sql = AddSQLWhere(sql, view);
    SetDefaultSQL(sql);
}

void TShellOperacje::Data_PrepareSQLAfterFilter()
{
    TClientDataSetBrowseShell::Data_PrepareSQLAfterFilter();
    IRegKelt *reg = RegKelt();
    // A setting that is absent reads as true, and without a settings object nothing is left out,
    // so only an explicit false adds O.rodzaj <> 104.
    if (reg && !reg->ReadBool(ZPNNSetting, true))
        SetDefaultSQL(AddSQLWhere(DefaultSQL, u" O.rodzaj <> %1 "_s.arg(ZPNNKind)));
}

void TShellOperacje::DataSetAfterOpen(TDataSet *dataSet)
{
    TClientDataSetBrowseShell::DataSetAfterOpen(dataSet);
    if (!dataSet || !dataSet->Active())
        return;
    ShowOnlyFields(*dataSet, OperacjeColumns);
    // The display rules of the register's columns.
    auto text = [dataSet](const char16_t *name, std::function<QString(TField *)> rule) {
        // A column the dataset lacks is passed over. The handler captures rule by value because it
        // runs long after this helper has returned, when a reference would dangle.
        if (TField *f = dataSet->FindField(QString::fromUtf16(name)))
            f->OnGetText = [rule](TField *sender, QString &out, bool display) {
                // With display false the text is left as it came, so an editor gets the stored
                // code and not the word shown for it.
                if (display)
                    out = rule(sender);
            };
    };
    text(u"rodzaj", [](TField *f) { return RodzajToSymbol(f->AsInteger()); });
    text(u"status", [](TField *f) { return OperStatusText(f->AsInteger()); });
    text(u"zaksiegowana", [](TField *f) { return f->AsInteger() != 0 ? u"FK"_s : u"-"_s; });
    // This column, wysylacFVviaMail and data_vat are not in OperacjeColumns; their rules matter
    // once a layout shows them.
    text(u"paragon_printed", [](TField *f) {
        const int v = f->AsInteger();
        return v == 1 ? u"Był wydruk."_s : v == 2 ? u"W trakcie wydruku"_s : QString();
    });
    text(u"wysylacFVviaMail", [](TField *f) { return f->AsInteger() == 1 ? u"Tak"_s : u"Nie"_s; });
    text(u"data_vat", [](TField *f) {
        // Values below 2.0 count as no date, so a stored 0 shows as blank and not as a day near
        // the year 1900.
        return f->IsNull() || f->AsDateTime() < 2.0 ? QString() : FormatDateTime(u"yyyy-mm-dd"_s, f->AsDateTime());
    });
}

TFilterConteners *TShellOperacje::CreateFilters(TComponent *owner, TDataSet *dataSet)
{
    auto *fc = new TFilterConteners(owner);
    fc->setObjectName(u"FC"_s);
    fc->SetStored_Type(TFilterConteners::FilterStoredType);
    fc->SetStored_IdStored(u"cdsOpNgAll"_s);
    fc->SetSaveProfileAfterDlg(true);
    fc->SetDataSet(dataSet);
    for (const TOperacjeFilter &d : OperacjeFilters) {
        TFilterItem *item = fc->Filters()->Add();
        item->SetName(QString::fromLatin1(d.name));
        item->SetFieldName(QString::fromLatin1(d.field));
        item->SetAliasName(u"O"_s);
        item->SetDisplayLabel(QString::fromUtf16(d.label));
        item->SetFieldType(d.type);
        // Date items get no values here, since ResetFilterDefaults fills them in. Integer items
        // start as "equal to 0" and text items as "begins with".
        if (d.type == ftDate) {
            item->SetAvaibleFlags(FilterFlags({ffEqu, ffLess, ffGreater, ffBetween}));
            item->SetFlag(ffBetween);
        } else if (d.type == ftInteger) {
            item->SetAvaibleFlags(FilterFlags({ffEqu, ffIN}));
            item->SetFlag(ffEqu);
            item->SetValueDown(Variant(0));
            item->SetValueUp(Variant(0));
        } else {
            item->SetAvaibleFlags(FilterFlags({ffEqu, ffLike, ffLikeBegin}));
            item->SetFlag(ffLikeBegin);
        }
        item->SetActive(false);
    }
    // Has to follow the loop: it searches the items by type and name, and the loop has just
    // switched each of them off.
    ResetFilterDefaults(fc);
    return fc;
}

// Touches date items only and switches on none but the issue date. It switches nothing off, so
// another item that is active stays active, a date item with the new range.
void TShellOperacje::ResetFilterDefaults(TFilterConteners *filters)
{
    if (!filters)
        return;
    const TDateTime today = DateOf(Now());
    // A setting of 0 or less falls back on 31. With 7 days and today being 20 May, the range runs
    // from 13 May to 20 May.
    const int days = OPNGInfo().ViewLastDni > 0 ? OPNGInfo().ViewLastDni : 31;
    TFilterCollection *items = filters->Filters();
    for (int i = 0; i < items->Count(); ++i) {
        TFilterItem *item = items->Item(i);
        if (item->FieldType() != ftDate)
            continue;
        item->SetValueDown(Variant::FromDateTime(today - days));
        item->SetValueUp(Variant::FromDateTime(today));
        if (item->Name() == u"datawystaw")
            item->SetActive(true);
    }
}
