#pragma once
// The account pattern of a document template line ("201-%k:5") expanded by
// the values of the document being posted. Macros are replaced in a fixed
// order, each at every place it stands in the text as it is at its turn; a
// macro followed by ":" and one or two digits is padded on the left with
// "0" to that width. A macro whose value equals its empty marker leaves the
// pattern unresolved (the code tells which value was missing); category
// macros never do. The text is then put in stored form ("*|201|00012").

#include <QHash>
#include <QString>

#include <array>

// One entry of the category-column dictionary: its FK account and its five
// parameters, keyed by column number, type (0 document columns, 1 position
// columns) and key.
struct TCategoryEntry {
    QString KontoFK;
    std::array<QString, 5> Params;
};

struct TCategoryDictionary {
    void Add(int ColNr, int Typ, const QString &Klucz, TCategoryEntry Entry);
    const TCategoryEntry *Find(int ColNr, int Typ, const QString &Klucz) const;

private:
    QHash<QString, TCategoryEntry> m_entries;
};

// The document's values the macros stand for.
struct TPatternValues {
    QString MagazynZ, MagazynDo;             // posting groups of the source and target warehouse (%mz, %md)
    QString SymbolMagazynuZ, SymbolMagazynuDo; // %msz, %msd
    QString KontrAnalitykaPowiazanych;       // %l
    QString WydzialAnalityka;                // %w
    QString ZlecSyntetyka = QStringLiteral(" "); // %zs: always one blank
    QString ZlecAnalityka;                   // %z
    QString KontrAnalityka;                  // %k
    QString PlatnikAnalityka;                // %p
    // The category values of entry columns 0..9 (%c0..%c9).
    std::array<QString, 10> Categories;
    const TCategoryDictionary *Dictionary = nullptr;
};

struct TExpandedAccount {
    QString Text;     // the expanded pattern, with "-" between parts
    QString Stored;   // its stored form
    // 0 resolved; else the code of the first missing value: 1 counterparty
    // or payer, 2 related parties, 3 department, 4 job order, 5 warehouse.
    int Unresolved = 0;
};

TExpandedAccount ExpandAccountPattern(const QString &Pattern, const TPatternValues &Values);

// "-" to "|", and "*|" in front unless the text begins with it.
QString PatternToStoredAccount(const QString &Text);
