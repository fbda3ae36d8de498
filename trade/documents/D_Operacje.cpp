/*
 * Serves the documents register, the VAT register and the search for goods issue notes below zero
 * from one module, which keeps the datasets, filters, view and last choices between openings. The
 * constructor only builds and connects the objects; the connection is given and rows are read when
 * a register is opened. The VAT register first asks for conditions, then joins them to its
 * statement, where the marker @VATDATE@ stands for a date expression that differs between sales
 * and purchases. The footer sums are computed by the server over the register's own statement, and
 * the icon methods work on bare values without touching a dataset.
 */
#include "trade/documents/D_Operacje.h"

#include "trade/documents/OPNGInfo.h"
#include "trade/documents/OperKinds.h"
#include "trade/documents/OperListRoutines.h"
#include "trade/documents/ShellOperacje.h"

#include "appmodules/ModuleClasses.h"
#include "connection/ConnectSupport.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "core/Exceptions.h"
#include "filters/FilterConteners.h"
#include "filters/FilterItem.h"
#include "services/FiltersEditor.h"
#include "services/ScreenApplication.h"
#include "services/screen/ValueDialogs.h"
#include "settings/RegKelt.h"
#include "sql/SQLText.h"

using namespace Qt::StringLiterals;

namespace {

// The documents the session's person may list, as the register's view
// judges them; never a document being built.
const QString VisibleDocuments =
    u"(O.tymczasowa < 2) AND (_opng_rejestr_widzi(_opng_rejestr_osoba(), O.ugrpGUID) <> 0)"_s;

struct TVatRegisterFilter {
    const char *name, *field;
    const char16_t *label;
    TFieldType type;
};

// A row's type decides in createVatRegisterFilters which comparisons the user gets. The name
// data_vat is also looked up by ChooseVatRegisterMonth, so the two must stay equal. Its field is a
// marker and no column: a condition built from it cannot run until OpenVatRegister puts the date
// expression in.
constexpr TVatRegisterFilter VatRegisterFilters[] = {
    {"data_vat", "@VATDATE@", u"Data VAT", ftDate},
    {"datawystaw", "O.datawystaw", u"Data wystawienia", ftDate},
    {"datawplywu", "O.datawplywu", u"Data wpływu", ftDate},
    {"rodzaj", "O.rodzaj", u"Rodzaj operacji...", ftInteger},
    {"kontrGUID", "O.kontrGUID", u"Kontrahent", ftString},
    {"nrdokfin", "O.nrdokfin", u"Numer dokumentu", ftString},
    {"magazyn", "O.zmagazynu+O.domagazynu", u"Magazyn", ftInteger},
};

// A document's VAT date, and for one without it the date its VAT falls
// on: a sale's delivery date, a purchase's receipt.
QString vatDateOf(bool Sales)
{
    // NULL becomes '0000-00-00' first, so a missing date and a zero date both fall below
    // 1900-01-01 and take the other column. For a sale with data_vat NULL and datasprzed
    // 2024-03-05 the result is 2024-03-05; with data_vat 2024-04-01 it is 2024-04-01.
    return u"IF(IFNULL(O.data_vat, '0000-00-00') < '1900-01-01', O.%1, O.data_vat)"_s.arg(Sales ? u"datasprzed"_s
                                                                                                 : u"datawplywu"_s);
}

TFilterConteners *createVatRegisterFilters(TComponent *owner, TDataSet *dataSet)
{
    auto *fc = new TFilterConteners(owner);
    fc->setObjectName(u"FCRejVat"_s);
    fc->SetStored_Type(TFilterConteners::FilterStoredType);
    fc->SetStored_IdStored(u"cdsRejVat"_s);
    fc->SetSaveProfileAfterDlg(true);
    fc->SetDataSet(dataSet);
    // The VAT month is the current one until the user chooses another.
    const TDateTime today = DateOf(Now());
    // Day 1 of this month up to today becomes the preset of the three date items: on 17 March it
    // is 1 to 17 March. ChooseVatRegisterMonth later sets whole months instead.
    int year = 0, month = 0, day = 0;
    DecodeDate(today, year, month, day);
    for (const TVatRegisterFilter &d : VatRegisterFilters) {
        TFilterItem *item = fc->Filters()->Add();
        item->SetName(QString::fromLatin1(d.name));
        item->SetFieldName(QString::fromLatin1(d.field));
        item->SetDisplayLabel(QString::fromUtf16(d.label));
        item->SetFieldType(d.type);
        if (d.type == ftDate) {
            item->SetAvaibleFlags(FilterFlags({ffEqu, ffLess, ffGreater, ffBetween}));
            item->SetFlag(ffBetween);
            item->SetValueDown(Variant::FromDateTime(EncodeDate(year, month, 1)));
            item->SetValueUp(Variant::FromDateTime(today));
        } else if (d.type == ftInteger) {
            item->SetAvaibleFlags(FilterFlags({ffEqu, ffIN}));
            item->SetFlag(ffEqu);
            item->SetValueDown(Variant(0));
            item->SetValueUp(Variant(0));
        } else {
            item->SetAvaibleFlags(FilterFlags({ffEqu, ffLike, ffLikeBegin}));
            item->SetFlag(ffLikeBegin);
        }
        // Only the VAT date starts switched on. The values given to the other items are presets
        // that wait until the user activates them, so kind 0 or warehouse 0 does not narrow the
        // first reading.
        item->SetActive(item->Name() == u"data_vat");
    }
    return fc;
}

struct TColumnLabel {
    const char *field;
    const char16_t *label;
};

// A label whose column is absent from the dataset is passed over, so a statement may lose a column
// without breaking the caller.
void labelColumns(TDataSet *dataSet, std::initializer_list<TColumnLabel> labels)
{
    for (const TColumnLabel &l : labels)
        if (TField *f = dataSet->FindField(QString::fromLatin1(l.field)))
            f->SetDisplayLabel(QString::fromUtf16(l.label));
}

}   // namespace

