#pragma once
// The instalments of one receivable or payable: the server proposes them
// in the session's table t_row (zelto_clone_tools 'tworz.rozrach.init'),
// the station edits the rows there, and the server makes them documents
// ('tworz.rozrach.apply'): one settlement document per instalment and the
// correction that settles the split document with them, in one unit. While the
// rows are edited their sum is kept equal to the amount: the last
// instalment takes any difference above a grosz.

#include "core/Currency.h"

#include <QDate>
#include <QString>
#include <vector>

class TSQLConnection;

struct TInstalmentRow {
    int Lp = 0;
    Currency CKwotaWal;
    QString NumerDokFin, NumerWewn;
    QDate DataPlatnosci, DataWystaw;
    QString Opis;
};

namespace Instalments {
// A grosz: a difference up to it is kept.
inline const Currency Tolerance = Currency::FromRaw(100);
// Balances the rows after one was posted: when their sum differs from
// Amount by more than a grosz the last row takes the difference. Answers
// whether a row was corrected.
bool Balance(std::vector<TInstalmentRow> &Rows, const Currency &Amount);
Currency Sum(const std::vector<TInstalmentRow> &Rows);
// The server's proposal of Count instalments of the document, read from t_row.
std::vector<TInstalmentRow> Init(TSQLConnection *Connection, const QString &GUID, int Count);
// Writes the rows back to t_row and has the server make the documents;
// answers the server's message. The refusal is raised with its text.
QString Apply(TSQLConnection *Connection, const QString &GUID, const std::vector<TInstalmentRow> &Rows);
}   // namespace Instalments
