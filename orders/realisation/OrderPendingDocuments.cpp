/*
 * Lists the orders that await a financial document, has the server make the document of each
 * checked one and sends it to the report presenter as a PDF. CreateChecked walks a data set with
 * the columns of OpenOffer and uses two keys of each checked row: Create takes the order's,
 * Present the document's. Create has to come first, as it makes the document that Present prints.
 */
#include "orders/realisation/OrderPendingDocuments.h"

#include "trade/editors/EditCopyCall.h"

#include "connection/ConnectSupport.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "services/PresentRep.h"

#include <QScopeGuard>

using namespace Qt::StringLiterals;

std::unique_ptr<TClientDataSet> TOrderPendingDocuments::OpenOffer()
{
    return EditCopyWork().OpenQueryOwned(
        u"CALL C_Zelto_TE_Proc('ZM->FIN.SELECT.ZM', '', 'OP', '', '', '', '', '', '' , @Params);"_s);
}

void TOrderPendingDocuments::Create(const QString &OrderGuid)
{
    TParams p;
    p.CreateParam(ftString, u"g"_s).SetValue(OrderGuid);
    EditCopyWork().ExecuteWithParams(
        u"CALL C_Zelto_TE_Proc('ZM->FIN.Create.Tymczasowa', '', 'OP', '', ?, '', '', '', '1' , @Params);"_s, &p);
}

bool TOrderPendingDocuments::Present(const QString &DocumentGuid)
{
    std::unique_ptr<IPresentRep> presenter = NewPresentRep(PresentRepDocuments);
    if (!presenter)
        return false;
    presenter->SetRequestTag(PresenterTag);
    return presenter->PresentForGUID(presenter->DefaultScenario(DocumentGuid), DocumentGuid, pmPDF, Variant(),
                                     Variant(u"NoDialog"_s), QString());
}

int TOrderPendingDocuments::CreateChecked(TDataSet *Rows, const std::function<void(int Row)> &Step)
{
    if (!Rows || !Rows->Active())
        return 0;
    // A row still being edited or inserted is posted first, so that its tick counts and the
    // bookmark is taken on a settled row.
    if (Rows->State() == dsEdit || Rows->State() == dsInsert)
        Rows->Post();
    const TBookmark here = Rows->GetBookmark();
    // The guard also runs when a server error is thrown, so the list returns to its row however
    // the walk ends.
    const auto back = qScopeGuard([Rows, here] { Rows->GotoBookmark(here); });
    int made = 0, row = 0;
    for (Rows->First(); !Rows->Eof(); Rows->Next()) {
        // Counts all rows passed, while made counts the checked ones: ticks on rows 2 and 5 give
        // Step 2 and 5, and the result is 2.
        ++row;
        if (Rows->FieldByName(u"checked"_s)->AsInteger() != 1)
            continue;
        if (Step)
            Step(row);
        Create(Rows->FieldByName(u"IdnNg"_s)->AsString());
        Present(Rows->FieldByName(u"IdnOper"_s)->AsString());
        ++made;
    }
    return made;
}
