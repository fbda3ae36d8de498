/*
 * Sets up the registry list's filters from one constant table and sums the list's amounts.
 * CreateKancelariaFilters turns each table row into a filter item, choosing the comparisons by the
 * field's type and by whether it has a list of values. The visibility defaults are applied once at
 * creation and again after each restore of the initial state. ReadKancelariaSums stands apart from
 * the container and works on the text of the list's statement.
 */
#include "trade/registers/KancelariaFilters.h"

#include "connection/ConnectSupport.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "filters/FilterConteners.h"
#include "filters/FilterItem.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

// One filter as constant data. Label is UTF-16 because it holds Polish letters; the other texts
// are read as Latin-1 and must stay within it. An item over an expression has an empty Alias, as
// rodzaj_typ does: kind 5 with type 2 gives the key 5002, and its list of values computes the same
// number.
struct TKancelariaFilter {
    const char *Name, *Field, *Alias;
    const char16_t *Label;
    TFieldType Type;
    const char *LookUpSQL;
};

// The lists of values: the key first, then what the user reads.
constexpr TKancelariaFilter KancelariaFilterItems[] = {
    {"datawplywu", "datawplywu", "O", u"Data wpływu", ftDate, nullptr},
    {"datawystaw", "datawystaw", "O", u"Data wystawienia", ftDate, nullptr},
    {"datawplywu_rzeczywista", "datawplywu_rzeczywista", "O", u"Data wpływu rzeczywista", ftDate, nullptr},
    {"rodzaj", "rodzaj", "O", u"Rodzaj dokumentu", ftInteger,
     "SELECT rodzaj, CONCAT(nazwa, ' - ', opis) AS opis FROM operdoc ORDER BY rodzaj"},
    {"rodzaj_typ", "(O.rodzaj_typ+1000*O.rodzaj)", "", u"Rodzaj i typ dokumentu", ftInteger,
     "SELECT typ + 1000 * rodzaj AS klucz, CONCAT(nazwa, ' - ', opis) AS opis FROM operdoc_typy WHERE disabled = 0 "
     "ORDER BY rodzaj, typ"},
    {"kontrGUID", "kontrGUID", "O", u"Kontrahent", ftString,
     "SELECT GUID, CONCAT(symbol, ' - ', nazwa) AS nazwa FROM kontrah ORDER BY symbol"},
    {"kontrsymbol", "kontrsymbol", "O", u"Symbol kontrahenta", ftString,
     "SELECT symbol, nazwa FROM kontrah ORDER BY symbol"},
    {"ugrpGUID", "ugrpGUID", "O", u"Grupa uprawnień", ftString,
     "SELECT GUID, CONCAT(idnuser, ' ', Nazwisko) AS nazwa FROM osoby WHERE rodzaj = 0 ORDER BY Nazwisko"},
    {"osobaGUID", "osobaGUID", "O", u"Osoba odpowiedzialna", ftString,
     "SELECT GUID, CONCAT(Nazwisko, ' ', Imie1) AS nazwa FROM osoby WHERE rodzaj = 1 ORDER BY Nazwisko, Imie1"},
    {"waluta", "waluta", "O", u"Waluta", ftInteger, "SELECT IDN, Symbol FROM waluty ORDER BY Symbol"},
    {"dzial", "dzial", "O", u"Dział", ftInteger, "SELECT idn, opis FROM dzialy ORDER BY opis"},
    {"sposobplatn", "sposobplatn", "O", u"Sposób płatności", ftInteger, "SELECT idn, nazwa FROM platnosc ORDER BY nazwa"},
    {"status_obieg", "status_obieg", "O", u"Status obiegu", ftInteger,
     "SELECT Value, DisplayValue FROM slowniki_pierwotne WHERE Slownik_GUID = 'STATUSY_OBIEGU' ORDER BY lp"},
    {"nrdokfin", "nrdokfin", "O", u"Numer dokumentu", ftString, nullptr},
    {"lp_ks_podawcza_str", "lp_ks_podawcza_str", "O", u"Lp. ks. podawczej", ftString, nullptr},
};

}   // namespace

