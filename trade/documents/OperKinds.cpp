/*
 * Answers questions about a document kind from its number: its group, stock effect, settlement
 * side, number field and the like. A constant table of built-in rows is copied into a changeable
 * one on first use, and the lookups read the changeable copy, so edits to it change their answers
 * until ResetOperKinds copies the rows back. Most predicates build on GrupaOfRodzaj and its
 * sibling lookups, while some compare literal kind numbers and so do not follow edits of the
 * table. Numbers outside the table get a neutral answer instead of an out-of-range access.
 */
#include "trade/documents/OperKinds.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

// The built-in columns of one kind, in the table's order.
struct TBuiltInKind {
    // The rows below are initialized by position, so the order of these members must match the
    // order of the values in each row.
    QString nazwa, opis;
    uint8_t grupa, kierunek_mag, klasa, strona_rozrach;
    // Points to another kind by its index: row 1, a VAT invoice, holds 3, the correcting VAT
    // invoice. The value -1 points to no kind.
    int rodzaj_korekty;
    bool valid;
    // The last member is the kind whose number series is used. Nearly all rows name themselves;
    // row 90 names 85 and row 99 names 40, so those kinds share a series with the kind they name.
    int tryb_waluty, rodzaj_mag, dolacz_mag, RV_Id, rodzaj_op_numeracji;
};

