#pragma once
// The printouts of the settlements list: the seven degrees of the call to
// pay, each a scenario of the settlements' presenter
// (NewPresentRep(PresentRepRozrach)), and the overdue list over the list.
//
// The rows the user checked reach the server as keys (the presenter's
// SetCheckedFromDataSet) and each request names them with "Zaznaczone=1":
// a call to pay goes out once for each payer of the checked rows, listing
// only the checked documents of that payer. Without a checked row the
// current row's payer is printed with all its open documents. The notes
// are InterestNotes', the balance confirmations BalanceConfirmations'.

#include "services/AppServices.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class IPresentRep;
class TClientDataSetBrowseShell;
class TDataSet;

struct TSettlementPrint {
    int Number;          // the window's report number
    QString Scenario;    // the scenario key
    QString Caption;     // the menu's caption
    bool OverList = false;  // the presenter walks the list's rows itself
};

namespace SettlementPrints {

// The report numbers of the settlements window: the calls to pay under
// CallsGroup, the notes (InterestNotes) under NotesGroup.
inline constexpr int CallsGroup = 100;
inline constexpr int NotesGroup = 200;
// "Dokument" (the current row's document) and "Wygeneruj druk przelewu".
inline constexpr int DocumentReport = 1;
inline constexpr int TransferFormReport = 500;
const std::vector<TSettlementPrint> &All();
const TSettlementPrint *Find(int Number);

// One request the list sends: the payer and the request parameters.
struct TRequest {
    QString Object;
    QString Params;
};
// The requests of a call to pay for the list's rows (checked by
// CheckField, else the current one), in the order of the rows; Keyed
// tells whether the checked rows must be stored as keys first.
std::vector<TRequest> Requests(TDataSet *Rows, const QString &CheckField, bool &Keyed);
// Runs the print through a presenter of the settlements (made by Make,
// NewPresentRep by default): the keys stored, each request presented.
// False when nothing was printed (no rows, no presenter: its message shown).
bool Run(const TSettlementPrint &Print, TDataSet *Rows, const QString &CheckField, TPresentMode Mode,
         TClientDataSetBrowseShell *Shell = nullptr);
std::function<std::unique_ptr<IPresentRep>()> &Make();

// The list's current document in its own printout (the documents'
// presenter choosing the scenario by the document's kind); false when
// nothing was printed (its message shown).
bool PrintDocument(const QString &GUID, TPresentMode Mode);

// The keys of a list's rows whose CheckField is set, else of the current
// row (ElseAll: of every row); none for an empty list.
QStringList Selection(TDataSet *Rows, const QString &CheckField, bool ElseAll);
// The keys into the session's tmp_Prn_Chk_GUID (made anew), where the
// data routines of the printouts read them; false (its message shown)
// when the server refused them.
bool StoreKeys(const QStringList &GUIDs);

}   // namespace SettlementPrints
