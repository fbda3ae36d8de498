#pragma once
// Columns of a browse window over a register read by a plain statement,
// whose fields carry only their column names: the columns the program keeps
// for itself are hidden and the others get Polish titles.
//
// Hidden: keys made by the program (GUID and every "...GUID" link, the
// "idn" counter; an "idn" of text is a typed code titled "Kod"), the check mark, the deleted flag, change times, the row
// rights level and binary data. A field the register has titled or hidden
// itself (its title differs from its name) keeps what it was given; so does
// a field named in keepVisible. A hidden "idn" is titled "Nr", for a grid
// whose own column list still shows it.

#include <QString>
#include <QStringList>

class TDataSet;

void PresentBrowseColumns(TDataSet *dataSet, const QStringList &keepVisible);

// The Polish title of a column name: a known name's title ("idn_kraju":
// "Kod kraju"), else the name as words with a capital letter, acronyms
// such as NIP in capitals ("NAZWA_2": "Nazwa 2").
QString BrowseColumnTitle(const QString &fieldName);

// Whether a column is the program's own (see above).
bool IsTechnicalColumn(const QString &fieldName);
