/*
 * Computes a warehouse's book stock on a chosen date and turns it into the positions of a new
 * stock-taking document. A refresh first works out the opening date and asks for the stock-taking
 * date, and both then go into the query. The resulting rows are later read by
 * FillStockTakingPositions, which a controller reaches through QueryDuringAction, so the shell
 * must be refreshed before the insert.
 */
#include "trade/warehouse/ShellStanInwentaryzacji.h"

#include "trade/documents/INgPoCOM.h"
#include "trade/documents/OPNGInfo.h"
#include "trade/documents/ShlPo.h"

#include "calc/Rounding.h"
#include "connection/ConnectSupport.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "services/ScreenApplication.h"
#include "services/screen/BusyWindow.h"
#include "services/screen/ValueDialogs.h"
#include "settings/RegKelt.h"

#include <QDate>
#include <QScopeGuard>
#include <QScopedValueRollback>

#include <algorithm>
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
    // The fallback for no connection or no opening balance; Found then stays false, and the query
    // leaves out the lower date limit instead of using this date.
    TDateTime opening = QDateToDateTime(QDate(1967, 4, 17));
    if (Found)
        *Found = false;
    if (IConnectSupport *work = ConnectSupport()) {
        Variant row;
        // MAX over no rows still returns one row, holding NULL, so the value itself is tested as
        // well as the row.
        if (work->GetRowValues(u"SELECT Max(DataWplywu) AS DataWplywu \r\nFROM oppo \r\nWHERE \r\nRodzaj = 51 \r\n"_s, row) &&
            row.IsArray() && row.ArrayCount() == 1 && !row[row.ArrayLow()].IsNull()) {
            opening = row[row.ArrayLow()].ToDateTime();
            if (Found)
                *Found = true;
        }
    }
    return opening;
}

// The two-argument arg fills %1 and %2 in one pass, and the next one fills %3 with the warehouse
// number. The lower limit is a finished text when it goes in as %2; without an opening balance it
// is empty and only the upper date applies.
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
    // The date is edited in a copy, so a cancelled question keeps the former stock-taking date.
    // The inherited preparation is then skipped and Aborted tells the caller.
    if (!Screen().ValueDialogs().ExecuteEditDate(DateQuestion, chosen)) {
        Aborted = true;
        return;
    }
    Aborted = false;
    // Drops the time of day, which is the fraction of the number: 45000.75 becomes 45000.
    StockTakingDate = TDateTime(std::floor(double(chosen)));
    TClientDataSetBrowseShell::Data_PrepareSQLBeforeFilter();
}

std::unique_ptr<TShellStanInwentaryzacji> TShellStanInwentaryzacji::CreateWithDataSet(TComponent *owner)
{
    auto shell = std::make_unique<TShellStanInwentaryzacji>(owner);
    auto *ds = new TJSQLClientDataSet(shell.get());
    ds->SetName(u"cdsStanInwentaryzacji"_s);
    if (IConnectSupport *work = ConnectSupport())
        ds->SetSQLConnection(work->GetConnection());
    shell->SetDataSet(ds);
    return shell;
}

// 5000 rows give a step of 50; 250 rows would give 2, so the minimum of 10 applies.
int TShellStanInwentaryzacji::FillStep(int Rows) { return std::max(Rows / 100, 10); }

bool TShellStanInwentaryzacji::QueryBeforeAction(int EditMode, QObject *) { return EditMode == saInsert; }

bool TShellStanInwentaryzacji::QueryAfterAction(int EditMode, QObject *) { return EditMode == saInsert; }

bool TShellStanInwentaryzacji::QueryDuringAction(int EditMode, QObject *Controller)
{
    // A controller of another class becomes null in the cast, and the fill then does nothing; it
    // also ignores modes other than insert.
    FillStockTakingPositions(EditMode, qobject_cast<TINgPoCOM *>(Controller));
    return true;
}

