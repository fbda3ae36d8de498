#pragma once
// The delimited text records of a statement: a header "01," whose field 2
// is the own account, a transfer "02," holding ,"Incoming Payment", with
// at least 7 fields and field 6 beginning with T: field 2 the counter
// account, field 3 the counterparty's number and one check character,
// field 4 the amount in hundredths, field 5 the value date YYYYMMDD, field
// 7 the title (with at least 9 fields). Every other line is no record.

#include "settlements/statements/StatementReaders.h"

struct TIncomingPayment {
    bool Valid = false;     // a transfer record with numbers where they belong
    int KontrIdn = 0;
    QDate Data;
    Currency Kwota;
    QString Konto, Tytul;
    int Mc = 0, Rok = 0;
};

class TStatementRecords {
public:
    // The own account of a header record, empty for any other line.
    static QString ParseStatementHeaderRecord(const QString &Line);
    // A transfer record; Valid false for any other line, and for a record
    // whose number, amount or date is not one (Error says which).
    static TIncomingPayment ParseIncomingPaymentRecord(const QString &Line, QString *Error = nullptr);
    // The month a title names: "m-c 03/2024", "mc: 03.2024", "MC: ...",
    // "MC:03.2024"; first marker wins; false when none holds numbers.
    static bool MonthFromTitle(const QString &Title, int &Month, int &Year);
    // A payroll title: one of the prefixes (";"-separated, default
    // "wynagr.;wynagrodz.;") occurs, in any case, in " " + title.
    static bool IsPayrollTitle(const QString &Title, const QString &Prefixes = DefaultPayrollPrefixes);
    static inline const QString DefaultPayrollPrefixes = QStringLiteral("wynagr.;wynagrodz.;");
};
