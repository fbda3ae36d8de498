/*
 * Asks for warehouses and one date, then sends the server one stock-taking call per warehouse.
 * Both choices come first, so a cancel, or a list with nothing ticked, ends before any such call
 * is made. An error is caught inside the loop, logged and shown, and the next warehouse follows.
 * The progress window is optional: without it errors go to a message box and the server's lines
 * are not shown.
 */
#include "trade/registers/StockTakingOfWarehouses.h"

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "services/DbGuiSupport.h"
#include "services/ProgressWizard.h"
#include "services/ScreenApplication.h"
#include "services/TickedChoice.h"
#include "services/screen/ValueDialogs.h"
#include "shells/ClientDataSetBrowseShell.h"

#include <QCoreApplication>
#include <QLoggingCategory>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

Q_LOGGING_CATEGORY(lcWarehouseStockTaking, "tarnik.trade.registers")

}   // namespace

namespace WarehouseStockTaking {

QString StockTakeWarehouse(int Warehouse, TDateTime Date)
{
    IConnectSupport *work = ConnectSupport();
    if (!work || !work->GetConnection())
        throw EDatabaseError(u"Brak połączenia z bazą danych"_s);
    TParams p;
    p.CreateParam(ftString, u"k"_s).SetValue(KeyWholeWarehouse);
    p.CreateParam(ftInteger, u"m"_s).SetValue(Variant(Warehouse));
    // Floor drops the time of day, which is the fraction of the day number: 45000.75 becomes
    // 45000. The date offered to the user starts from Now(), which carries a time.
    p.CreateParam(ftDate, u"d"_s).SetValue(Variant::FromDateTime(TDateTime(std::floor(double(Date)))));
    const std::unique_ptr<TClientDataSet> row =
        work->OpenQueryOwned(u"CALL C_Zelto_Inwentaryzacja_Tools(:k, '', '', '', '', :m, :d, '', '')"_s, &p);
    // No row or no MSG column gives an empty text, which the caller passes over in silence; a
    // refusal arrives as an exception instead.
    TField *msg = row && row->Active() && !row->IsEmpty() ? row->FindField(u"MSG"_s) : nullptr;
    return msg ? msg->AsString() : QString();
}

QStringList ChooseWarehouses(bool &Confirmed)
{
    // The query gives every row a Checked of '0', so the list starts with nothing ticked, and Nr
    // is the key that comes back for the ticked rows.
    return ChooseTickedKeys(
        WarehousesCaption,
        u"SELECT '0' AS Checked, IdnMagazynu AS Nr, symbol AS Symbol, Opis FROM Magazyny ORDER BY IdnMagazynu"_s,
        u"Nr"_s, {u"Checked"_s}, Confirmed);
}

bool StockTakeChosenWarehouses()
{
    bool confirmed = false;
    const QStringList warehouses = ChooseWarehouses(confirmed);
    if (!confirmed || warehouses.isEmpty())
        return false;
    TDateTime date = Now();
    if (!Screen().ValueDialogs().ExecuteEditDate(DateQuestion, date))
        return false;
    std::unique_ptr<IProgressWizard> progress = NewProgressWizard();
    if (progress)
        progress->Start(false, false, ProgressTitle, ProgressText);
    for (const QString &w : warehouses) {
        try {
            const QString line = StockTakeWarehouse(w.toInt(), date);
            if (progress && !line.isEmpty())
                progress->AddStep(line);
        } catch (const std::exception &e) {
            qCWarning(lcWarehouseStockTaking) << "stock-taking of warehouse" << w << "refused:" << e.what();
            const QString text = FailedText + u' ' + QString::fromUtf8(e.what());
            if (progress)
                progress->AddError(text);
            else
                ScreenError(text);
        }
        // Each call holds this thread until the server answers, so waiting events, such as
        // repainting the window, get their turn between calls.
        QCoreApplication::processEvents();
    }
    if (progress)
        progress->Finish();
    // True even when every call was refused.
    return true;
}

}   // namespace WarehouseStockTaking
