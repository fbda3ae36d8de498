/*
 * Supplies the texts and line rules of posting templates and has the server check symbols and
 * clone whole templates. Stored numbers become text by position in the amount lists or by explicit
 * number in the account kinds, read together with the template kind. The line functions work on
 * the caller's dataset: the defaults and the side and amount-kind rules set fields of the current
 * record without posting, while the commands that add, copy or renumber lines post as they go.
 */
#include "dictionaries/slowniki/PostingTemplates.h"

#include "core/Exceptions.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "db/SqlConnection.h"
#include "db/SqlResult.h"

using namespace Qt::StringLiterals;

namespace PostingTemplates {

namespace {

// The position, counted from 0, is the stored number, so inserting, removing or moving an entry
// changes the meaning of saved lines; new kinds can only go at the end. SetNewLineDefaults relies
// on 5 being "Netto - Razem".
const char *const DocumentAmountKinds[] = {
    "Netto - 22%",
    "Netto - 7%",
    "Netto - 0%",
    "Netto - Zw",
    "Netto - 3%",
    "Netto - Razem",
    "Brutto - 22%",
    "Brutto - 7%",
    "Brutto - 0%",
    "Brutto - Zw",
    "Brutto - 3%",
    "Brutto - Razem",
    "VAT - 22%",
    "VAT - 7%",
    "Zapłata WN (waluta)",
    "Zapłata MA (waluta)",
    "VAT - 3%",
    "VAT - Razem",
    "Zakup bez odliczeń",
    "Warto w c. magazynowych",
    "Zapłata WN (PLN)",
    "Zapłata MA (PLN)",
    "Odchylenie Nt-Ewid",
    "Odchylenie Ewid-Nt",
    "Akcyza",
    "Co",
    "Wart.walutowa",
    "Nie podl.",
    "Netto - 12%",
    "Brutto - 12%",
    "VAT - 12%",
    "Netto - 6%",
    "Brutto - 6%",
    "VAT - 6%",
    "Koszty nabycia",
    "Vat bez odliczenia paliwo",
    "Vat bez odliczenia pojazd",
    "Różn. kursowe + WN",
    "Różn. kursowe - WN",
    "Różn. kursowe fifo + WN",
    "Różn. kursowe fifo - WN",
    "Różn. kursowe + MA",
    "Różn. kursowe - MA",
    "Różn. kursowe fifo + MA",
    "Różn. kursowe fifo - MA",
    "Vat razem - okr. bieżący",
    "Vat razem - okr. przyszły",
    "Ilość",
    "Zaokr. wart. net. +",
    "Zaokr. wart. net. -",
    "Zapłata WN (PLN) z RK",
    "Zapłata MA (PLN) z RK",
    "Saldo RK +",
    "Saldo RK -",
    "Waga",
    "Wartość wg cen ewid.",
    "Netto - 23%",
    "Brutto - 23%",
    "VAT - 23%",
    "Netto - 8%",
    "Brutto - 8%",
    "VAT - 8%",
    "Netto - 4%",
    "Brutto - 4%",
    "VAT - 4%",
    "Netto - 5%",
    "Brutto - 5%",
    "VAT - 5%",
    "Netto w walucie",
    "Netto bez kosztów nabycia",
    "Vat nie podl. odlicz. poz. ",
    "75 % z Netto Razem ",
    "75 % z Vat nie pold. odlicz. poz",
    "75 % z Vat bez odliczenia paliwo",
    "75 % z Vat bez odliczenia pojazd",
    "20 % z Netto Razem",
    "20 % z Vat nie pold. odlicz. poz",
    "20 % z Vat bez odliczenia paliwo",
    "20 % z Vat bez odliczenia pojazd",
    "Koszty KUP",
    "Koszty NKUP",
    "VAT npod KUP",
    "VAT npod NKUP",
    "Netto KUP",
    "Netto NKUP",
    "Saldo RK dot. VAT +",
    "Saldo RK dot. VAT -",
    "50 % z Netto Razem",
    "50 % z Brutto Razem",
    "50 % z VAT Razem",
    "25 % z Netto Razem",
    "25 % z Vat nie pold. odlicz. poz",
    "25 % z Vat bez odliczenia paliwo",
    "25 % z Vat bez odliczenia pojazd",
    "25 % z VAT Razem",
    "50 % z Vat nie pold. odlicz. poz",
    "50 % z Vat bez odliczenia paliwo",
    "50 % z Vat bez odliczenia pojazd",
    "Wart cło poz.",
    "Zaokr. wart. net. + bez KN",
    "Zaokr. wart. net. - bez KN",
};
// Numbered from 1, as AmountKinds puts an empty text in front. AmountKindChanged tests for 18, the
// number of "składniki płacy - wyróżniki", so moving an entry before it breaks that rule.
const char *const PayrollAmountKinds[] = {
    "składniki płacy",
    "zaliczka na podatek",
    "wypłacono przelewem",
    "wypłacono gotówką",
    "składka ZUS FP",
    "składka ZUS FGŚP",
    "skł. emeryt. pracow.",
    "skł. rent. pracow.",
    "skł. chorob. pracow.",
    "skł. wypadk. pracow.",
    "skł. emeryt. pracod.",
    "skł. rent. pracod.",
    "skł. chorob. pracod.",
    "skł. wypadk. pracod.",
    "skł. zdrow. pobr.",
    "skł. zdrow. odlicz.",
    "skł. wypadk. PFRON",
    "składniki płacy - wyróżniki",
    "skł. pracow. ERC",
    "skł. pracod. ERW",
    "skł. ZUS FP i FGSP",
    "kwota netto",
    "razem wynagr.",
    "razem zasiłki",
    "składka ZUS FEP",
    "podst. skł. FP/FGŚP",
    "Składka PPK pracow",
    "Składka PPK pracod",
};
// Also numbered from 1; "składniki zlecenia - wyróżniki" must stay the sixteenth entry, because
// AmountKindChanged compares with 16.
const char *const MandateAmountKinds[] = {
    "składniki zlecenia",
    "skł. emeryt. zlecb.",
    "skł. rent. zlecb.",
    "skł. chorob. zlecb.",
    "skł. emeryt. zlecd.",
    "skł. rent. zlecd.",
    "skł. wypadk. zlecd.",
    "zaliczka na podatek",
    "zryczałt. podatek",
    "wypłacono przelewem",
    "wypłacono gotówką",
    "składka ZUS FP",
    "składka ZUS FGŚP",
    "skł. zdrow. pobr.",
    "skł. zdrow. odlicz.",
    "składniki zlecenia - wyróżniki",
    "skł. zlecb. ERC",
    "skł. zlecd. ERW",
    "skł. ZUS FP i FGSP",
    "podst. skł. FP/FGŚP",
    "wynagr. za urlop wypocz.",
    "Składka PPK pracow",
    "Składka PPK pracod",
    "Dodatkowe ubezp. medyczne",
    "Potrącenie dodatk. ubezp. medycz.",
};
// Numbered from 0 like the document kinds, so the 0 that a new fixed-asset line gets already means
// "Umorzenie finansowe", whereas 0 on a payroll line has no text.
const char *const FixedAssetAmountKinds[] = {
    "Umorzenie finansowe",
    "Umorzenie podatkowe",
    "Umorz. jednoraz. finans.",
    "Umorz. jednoraz. podatk.",
    "Pozost. do umorz. finans.",
    "Pozost. do umorz. podatk.",
    "Dotych. wartość umorz. finans.",
    "Dotych. wartość umorz. podatk.",
    "Wartość ST (amort. finans.)",
    "Wartość ST (amort. podatk.)",
    "zwiększ. mies. (am. finans.)",
    "zmniejsz. mies. (am. finans.)",
    "zwiększ. mies. (am. podatk.)",
    "zmniejsz. mies. (am. podatk.)",
    "75 % z Umorzenie finansowe",
    "75 % z Umorzenie podatkowe",
};

template <size_t N>
QStringList listOf(const char *const (&texts)[N], bool fromOne)
{
    QStringList out;
    if (fromOne)
        out << QString();
    for (const char *t : texts)
        out << QString::fromUtf8(t);
    return out;
}

}   // namespace

QStringList TemplateKinds()
{
    return {u"operacje"_s, u"wynagrodzenia z tytułu umowy o pracę"_s, u"wynagrodzenia z tytułu umowy zlecenia / o dzieło"_s,
            u"środki trwałe"_s};
}

QStringList AmountKinds(int TemplateKind)
{
    switch (TemplateKind) {
    case 0: return listOf(DocumentAmountKinds, false);
    case 1: return listOf(PayrollAmountKinds, true);
    case 2: return listOf(MandateAmountKinds, true);
    case 3: return listOf(FixedAssetAmountKinds, false);
    default: return {};
    }
}

// An unknown template kind gives an empty list, so every number falls outside it. For kind 1 the
// last number is 28: 29 gives nothing, and 0 gives the empty leading entry.
QString AmountKindText(int TemplateKind, int Kind)
{
    const QStringList kinds = AmountKinds(TemplateKind);
    return Kind >= 0 && Kind < kinds.size() ? kinds[Kind] : QString();
}

// The number, not the place in the list, identifies a kind: payroll goes 0, 1, 5. It also depends
// on the template kind, since "konto wg wzorca" is 5 for kinds 0 to 2 but 1 for fixed assets.
QList<std::pair<int, QString>> AccountKinds(int TemplateKind)
{
    switch (TemplateKind) {
    case 0:
        return {{0, u"bezpośrednie"_s},          {1, u"kontrahent - dostawca"_s},     {2, u"kontrahent - odbiorca"_s},
                {3, u"płatnik    - dostawca"_s}, {4, u"płatnik    - odbiorca"_s},     {5, u"konto wg wzorca"_s},
                {6, u"kontrahent - wg syntetyki"_s}, {7, u"płatnik    - wg syntetyki"_s}, {8, u"kasy lub banku"_s},
                {9, u"przeciwstawne z oper. kasa/bank"_s}, {10, u"przeciwstawne 5* z oper. kasa/bank"_s}};
    case 1:
    case 2: return {{0, u"bezpośrednie"_s}, {1, u"łącznie z analityką pracownika"_s}, {5, u"konto wg wzorca"_s}};
    case 3: return {{0, u"bezpośrednie"_s}, {1, u"konto wg wzorca"_s}};
    default: return {};
    }
}

QStringList NumberRules() { return {u"Domyślnie"_s, u"Nr dok. finans."_s, u"Nr wewn"_s, u"Nr dok. magaz."_s}; }

QString SideText(int StronaWN) { return StronaWN == 1 ? u"WN"_s : StronaWN == 0 ? u"MA"_s : u"?"_s; }

QString StornoText(int Storno) { return Storno == 0 ? u"+"_s : Storno == 1 ? u"-"_s : u"?"_s; }

QStringList PeriodTexts() { return {u"Dowolny"_s, u"Bieżący"_s, u"Przyszły"_s}; }

// The same letter changes meaning with the kind: %m is the warehouse number for 0, MPK for 1 and
// 2, and the month for 3.
QString DescriptionHint(int TemplateKind)
{
    switch (TemplateKind) {
    case 0:
        return u"%n - numer dokumentu, %m numer magazynowy, %w - numer wewnętrzny,\r%o - opis z dokumentu, %d - dotyczy, "
               u"%r - rodzaj, %k - symbol kontrahenta"_s;
    case 1:
    case 2:
        return (TemplateKind == 1 ? u"%n - numer listy płac"_s : u"%n - numer listy umów"_s) +
               u", %s - nazwa składnika płacy, %m - MPK, %i - nazwisko imię pracownika,\r%c - miesiąc zapisu, "
               u"%r - aktywny rok, %w - symbol wyróżnika, %v - nazwa wyróżnika"_s +
               (TemplateKind == 2 ? u", %u - numer zlecenia"_s : QString());
    case 3: return u"%o - opis (nazwa) ST, %m - miesiąc ST, %i - nr inwentarzowy"_s;
    default: return {};
    }
}

// Fields the dataset lacks are skipped. With LastLp 4 the line gets LP 5 and lp_konto_przeciw 6.
// Nothing is posted, so the caller can still fill in its own fields.
void SetNewLineDefaults(TDataSet *Line, int TemplateKind, int LastLp)
{
    const auto set = [Line](const char *name, int value) {
        if (TField *f = Line->FindField(QString::fromLatin1(name)))
            f->SetAsInteger(value);
    };
    set("LP", LastLp + 1);
    set("lp_konto_przeciw", LastLp + 2);
    set("stronaWN", 1);
    set("storno", 0);
    set("sumuj", 1);
    set("opis_opis", 1);
    set("opis_nrdokfin", 1);
    set("opis_pozycja", 0);
    set("opis_kontrah", 0);
    set("opis_nrdokmag", 0);
    set("rodzajkwoty", TemplateKind == 0 ? 5 : 0);
    for (const char *zero : {"kontoposr", "magazyn", "okres", "katcol0"})
        set(zero, 0);
    if (TField *f = Line->FindField(u"procent"_s))
        f->SetAsFloat(100);
    for (const char *empty : {"wyroznik", "GUID_definicja_skladnika_placy", "przedrostek"})
        if (TField *f = Line->FindField(QString::fromLatin1(empty)))
            f->SetAsString(QString());
}

// Reads rodzajkwoty after the change and empties the field that does not go with it: for kind 1,
// 18 clears the pay component and 3 clears wyroznik. A field already empty isn't written.
void AmountKindChanged(TDataSet *Line, int TemplateKind)
{
    if (TemplateKind != 1 && TemplateKind != 2)
        return;
    TField *kind = Line->FindField(u"rodzajkwoty"_s);
    if (!kind)
        return;
    const bool distinguishers = kind->AsInteger() == (TemplateKind == 1 ? 18 : 16);
    TField *cleared = Line->FindField(distinguishers ? u"GUID_definicja_skladnika_placy"_s : u"wyroznik"_s);
    if (cleared && !cleared->AsString().isEmpty())
        cleared->SetAsString(QString());
}

// With LP 3, switching to WN sets lp_konto_przeciw to 4 if it was 0, while a link already set is
// kept. A side other than 0 or 1 changes nothing.
void SideChanged(TDataSet *Line)
{
    TField *side = Line->FindField(u"stronaWN"_s);
    TField *opposite = Line->FindField(u"lp_konto_przeciw"_s);
    TField *lp = Line->FindField(u"LP"_s);
    if (!side || !opposite || !lp)
        return;
    if (side->AsInteger() == 0)
        opposite->SetAsInteger(0);
    else if (side->AsInteger() == 1 && opposite->AsInteger() == 0)
        opposite->SetAsInteger(lp->AsInteger() + 1);
}

namespace {

// The current record's values but the fields named.
QList<std::pair<QString, Variant>> lineValues(TDataSet *Lines, const QStringList &Without)
{
    QList<std::pair<QString, Variant>> out;
    for (int i = 0; i < Lines->Fields().Count(); ++i) {
        TField *f = Lines->Fields()[i];
        // Only stored data fields are copied, not look-up or calculated ones. The excluded names
        // match in any letter case.
        if (f->FieldKind() == fkData && !Without.contains(f->FieldName(), Qt::CaseInsensitive))
            out.append({f->FieldName(), f->Value()});
    }
    return out;
}

void postIfEdited(TDataSet *Lines)
{
    // Pending input is posted first so that the copy starts from saved values; a dataset merely
    // browsing is left as it is.
    if (Lines->State() == dsEdit || Lines->State() == dsInsert)
        Lines->Post();
}

}   // namespace

void AddOppositeLine(TDataSet *Lines)
{
    // An empty dataset is accepted in dsInsert, because its first line may be typed in but not
    // posted yet.
    if (!Lines || !Lines->Active() || (Lines->IsEmpty() && Lines->State() != dsInsert))
        return;
    postIfEdited(Lines);
    const int at = Lines->RecNo();
    const int side = Lines->FieldByName(u"stronaWN"_s)->AsInteger();
    // The values are taken before Append, which makes the new record the current one. LP is left
    // out so that the number the new record received stays.
    const auto values = lineValues(Lines, {u"idn"_s, u"LP"_s, u"GUID"_s, u"konto"_s, u"lp_konto_przeciw"_s, u"Wzorzec_Konta"_s});
    Lines->Append();
    for (const auto &[name, value] : values)
        Lines->FieldByName(name)->SetValue(value);
    Lines->FieldByName(u"stronaWN"_s)->SetAsInteger(side == 1 ? 0 : 1);
    Lines->FieldByName(u"lp_konto_przeciw"_s)->SetAsInteger(0);
    const int newLp = Lines->FieldByName(u"LP"_s)->AsInteger();
    Lines->Post();
    const int copyAt = Lines->RecNo();
    Lines->SetRecNo(at);
    Lines->Edit();
    Lines->FieldByName(u"lp_konto_przeciw"_s)->SetAsInteger(newLp);
    Lines->Post();
    Lines->SetRecNo(copyAt);
}

void CloneLine(TDataSet *Lines)
{
    if (!Lines || !Lines->Active() || (Lines->IsEmpty() && Lines->State() != dsInsert))
        return;
    postIfEdited(Lines);
    // Account, pattern, side and lp_konto_przeciw are not excluded here, so the clone keeps them,
    // including the link to the same opposite LP.
    const auto values = lineValues(Lines, {u"idn"_s, u"GUID"_s, u"LP"_s});
    Lines->Append();
    const int lp = Lines->FieldByName(u"LP"_s)->AsInteger();
    for (const auto &[name, value] : values)
        Lines->FieldByName(name)->SetValue(value);
    // The number given to the new record is written back after the copying, so it stands whatever
    // setting the other fields did to LP.
    Lines->FieldByName(u"LP"_s)->SetAsInteger(lp);
    Lines->Post();
}

QString RenumberLines(TDataSet *Lines, const QString &SortField)
{
    // Writing LP while the rows are ordered by it could move them under the loop that walks them.
    if (SortField.compare(u"LP"_s, Qt::CaseInsensitive) == 0)
        return u"Nie można ustawić nowego porządku gdy aktualnie ustawione sortowanie dotyczy kolumny \"LP\""_s;
    if (!Lines || !Lines->Active())
        return {};
    postIfEdited(Lines);
    int lp = 0;
    for (Lines->First(); !Lines->Eof(); Lines->Next()) {
        // Only lines whose number differs are edited: LP 2, 5, 3 become 1, 2, 3 with two posts.
        if (Lines->FieldByName(u"LP"_s)->AsInteger() != lp + 1) {
            Lines->Edit();
            Lines->FieldByName(u"LP"_s)->SetAsInteger(lp + 1);
            Lines->Post();
        }
        ++lp;
    }
    Lines->First();
    return {};
}

QString SymbolRefusal(TSQLConnection *Connection, const QString &Symbol, const QString &Guid, int Year)
{
    // The placeholders are positional, so the parameters must be created in the order symbol,
    // GUID, year. Excluding the template's own GUID lets it keep its symbol. Database errors are
    // not caught here and reach the caller.
    TParams p;
    p.CreateParam(ftString, u"s"_s).SetValue(Symbol);
    p.CreateParam(ftString, u"g"_s).SetValue(Guid);
    p.CreateParam(ftInteger, u"r"_s).SetValue(Year);
    std::unique_ptr<TSQLResult> r;
    Connection->Execute(u"SELECT count(*) as ile FROM wzordekr WHERE Symbol = ? and GUID <> ? and rok = ?"_s, &p, &r);
    if (r && r->RowCount() && VarToStr(r->Value(0, 0)).toInt() > 0)
        return u"Symbol \"%1\" już istnieje.\rProszę wybrac inną nazwę."_s.arg(Symbol);
    return {};
}

// Callers must test Done: Message is filled on success as well as on failure, and Key is taken
// from the row even when the server reports no success.
TCloneResult CloneTemplate(TSQLConnection *Connection, const QString &Key, const QString &Symbol)
{
    TCloneResult out;
    if (Symbol.size() > MaxCloneSymbol) {
        out.Message = u"Symbol jest za długi!"_s;
        return out;
    }
    TParams p;
    p.CreateParam(ftString, u"k"_s).SetValue(Key);
    p.CreateParam(ftString, u"s"_s).SetValue(Symbol);
    std::unique_ptr<TSQLResult> r;
    try {
        Connection->Execute(u"CALL fk_clone_tools('CLONE_WZORDEKR', ?, ?, '', '')"_s, &p, &r);
    } catch (const Exception &e) {
        out.Message = e.Message();
        return out;
    }
    if (!r || !r->RowCount()) {
        out.Message = u"Błąd podczas klonowania dekretu"_s;
        return out;
    }
    // The row holds the server's text, a flag where non-zero means cloned, and the new key. The
    // symbol is joined to the text only on success.
    out.Message = VarToStr(r->Value(0, 0));
    if (VarToStr(r->Value(0, 1)).toInt() != 0) {
        out.Done = true;
        out.Message += u' ' + Symbol;
    }
    out.Key = VarToStr(r->Value(0, 2));
    return out;
}

}   // namespace PostingTemplates