const std::array<TBuiltInKind, OperKindCount> &builtInKinds()
{
    // A row's position is its kind number, repeated in the trailing comment. Rows must not be
    // inserted in the middle or reordered, because the functions below compare literal numbers
    // such as 27 or 64. A row too many does not compile, but a missing one leaves an empty last
    // entry without an error.
    static const std::array<TBuiltInKind, OperKindCount> kinds{{
    {u"ST ZS"_s, u"Paragon"_s, 0, 2, 0, 1, 4, true, 1, 10, 1, 2021, 0}, // 0
    {u"ST FV"_s, u"Faktura VAT"_s, 0, 2, 0, 1, 3, true, 1, 10, 1, 2021, 1}, // 1
    {u"ST RU"_s, u"Rachunek uproszczony"_s, 0, 2, 0, 1, 4, true, 1, 10, 1, 2021, 2}, // 2
    {u"ST-FV"_s, u"Faktura korygująca VAT"_s, 0, 0, 1, 2, -1, true, 1, 16, 0, 2021, 3}, // 3
    {u"ST-RU"_s, u"Rachunek uproszczony korygujący"_s, 0, 0, 1, 2, -1, true, 1, 16, 0, 2021, 4}, // 4
    {u"ZT FV"_s, u"Faktura VAT"_s, 1, 0, 0, 3, 7, true, 1, 12, 1, 2020, 5}, // 5
    {u"ZT RU"_s, u"Rachunek uproszczony"_s, 1, 0, 0, 3, 8, false, 1, 12, 1, 2020, 6}, // 6
    {u"ZT-FV"_s, u"Faktura korygująca VAT"_s, 1, 2, 1, 4, -1, true, 1, 17, 0, 2020, 7}, // 7
    {u"ZT-RU"_s, u"Rachunek uproszczony korygujący"_s, 1, 2, 1, 4, -1, false, 1, 17, 0, 2020, 8}, // 8
    {u"MG MM"_s, u"MM"_s, 2, 1, 0, 0, -1, true, 0, -2, 0, 0, 9}, // 9
    {u"MG WZ"_s, u"WZ"_s, 2, 2, 0, 0, -1, true, 1, -1, 0, 0, 10}, // 10
    {u"MG RW"_s, u"RW"_s, 2, 2, 0, 0, -1, true, 0, -2, 0, 0, 11}, // 11
    {u"MG PZ"_s, u"PZ"_s, 2, 0, 0, 0, -1, true, 1, -2, 0, 0, 12}, // 12
    {u"MG PW"_s, u"PW"_s, 2, 0, 0, 0, -1, true, 0, -2, 0, 0, 13}, // 13
    {u"MG-RW"_s, u"-RW"_s, 2, 0, 0, 0, -1, true, 0, -2, 0, 0, 14}, // 14
    {u"MG-PW"_s, u"-PW"_s, 2, 2, 0, 0, -1, true, 0, -2, 0, 0, 15}, // 15
    {u"MG-WZ"_s, u"-WZ"_s, 2, 0, 0, 0, -1, true, 0, -2, 0, 0, 16}, // 16
    {u"MG-PZ"_s, u"-PZ"_s, 2, 2, 0, 0, -1, true, 0, -2, 0, 0, 17}, // 17
    {u"MG KZ"_s, u"KZ"_s, 2, 2, 0, 0, -1, true, 0, -2, 0, 0, 18}, // 18
    {u"MG-KZ"_s, u"-KZ"_s, 2, 0, 0, 0, -1, true, 0, -2, 0, 0, 19}, // 19
    {u"KS KP"_s, u"KP"_s, 6, 4, 0, 5, -1, true, 0, -1, 0, 0, 20}, // 20
    {u"KS KW"_s, u"KW"_s, 6, 4, 0, 6, -1, true, 0, -1, 0, 0, 21}, // 21
    {u"KS BO"_s, u"Bilans otwarcia"_s, 6, 4, 0, 0, -1, true, 0, -1, 0, 0, 22}, // 22
    {u"ZP FV"_s, u"Faktura VAT"_s, 4, 4, 0, 3, 25, true, 0, -1, 0, 2020, 23}, // 23
    {u"ZP RU"_s, u"Rachunek uproszczony"_s, 4, 4, 0, 3, 26, true, 0, -1, 0, 0, 24}, // 24
    {u"ZP-FV"_s, u"Faktura korygująca VAT"_s, 4, 4, 1, 4, -1, true, 0, -1, 0, 2020, 25}, // 25
    {u"ZP-RU"_s, u"Rachunek uproszczony korygujący"_s, 4, 4, 1, 4, -1, true, 0, -1, 0, 2020, 26}, // 26
    {u"ZM OO"_s, u"Zamówienie od odbiorcy"_s, 7, 3, 3, 0, -1, true, 1, -1, 0, 0, 27}, // 27
    {u"ZM DD"_s, u"Zamówienie do dostawcy"_s, 7, 3, 3, 0, -1, true, 1, -1, 0, 0, 28}, // 28
    {u"SI FV"_s, u"Faktura VAT"_s, 3, 4, 0, 1, 31, true, 0, -1, 0, 2021, 29}, // 29
    {u"SI RU"_s, u"Rachunek uproszczony"_s, 3, 4, 0, 1, 32, true, 0, -1, 0, 2021, 30}, // 30
    {u"SI-FV"_s, u"Faktura korygująca VAT"_s, 3, 4, 1, 2, -1, true, 0, -1, 0, 2021, 31}, // 31
    {u"SI-RU"_s, u"Rachunek uproszczony korygujący"_s, 3, 4, 1, 2, -1, true, 0, -1, 0, 2021, 32}, // 32
    {u"WE DW"_s, u"Dowód wewnętrzny"_s, 5, 4, 0, 0, -1, true, 0, -1, 0, 0, 33}, // 33
    {u"WE SM"_s, u""_s, 5, 4, 4, 0, -1, true, 0, -1, 0, 0, 34}, // 34
    {u"WE-DW"_s, u"Dowód wewnętrzny - korygujący"_s, 5, 4, 1, 0, -1, true, 0, -1, 0, 0, 35}, // 35
    {u"BN WN"_s, u""_s, 9, 4, 0, 5, -1, true, 0, -1, 0, 0, 36}, // 36
    {u"BN MA"_s, u""_s, 9, 4, 0, 6, -1, true, 0, -1, 0, 0, 37}, // 37
    {u"BN BO"_s, u"Bilans otwarcia"_s, 9, 4, 0, 0, -1, true, 0, -1, 0, 0, 38}, // 38
    {u"MG IN"_s, u"Inwentaryzacja"_s, 2, 2, 2, 0, -1, true, 0, -1, 0, 0, 39}, // 39
    {u"PR MO"_s, u"Montaż"_s, 8, 4, 6, 0, -1, true, 0, -1, 0, 0, 40}, // 40
    {u"PR DE"_s, u"Demontaż"_s, 8, 4, 6, 0, -1, true, 0, -1, 0, 0, 41}, // 41
    {u"KT KT"_s, u"Kosztorys"_s, 10, 4, 5, 0, -1, true, 0, -1, 0, 0, 42}, // 42
    {u"RO WN"_s, u"Należność"_s, 11, 4, 0, 1, -1, true, 0, -1, 0, 0, 43}, // 43
    {u"RO MA"_s, u"Zobowiązanie"_s, 11, 4, 0, 3, -1, true, 0, -1, 0, 0, 44}, // 44
    {u"RO NO"_s, u"Nota odsetkowa"_s, 11, 4, 4, 1, -1, true, 0, -1, 0, 0, 45}, // 45
    {u"SE PR"_s, u"Przyjęcie biblioteczne"_s, 12, 0, 7, 0, -1, true, 0, -2, 0, 0, 46}, // 46
    {u"SE WY"_s, u"Wydanie biblioteczne"_s, 12, 2, 7, 0, -1, true, 0, -1, 0, 0, 47}, // 47
    {u"RO-WN"_s, u"Korekta należności"_s, 11, 4, 1, 2, -1, true, 0, -1, 0, 0, 48}, // 48
    {u"RO-MA"_s, u"Korekta zobowiązania"_s, 11, 4, 1, 4, -1, true, 0, -1, 0, 0, 49}, // 49
    {u"ST FE"_s, u"Faktura VAT"_s, 0, 2, 0, 1, 90, true, 2, 10, 1, 2022, 50}, // 50
    {u"MG BO"_s, u"Bilans otwarcia"_s, 2, 0, 0, 0, -1, true, 0, -1, 0, 0, 51}, // 51
    {u"ZM EX"_s, u"Zamówienie eksportowe"_s, 7, 3, 3, 0, -1, true, 2, -1, 0, 0, 52}, // 52
    {u"SE NA"_s, u""_s, 12, 4, 7, 0, -1, true, 0, -1, 0, 0, 53}, // 53
    {u"SE LW"_s, u""_s, 12, 4, 7, 0, -1, true, 0, -1, 0, 0, 54}, // 54
    {u"RO SN"_s, u"Spłata należności"_s, 11, 4, 0, 5, -1, true, 0, -1, 0, 0, 55}, // 55
    {u"RO SZ"_s, u"Spłata zobowiązania"_s, 11, 4, 0, 6, -1, true, 0, -1, 0, 0, 56}, // 56
    {u"XX XX"_s, u""_s, 13, 4, 8, 0, -1, true, 0, -1, 0, 0, 57}, // 57
    {u"XX XX"_s, u""_s, 13, 4, 8, 0, -1, true, 0, -1, 0, 0, 58}, // 58
    {u"XX XX"_s, u""_s, 13, 4, 8, 0, -1, true, 0, -1, 0, 0, 59}, // 59
    {u"MG PC"_s, u"Przecena"_s, 2, 4, 9, 0, -1, true, 0, -1, 0, 0, 60}, // 60
    {u"NN NN"_s, u""_s, 5, 4, 4, 0, -1, true, 0, -1, 0, 0, 61}, // 61
    {u"ZT IM"_s, u"Faktura Importowa "_s, 1, 0, 0, 3, 86, true, 2, 12, 1, 2025, 62}, // 62
    {u"BN BM"_s, u"Bilans otwarcia MA"_s, 9, 4, 0, 0, -1, true, 0, -1, 0, 0, 63}, // 63
    {u"ZT DD"_s, u"Protokół różnic w dostawie"_s, 1, 4, 1, 0, -1, true, 0, -1, 0, 0, 64}, // 64
    {u"ZT-DD"_s, u"Protokół różnic w dostawie - niedobór"_s, 1, 2, 1, 0, -1, false, 0, 64, 0, 0, 65}, // 65
    {u"ZT+DD"_s, u"Protokół różnic w dostawie - nadwyżka"_s, 1, 0, 1, 0, -1, false, 0, 64, 0, 0, 66}, // 66
    {u"MG+NW"_s, u"Inwentaryzacja - nadwyżka"_s, 2, 0, 2, 0, -1, true, 0, 39, 0, 0, 67}, // 67
    {u"MG-ND"_s, u"Inwentaryzacja - niedobór"_s, 2, 2, 2, 0, -1, true, 0, 39, 0, 0, 68}, // 68
    {u"ST SP"_s, u"Faktura VAT"_s, 0, 2, 0, 1, 3, true, 0, 10, 0, 2021, 69}, // 69
    {u"MG ZW"_s, u"Zwrot towaru"_s, 2, 0, 0, 0, 3, true, 0, -1, 0, 0, 70}, // 70
    {u"ZG KC"_s, u"Zgłoszenia do kancelarii"_s, 14, 4, 0, 0, 3, true, 0, -1, 0, 0, 71}, // 71
    {u"ZG NM"_s, u"Zgłoszenia pozostałe"_s, 14, 4, 0, 0, 3, true, 0, -1, 0, 0, 72}, // 72
    {u"ZM ZP"_s, u"Zlecenie produkcyjne"_s, 7, 3, 3, 0, -1, true, 0, -1, 0, 0, 73}, // 73
    {u"ZM IM"_s, u"Zamówienie importowe"_s, 7, 3, 3, 0, -1, true, 2, -1, 0, 0, 74}, // 74
    {u"ZP ZI"_s, u"Zakup inwestycyjny"_s, 4, 4, 0, 3, 78, true, 0, -1, 0, 2020, 75}, // 75
    {u"ZG RE"_s, u"Zgłoszenie reklamacyjne"_s, 14, 4, 0, 0, 3, true, 0, -1, 0, 0, 76}, // 76
    {u"TR ZW"_s, u"Zmiana wartości środka trw."_s, 15, 4, 4, 0, 3, true, 0, -1, 0, 0, 77}, // 77
    {u"ZP-ZI"_s, u"Faktura korygująca Zak.Inwest."_s, 4, 4, 1, 4, -1, true, 1, 17, 0, 2020, 78}, // 78
    {u"Umowa"_s, u"Numeracja umów"_s, 16, 4, 4, 0, 79, true, 0, -1, 0, 0, 79}, // 79
    {u"ST UE"_s, u"Wewnątrzwspólnotowa dostawa towarów"_s, 0, 2, 0, 1, 85, true, 2, 10, 1, 2023, 80}, // 80
    {u"ZT UE"_s, u"Wewnątrzwspólnotowe nabycie towarów"_s, 1, 0, 0, 3, 86, true, 2, 12, 1, 2024, 81}, // 81
    {u"ZP UE"_s, u"Wewnątrzwspólnotowe nabycie usług"_s, 4, 4, 0, 3, 25, true, 2, -1, 0, 2024, 82}, // 82
    {u"SW FV"_s, u"wewnętrzna faktura VAT"_s, 3, 4, 0, 1, 84, true, 0, -1, 0, 2029, 83}, // 83
    {u"SW-FV"_s, u"wewnętrzna faktura korygująca VAT"_s, 3, 4, 1, 2, -1, true, 0, -1, 0, 2029, 84}, // 84
    {u"ST-UE"_s, u"Wewnątrzwspólnotowa dostawa towarów - korekta"_s, 0, 0, 1, 2, -1, true, 2, 10, 0, 2023, 85}, // 85
    {u"ZT-UE"_s, u"Wewnątrzwspólnotowe nabycie towarów - korekta"_s, 1, 2, 1, 4, -1, true, 2, 17, 0, 2024, 86}, // 86
    {u"ZM OF"_s, u"Oferta"_s, 7, 3, 3, 0, -1, true, 0, -1, 0, 0, 87}, // 87
    {u"RO-SN"_s, u"Korekta spłaty należności"_s, 11, 4, 1, 7, -1, true, 0, -1, 0, 0, 88}, // 88
    {u"RO-SZ"_s, u"Korekta spłaty zobowiązania"_s, 11, 4, 1, 8, -1, true, 0, -1, 0, 0, 89}, // 89
    {u"ST-FE"_s, u"Korekta faktury eksportowej"_s, 0, 0, 1, 2, -1, true, 2, 10, 0, 2023, 85}, // 90
    {u"ZM WE"_s, u"Zamówienie wewnętrzne"_s, 7, 3, 3, 0, -1, true, 0, -1, 0, 0, 91}, // 91
    {u"ST SP"_s, u"Sprzedaż środka trw."_s, 3, 4, 4, 1, 3, true, 0, -1, 0, 0, 92}, // 92
    {u"ST LS"_s, u"Likwidacja środka trw."_s, 15, 4, 4, 0, 3, true, 0, -1, 0, 0, 93}, // 93
    {u"ST ZA"_s, u"Zmina miejsca środka trw."_s, 15, 4, 4, 0, 3, true, 0, -1, 0, 0, 94}, // 94
    {u"ST ZU"_s, u"Zmina użytkownika środka trw."_s, 15, 4, 4, 0, 3, true, 0, -1, 0, 0, 95}, // 95
    {u"ST IN"_s, u"Inwentaryzacja środka trw."_s, 15, 4, 4, 0, 3, true, 0, -1, 0, 0, 96}, // 96
    {u"SE KO"_s, u"Operacja kontrolna"_s, 12, 4, 4, 0, -1, true, 0, -1, 0, 0, 97}, // 97
    {u"ZM PM"_s, u"Przekaz międzywydziałowy"_s, 7, 4, 4, 0, -1, true, 0, -1, 0, 0, 98}, // 98
    {u"PR PM"_s, u"Przekazanie na wydział"_s, 8, 4, 6, 0, -1, true, 0, -1, 0, 0, 40}, // 99
    {u"PR OD"_s, u"Karta odstępstw"_s, 8, 4, 6, 0, -1, true, 0, -1, 0, 0, 100}, // 100
    {u"ZL KO"_s, u"Zlecenie kosztowe"_s, 7, 4, 3, 0, -1, true, 0, -1, 0, 0, 101}, // 101
    {u"MM+MP"_s, u"Przesunięcie magazynowe - przychód"_s, 2, 0, 0, 0, -1, true, 0, -2, 0, 0, 102}, // 102
    {u"MM-MR"_s, u"Przesunięcie magazynowe - rozchód"_s, 2, 2, 0, 0, -1, true, 0, -2, 0, 0, 103}, // 103
    {u"ZP NN"_s, u"Zakup KANCELARIA"_s, 4, 4, 0, 3, -1, true, 1, -1, 0, 0, 104}, // 104
    {u"ST-KZ"_s, u"Faktura korygująca zbiorcza"_s, 0, 0, 0, 2, -1, true, 1, 16, 0, 2021, 105}, // 105
    {u"ZM+ZP"_s, u"Zlecenie produkcyjne +"_s, 7, 3, 3, 0, -1, true, 0, -1, 0, 0, 106}, // 106
    {u"ZM-ZP"_s, u"Zlecenie produkcyjne -"_s, 7, 3, 3, 0, -1, true, 0, -1, 0, 0, 107}, // 107
    {u"ZM ZA"_s, u"Zapotrzebowanie"_s, 7, 3, 3, 0, -1, true, 0, -1, 0, 0, 108}, // 108
    {u"ZM PN"_s, u"Planowanie sprzed."_s, 7, 3, 3, 0, -1, true, 0, -1, 0, 0, 109}, // 109
    {u"ZA OF"_s, u"Zapytanie ofertowe"_s, 7, 3, 3, 0, -1, true, 0, -1, 0, 0, 110}, // 110
    {u"KN IN"_s, u"Inna korespondencja (KANCELARIA)"_s, 17, 4, 0, 0, -1, true, 1, -1, 0, 0, 111}, // 111
    }};
    return kinds;
}