// The order matters: a dataset exists before the shell or filter container that is bound to it,
// and FC is made before the shell receives it. Everything created here has the module as its
// owner.
TDOperacje::TDOperacje(TComponent *Owner) : TDataModule(Owner)
{
    setObjectName(u"DOperacje"_s);
    cdsOpNgAll = new TJSQLClientDataSet(this);
    cdsOpNgAll->setObjectName(u"cdsOpNgAll"_s);
    ShellOperacje = new TShellOperacje(this);
    ShellOperacje->Setup(cdsOpNgAll, cdsOpNgAll->GetSQLDataSet(), TPersistentDataSetShell::kkPlain, u"O"_s, u"GUID"_s);
    // The register shows its first rows at once and reads the rest in the
    // background, as the goods and counterparty registers do.
    ShellOperacje->BackgroundFetch = true;
    FC = TShellOperacje::CreateFilters(this, cdsOpNgAll);
    ShellOperacje->SetFilters(FC);
    cdsRejVat = new TJSQLClientDataSet(this);
    cdsRejVat->setObjectName(u"cdsRejVat"_s);
    FCRejVat = createVatRegisterFilters(this, cdsRejVat);
    NegativeWZFrom = DateOf(Now()) - 7;
}

// An open register returns at once, which keeps its rows and view for a second opening. Otherwise
// the connection, the empty filter question and the view must be in place before OpenIfClosed,
// since that call does the reading.
void TDOperacje::OpenRegister()
{
    if (cdsOpNgAll->Active())
        return;
    if (IConnectSupport *work = ConnectSupport())
        cdsOpNgAll->SetSQLConnection(work->GetConnection());
    if (IRegKelt *settings = RegKelt())
        ShellOperacje->AskWhenNoFilter = settings->ReadBool(EmptyFilterSetting, false, TOPNGInfo::SettingsPath);
    // False keeps the view change from reading the rows, because the next call opens the register
    // anyway. SetView passes the dataset's open state here instead.
    ShellOperacje->SetViewMode(m_view, false);
    ShellOperacje->OpenIfClosed(false);
}

