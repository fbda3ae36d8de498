/*
 * NewRegistryOfficeDocument hands the sales editor a guard whose AfterAction adds a question once
 * the inserting action has succeeded, and stores the answer in the header before the editing goes
 * on.
 */
#include "trade/registers/windows/RegistryOfficeNewDocument.h"

#include "trade/documents/INgPoCOM.h"
#include "trade/sales/windows/E_Sprzedaz.h"

#include "db/DataSet.h"
#include "db/Field.h"
#include "services/ScreenApplication.h"

using namespace Qt::StringLiterals;

const QStringList &TKancelariaRequestOBJ::Directions()
{
    static const QStringList directions = {u"Dokument przychodzący"_s, u"Dokument wychodzący"_s, u"Umowa"_s};
    return directions;
}

bool TKancelariaRequestOBJ::AfterAction()
{
    // Taken before the base call, so the test concerns the action that was pending on entry.
    const bool inserting = PendingAction() == 17;
    if (!TSprzedRequestOBJ::AfterAction())
        return false;
    if (!inserting)
        return true;
    int direction = 0;
    if (Screen().ValueDialogs().ExecuteRadioChoiceList(DirectionPrompt, Directions(), direction) < 0) {
        Refuse();
        return false;
    }
    TDataSet *header = Controller ? Controller->GetNgDataSet() : nullptr;
    TField *field = header ? header->FindField(u"kancelaria_kierunek"_s) : nullptr;
    if (!field) {
        Refuse();
        return false;
    }
    if (header->State() == dsBrowse)
        header->Edit();
    // The list index counts from 0 and the column from 1: "Umowa", index 2, is stored as 3. A
    // header in browse state was put into edit first, because a field takes a value only then.
    field->SetAsInteger(direction + 1);
    header->Post();
    return true;
}

bool NewRegistryOfficeDocument()
{
    TNgTransact params;
    params.Rodzaj = RegistryOfficeKind;
    params.AskKind = false;
    params.Data = DocumentWorkingDate();
    TKancelariaRequestOBJ guard;
    return EditNewSalesDocument(params, &guard);
}
