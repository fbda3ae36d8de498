#pragma once
// The golden cases of the position calculator (data/position_calc_cases.tsv)
// and the server's DECIMAL mirror of its rules (data/position_calc_mirror.sql):
// reading, writing and loading them.

#include "calc/FixedPointMoney.h"
#include "trade/documents/PositionCalculator.h"

#include <QString>
#include <QStringList>
#include <vector>

class TSQLConnection;

struct TCalcCase {
    QString Name;
    TCalcSettings Settings;
    TCalcPosValues In;
    TCalcPosValues Out;   // only the computed values are compared (see SameResults)
};

// The folder of the data files.
QString TradeCasesDir();
// The golden cases file, one case a line after the header; raises on a line
// that does not read.
std::vector<TCalcCase> ReadCalcCases(const QString &fileName);
// A case as a line of that file (inputs and the given results).
QString CalcCaseLine(const TCalcCase &c);
QString CalcCaseHeader();
// The values the calculator computes, as one text ("C R CR CNPL NW N VAT G GW CB CWR").
QString CalcResultText(const TCalcPosValues &v);
// Creates the mirror's functions and procedure in the connection's database.
void LoadCalcMirror(TSQLConnection &conn);
// The mirror's results for a case's inputs, as CalcResultText gives them.
QString MirrorResult(TSQLConnection &conn, const TCalcCase &c);

// One row of the VAT table's golden cases (data/vat_table_cases.tsv).
struct TVatCase {
    QString Name;
    bool Gross = false;
    int IdVat = 0;
    QString Sum, Netto, Vat, Brutto;   // as written, a point and two decimals
};
std::vector<TVatCase> ReadVatCases();
