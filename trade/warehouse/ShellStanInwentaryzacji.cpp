#include "trade/warehouse/ShellStanInwentaryzacji.h"

#include "connection/ConnectSupport.h"
#include "services/ScreenApplication.h"
#include "services/screen/ValueDialogs.h"

#include <QDate>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

QString stanDateLiteral(TDateTime d) { return u"'%1'"_s.arg(DateTimeToQDate(d).toString(u"yyyy-MM-dd"_s)); }

}   // namespace

TShellStanInwentaryzacji::TShellStanInwentaryzacji(TComponent *owner)
    : TClientDataSetBrowseShell(owner), StockTakingDate(QDateToDateTime(QDate::currentDate()))
{
}

TDateTime TShellStanInwentaryzacji::OpeningBalanceDate(bool *Found)
{
    TDateTime opening = QDateToDateTime(QDate(1967, 4, 17));
    if (Found)
        *Found = false;
    if (IConnectSupport *work = ConnectSupport()) {
        Variant row;
        if (work->GetRowValues(u"SELECT Max(DataWplywu) AS DataWplywu \r\nFROM oppo \r\nWHERE \r\nRodzaj = 51 \r\n"_s, row) &&
            row.IsArray() && row.ArrayCount() == 1 && !row[row.ArrayLow()].IsNull()) {
            opening = row[row.ArrayLow()].ToDateTime();
            if (Found)
                *Found = true;
        }
    }
    return opening;
}

void TShellStanInwentaryzacji::GetDefaultSQL(QString &sql)
{
    // Movements carry no date of their own: the position's receipt date.
    sql = u"SELECT o.idntowr, sum(o.ilosc) as ilosc, t.cenazkpnet as cena_zakupu, t.cenaewid, t.nazwa as nazwa, "
          "t.symbol as symbol  ,CONCAT(t.lokalizacja1,' ',t.lokalizacja2,' ',t.lokalizacja3,' ',t.lokalizacja4) AS "
          "lokalizacja FROM oppo_mag o INNER JOIN oppo p ON p.GUID = o.guid INNER JOIN TowrNg t on t.guid = o.idntowr "
          "WHERE (p.datawplywu <= %1) %2AND o.tymczasowa = 0 AND (o.magazyn=%3) "
          "GROUP BY o.idntowr  "_s.arg(stanDateLiteral(StockTakingDate),
                                       HasOpeningBalance ? u"AND (p.datawplywu >= %1) "_s.arg(stanDateLiteral(OpeningDate))
                                                         : QString())
              .arg(Magazyn);
}

void TShellStanInwentaryzacji::Data_PrepareSQLBeforeFilter()
{
    OpeningDate = OpeningBalanceDate(&HasOpeningBalance);
    TDateTime chosen = StockTakingDate;
    if (!Screen().ValueDialogs().ExecuteEditDate(DateQuestion, chosen)) {
        Aborted = true;
        return;
    }
    Aborted = false;
    StockTakingDate = TDateTime(std::floor(double(chosen)));
    TClientDataSetBrowseShell::Data_PrepareSQLBeforeFilter();
}
