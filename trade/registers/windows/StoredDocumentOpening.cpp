/*
 * Turns a document number into its GUID and kind, and sends the document to the sales editor when
 * the kind's group is one that editor handles. The goods turnover reaches this through the
 * IStoredDocumentOpener service, so it needs no direct call to the editor. The service is
 * installed and removed by the pair of functions given to the place registration.
 */
#include "trade/registers/windows/StoredDocumentOpening.h"

#include "trade/documents/D_98_Decl.h"
#include "trade/sales/windows/E_Sprzedaz.h"
#include "trade/documents/OperKinds.h"
#include "trade/sales/SprzedRequestOBJ.h"

#include "goods/zestawienia/windows/F_DBCZObrotyTowaru.h"

#include "connection/ConnectSupport.h"
#include "db/Params.h"
#include "mainwin/PlaceDispatcher.h"
#include "places/D_GUI_Sorvan.h"
#include "services/ScreenApplication.h"

using namespace Qt::StringLiterals;

namespace {

// The row of the place registrations that the opener takes.
constexpr int StoredDocumentOpeningRow = 151;

class TStoredDocumentEditorOpener : public IStoredDocumentOpener {
public:
    bool OpenStoredDocument(int Idn) override { return EditStoredDocument(Idn); }
};

}   // namespace

bool EditStoredDocument(int Idn)
{
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return false;
    TParams p;
    p.CreateParam(ftInteger, u"i"_s).SetValue(Variant(Idn));
    Variant row;
    const bool found = work->GetRowValues(u"SELECT GUID, rodzaj FROM opng WHERE idn = :i"_s, row, &p) &&
        row.IsArray() && row.ArrayCount() == 2;
    // A failed query, a row of another shape and an empty GUID all come out as an empty text, so
    // one test covers them. Past that test the row is known to hold two values, which makes
    // reading the kind from it valid.
    const QString guid = found ? row[row.ArrayLow()].ToString() : QString();
    if (guid.isEmpty()) {
        ScreenMessage(u"Nie znaleziono dokumentu o identyfikatorze %1."_s.arg(Idn));
        return false;
    }
    const int kind = row[row.ArrayLow() + 1].ToInt();
    const int group = GrupaOfRodzaj(kind);
    // The test takes the groups as one continuous range from kgST to kgZP, so it depends on the
    // numeric order of those constants.
    if (group < kgST || group > kgZP) {
        const TOperKind *k = OperKindOf(kind);
        ScreenMessage(u"Dokument: %1, (%2).\r"_s.arg(k ? k->nazwa : QString::number(kind), k ? k->opis : QString()) +
                      TPlaceDispatcher::NotBuiltMessage(u"Edytor dokumentów"_s));
        return false;
    }
    // The documents' request guard checks the stored document as it opens.
    TSprzedRequestOBJ guard;
    EditStoredSalesDocument(guid, &guard);
    return true;
}

void AddStoredDocumentOpeningRegistrations()
{
    AddPlaceRegistration(
        StoredDocumentOpeningRow,
        [] { Services::Install<IStoredDocumentOpener>(std::make_shared<TStoredDocumentEditorOpener>()); },
        [] { Services::Install<IStoredDocumentOpener>(nullptr); });
}