void TShellStanInwentaryzacji::FillStockTakingPositions(int EditMode, TINgPoCOM *Controller)
{
    TDataSet *po = Controller ? Controller->GetPoDataSet() : nullptr;
    TDataSet *stock = GetDataSet();
    if (EditMode != saInsert || !po || !po->Active() || !stock || !stock->Active())
        return;
    // The header is dated and posted before the first position is appended, so the positions are
    // added to a document that already carries the stock-taking date.
    if (TDataSet *h = Controller->GetNgDataSet(); h && h->Active()) {
        if (h->State() != dsEdit && h->State() != dsInsert)
            h->Edit();
        for (const QString &name : {u"datawystaw"_s, u"datasprzed"_s, u"datawplywu"_s})
            if (TField *f = h->FindField(name))
                f->SetAsDateTime(StockTakingDate);
        h->Post();
    }
    const QScopedValueRollback keepPrices(Controller->KeepCopiedPrices, true);
    const int rows = stock->RecordCount();
    const int step = FillStep(rows);
    IBusyWindow &busy = Screen().Busy();
    busy.ShowBusyTitle(FillText);
    busy.SetBusyRange(0, rows, 1);
    busy.SetBusyProgressVisible(true);
    busy.SetBusyPosition(0, FillText);
    const TBookmark here = po->GetBookmark();
    // Runs on success and on an exception alike. A half-filled position is cancelled before the
    // cursor returns to its old place, as moving away from it could post it. Being declared later
    // than keepPrices, this guard runs first, while the price flag is still set.
    auto restore = qScopeGuard([&] {
        if (po->State() == dsInsert)
            po->Cancel();
        if (po->BookmarkValid(here))
            po->GotoBookmark(here);
        busy.SetBusyProgressVisible(false);
        busy.CloseBusy();
    });
    const bool bookPrices = RegKelt() && RegKelt()->ReadBool(u"PrzypisywacCenyEwidDoINWENT"_s, false,
                                                             TOPNGInfo::SettingsPath);
    const int digits = OPNGInfo().IloscPrecision;
    TField *goods = stock->FieldByName(u"idntowr"_s);
    TField *quantity = stock->FieldByName(u"ilosc"_s);
    TField *price = stock->FieldByName(bookPrices ? u"cenaewid"_s : u"cena_zakupu"_s);
    TField *place = stock->FindField(u"lokalizacja"_s);
    TField *symbol = stock->FindField(u"symbol"_s);
    TField *poPlace = po->FindField(u"lokalizacja"_s);
    TShlPo *positions = Controller->Positions();
    int counter = 0;
    for (stock->First(); !stock->Eof(); stock->Next(), ++counter) {
        po->Append();
        TField *idntowr = po->FieldByName(u"idntowr"_s);
        // The goods key comes first because the lookup works from it; quantities and price are set
        // after the lookup, so that the stock's values are the ones that remain.
        idntowr->SetAsString(goods->AsString());
        // The goods' symbol, name, unit and VAT rate, as a position typed in the editor gets them.
        if (positions)
            positions->ServerLookupField(idntowr);
        const double book = RoundToDecimals(digits, quantity->AsFloat());
        po->FieldByName(u"ilosc"_s)->SetAsFloat(0);
        // Both fields start from the same rounded book quantity: with 3 decimals, 2.34567 is
        // stored as 2.346 in each.
        po->FieldByName(u"iloscbylo"_s)->SetAsFloat(book);
        po->FieldByName(u"iloscjest"_s)->SetAsFloat(book);
        po->FieldByName(u"cenanet"_s)->SetAsFloat(price->AsFloat());
        if (place && poPlace)
            poPlace->SetAsString(place->AsString());
        po->Post();
        // With 250 rows the step is 10, so the text changes at positions 1, 11, 21 and so on.
        // Messages are processed only then, which keeps the window painted without slowing each
        // row.
        if (counter % step == 0) {
            busy.SetBusyPosition(counter + 1, FillStepText.arg(counter + 1).arg(rows).arg(symbol ? symbol->AsString()
                                                                                                 : QString()));
            busy.ProcessMessages();
        }
    }
}
