/*
 * Two bound queries on opng give the balance before a document, the balance including it and the
 * last receipt. A query without a result leaves its own fields at their defaults.
 */
#include "printing/presenter/ReceivablesBalance.h"
#include "printing/presenter/TradePresentSql.h"

#include "core/DateTime.h"

using namespace Qt::StringLiterals;

TReceivablesBalance ReadReceivablesBalance(const QString &Counterparty, const QString &Day, double Gross)
{
    TReceivablesBalance b;
    b.ToPay = Gross;
    if (Counterparty.isEmpty() || Day.isEmpty())
        return b;
    // Read as a number: the text of an amount is the user's locale's.
    if (auto r = TradePresentSql::Rows(u"SELECT COALESCE(SUM(IF(CWN, CKwota, -CKwota)), 0) FROM opng WHERE deleted = 0 "
                                       "AND platnikGUID = ? AND rozrachunek = 1 AND datawystaw < ?"_s,
                                       {Counterparty, Day});
        r && r->RowCount() > 0)
        b.Before = TradePresentSql::Number(r->Value(0, 0));
    // Before may be negative: a Gross of 100 after a Before of -30 leaves 70 to pay.
    b.ToPay = Gross + b.Before;
    if (auto r = TradePresentSql::Rows(u"SELECT CKwota, DATE_FORMAT(datawystaw, '%Y-%m-%d') FROM opng WHERE "
                                       "kontrGUID = ? AND deleted = 0 AND rodzaj IN (20, 36) AND datawystaw < ? "
                                       "ORDER BY datawystaw DESC, idn DESC LIMIT 1"_s,
                                       {Counterparty, Day});
        r && r->RowCount() > 0) {
        b.LastPayment = TradePresentSql::Number(r->Value(0, 0));
        const QString paid = VarToStr(r->Value(0, 1));
        // An empty or malformed date reads as 0 here, so it is dropped together with years up to
        // 1979, while LastPayment keeps the amount already read.
        if (paid.left(4).toInt() > 1979)
            b.LastPaymentDate = paid;
    }
    return b;
}
