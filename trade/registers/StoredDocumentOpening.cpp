/*
 * Lets the goods turnover form open a stored document by its number through a static hook, which
 * one registered function sets and the other clears. The number is first turned into a GUID and a
 * kind, and the kind's group then decides whether the sales editor gets the document or the user
 * is told there is no editor.
 */
#include "trade/registers/StoredDocumentOpening.h"

#include "trade/core/D_98_Decl.h"
#include "trade/core/E_Sprzedaz.h"
#include "trade/core/OperKinds.h"

#include "goods/zestawienia/F_DBCZObrotyTowaru.h"

#include "connection/ConnectSupport.h"
#include "db/Params.h"
#include "mainwin/PlaceDispatcher.h"
#include "places/D_GUI_Sorvan.h"
#include "services/ScreenApplication.h"

using namespace Qt::StringLiterals;

namespace {

// The row of the place registrations that the opener takes.
constexpr int StoredDocumentOpeningRow = 151;

}   // namespace

bool EditStoredDocument(int Idn)
{
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return false;
    TParams p;
    p.CreateParam(ftInteger, u"i"_s).SetValue(Variant(Idn));
    QString guid;
    int kind = 0;
    // The same parameter serves both queries. The chain stops at the first miss, so an unknown
    // number, an empty GUID and an unread kind end in one message.
    if (!work->GetString(u"SELECT GUID FROM opng WHERE idn = :i"_s, u"GUID"_s, guid, &p) || guid.isEmpty() ||
        !work->GetInteger(u"SELECT rodzaj FROM opng WHERE idn = :i"_s, u"rodzaj"_s, kind, &p)) {
        ScreenMessage(u"Nie znaleziono dokumentu o identyfikatorze %1."_s.arg(Idn));
        return false;
    }
    const int group = GrupaOfRodzaj(kind);
    // The test relies on the numeric order of the group constants: a group numbered between kgST
    // and kgZP goes to the editor.
    if (group < kgST || group > kgZP) {
        const TOperKind *k = OperKindOf(kind);
        ScreenMessage(u"Dokument: %1, (%2).\r"_s.arg(k ? k->nazwa : QString::number(kind), k ? k->opis : QString()) +
                      TPlaceDispatcher::NotBuiltMessage(u"Edytor dokumentów"_s));
        return false;
    }
    EditStoredSalesDocument(guid);
    return true;
}

void AddStoredDocumentOpeningRegistrations()
{
    AddPlaceRegistration(
        StoredDocumentOpeningRow, [] { TFDBCZObrotyTowaru::OperationOpener() = EditStoredDocument; },
        [] { TFDBCZObrotyTowaru::OperationOpener() = nullptr; });
}