// Guards the table against kind numbers passed in by callers. Each lookup by number goes through
// it before indexing, so -1 is a harmless argument.
bool inTable(int rodzaj) { return rodzaj >= 0 && rodzaj < OperKindCount; }

}   // namespace

namespace {
// Serves both the first fill and the reset, so the two cannot drift apart. A member added to
// TBuiltInKind must also be copied here, or the live table keeps its default.
void fillBuiltIn(std::array<TOperKind, OperKindCount> &kinds)
{
    const auto &src = builtInKinds();
    for (int i = 0; i < OperKindCount; ++i) {
        const TBuiltInKind &b = src[i];
        TOperKind &k = kinds[i];
        // Starting from a fresh object clears the members the built-in rows do not have; without
        // it a reset would keep their earlier values.
        k = TOperKind();
        k.nazwa = b.nazwa;
        k.opis = b.opis;
        k.grupa = b.grupa;
        k.kierunek_mag = b.kierunek_mag;
        k.klasa = b.klasa;
        k.strona_rozrach = b.strona_rozrach;
        k.rodzaj_korekty = b.rodzaj_korekty;
        k.valid = b.valid;
        k.tryb_waluty = b.tryb_waluty;
        k.rodzaj_mag = b.rodzaj_mag;
        k.dolacz_mag = b.dolacz_mag;
        k.RV_Id = b.RV_Id;
        k.rodzaj_op_numeracji = b.rodzaj_op_numeracji;
        k.ugrpGUID = u"ALL"_s;
    }
}
}   // namespace

