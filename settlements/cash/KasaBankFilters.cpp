/*
 * Builds and drives the filters laid over the cash and bank register list. A constant table
 * describes the filters; the builder turns each row into an item of one container, picks its
 * operators by type and leaves the container in cash mode. Switching the mode later swaps the
 * profile id, the list of kinds and the date label on the same items, found by their table names.
 * The choices of a filter are read from the database only on request, by the statement its item
 * carries.
 */
#include "settlements/cash/KasaBankFilters.h"

#include "db/Field.h"
#include "db/SqlConnection.h"
#include "db/SqlResult.h"
#include "filters/FilterConteners.h"
#include "filters/FilterItem.h"

#include <QDate>

using namespace Qt::StringLiterals;

namespace {

// Alias has to be one the register's statement uses: O for the document, K for its counterparty.
// Only Label is UTF-16, since it carries Polish letters; the other texts are decoded as Latin-1
// and must stay plain ASCII.
struct TKasaBankFilter {
    const char *Name, *Field, *Alias;
    const char16_t *Label;
    TFieldType Type;
    const char *LookUpSQL;   // a list of values (key, text), or the condition of a mark
};

// The kinds repeat the sets that IsCash and IsBank test and that TKasaBankStatement::Build
// selects, so a new kind has to be added in all of them. The key comes first and the text second,
// the order KasaBankFilterChoices reads.
const char *const CashKinds = "SELECT rodzaj, CONCAT(nazwa, ' - ', opis) AS opis FROM operdoc WHERE rodzaj IN (20, 21, 22) "
                              "ORDER BY rodzaj";
const char *const BankKinds = "SELECT rodzaj, CONCAT(nazwa, ' - ', opis) AS opis FROM operdoc WHERE rodzaj IN (36, 37, "
                              "38, 63) ORDER BY rodzaj";

// The kind has no list here because it depends on the mode; SetKasaBankFiltersMode supplies it.
// The katcol names count from 0 while colnr counts from 1, so katcol0 offers the values of column
// 1. Code finds an item by its name, which may differ from the field, as konto does from kontofk.
constexpr TKasaBankFilter KasaBankFilterItems[] = {
    {"rodzaj", "rodzaj", "O", u"Rodzaj operacji...", ftInteger, nullptr},
    {"datawystaw", "datawystaw", "O", u"Data wystawienia", ftDate, nullptr},
    {"KontrGUID", "KontrGUID", "O", u"Kontrahent", ftString,
     "SELECT GUID, CONCAT(symbol, ' - ', nazwa) AS nazwa FROM kontrah WHERE deleted = 0 ORDER BY symbol"},
    {"nrdokkas", "nrdokkas", "O", u"Nr dok.kas.", ftString, nullptr},
    {"AkwizytorGUID", "AkwizytorGUID", "O", u"Akwizytor", ftString,
     "SELECT GUID, CONCAT(Nazwisko, ' ', Imie1) AS nazwa FROM osoby WHERE rodzaj = 1 ORDER BY Nazwisko, Imie1"},
    {"katcol0", "katcol0", "O", u"Kategoria kolumnowa 1", ftInteger,
     "SELECT klucz, valuex FROM katcols WHERE colnr = 1 AND typ = 0 ORDER BY valuex"},
    {"katcol1", "katcol1", "O", u"Kategoria kolumnowa 2", ftInteger,
     "SELECT klucz, valuex FROM katcols WHERE colnr = 2 AND typ = 0 ORDER BY valuex"},
    {"katcol2", "katcol2", "O", u"Kategoria kolumnowa 3", ftInteger,
     "SELECT klucz, valuex FROM katcols WHERE colnr = 3 AND typ = 0 ORDER BY valuex"},
    {"katcol3", "katcol3", "O", u"Kategoria kolumnowa 4", ftInteger,
     "SELECT klucz, valuex FROM katcols WHERE colnr = 4 AND typ = 0 ORDER BY valuex"},
    {"katcol4", "katcol4", "O", u"Kategoria kolumnowa 5", ftInteger,
     "SELECT klucz, valuex FROM katcols WHERE colnr = 5 AND typ = 0 ORDER BY valuex"},
    {"kontrsymbol", "kontrsymbol", "O", u"Symbol kontrahenta", ftString, nullptr},
    {"idnuser", "idnuser", "O", u"Użytkownik", ftString,
     "SELECT idnuser, CONCAT(idnuser, ' ', Nazwisko) AS nazwa FROM osoby WHERE rodzaj = 0 AND idnuser <> '' "
     "ORDER BY idnuser"},
    {"rodzajdowodu", "rodzajdowodu", "O", u"Rodzaj dowodu", ftString, nullptr},
    {"zaksiegowana", "zaksiegowana", "O", u"Tylko zaksięgowane", ftInteger, "O.zaksiegowana=1"},
    {"waluta_rozliczen", "waluta_rozliczen", "O", u"Waluta rozliczeń", ftInteger,
     "SELECT IDN, Symbol FROM waluty ORDER BY Symbol"},
    {"wzordekr", "wzordekr", "O", u"Wzór dekr.", ftString, nullptr},
    {"konto", "kontofk", "O", u"konto FK", ftString, nullptr},
    {"tymczasowa", "tymczasowa", "O", u"Wymaga zatwierdzenia", ftInteger, "O.tymczasowa=1"},
    {"ubezpieczyciel", "ubezpieczyciel", "O", u"Ubezpieczyciel", ftInteger,
     "SELECT 0 AS wartosc, 'brak' AS opis UNION ALL SELECT 1, 'Ubezpieczyciel 1' UNION ALL SELECT 2, "
     "'Ubezpieczyciel 2' UNION ALL SELECT 3, 'Ubezpieczyciel 3'"},
    {"kategoria", "kategoria", "K", u"Kategoria kontrah.", ftString, nullptr},
};

// A mark is recognised by its text alone: a condition starts with "O.", a list with SELECT. A mark
// on another alias would be taken for a list and its condition run as a query.
bool isMark(const TKasaBankFilter &d) { return d.LookUpSQL && QByteArrayView(d.LookUpSQL).startsWith("O."); }

}   // namespace

