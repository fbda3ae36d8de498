#pragma once
// TFiscalYearTasks: the period wizard's year tasks, each one call of the
// server, which checks "ZapisyFK|zamkniecieroku" and works in one unit:
// a year's name, dates and open months (fk_rok_zmien), the new year after
// the last one (fk_rok_nowy), the chart of one year
// copied into a year that has none (fk_plan_kont_kopiuj), the posting and
// allocation templates copied into a year that lacks them
// (fk_wzorce_kopiuj), the column categories of a year copied into a year
// that has none (fk_katcols_kopiuj); and the lists of years the wizard's
// pages offer.

#include "ledger/chart/FiscalYears.h"

#include <QList>
#include <QString>

class TSQLConnection;

// A year of a list with the number of its accounts or templates.
struct TYearCount {
    TFiscalYear Year;
    int Ile = 0;        // accounts, or posting templates
    int AlokIle = 0;    // allocation templates
};

struct TYearTaskResult {
    int Wynik = 2;   // 0 done, 1 refused (the target is not empty), 2 error
    QString Info;
};

class TFiscalYearTasks {
public:
    // Not owned.
    explicit TFiscalYearTasks(TSQLConnection *Connection) : m_conn(Connection) {}

    // The next year as the server would make it: IDN the highest plus one,
    // DataBO the day after the last DataBZ, DataZamkniecia that DataBZ,
    // DataBZ a year later; Idn 0 when there is no year.
    TFiscalYear Proposal() const;
    TYearTaskResult CreateYear(const QString &Name, TFiscalYear *Made = nullptr) const;
    // The year's name, dates and open months (fk_rok_zmien).
    TYearTaskResult ModifyYear(const TFiscalYear &Year) const;
    QList<TFiscalYear> Years() const;
    TYearTaskResult CopyChart(int Source, int Target) const;
    TYearTaskResult CopyTemplates(int Source, int Target) const;
    TYearTaskResult CopyCategories(int Source, int Target) const;

    QList<TYearCount> YearsWithChart() const;
    QList<TYearCount> YearsWithoutChart() const;
    QList<TYearCount> YearsWithTemplates() const;
    // Years lacking posting or allocation templates.
    QList<TYearCount> YearsLackingTemplates() const;
    // Years with column categories (Ile: their rows).
    QList<TYearCount> YearsWithCategories() const;

    static QString ChartResultText(int Wynik);
    static QString TemplatesResultText(int Wynik);
    static QString CategoriesResultText(int Wynik);

private:
    QList<TYearCount> years(const QString &Sql) const;
    TYearTaskResult call(const QString &Sql, int Source, int Target) const;
    TSQLConnection *m_conn;
};
