/*
 * Computes a fiscal year's open range and words years and ranges for display, from the values
 * passed in alone.
 */
#include "ledger/chart/FiscalYears.h"

TOpenRange TFiscalYears::ComputeOpenRange(int Months, const QDate &Closing, const QDate &DataBZ)
{
    TOpenRange range;
    range.From = Closing;
    if (!Closing.isValid())
        return range;
    // Counting from the first of the month avoids clipped days: closing 2024-01-31 with 2 months
    // goes from 1 January to 1 April, less a day, 31 March.
    const QDate limit = QDate(Closing.year(), Closing.month(), 1).addMonths(Months + 1).addDays(-1);
    range.To = DataBZ.isValid() && DataBZ <= limit ? DataBZ : limit;
    return range;
}

QString TFiscalYears::MiesiaceOtwarteText(int Months)
{
    if (Months == 1)
        return QStringLiteral("%1 miesiąc").arg(Months);
    if (Months >= 5 && Months <= 19)
        return QStringLiteral("%1 miesięcy").arg(Months);
    return QStringLiteral("%1 miesiące").arg(Months);
}

static QString isoDate(const QDate &d) { return d.toString(Qt::ISODate); }

QString TFiscalYears::ZakresText(const TFiscalYear &Year)
{
    return QStringLiteral("od %1 do %2").arg(isoDate(Year.DataBO), isoDate(Year.DataBZ));
}

QString TFiscalYears::ZakresModText(const TOpenRange &Range)
{
    if (Range.Closed())
        return NoOpenRangeText;
    // From itself is already closed, so the first open day shown is the one after it.
    return QStringLiteral("od %1 do %2").arg(isoDate(Range.From.addDays(1)), isoDate(Range.To));
}

QString TFiscalYears::YearCaption(const TFiscalYear &Year) { return QStringLiteral("Rok: \"%1\"").arg(Year.Nazwa); }
