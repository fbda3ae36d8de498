#pragma once
// The printouts of the settlements list: the seven degrees of the call to
// pay and the interest and debit notes, each a scenario of the settlements'
// presenter (NewPresentRep(PresentRepRozrach)).
//
// The rows the user checked reach the server as keys (the presenter's
// SetCheckedFromDataSet) and each request names them with "Zaznaczone=1":
// a call to pay goes out once for each payer of the checked rows, listing
// only the checked documents of that payer; a note once for each payer
// (or, grouped, once for all of them). Without a checked row the current
// row's payer is printed with all its open documents. The balance
// confirmations go over the list's shell: one for each payer of its
// checked rows, as at today.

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
    bool Note = false;   // an interest or debit note (dated, from the list)
    bool Grouped = false;   // one printout for all payers
    bool OverList = false;  // the presenter walks the list's rows itself
};

namespace SettlementPrints {

// The report numbers of the settlements window: the calls to pay under
// CallsGroup, the notes under NotesGroup.
inline constexpr int CallsGroup = 100;
inline constexpr int NotesGroup = 200;
const std::vector<TSettlementPrint> &All();
const TSettlementPrint *Find(int Number);

// One request the list sends: the object (a payer for a call to pay, the
// current document for a note) and the request parameters.
struct TRequest {
    QString Object;
    QString Params;
};
// The requests of the print for the list's rows (checked by CheckField,
// else the current one), in the order of the rows; Keyed tells whether
// the checked rows must be stored as keys first.
std::vector<TRequest> Requests(const TSettlementPrint &Print, TDataSet *Rows, const QString &CheckField,
                               const QString &Today, bool &Keyed);
// Runs the print through a presenter of the settlements (made by Make,
// NewPresentRep by default): the keys stored, each request presented.
// False when nothing was printed (no rows, no presenter: its message shown).
bool Run(const TSettlementPrint &Print, TDataSet *Rows, const QString &CheckField, TPresentMode Mode,
         TClientDataSetBrowseShell *Shell = nullptr);
std::function<std::unique_ptr<IPresentRep>()> &Make();

}   // namespace SettlementPrints
