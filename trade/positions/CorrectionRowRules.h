#pragma once
// TCorrectionRowRules: the rules of the correction position editor over one
// row of a correction (its "was", "is" and limit fields, as the correction
// rows shell gives them):
//  - the quantity limit: a change of the quantity beyond what is still
//    correctable (the quantity first issued less what all corrections took)
//    is told to the user; the row is posted as entered;
//  - a row counts as zeroed when its quantity and net and gross values are
//    back at what they were;
//  - which of the thirteen columns the user edits, by the row's calculation
//    mode.

#include <QList>
#include <QString>

class TDataSet;

class TCorrectionRowRules {
public:
    static inline const QString LimitText = QStringLiteral(
        "Korygowana wartość ilości została przekroczona:\roryginalnie było: %1\rdotychczas skorygowano: %2\r"
        "możesz skorygować: %3\rkorygujesz: %4");
    static inline const QString NotZeroedQuestion =
        QStringLiteral("Pozycja nie jest wyzerowana. Czy napewno chcesz ją usunąć?");

    // The columns of the three grids, in their order (0 net price ... 12 rate).
    enum TColumn : int {
        colCena = 0,
        colRabat,
        colCenaZRabatem,
        colIlosc,
        colWartNet,
        colVat,
        colWartVat,
        colWartBrt,
        colPkwiu,
        colWartNetWal,
        colNazwa,
        colCenaBrt,
        colKurs,
        ColumnCount
    };
    // The fields of a column in the "was" grid, the "is" grid and the
    // difference grid (empty where the row has none).
    static QString WasField(int Column);
    static QString IsField(int Column);
    static QString DiffField(int Column);
    static QString Title(int Column);

    // The columns of the "is" grid the user edits for a calculation mode:
    // discount, quantity, VAT rate, PKWiU, name and rate always; the net
    // price for 0, 2, 3; the currency value for 1; the gross value for 4;
    // the gross value and price for 5; VAT, gross and currency values for 6.
    static QList<int> EditableColumns(int RodzajPrzeliczenia);

    // The message of the quantity limit for the row being posted, empty when
    // the change stays within it (or is none). The change counts from the
    // quantity the row had when the correction was opened: its "was"
    // quantity in a new correction, the stored one (IloscOld) in a stored
    // correction, whose stored change bylowszystkich already holds.
    static QString QuantityLimitMessage(TDataSet *Row, bool NewCorrection);
    static QString QuantityLimitMessage(double Ilosc, double IloscOld, double IloscOrg, double ByloWszystkich);
    // Whether the row's quantity and values are back at what they were
    // before this correction (it corrects nothing).
    static bool IsZeroed(TDataSet *Row);
    // The number as the messages show it ("###,###,##0.00").
    static QString Amount(double Value);
};
