/*
 * Derives the starting values of a manual posting from one document header, held as a map from
 * column name to text. HeaderSQL defines the columns, and the other methods look them up by
 * lower-case name. A missing column reads as empty text, or as 0 for an amount, and raises no
 * error, so a renamed alias must be changed in the lookups too.
 */
#include "ledger/entries/ManualPosting.h"

#include "core/FormatFloat.h"

#include <cmath>

using namespace Qt::StringLiterals;

QString TManualPosting::HeaderSQL()
{
    // When bezodliczen is 0, tabwartnetto13 is offered in its place, and netto_z_bezodliczen is
    // netto less tabwartnetto13: 100 and 30 give 70. The left joins keep a document that has no
    // matching counterparty or kind. The count in linie tells how many ledger lines the document
    // already has.
    return u"SELECT O.GUID, O.rodzaj, O.datawplywu, O.datawystaw, O.waluta, O.kurs, O.nrwewn, OD.nazwa AS rodzajStr, "
           u"OD.nazwa AS rodzajSymbol, OD.opis AS rodzajOpis, OD.grupa, O.nrdokkas, O.nrraportu, O.CKwota, O.CKwotaWal, O.CRozliczone, O.nrdokfin, "
           u"O.nrdokmag, O.dotyczy, O.datasprzed, O.opis, O.platnikGUID, O.pozycjawyciagu, O.RodzajDowodu, "
           u"O.vat_bez_odliczenia_paliwo, O.vat_bez_odliczenia_pojazd, O.roznice_kursowe, O.roznica_kursowa_fifo, O.Tymczasowa, "
           u"O.zaplacono, O.brutto, O.vat, IF(O.bezodliczen = 0, O.tabwartnetto13, O.bezodliczen) AS bezodliczen, "
           u"OD.dekr_data_dowodu AS pole_daty_dowodu, OD.dekr_data_oper AS pole_daty_oper, O.netto, O.tabwartnetto13, "
           u"IF(O.tabwartnetto13 <> 0, O.netto - O.tabwartnetto13, O.netto) AS netto_z_bezodliczen, K.symbol, K.kontofk, K.kontofk2, "
           u"(SELECT COUNT(*) FROM zapisy z WHERE z.idnoper = O.GUID) AS linie "
           u"FROM opng O LEFT JOIN kontrah K ON K.GUID = O.KontrGUID LEFT JOIN operdoc OD ON OD.rodzaj = O.rodzaj "
           u"WHERE O.GUID = ? AND O.GUID <> '' AND O.deleted = 0"_s;
}

// Refuses 7, 8, 10, negative numbers and anything above 11. Groups 2 and 5 pass, though
// OfferedAmounts has no amounts for them.
bool TManualPosting::Postable(int Group) { return (Group >= 0 && Group <= 6) || Group == 9 || Group == 11; }

QString TManualPosting::NotPostableText(const QString &Symbol, const QString &Name)
{
    return u"Operacja %1 - \"%2\"\rnie jest operacją, którą można dekretować ręcznie!"_s.arg(Symbol, Name);
}

void TManualPosting::AddPostingAmount(const QString &Caption, double Amount, QStringList &Values, QStringList &Captions)
{
    // Rounding first makes the comparison with 0 dependable: 0.00004 becomes exactly 0 and is left
    // out.
    const double a = std::round(Amount * 10000.0) / 10000.0;
    if (a == 0)
        return;
    // Both lists grow together, so an index into Captions also finds its amount in Values.
    Values << QString::number(a, 'f', 2);
    Captions << Caption + u" - "_s + FormatFloat(u"###,##0.00;-###,##0.00;\"(brak)\""_s, a) + u"  "_s;
}

void TManualPosting::OfferedAmounts(int Group, const THeader &Header, QStringList &Values, QStringList &Captions)
{
    // The lists are emptied first, so a group without a table returns them empty and nothing
    // remains from an earlier call.
    Values.clear();
    Captions.clear();
    static const struct {
        const char *caption, *column;
    } trade[] = {{"Netto", "netto"},
                 {"Vat", "vat"},
                 {"Brutto", "brutto"},
                 {"Bez odliczeń", "bezodliczen"},
                 {"Netto - bez odliczeń", "netto_z_bezodliczen"},
                 {"Vat bez odliczenia paliwo", "vat_bez_odliczenia_paliwo"},
                 {"Vat bez odliczenia pojazd", "vat_bez_odliczenia_pojazd"},
                 {"Różnice kursowe", "roznice_kursowe"}},
      cash[] = {{"Kwota", "ckwota"},
                {"Kwota walut.", "ckwotawal"},
                {"Fifo różnica kursowa", "roznica_kursowa_fifo"},
                {"Różnice kursowe", "roznice_kursowe"}};
    const auto add = [&](const auto &table) {
        // The order of the table rows is the order in which the user sees the amounts.
        for (const auto &row : table)
            AddPostingAmount(QString::fromUtf8(row.caption), Header.value(QString::fromLatin1(row.column)).toDouble(), Values, Captions);
    };
    if (Group == 0 || Group == 1 || Group == 3 || Group == 4)
        add(trade);
    else if (Group == 6 || Group == 9 || Group == 11)
        add(cash);
}

QString TManualPosting::Description(const QString &Pattern, const THeader &Header)
{
    QString text = Pattern;
    static const struct {
        const char *macro, *column;
    } macros[] = {{"%o", "opis"}, {"%n", "nrdokfin"}, {"%w", "nrwewn"}, {"%k", "symbol"}, {"%d", "dotyczy"}, {"%r", "rodzajstr"}};
    for (const auto &m : macros) {
        const qsizetype at = text.indexOf(QLatin1String(m.macro));
        // The 2 is the length of a macro, so a longer macro would need another length here. "%o
        // %d" with opis "Paliwo" and dotyczy "auto" gives "Paliwo auto"; an empty column removes
        // its macro and leaves the blank around it.
        if (at >= 0)
            text.replace(at, 2, Header.value(QString::fromLatin1(m.column)));
    }
    return text;
}

QString TManualPosting::DocumentNumber(int Group, const QString &KindSymbol, const THeader &Header, const TNumberSettings &Settings)
{
    QString number = Header.value(u"nrwewn"_s);
    if (number.isEmpty())
        number = Header.value(u"nrdokfin"_s);
    if (Settings.CashBankNumbers) {
        if (Group == 6)
            number = Header.value(u"nrdokkas"_s);
        else if (Group == 9)
            number = Header.value(u"nrraportu"_s);
    }
    // Symbol "FV" and number "12" give "FV 12". If one of them is empty, the other stands alone
    // without a blank.
    if (Settings.KindSymbol)
        number = KindSymbol.isEmpty() ? number : number.isEmpty() ? KindSymbol : KindSymbol + u' ' + number;
    // This step comes last on purpose of precedence: for group 6 the report number replaces
    // whatever was built above, the kind's symbol included.
    if (Group == 6 && Settings.CashReportNumber)
        number = Header.value(u"nrraportu"_s);
    return number;
}

QString TManualPosting::NamedColumn(const THeader &Header, const QString &ChooserColumn)
{
    // Two lookups: the chooser column holds the name of another column, whose value is returned.
    // "DataWystaw" in pole_daty_dowodu is lowered to "datawystaw" to match the map's keys, and
    // then gives that date's text.
    const QString column = Header.value(ChooserColumn).trimmed().toLower();
    return column.isEmpty() ? QString() : Header.value(column);
}
