#pragma once
// The revenue and expense book's statements of the trade presenter: the
// monthly book read from the server's fr_zelto_zest ('KPIR', 'KR') with
// bound values, its running totals, and the yearly book (one row per month
// from the first month to December, each summing the months up to it but
// not past the statement's month) with its income tax.

#include "printing/trade_extras/KpirIncomeTax.h"

#include <QDate>
#include <QString>

#include <memory>

class IConnectSupport;
class TMemoryReportData;

// The monthly books' scenarios and the yearly ones.
[[nodiscard]] bool IsKpirMonthScenario(const QString &Scenario);
[[nodiscard]] bool IsKpirYearScenario(const QString &Scenario);

// The server call of a monthly book: its mode and variant and the month's
// first and last day ("yyyy-MM-dd").
struct TKpirMonthCall {
    QString Mode, Variant, From, To;
};
[[nodiscard]] TKpirMonthCall KpirMonthCall(const QString &Scenario, const QDate &AnyDayOfMonth);

// The rows of a monthly book; the running totals (t_kpir_narast) when the
// call asked for them (else null). Raises the database layer's error.
[[nodiscard]] std::unique_ptr<TMemoryReportData> KpirMonthRows(IConnectSupport *Work, const TKpirMonthCall &Call);
[[nodiscard]] std::unique_ptr<TMemoryReportData> KpirRunningTotals(IConnectSupport *Work);

// The yearly book of Year from FromMonth, summed up to StatementMonth (1..12,
// not before FromMonth): Miesiac, col9, col10, col11, col15, Dochod; Totals
// gets the last row's (the year's) values.
[[nodiscard]] std::unique_ptr<TMemoryReportData> KpirYearRows(IConnectSupport *Work, int Year, int FromMonth,
                                                              int StatementMonth, TKpirYearTotals &Totals);

inline const QString KpirEmptyMessage = QStringLiteral(
    "Brak danych do wydruku.\rSprawdź pole datawplywu w pozycjach czy pokrywa się z datą okresu wydruku.");
inline const QString KpirMonthsMessage =
    QStringLiteral("Miesiąc początkowy księgi nie może być późniejszy niż miesiąc zestawienia.");