// Returns the live table by reference, open to changes. A changed grupa, for instance, is seen at
// once by GrupaOfRodzaj and by each predicate built on it.
std::array<TOperKind, OperKindCount> &OperKinds()
{
    // Filling inside the initializer means no caller can get the table while its rows are still
    // empty. Later changes are not synchronized here.
    static std::array<TOperKind, OperKindCount> kinds = [] {
        std::array<TOperKind, OperKindCount> k;
        fillBuiltIn(k);
        return k;
    }();
    return kinds;
}

// Overwrites the rows in place: pointers from OperKindOf stay valid, but what they point to
// changes.
void ResetOperKinds() { fillBuiltIn(OperKinds()); }

// The pointer leads into the live table and is null for a number outside it, so callers must test
// it. The valid flag is not consulted: kind 6 is returned although its built-in row has it false.
const TOperKind *OperKindOf(int rodzaj) { return inTable(rodzaj) ? &OperKinds()[rodzaj] : nullptr; }

const std::array<TKindGroupInfo, KindGroupCount> &KindGroups()
{
    // The position is the grupa value of the kinds: kind 27 has grupa 7 and so belongs to the
    // entry for orders. Keep the order in step with the table above.
    static const std::array<TKindGroupInfo, KindGroupCount> groups{{
        {u"Sprzedaż towarów i usług"_s, u"ST"_s, u"STZTMG"_s, u"opng|rodzaj|ST"_s},
        {u"Zakup towarów i usług"_s, u"ZT"_s, u"STZTMG"_s, u"opng|rodzaj|ZT"_s},
        {u"Operacja Magazynowa"_s, u"MG"_s, u"MG"_s, u"opng|rodzaj|MG"_s},
        {u"Sprzedaż Inna"_s, u"SI"_s, u"STZTMG"_s, u"opng|rodzaj|SI"_s},
        {u"Zakup Pozostały"_s, u"ZP"_s, u"STZTMG"_s, u"opng|rodzaj|ZP"_s},
        {u"Dowód Wewnętrzny"_s, u"WE"_s, u"TABLE"_s, u"opng|rodzaj|WE"_s},
        {u"Kasa"_s, u"KS"_s, u"KASA_SZAFKA"_s, u"opng|rodzaj|KS"_s},
        {u"Zamówienie"_s, u"ZM"_s, u"ZM"_s, u"zmng|poziom"_s},
        {u"Produkcja"_s, u"PR"_s, u"PR"_s, u"opng|rodzaj|PR"_s},
        {u"Operacja Bankowa"_s, u"BN"_s, u"BN"_s, u"opng|rodzaj|BN"_s},
        {u"Kosztorysy"_s, u"KT"_s, u"TABLE"_s, u"opng|rodzaj|KT"_s},
        {u"Operacje rozrachunkowe"_s, u"RO"_s, u"R"_s, u"opng|rodzaj|RO"_s},
        {u"Serwis"_s, u"SE"_s, u"TABLE"_s, u"opng|rodzaj|SE"_s},
        {u"Kalkulacja"_s, u"KA"_s, u"TABLE"_s, u"opng|rodzaj|KA"_s},
        {u"Zgłoszenia"_s, u"ZG"_s, u"ZADANIA"_s, u"???"_s},
        {u"Środki trwałe"_s, u"TS"_s, u"TABLE"_s, u"???"_s},
        {u"Umowy"_s, u"UM"_s, u"TABLE"_s, u"???"_s},
        {u"(brak)"_s, u"NN"_s, u"TABLE"_s, u"opng|rodzaj|NN"_s},
    }};
    return groups;
}

