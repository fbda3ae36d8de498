/*
 * Refreshes the header's derived fields once the inherited record step is done, and puts PrintGUID
 * in place of a missing key before the inherited edit check runs. PrintGUID therefore has to be
 * set before an action without a key.
 */
#include "trade/sales/INgPoCOMSprzedPrint.h"

#include "trade/sales/INgPoCOMSprzed.h"

#include "db/DataSet.h"

using namespace Qt::StringLiterals;

TINgPoCOMPrint::TINgPoCOMPrint(TComponent *owner) : TINgPoCOMDokumenty(owner) {}

void TINgPoCOMPrint::DoAfterRecordAction()
{
    TINgPoCOMDokumenty::DoAfterRecordAction();
    // The header's derived fields recomputed by an edit and post that
    // stay in memory (nothing is applied).
    TDataSet *h = GetDataSet();
    if (h && h->Active() && !h->IsEmpty()) {
        h->Edit();
        h->Post();
    }
}

bool TINgPoCOMPrint::EditRecordChecked(int ActionCode, const Variant &Key)
{
    // An empty variant and an empty text both count as no key.
    const bool empty = Key.IsEmpty() || (Key.IsText() && Key.ToString().isEmpty());
    return TINgPoCOMDokumenty::EditRecordChecked(ActionCode, empty ? Variant(PrintGUID) : Key);
}

TINgPoCOMSprzedPrint::TINgPoCOMSprzedPrint(TComponent *owner) : TINgPoCOMPrint(owner) {}

void TINgPoCOMSprzedPrint::CalcPrintFields(TDataSet *Header)
{
    TINgPoCOMSprzed::FillPaymentLabels(Header);
    UpdateLabelInfo();
}
