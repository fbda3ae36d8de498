/*
 * Holds the pointer through which callers reach the settlement services, plus the neutral answers
 * of the base class. The pointer starts null and is returned as it is, with no default object
 * behind it. A derived class that overrides only some methods gets these answers for the rest.
 */
#include "trade/documents/RozliczeniaGUI.h"

#include "trade/documents/OperListRoutines.h"

#include "db/DataSet.h"
#include "db/Field.h"
#include "shells/PersistentDataSetShell.h"

using namespace Qt::StringLiterals;

namespace {
TRozliczeniaGUI *g_rozliczenia = nullptr;
}

TRozliczeniaGUI *RozliczeniaGUI() { return g_rozliczenia; }
void SetRozliczeniaGUI(TRozliczeniaGUI *Instance) { g_rozliczenia = Instance; }

bool TRozliczeniaGUI::ShowSettlement(TDataSet *, TPersistentDataSetShell *) { return false; }
TPersistentDataSetShell *TRozliczeniaGUI::GetDocumentController(int) { return nullptr; }
int TRozliczeniaGUI::SettleDocument(int, const QString &, TPersistentDataSetShell *) { return 0; }
// The three lock answers fit together: taking a lock succeeds, releasing one returns 1 and no
// record counts as locked, so code that locks before its work can go on.
bool TRozliczeniaGUI::LockRecord(const QString &, const QString &, const QString &, const QString &) { return true; }
int TRozliczeniaGUI::UnlockRecord(const QString &, const QString &, const QString &, const QString &) { return 1; }
bool TRozliczeniaGUI::IsRecordLocked(const QString &, const QString &, const QString &, const QString &)
{
    return false;
}
int TRozliczeniaGUI::CreateCashPayment(const TPaymentRequest &) { return 0; }
int TRozliczeniaGUI::CreatePayerPayment(const TPaymentRequest &) { return 0; }
int TRozliczeniaGUI::ImportBankPayments() { return 0; }
int TRozliczeniaGUI::CreateBankPayment(const TPaymentRequest &) { return 0; }
bool TRozliczeniaGUI::UpdateSettlementSummary(TDataSet *) { return false; }

QString TRozliczeniaGUI::FormatSettlementCaption(TPersistentDataSetShell *Controller)
{
    TDataSet *ds = Controller ? Controller->GetDataSet() : nullptr;
    TField *name = ds ? ds->FindField(u"kontrnazwa"_s) : nullptr;
    // The three texts go into one arg call, which fills the places in a single pass, so a "%1"
    // inside a number or name stays plain text. A missing dataset or kontrnazwa field leaves the
    // parentheses empty.
    return u"Rozliczenie dok.%1 Nr:'%2' (%3)"_s.arg(KindSymbolOfRecord(Controller), DocumentNumberText(Controller),
                                                  name ? name->AsString() : QString());
}