TFilterConteners *CreateKancelariaFilters(TComponent *Owner, TDataSet *DataSet)
{
    auto *fc = new TFilterConteners(Owner);
    fc->setObjectName(u"FCKancelaria"_s);
    fc->SetStored_Type(TFilterConteners::FilterStoredType);
    fc->SetStored_IdStored(KancelariaFiltersStoredId);
    fc->SetSaveProfileAfterDlg(true);
    fc->SetDataSet(DataSet);
    for (const TKancelariaFilter &d : KancelariaFilterItems) {
        TFilterItem *item = fc->Filters()->Add();
        item->SetName(QString::fromLatin1(d.Name));
        item->SetFieldName(QString::fromLatin1(d.Field));
        item->SetAliasName(QString::fromLatin1(d.Alias));
        item->SetDisplayLabel(QString::fromUtf16(d.Label));
        item->SetFieldType(d.Type);
        // The type is tested before the list of values, so an integer field with a list takes the
        // integer branch and its zero start values.
        if (d.Type == ftDate) {
            item->SetAvaibleFlags(FilterFlags({ffEqu, ffLess, ffGreater, ffBetween}));
            item->SetFlag(ffBetween);
        } else if (d.Type == ftInteger) {
            item->SetAvaibleFlags(FilterFlags({ffEqu, ffIN}));
            item->SetFlag(ffEqu);
            item->SetValueDown(Variant(0));
            item->SetValueUp(Variant(0));
        } else if (d.LookUpSQL) {
            // The value here is a key picked from a list, so only equality and membership are
            // offered.
            item->SetAvaibleFlags(FilterFlags({ffEqu, ffIN}));
            item->SetFlag(ffEqu);
        } else {
            // Typed text such as a document number starts as a match on its beginning.
            item->SetAvaibleFlags(FilterFlags({ffEqu, ffLike, ffLikeBegin}));
            item->SetFlag(ffLikeBegin);
        }
        if (d.LookUpSQL)
            item->SetLookUpSQL(QString::fromLatin1(d.LookUpSQL));
        // No item restricts the list until it is switched on.
        item->SetActive(false);
    }
    // The defaults go in before SaveInitialProps below, so the stored initial state already
    // contains them.
    ApplyKancelariaFilterDefaults(fc);
    // A restore can bring other visibility back, so the rule runs again after it. The lambda is
    // held by the container it captures.
    fc->OnAfterRestoreInitialProps = [fc](QObject *) { ApplyKancelariaFilterDefaults(fc); };
    fc->KeepInitialProps = true;
    fc->SaveInitialProps();
    return fc;
}

// Items are found by Name, not by label, and one that is not in the collection is passed over.
// Only visibility changes here; values and active flags stay.
void ApplyKancelariaFilterDefaults(TFilterConteners *Filters)
{
    if (!Filters)
        return;
    TFilterCollection *items = Filters->Filters();
    if (TFilterItem *department = items->ItemByName(u"dzial"_s))
        department->SetVisible(false);
    for (const QString &name : {u"status_obieg"_s, u"datawplywu_rzeczywista"_s})
        if (TFilterItem *item = items->ItemByName(name))
            item->SetVisible(true);
}

// Replaces the statement's select list with three sums and keeps the rest from its FROM on:
// "SELECT O.GUID FROM opng O WHERE O.rodzaj = 5" is read as the sums "FROM opng O WHERE O.rodzaj =
// 5". A missing connection gives an empty result here, not an exception.
QHash<QString, Currency> ReadKancelariaSums(const QString &Statement)
{
    QHash<QString, Currency> sums;
    IConnectSupport *work = ConnectSupport();
    // The list's own select list names some columns twice, so the sums read
    // the statement's tables and conditions, not its rows.
    static const QRegularExpression from(u"\\bFROM\\s+opng\\s+O\\s"_s, QRegularExpression::CaseInsensitiveOption);
    // The first match counts, and the tables and conditions after it must use the alias O as the
    // sums do.
    const QRegularExpressionMatch at = from.match(Statement);
    if (!work || !at.hasMatch())
        return sums;
    std::unique_ptr<TClientDataSet> row = work->OpenQueryOwned(
        u"SELECT SUM(O.netto) AS netto, SUM(O.brutto) AS brutto, SUM(O.CKwotaWal) AS ckwotawal "_s +
        Statement.mid(at.capturedStart()));
    if (!row || !row->Active() || row->IsEmpty())
        return sums;
    // The names are the aliases given in the aggregate above, so both places have to change
    // together.
    for (const QString &name : {u"netto"_s, u"brutto"_s, u"ckwotawal"_s})
        if (TField *f = row->FindField(name))
            sums.insert(name, f->AsCurrency());
    return sums;
}
