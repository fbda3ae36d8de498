/*
 * Asks its questions one dialog after another and returns false at the first one cancelled, so
 * nothing is started on the server until the last answer is in. The answers are sent under a fresh
 * GUID, and the same GUID then opens the editor on the copy filled from them.
 */
#include "orders/realisation/windows/MMZbiorcza.h"

#include "orders/realisation/OrderDocumentRealisation.h"

#include "trade/editors/windows/E_OpngE.h"

#include "core/DateTime.h"
#include "services/ScreenApplication.h"
#include "services/screen/ValueDialogs.h"

#include <QUuid>

using namespace Qt::StringLiterals;

namespace {

// A warehouse of the list chosen under the caption; -1 when cancelled.
int chooseWarehouse(const QString &Caption, const std::vector<std::pair<int, QString>> &Warehouses, int Preferred)
{
    QStringList names;
    // A Preferred that is not in the list, such as -1, leaves the first warehouse selected.
    int index = 0;
    for (size_t i = 0; i < Warehouses.size(); ++i) {
        names << Warehouses[i].second;
        if (Warehouses[i].first == Preferred)
            index = int(i);
    }
    index = Screen().ValueDialogs().ExecuteRadioChoiceList(Caption, names, index);
    // The dialog answers with a position, which is turned back into the warehouse's idn here.
    return index < 0 || index >= int(Warehouses.size()) ? -1 : Warehouses[size_t(index)].first;
}

}   // namespace

bool RealizujMMZbiorcza(const std::vector<std::pair<int, QString>> &Warehouses)
{
    if (Warehouses.empty())
        return false;
    int first = 0;
    const int which = Screen().ValueDialogs().ExecuteRadioChoiceList(
        u"Dokument zbiorczy z zamówień"_s,
        {u"Przesunięcie MM towarów zamówionych na dzień"_s, u"Przyjęcie PZ niezapłaconych zwrotów z dnia"_s}, first);
    if (which < 0)
        return false;
    const int kind = which == 0 ? CollectiveTransferKind : CollectiveReturnsKind;
    TDateTime day = QDateToDateTime(QDate::currentDate());
    if (!Screen().ValueDialogs().ExecuteEditDate(u"Termin realizacji zamówień"_s, day))
        return false;
    const int to = chooseWarehouse(u"Wybierz magazyn wysyłkowy zamówień"_s, Warehouses, -1);
    if (to < 0)
        return false;
    // Stays 0 for the returns receipt, which asks for no issuing warehouse.
    int from = 0;
    if (kind == CollectiveTransferKind) {
        // The first warehouse other than the dispatch one is offered.
        int other = Warehouses.front().first;
        // With warehouses 5, 7 and 9 and dispatch 5 the offer is 7; a list of one offers the
        // dispatch warehouse itself.
        for (const auto &w : Warehouses)
            if (w.first != to) {
                other = w.first;
                break;
            }
        from = chooseWarehouse(u"Wybierz magazyn wydający towar"_s, Warehouses, other);
        if (from < 0)
            return false;
    }
    const QString guid = QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
    // A value here means the start was refused; an empty text in it ends the road without a
    // message.
    if (const std::optional<QString> refusal = StartCollectiveTransferCopy(guid, DateTimeToQDate(day), kind, from, to)) {
        if (!refusal->isEmpty())
            ScreenError(*refusal);
        return false;
    }
    return ExecuteEditCopyDocument(guid, true);
}