const std::array<QString, 9> &SettlementSideNames()
{
    // Indexed by strona_rozrach, 0 to 8. Kind 3 has side 2, which reads as a correction of a
    // receivable.
    static const std::array<QString, 9> names{
        u"nieokreslony (nie rozrachunek)"_s, u"należność (WN)"_s,
        u"korekta należności (-WN)"_s,       u"zobowiązanie (MA)"_s,
        u"korekta zobowiązania (-MA)"_s,     u"spłata nalezności (MA)"_s,
        u"spłata zobowiązania (WN)"_s,       u"korekta spłata nalezności (-MA)"_s,
        u"korekta spłata zobowiązania (-WN)"_s};
    return names;
}

// Unknown kinds give -1 because 0 is a real group, that of sales. Range tests on the result
// therefore need a lower bound too.
int GrupaOfRodzaj(int rodzaj) { return inTable(rodzaj) ? OperKinds()[rodzaj].grupa : -1; }
int KindClassOfRodzaj(int rodzaj) { return inTable(rodzaj) ? OperKinds()[rodzaj].klasa : -1; }
// Here an unknown kind gives 0, the same as a kind without settlement, so HasSettlementRodzaj
// needs no range check of its own.
int SettlementSideOfRodzaj(int rodzaj) { return inTable(rodzaj) ? OperKinds()[rodzaj].strona_rozrach : 0; }
// An unknown kind looks like one without a stock direction.
// TOperKindsDocumentKinds::StockDirection keeps the two cases apart.
int StockDirectionOfRodzaj(int rodzaj) { return inTable(rodzaj) ? OperKinds()[rodzaj].kierunek_mag : int(sdNone); }

