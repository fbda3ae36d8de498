#pragma once
// The SWIFT MT940 (statement) and MT942 (interim report) reader. A
// statement's own account is its :25: tag; every :61: line is one line of
// it (value date, debit or credit and its reversals, amount with a decimal
// comma, reference), the :86: that follows its details: the structured
// form of Polish banks ("<code><sep>NN..." with "~" or "<" or "^" as the
// separator: 20-26 the title, 27-29 and 32-33 the counterparty's name, 30
// and 31 its bank and account, 38 its IBAN) or free text as the title. The
// file is read as UTF-8 when it is valid UTF-8, else as Windows-1250.

#include "settlements/statements/StatementReaders.h"

class TMT940Reader : public IStatementReader {
public:
    [[nodiscard]] QString Name() const override { return QStringLiteral("MT940"); }
    [[nodiscard]] TStatementRead Read(const QByteArray &Content, const QString &OwnAccount) const override;
    // The content as text (UTF-8 or Windows-1250).
    static QString Decode(const QByteArray &Content);
};