TFilterConteners *CreateKasaBankFilters(TComponent *Owner, TDataSet *DataSet, const QStringList &CategoryNames)
{
    auto *fc = new TFilterConteners(Owner);
    fc->setObjectName(u"FC"_s);
    fc->SetStored_Type(TFilterConteners::FilterStoredType);
    fc->SetStored_IdStored(CashFiltersStoredId);
    fc->SetSaveProfileAfterDlg(true);
    fc->SetDataSet(DataSet);
    for (const TKasaBankFilter &d : KasaBankFilterItems) {
        TFilterItem *item = fc->Filters()->Add();
        item->SetName(QString::fromLatin1(d.Name));
        item->SetFieldName(QString::fromLatin1(d.Field));
        item->SetAliasName(QString::fromLatin1(d.Alias));
        item->SetDisplayLabel(QString::fromUtf16(d.Label));
        item->SetFieldType(d.Type);
        // Marks are declared ftInteger as well, so they have to be caught before the integer
        // branch, which would give them a value to compare.
        if (isMark(d)) {
            item->SetAvaibleFlags(FilterFlags({ffLogicSQL}));
            item->SetFlag(ffLogicSQL);
        } else if (d.Type == ftDate) {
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
            item->SetAvaibleFlags(FilterFlags({ffEqu, ffLike, ffLikeBegin}));
            item->SetFlag(ffLikeBegin);
        }
        if (d.LookUpSQL)
            item->SetLookUpSQL(QString::fromLatin1(d.LookUpSQL));
        item->SetActive(false);
    }
    // With three names given, katcol0 to katcol2 are relabelled and the last two keep the table's
    // labels; an empty name also leaves the label alone.
    for (int i = 0; i < std::min<int>(5, int(CategoryNames.size())); ++i)
        if (TFilterItem *item = fc->Filters()->ItemByName(u"katcol%1"_s.arg(i)); item && !CategoryNames[i].isEmpty())
            item->SetDisplayLabel(CategoryNames[i]);
    // Comes before SaveInitialProps so that the kinds' list is already set when the properties are
    // saved.
    SetKasaBankFiltersMode(fc, true);
    fc->KeepInitialProps = true;
    fc->SaveInitialProps();
    return fc;
}

void SetKasaBankFiltersMode(TFilterConteners *Filters, bool Cash)
{
    if (!Filters)
        return;
    Filters->SetStored_IdStored(Cash ? CashFiltersStoredId : BankFiltersStoredId);
    if (TFilterItem *kind = Filters->Filters()->ItemByName(u"rodzaj"_s))
        kind->SetLookUpSQL(QString::fromLatin1(Cash ? CashKinds : BankKinds));
    if (TFilterItem *date = Filters->Filters()->ItemByName(u"datawystaw"_s))
        date->SetDisplayLabel(Cash ? u"Data wystawienia"_s : u"Data wyciągu"_s);
}

void ResetKasaBankDateFilters(TFilterConteners *Filters, int Days)
{
    if (!Filters)
        return;
    const QDate today = QDate::currentDate();
    for (int i = 0; i < Filters->Filters()->Count(); ++i) {
        TFilterItem *item = Filters->Filters()->Item(i);
        if (item->FieldType() != ftDate && item->FieldType() != ftDateTime)
            continue;
        // Both ends belong to the range: 7 days on the 10th run from the 3rd to the 10th, and 0 or
        // a negative number gives today only.
        item->SetValueDown(Variant::FromDateTime(QDateToDateTime(today.addDays(-std::max(0, Days)))));
        item->SetValueUp(Variant::FromDateTime(QDateToDateTime(today)));
    }
}

bool IsKasaBankFilterMark(const TFilterItem *Item)
{
    return Item && Item->Flag() == ffLogicSQL;
}

std::vector<std::pair<Variant, QString>> KasaBankFilterChoices(TSQLConnection *Connection, const TFilterItem *Item)
{
    std::vector<std::pair<Variant, QString>> choices;
    // A mark holds a condition in LookUpSQL, not a statement, so it has to be turned away before
    // the query is run.
    if (!Connection || !Item || IsKasaBankFilterMark(Item) || Item->LookUpSQL().isEmpty())
        return choices;
    const auto r = Connection->ExecuteQuery(Item->LookUpSQL());
    // A missing result leaves the list empty. A one-column list serves its key as the text too.
    for (int i = 0; r && i < r->RowCount(); ++i)
        choices.emplace_back(r->Value(i, 0), VarToStr(r->Value(i, r->ColumnCount() > 1 ? 1 : 0)));
    return choices;
}