void TDOperacje::SetView(int View)
{
    m_view = TShellOperacje::ClampView(View);
    ShellOperacje->SetViewMode(m_view, cdsOpNgAll->Active());
}

// Each name is both a column of the register's statement and an alias in the sums, so a name the
// statement does not give makes the whole footer query fail. Marza is the one that is not simply
// summed.
const QStringList &TDOperacje::FooterFields()
{
    static const QStringList fields = {
        u"netto"_s, u"vat"_s, u"brutto"_s, u"ewidenc"_s, u"bezodliczen"_s, u"zaplacono"_s, u"CPozostalo"_s,
        u"tabwartnetto1"_s, u"tabwartnetto2"_s, u"tabwartnetto3"_s, u"tabwartnetto4"_s, u"tabwartvat1"_s,
        u"tabwartvat2"_s, u"tabwartvat3"_s, u"tabwartvat4"_s, u"tabwartbrutto1"_s, u"tabwartbrutto2"_s,
        u"tabwartbrutto3"_s, u"tabwartbrutto4"_s, u"Zysk"_s, u"Marza"_s, u"BruttoWal"_s, u"NettoWal"_s,
        u"netto_bez_zaliczki"_s, u"koszt_nabycia"_s};
    return fields;
}

// The register's current statement becomes the inner table R, so the sums follow the same filters
// as the rows. Without a connection, an open register or a result the hash is empty, which callers
// must tell apart from sums of zero.
QHash<QString, Currency> TDOperacje::ReadFooterSums() const
{
    QHash<QString, Currency> sums;
    IConnectSupport *work = ConnectSupport();
    if (!work || !cdsOpNgAll->Active())
        return sums;
    QString statement;
    ShellOperacje->GetCommandText(statement);
    // Rows with profit 20 on net 100 and profit 30 on net 300 give 50 * 100 / 400 = 12.50, not 20
    // + 10. The divisor counts only group 0 and kinds 10 and 11; when it is zero, NULLIF turns it
    // into NULL and IFNULL makes the margin 0.
    QStringList columns;
    // The margin of the rows is their profit over their sales' net, not a
    // sum of margins.
    for (const QString &f : FooterFields())
        columns << (f == u"Marza"
                        ? u"ROUND(IFNULL(SUM(R.`Zysk`) * 100 / NULLIF(SUM(IF(R.grupaoper = 0 OR R.rodzaj IN (10, 11), "
                          "R.`netto_bez_zaliczki`, 0)), 0), 0), 2) AS `Marza`"_s
                        : u"SUM(R.`%1`) AS `%1`"_s.arg(f));
    std::unique_ptr<TClientDataSet> row =
        work->OpenQueryOwned(u"SELECT "_s + columns.join(u", "_s) + u" FROM ("_s + statement + u") R"_s);
    if (!row || !row->Active() || row->IsEmpty())
        return sums;
    // Keys are put in lower case, so CPozostalo is found as "cpozostalo" and a lookup with the
    // original spelling misses.
    for (const QString &f : FooterFields())
        if (TField *field = row->FindField(f))
            sums.insert(f.toLower(), field->AsCurrency());
    return sums;
}

// The order of the tests is the priority when several bits are set. Status 7 gives 3 because bit 4
// wins over the closed pair, 3 gives 2, 17 gives 1 since bit 1 is tested before 16, and 2 alone
// falls through to 0.
int TDOperacje::GetStatusIcon(int Status)
{
    if (Status & 4)
        return 3;
    if ((Status & 3) == 3)
        return 2;
    if (Status & (1 | 8))
        return 1;
    if (Status & 16)
        return 5;
    return 0;
}

int TDOperacje::KindIcon(int Rodzaj, int FvRuDoWz, int Niefakturowana)
{
    if (Niefakturowana >= 1)
        return kiNotInvoiced;
    if (FvRuDoWz >= 1)
        return kiFvRuDoWz;
    // Kind 64 gets its own icon only inside this branch, so it depends on IsKorektaRodzaj
    // accepting 64.
    if (IsKorektaRodzaj(Rodzaj))
        return Rodzaj == 64 ? kiDeliveryDifference : kiCorrection;
    return kiNormal;
}

