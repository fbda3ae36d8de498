#pragma once
// The statement of the receivables and payables list: every document of
// opng subject to settlement (rozrachunek 1, not deleted, not a temporary
// document of state 2 or more) with its signed amount, settled and
// remaining parts, the remaining part under the value guard, the days of
// delay and the ageing buckets, at present or as at a date, in one of the
// view modes, within the row rights of the logged person. Built from the
// options alone (no connection): values reach the text only through the
// caller's quoting routine, the as-of date column only from the list of
// date columns.

#include "core/Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

// The view modes of the list.
enum TRozrachunkiView : int {
    rvAll = 0,
    rvSettled = 1,
    rvUnsettled = 2,
    rvOverdue = 3,
    rvAllAsOf = 4,
    rvSettledAsOf = 5,
    rvUnsettledAsOf = 6,
    rvOverdueAsOf = 7,
    rvAllPresent = 8,
};

struct TRozrachunkiOptions {
    int ViewMode = rvAll;
    // The as-of date of modes 4..7.
    QDate AsOfDate;
    // The bucket bounds P0..P5 in days (settings Rozrachunki_cPozost_Przedzial0..5).
    std::array<int, 6> Bounds = {0, 30, 60, 90, 180, 180};
    // The due-date column: dataplatnosci_oczekiwana instead of dataplatnosci
    // (setting StrukturaRozrachunkowWgDataPlatnosciOczekiwana).
    bool ExpectedDueDate = false;
    // The date a pair counts by as at a date (setting Rozrach_na_dzien_wg_daty);
    // a name outside AsOfDateColumns counts as "datadekretacji".
    QString AsOfDateColumn = QStringLiteral("datadekretacji");
    // Row rights: an administrator sees every row, another person the rows
    // of his user groups and those that name no group.
    bool Administrator = false;
    QString PersonGUID;
    // One payer's documents only (empty: every payer's).
    QString PayerGUID;
    // The documents booked on the account (formatted symbol) or its
    // analytic accounts, in the fiscal year; empty: any.
    QString Account;
    int FiscalYear = 0;
    // The caller's quoting of a text value (the connection's escaping).
    std::function<QString(const QString &)> Quote;
};

class TRozrachunkiStatement {
public:
    static const QStringList &AsOfDateColumns();
    // Whether the mode reads the state as at a date.
    static bool IsAsOf(int ViewMode) { return ViewMode >= rvAllAsOf && ViewMode <= rvOverdueAsOf; }
    // The whole statement.
    static QString Build(const TRozrachunkiOptions &Options);
    // The caption of bucket k (0..5) and of the last one (6, "pow."), empty
    // for a bucket whose range holds no day (its column is then hidden).
    static QString BucketCaption(const std::array<int, 6> &Bounds, int Bucket);
    // The value guard: a document without a settlement rate that is no
    // cash or bank transfer, and an exchange-difference document, has no
    // remaining value of its own.
    static QString Guarded(const QString &Expression);
    // The settled mark of a row: 2 when its remainder in currency is below
    // 0.001, else 1 when part of it is settled, else 0.
    static int IRozlicz(Currency RemainingWal, Currency SettledWal);
};
