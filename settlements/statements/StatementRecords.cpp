/*
 * Parses single lines of the delimited text format and recognises months and payroll wording in
 * payment titles. The functions keep no state between calls; linking payments to the header above
 * them is left to the caller. A line of another kind gives an empty result in silence, while a
 * payment record with a bad number, amount or date also gives a message.
 */
#include "settlements/statements/StatementRecords.h"

#include "settlements/statements/AccountNumber.h"

using namespace Qt::StringLiterals;

QString TStatementRecords::ParseStatementHeaderRecord(const QString &Line)
{
    if (!Line.startsWith(u"01,"_s))
        return QString();
    const QStringList f = Line.split(u',');
    if (f.size() < 3)
        return QString();
    QString a = f.at(2);
    a.remove(u'"');
    return TAccountNumber::Normalised(a);
}

bool TStatementRecords::MonthFromTitle(const QString &Title, int &Month, int &Year)
{
    struct Marker {
        QString Text;
        int MonthAt, YearAt;
    };
    // Offsets count from the marker's start: in "m-c 03/2024" the month is at 4 and the year at 7.
    // "MC: " must stand before "MC:", which would match the same title and read the month one
    // character too early.
    static const Marker markers[] = {{u"m-c "_s, 4, 7}, {u"mc: "_s, 4, 7}, {u"MC: "_s, 4, 7}, {u"MC:"_s, 3, 6}};
    for (const Marker &m : markers) {
        const qsizetype at = Title.indexOf(m.Text);
        if (at < 0)
            continue;
        bool okM = false, okY = false;
        const int month = Title.mid(at + m.MonthAt, 2).toInt(&okM);
        const int year = Title.mid(at + m.YearAt, 4).toInt(&okY);
        if (okM && okY && month >= 1 && month <= 12) {
            Month = month;
            Year = year;
            return true;
        }
        // The first marker found decides, even if a later one would give a valid month. Month and
        // Year are then left as they were.
        return false;
    }
    return false;
}

bool TStatementRecords::IsPayrollTitle(const QString &Title, const QString &Prefixes)
{
    const QString title = u' ' + Title.toUpper();
    // Skipping empty parts matters: the default list ends in ";", and an empty prefix would be
    // found in every title.
    for (const QString &p : Prefixes.split(u';', Qt::SkipEmptyParts))
        if (title.contains(p.trimmed().toUpper()))
            return true;
    return false;
}

TIncomingPayment TStatementRecords::ParseIncomingPaymentRecord(const QString &Line, QString *Error)
{
    TIncomingPayment p;
    if (!Line.startsWith(u"02,"_s) || !Line.contains(u",\"Incoming Payment\","_s))
        return p;
    const QStringList f = Line.split(u',');
    if (f.size() < 7 || !f.at(6).startsWith(u'T', Qt::CaseInsensitive))
        return p;
    bool okN = false, okA = false;
    const QString number = f.at(3).trimmed();
    // Drops the check character: "1234X" gives 1234. An empty or one-character field leaves no
    // digits and is reported as a bad number.
    p.KontrIdn = number.left(number.size() - 1).toInt(&okN);
    const qlonglong hundredths = f.at(4).trimmed().toLongLong(&okA);
    const QString date = f.at(5).trimmed();
    p.Data = QDate::fromString(date, u"yyyyMMdd"_s);
    // Only the first fault is reported, in the order number, amount, date. Fields already filled
    // stay in p, so callers must look at Valid first.
    if (!okN || !okA || !p.Data.isValid()) {
        if (Error)
            *Error = !okN ? u"Błędny numer kontrahenta: %1"_s.arg(number)
                   : !okA ? u"Błędna kwota: %1"_s.arg(f.at(4)) : u"Błędna data: %1"_s.arg(date);
        return p;
    }
    // Raw units are ten-thousandths: 150000 hundredths become 15000000, that is 1500.00.
    p.Kwota = Currency::FromRaw(hundredths * 100);
    if (f.size() >= 9)
        p.Tytul = f.at(7);
    QString acct = f.at(2);
    acct.remove(u'-').remove(u'"').remove(u' ');
    p.Konto = TAccountNumber::Normalised(acct);
    // The result can be ignored: without a month in the title Mc and Rok stay 0.
    MonthFromTitle(p.Tytul, p.Mc, p.Rok);
    p.Valid = true;
    return p;
}