// The date marker occurs in the column list and in ORDER BY, and one replace fills both with the
// same expression. The text already ends in ORDER BY, so conditions must go in through AddSQLWhere
// and cannot be appended. The inner join drops documents whose kind has no operdoc row, while the
// left join keeps those that correct nothing. BINARY makes the search for ANUL case-sensitive:
// such a number with a corrected document fv/12 shows as A/FV/12.
QString TDOperacje::VatRegisterStatement(bool Sales)
{
    QString sql = u"SELECT O.grupaoper, O.nrwewn, O.nrdokfin, "
                  "IF(LOCATE(BINARY 'ANUL', O.nrdokfin) > 0, CONCAT('A/', UPPER(IFNULL(NN.nrdokfin, ''))), "
                  "UPPER(O.nrdokfin)) AS nrdokumentu, O.rodzaj, O.datawplywu, O.datasprzed, O.datawystaw, O.brutto, "
                  "O.netto, O.vat, @VATDATE@ AS data_vat, O.tabwartvat1, O.tabwartvat2, O.tabwartvat3, O.tabwartvat4, "
                  "O.tabwartvat7, O.tabwartvat8, O.tabwartnetto1, O.tabwartnetto2, O.tabwartnetto3, O.tabwartnetto4, "
                  "O.tabwartnetto5, O.tabwartnetto6, O.tabwartnetto7, O.tabwartnetto8, O.bezodliczen, "
                  "Substring(O.KontrNazwa, 1, 150) As Kontrahent, Substring(O.KontrAdres, 1, 150) As Adres, "
                  "NN.nrdokfin as nrkorekty, O.datarozliczenia, O.Kontrnip As nip FROM opng O "
                  "LEFT JOIN opng NN on NN.GUID = O.korektaGUID INNER JOIN operdoc D on D.rodzaj = O.rodzaj "
                  "ORDER BY @VATDATE@, O.nrdokfin"_s;
    sql.replace(u"@VATDATE@"_s, vatDateOf(Sales));
    sql = AddSQLWhere(sql, u"(O.Deleted = 0) "_s);
    sql = AddSQLWhere(sql, Sales ? u"D.grupa in (0, 3) "_s : u"D.grupa in (1, 4) "_s);
    return AddSQLWhere(sql, VisibleDocuments);
}

// The reference is to one function object shared by the whole program: the installer assigns to
// it, and it is empty until then, so test it before calling.
std::function<void(bool Sales, TFilterConteners *Filters)> &TDOperacje::VatRegisterWindow()
{
    static std::function<void(bool, TFilterConteners *)> window;
    return window;
}

bool TDOperacje::ChooseVatRegisterConditions()
{
    if (IFiltersEditor *editor = GlobalFiltersEditor())
        return editor->EditFilters(FCRejVat);
    return ChooseVatRegisterMonth();
}

