#pragma once
// The statement readers: a bank statement file read into its lines. Each
// reader is compiled into the program and found by its name (the name a
// bank account's "EPrzelew_ImportDLL" holds, in any case, a path and
// ".dll" ignored); no library is ever loaded from a value of the
// database. "MT940" and "MT942" read SWIFT statements (one reader for
// both, also under the name "bank_mt94x_bre.dll", which keeps only the
// lines of the own account when the file holds several), "TXT" the
// delimited text records "01,"/"02," (TStatementRecords).

#include "core/Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

// One line of a statement, with the fields the import reads.
struct TStatementLine {
    int KontrIdn = 0;           // the counterparty's idn; 0 unknown, negative a hint
    QDate DataPlatnosci;        // value date
    Currency Kwota;             // signed: money in positive
    QString Tytul;              // the payment's title
    QString NrRozliczeniowy;    // the bank's clearing number or reference
    QString ZeltoUwagi;         // the bank's remarks
    QString KontrahNazwa;
    QString KontrahNrKonta;
    QString SWIFT;
    QString KontrGUID;          // set by the identification
    int Mc = 0, Rok = 0;        // the month the payment concerns (text records)
    QString OwnAccount;         // the statement's own account, normalised
};

struct TStatementRead {
    std::vector<TStatementLine> Lines;
    QStringList Errors;         // lines the reader could not take, by their number
};

class IStatementReader {
public:
    virtual ~IStatementReader() = default;
    [[nodiscard]] virtual QString Name() const = 0;
    // Reads the file's content; OwnAccount (normalised; empty for all)
    // keeps only that account's statements where the file holds several.
    [[nodiscard]] virtual TStatementRead Read(const QByteArray &Content, const QString &OwnAccount) const = 0;
};

class TStatementReaders {
public:
    // The reader of the name, nullptr when none is compiled in.
    static const IStatementReader *Find(const QString &Name);
    // Whether the name asks for the own account's lines only.
    static bool MultiAccount(const QString &Name);
    [[nodiscard]] static QStringList Names();
    static inline const QString NoReaderText =
        QStringLiteral("Nastąpił problem z importem..\rBrak czytnika wyciągów o nazwie: %1");
};
