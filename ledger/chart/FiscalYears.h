#pragma once
// The fiscal years (lata_obrachunkowe) and the months of a year still open
// for ledger entries: entries dated after the closing date and up to the
// end of the month lying `miesiace_otwarte` months after the closing
// month, never after the year's last day (DataBZ).

#include <QDate>
#include <QString>

// The open range of a year: dates after From and up to To.
struct TOpenRange {
    QDate From;
    QDate To;
    bool Contains(const QDate &Date) const { return Date.isValid() && From.isValid() && To.isValid() && Date > From && Date <= To; }
    // Nothing open: the day after the closing date is past the range's end.
    bool Closed() const { return !From.isValid() || !To.isValid() || From.addDays(1) > To; }
};

struct TFiscalYear {
    int Idn = 0;
    QString Nazwa;
    QDate DataBO;
    QDate DataZamkniecia;
    QDate DataBZ;
    int MiesiaceOtwarte = 2;
};

class TFiscalYears {
public:
    static inline const QString NoOpenRangeText = QStringLiteral("brak (cały okres zamknięty)");

    // From = the closing date; To = DataBZ, or the last day of the month
    // `Months` months after the closing month when that is earlier.
    static TOpenRange ComputeOpenRange(int Months, const QDate &Closing, const QDate &DataBZ);
    // "%d miesiąc" for 1, "%d miesięcy" for 5 to 19, else "%d miesiące".
    static QString MiesiaceOtwarteText(int Months);
    // "od <DataBO> do <DataBZ>" (dates YYYY-MM-DD).
    static QString ZakresText(const TFiscalYear &Year);
    // "od <from + 1 day> do <to>", or NoOpenRangeText when nothing is open.
    static QString ZakresModText(const TOpenRange &Range);
    // "Rok: "<name>"" for window captions.
    static QString YearCaption(const TFiscalYear &Year);
};