// Conditions are asked for first, so a cancel leaves the open rows and m_vatSales as they were.
// Past that point m_vatSales names the register last requested, even when reading it fails.
bool TDOperacje::OpenVatRegister(bool Sales)
{
    if (!ChooseVatRegisterConditions())
        return false;
    m_vatSales = Sales;
    cdsRejVat->Close();
    if (IConnectSupport *work = ConnectSupport())
        cdsRejVat->SetSQLConnection(work->GetConnection());
    QString sql = VatRegisterStatement(Sales);
    // The filters are shared by both registers and do not know which one is wanted, so their
    // condition still carries the marker. It has to be replaced with the same Sales value as the
    // statement, or the rows would be chosen by one date and shown with another.
    QString condition = FCRejVat->GetSQLWhere();
    condition.replace(u"@VATDATE@"_s, vatDateOf(Sales));
    if (!condition.isEmpty())
        sql = AddSQLWhere(sql, condition);
    cdsRejVat->SetCommandText(sql);
    try {
        cdsRejVat->Open();
    } catch (const Exception &e) {
        ScreenError(u"cdsRejVat.Open\n"_s + e.Message());
        return true;
    }
    ShowKindSymbols(cdsRejVat->FindField(u"rodzaj"_s));
    // Hidden fields can still be read by name; nrdokfin is shown through nrdokumentu instead.
    for (const char *hidden : {"grupaoper", "nrdokfin"})
        if (TField *f = cdsRejVat->FindField(QString::fromLatin1(hidden)))
            f->SetVisible(false);
    labelColumns(cdsRejVat,
                 {{"nrwewn", u"Nr wewn."}, {"nrdokumentu", u"Nr dokumentu"}, {"rodzaj", u"Rodzaj"},
                  {"datawplywu", u"Data wpływu"}, {"datasprzed", u"Data sprzedaży"}, {"datawystaw", u"Data wystaw."},
                  {"brutto", u"Brutto"}, {"netto", u"Netto"}, {"vat", u"VAT"}, {"data_vat", u"Data VAT"},
                  {"bezodliczen", u"Bez odliczeń"}, {"Kontrahent", u"Kontrahent"}, {"Adres", u"Adres"},
                  {"nrkorekty", u"Dokument korygowany"}, {"datarozliczenia", u"Data rozliczenia"}, {"nip", u"NIP"}});
    // The statement has no VAT columns 5 and 6, so for those two numbers only the net label is
    // set.
    for (int n = 1; n <= 8; ++n) {
        if (TField *f = cdsRejVat->FindField(u"tabwartnetto%1"_s.arg(n)))
            f->SetDisplayLabel(u"Netto st. %1"_s.arg(n));
        if (TField *f = cdsRejVat->FindField(u"tabwartvat%1"_s.arg(n)))
            f->SetDisplayLabel(u"VAT st. %1"_s.arg(n));
    }
    // The register's reading order: when, which document, whose, how much;
    // amounts with their grosze, texts no wider than they need.
    const char *const order[] = {"data_vat", "nrdokumentu", "rodzaj", "Kontrahent", "nip", "netto", "vat", "brutto"};
    // The index grows only for a field that was found, so a missing one leaves no gap; the
    // remaining fields follow after these.
    int index = 0;
    for (const char *name : order)
        if (TField *f = cdsRejVat->FindField(QString::fromLatin1(name)))
            f->SetIndex(index++);
    // Kind and group are numbers but codes, so they stay out of the money format. Texts are only
    // ever narrowed and dates only widened: a Kontrahent of width 150 becomes 40, one of 30 stays
    // 30, and a date of width 10 becomes 11.
    for (TField *f : cdsRejVat->Fields()) {
        if (auto *number = qobject_cast<TNumericField *>(f); number && f->FieldName() != u"rodzaj" &&
                                                              f->FieldName() != u"grupaoper")
            number->SetDisplayFormat(u"#,##0.00"_s);
        if (f->DataType() == ftString || f->DataType() == ftWideString)
            f->SetDisplayWidth(std::min(f->DisplayWidth(), f->FieldName() == u"Kontrahent" ? 40 : 20));
        // A date is read whole, a VAT date first of all.
        if (f->DataType() == ftDate || f->DataType() == ftDateTime)
            f->SetDisplayWidth(std::max(f->DisplayWidth(), 11));
    }
    return true;
}

