#pragma once
// Changing the kind of a registry-office document (kind 104 "ZP NN" or 111
// "KN IN") into a purchase document: the server says whether it may
// change (opng_Kancelaria_Zmien_Rodzaj 'init': "STOP..." is shown as an
// error and ends, anything but "OK" is asked, No ends), the user picks the
// new kind from the kinds the server offers ("Wybór rodzaju"); for an
// invoice that may take warehouse documents he says whether the invoice
// takes the goods itself; a correction kind (other than 26) asks the
// corrected document (the caller's choice of the corrected document; kinds
// 25 and 78 may name none), whose warehouse becomes the default; a kind with a stock
// direction asks the warehouse ("Wybór magazynu ", those he may issue from
// or receive into). Then the server changes the kind ('UPDATE.rodzaj') and
// links the corrected document ('KOR.init'), checking everything again, in
// one transaction: a refused link takes the kind's change back.
// Every cancel ends without a change and without a message.

#include <QString>

#include <functional>

struct TRegistryKindChange {
    int NewKind = -1;
    // 1 when warehouse documents take the goods of the invoice, 0 when it
    // takes them itself, -1 when not asked.
    int FvRuDoWz = -1;
    int Warehouse = 0;
    QString CorrectedGuid;
};

inline const QString KindChoiceCaption = QStringLiteral("Wybór rodzaju");
inline const QString WarehouseChoiceCaption = QStringLiteral("Wybór magazynu ");

class TDataSet;

// The kinds' list as the choice shows it: the kind, its symbol and its
// description.
void ShowKindChoiceColumns(TDataSet *Kinds);
// The choice of the document a correction of Kind corrects, starting from
// the counterparty (which the user may change): true on OK with the
// document's GUID, empty when the kind may name none and the user said so.
using TCorrectedDocumentChooser = std::function<bool(QString &KontrGuid, int Kind, QString &DocumentGuid)>;

// The steps above for the document of the GUID; true when the server took
// the new kind (Change then tells what was chosen). A server refusal
// raises with its text.
bool ChangeRegistryDocumentKindSteps(const QString &Guid, TRegistryKindChange &Change,
                                     const TCorrectedDocumentChooser &ChooseCorrected);