// Translates the table's direction into an effect on stock. Only orders need the kind number as
// well, since their shared direction does not tell which way the goods will go.
int StockEffectOfRodzaj(int rodzaj)
{
    switch (StockDirectionOfRodzaj(rodzaj)) {
    case sdReceipt:
        return seReceipt;
    case sdTransfer:
        return seTransfer;
    case sdIssue:
        return seIssue;
    case sdOrder:
        // An order moves nothing itself; the ones stock is reserved or
        // expected for count as the issue or receipt they lead to.
        switch (rodzaj) {
        // Orders from customers, export orders, production orders and internal orders.
        case 27: case 52: case 73: case 91:
            return seIssue;
        // Orders to suppliers and import orders.
        case 28: case 74:
            return seReceipt;
        // Offers (87), requisitions (108) and the other order kinds, 106, 107, 109 and 110, end
        // here. A new order kind does too until it is added to a list above.
        default:
            return seNone;
        }
    default:
        return seNone;
    }
}

// A fixed list: export invoice and order, intra-Community delivery, and the corrections 85 and 90.
// A new export kind has to be added by hand, as neither tryb_waluty nor grupa is looked at.
bool IsExportRodzaj(int rodzaj)
{
    return rodzaj == 50 || rodzaj == 52 || rodzaj == 80 || rodzaj == 85 || rodzaj == 90;
}

