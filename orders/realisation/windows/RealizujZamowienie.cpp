#include "orders/realisation/windows/RealizujZamowienie.h"

#include "orders/realisation/OrderDocumentRealisation.h"

#include "trade/editors/NgEWizard.h"
#include "trade/editors/windows/E_OpngE.h"

#include "services/ScreenApplication.h"
#include "settings/RegKelt.h"

#include <QUuid>

using namespace Qt::StringLiterals;

namespace {

// The price-copy mode: the user's pick where the station shows the choice
// (its cancel is mode 0, not a cancelled realisation), else 0.
int choosePriceMode(int OrderKind)
{
    IRegKelt *settings = RegKelt();
    if (settings && !settings->ReadBool(u"Pokaz_wybor_przepisywania_cen"_s, true, u"OPNGINFOPATH"_s))
        return 0;
    int index = 1;
    const int chosen = Screen().ValueDialogs().ExecuteRadioChoiceList(PriceCopyPrompt, PriceCopyChoices(OrderKind), index);
    return chosen < 0 ? 0 : chosen;
}

}   // namespace

bool RealizujZamowienie(const QString &OrderGuid)
{
    const int orderKind = OrderGuid.isEmpty() ? -1 : OrderKindOf(OrderGuid);
    if (orderKind < 0)
        return false;
    const int mode = choosePriceMode(orderKind);
    const QString guid = QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
    if (const std::optional<QString> refusal = StartOrderRealisationCopy(guid, OrderGuid, mode)) {
        if (!refusal->isEmpty())
            ScreenError(*refusal);
        return false;
    }
    if (!ExecuteNgEWizard(RealisationWizardMode(orderKind), guid, -1, -1))
        return false;
    return ExecuteEditCopyDocument(guid, true);
}
