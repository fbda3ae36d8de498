#pragma once
// What the trade presenter prints for the revenue and expense book's
// scenarios: the period asked, the book's rows ("frxDBUniversalOne"), the
// running totals ("frxDBUniversalTwo"), the columns' sums of a monthly book
// ("V_Suma_col7" ..), and for the yearly book the income tax's sixteen
// amounts ("VV_" + name), the year and month ("V_ZaRok", "V_Miesiac") and the
// period ("V_MiesiacRok").

#include "printing/trade_extras/KpirStatement.h"

#include "core/Variant.h"

#include <QHash>
#include <QList>
#include <QPair>

class TReport;

class TKpirPresentData {
public:
    // Asks the period and reads the book of a book's scenario; false when the
    // user cancelled or the months do not fit (said in a message). An empty
    // monthly book is announced and still printed.
    bool Prepare(const QString &Scenario, IConnectSupport *Work);
    void AddDataSets(TReport *Report) const;
    // A variable of the book; false for any other name.
    bool Value(const QString &Name, Variant &Value) const;

    QString Period;
    int Year = 0, Month = 0;
    TKpirYearTotals Totals;
    TKpirIncomeTax Tax;
    QList<QPair<QString, QString>> Params;
    std::unique_ptr<TMemoryReportData> One, Two;
    QHash<QString, double> Sums;

    static inline const QString MonthCaption = QStringLiteral("Księga przychodów i rozchodów za miesiąc");
    static inline const QString DateCaption = QStringLiteral("Zestawienie roczne księgi na dzień");
    static inline const QString FromMonthCaption = QStringLiteral("Zestawienie roczne księgi od miesiąca");
};