bool IsTradeOrWarehouseRodzaj(int rodzaj)
{
    const int g = GrupaOfRodzaj(rodzaj);
    // Groups 0 to 2 are sales, purchases and warehouse operations. The lower bound keeps out the
    // -1 of an unknown kind.
    return g >= 0 && g < 3;
}

// Decides by group where the whole group deals with a business partner, and by number for the
// rest.
bool HasKontrahentRodzaj(int rodzaj)
{
    switch (GrupaOfRodzaj(rodzaj)) {
    case kgST: case kgZT: case kgSI: case kgZP: case kgKS: case kgZM: case kgBN:
        return true;
    case -1:
        return false;
    default:
        // Warehouse documents exchanged with a partner: WZ, PZ, their corrections and the return
        // of goods. Internal ones such as MM (9) or RW (11) give false.
        return rodzaj == 10 || rodzaj == 12 || rodzaj == 16 || rodzaj == 17 || rodzaj == 70;
    }
}

// Also true for orders that merely reserve or expect stock: 27 gives true and 87 false. A true
// answer does not mean that goods move.
bool AffectsStockRodzaj(int rodzaj) { return inTable(rodzaj) && StockEffectOfRodzaj(rodzaj) != seNone; }

bool IsVatDocumentRodzaj(int rodzaj)
{
    const int g = GrupaOfRodzaj(rodzaj);
    // Kinds 24 and 26 are the simplified bills of the group ZP and are left out by number.
    // Simplified bills of other groups, such as 2 and 30, do count.
    return (g == kgST || g == kgZT || g == kgSI || g == kgZP) && rodzaj != 24 && rodzaj != 26;
}