bool TDOperacje::ChooseVatRegisterMonth()
{
    TFilterItem *month = FCRejVat->Filters()->ItemByName(u"data_vat"_s);
    if (!month)
        return true;
    // The question opens on the month already in the filter when that item is active and has a
    // value, otherwise on the current one.
    const TDateTime initial = month->Active() && !month->ValueDown().IsNull() ? month->ValueDown().ToDateTime()
                                                                               : DateOf(Now());
    TDateTime chosen = initial;
    if (!Screen().ValueDialogs().ChooseMonthYear(chosen, u"Rejestr VAT za miesiąc"_s, initial))
        return false;
    int year = 0, monthNo = 0, day = 0;
    DecodeDate(chosen, year, monthNo, day);
    const TDateTime first = EncodeDate(year, monthNo, 1);
    // The last day is the first of the next month less one, which needs no table of month lengths:
    // February 2024 gives 1 March - 1 = 29 February, and December 2024 gives 1 January 2025 - 1 =
    // 31 December.
    const TDateTime last = EncodeDate(monthNo == 12 ? year + 1 : year, monthNo == 12 ? 1 : monthNo + 1, 1) - 1;
    // The comparison is set again because the user may have changed it, and the upper value counts
    // only with a range.
    month->SetFlag(ffBetween);
    month->SetValueDown(Variant::FromDateTime(first));
    month->SetValueUp(Variant::FromDateTime(last));
    month->SetActive(true);
    return true;
}

// HAVING tests the sum for one goods within a note, not single positions: 2 and -5 sum to -3 and
// are listed, 5 and -2 sum to 3 and are not. A note without positions has a NULL sum and drops
// out. The day From itself is excluded.
QString TDOperacje::NegativeWZStatement(TDateTime From, int Warehouse)
{
    // A note's positions are those it holds (GUIDNg), its own and those an
    // invoice took over.
    QString sql = u"SELECT N.GUID, N.Zmagazynu, N.rodzaj, N.datawystaw, N.KontrSymbol, N.nrdokfin, "
                  "Sum(P.Ilosc) AS SumIlosc, Sum(P.wartnet) AS SumNetto FROM opng N "
                  "LEFT JOIN oppo P ON P.GUIDNg = N.GUID WHERE N.datawystaw > %1 "
                  "GROUP BY N.GUID, P.IdnTowr HAVING SumIlosc < 0.000 ORDER BY N.datawystaw "_s.arg(
                      DateToSQLQuoted(From));
    // Goods issue notes only: a correction's positions below zero are its own.
    sql = AddSQLWhere(sql, u"(N.rodzaj = 10) AND (N.deleted = 0) AND (N.tymczasowa < 2) AND "
                           "(_opng_rejestr_widzi(_opng_rejestr_osoba(), N.ugrpGUID) <> 0) "_s);
    // -1 leaves the warehouse open, while 0 is matched like any other number.
    if (Warehouse > -1)
        sql = AddSQLWhere(sql, u"N.Zmagazynu = %1 "_s.arg(Warehouse));
    return sql;
}

// A missing connection raises here, unlike in ReadFooterSums, which answers with an empty result.
std::unique_ptr<TClientDataSet> TDOperacje::OpenNegativeWZ(TDateTime From, int Warehouse) const
{
    IConnectSupport *work = ConnectSupport();
    if (!work)
        throw Exception(u"Brak połączenia z bazą danych."_s);
    std::unique_ptr<TClientDataSet> rows = work->OpenQueryOwned(NegativeWZStatement(From, Warehouse));
    for (const char *hidden : {"GUID", "Zmagazynu"})
        if (TField *f = rows->FindField(QString::fromLatin1(hidden)))
            f->SetVisible(false);
    ShowKindSymbols(rows->FindField(u"rodzaj"_s));
    labelColumns(rows.get(), {{"rodzaj", u"Rodzaj"},
                              {"datawystaw", u"Data wystw."},
                              {"KontrSymbol", u"Symb.Kontrahenta"},
                              {"nrdokfin", u"Nr dokumentu"},
                              {"SumIlosc", u"Ilość na (-)"},
                              {"SumNetto", u"Wart.netto"}});
    if (auto *value = qobject_cast<TNumericField *>(rows->FindField(u"SumNetto"_s)))
        value->SetDisplayFormat(u"#,##0.00"_s);
    for (const char *name : {"KontrSymbol", "nrdokfin"})
        if (TField *f = rows->FindField(QString::fromLatin1(name)))
            f->SetDisplayWidth(std::min(f->DisplayWidth(), 20));
    return rows;
}

TDOperacje *DOperacje() { return ModuleReference<TDOperacje>(QStringLiteral("DOperacje")); }