bool HasSettlementRodzaj(int rodzaj) { return SettlementSideOfRodzaj(rodzaj) != 0; }
// Goes by klasa alone. The delivery difference kinds 64 to 66 carry the same class as correcting
// invoices such as 3 and get the same answer; the next function tells them apart.
bool IsKorektaRodzaj(int rodzaj) { return KindClassOfRodzaj(rodzaj) == kcCorrection; }
bool IsDeliveryDifferenceRodzaj(int rodzaj) { return rodzaj == 64 || rodzaj == 65 || rodzaj == 66; }

// Other sales (SI, group 3) are not included, so 29 gives false while the warehouse issue 10 gives
// true.
bool IsSaleSideGroupRodzaj(int rodzaj)
{
    const int g = GrupaOfRodzaj(rodzaj);
    return g == kgST || g == kgMG || g == kgKS;
}

// Tests the group, not tryb_waluty: kind 9 gives true although its tryb_waluty is 0.
bool CanHaveCurrencyRodzaj(int rodzaj)
{
    const int g = GrupaOfRodzaj(rodzaj);
    return (g >= 0 && g < 3) || g == kgZM;
}

// Literal numbers are tested before the group, so the cash, bank report and listed order kinds
// keep their field even if their grupa is changed in the live table.
QString DocumentNumberFieldOfRodzaj(int rodzaj)
{
    if (rodzaj >= 20 && rodzaj <= 22)
        return u"nrdokkas"_s;
    // Just these two bank kinds use the report number; the bank opening balances 38 and 63 fall
    // through to the last return.
    if (rodzaj == 36 || rodzaj == 37)
        return u"nrraportu"_s;
    switch (rodzaj) {
    case 27: case 28: case 52: case 73: case 74: case 87: case 91: case 108: case 109:
        return u"nrzamw"_s;
    default:
        break;
    }
    const int g = GrupaOfRodzaj(rodzaj);
    // Catches the order kinds not listed above, such as 101 and 110.
    if (g == kgZM)
        return u"nrzamw"_s;
    if (g == kgMG)
        return u"nrdokmag"_s;
    // Also the answer for an unknown kind, whose group is -1; callers get no sign that the number
    // was out of range.
    return u"nrdokfin"_s;
}

// Not interchangeable with DocumentNumberFieldOfRodzaj, since it looks at the group only and has
// no case for orders or bank reports: 27 gives nrdokfin here and nrzamw there.
QString NumberFieldNameOf(int rodzaj)
{
    const int g = GrupaOfRodzaj(rodzaj);
    if (g == kgMG)
        return u"nrdokmag"_s;
    if (g == kgKS)
        return u"nrdokkas"_s;
    return u"nrdokfin"_s;
}

// Bit g of groups selects group g, and the numbers come out in ascending order. With only bit 6
// set and a comma as separator the built-in table gives "20,21,22"; with no bit set the result is
// empty.
QString RodzajeOfGroupsList(uint32_t groups, const QString &separator)
{
    QStringList kinds;
    for (int k = 0; k < OperKindCount; ++k) {
        const int g = OperKinds()[k].grupa;
        // Shifting a 32-bit value by 32 or more is undefined, and grupa in the live table could
        // hold such a value, so the bound is tested first.
        if (g < 32 && (groups & (uint32_t(1) << g)))
            kinds.append(QString::number(k));
    }
    return kinds.join(separator);
}

QString RightsPathOfGrupa(int grupa)
{
    // Brings any number into 0 to 127. The remainder of a negative number is negative in C++,
    // hence the addition and second remainder: -1 becomes 127, which has no entry and gives an
    // empty path, while 130 becomes 2, the warehouse group.
    const int g = ((grupa % 128) + 128) % 128;
    return g < KindGroupCount ? KindGroups()[g].RightsKey : QString();
}

// Reads the live table on each call, so a renamed kind shows its new symbol at once.
QString TOperKindsDocumentKinds::Symbol(int Kind) const
{
    const TOperKind *k = OperKindOf(Kind);
    return k ? k->nazwa : UnknownKindSymbol;
}

// Passes on the -1 of an unknown kind.
int TOperKindsDocumentKinds::Group(int Kind) const { return GrupaOfRodzaj(Kind); }

TStockDirection TOperKindsDocumentKinds::StockDirection(int Kind) const
{
    const TOperKind *k = OperKindOf(Kind);
    // The cast does not check the value, so kierunek_mag in the live table must hold one of the
    // enumeration's values.
    return k ? TStockDirection(k->kierunek_mag) : sdUnknown;
}
