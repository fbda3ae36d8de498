#include "trade/documents/windows/TradeDocumentsWindows.h"

#include "trade/documents/INgPoCOM.h"
#include "trade/documents/KindChoiceWindow.h"
#include "trade/documents/windows/FRodzajOperacjiDlg.h"

#include "bases/Places.h"

namespace {
class TKindChoiceWindow final : public IKindChoiceWindow {
public:
    int ChooseKind(TNgTransact &Params, TGroupSet Groups) override
    {
        const int kind = ExecuteRodzajOperacjiDlg(Params, Groups, TKindSet());
        if (kind >= 0)
            Params.Rodzaj = kind;
        return kind;
    }
};
}   // namespace

void RegisterTradeDocumentsWindows()
{
    // The document controllers join the places' message bus (the rights
    // message) through the bus the window framework installs.
    InstallPlacesBus();
    // A new document that asks for its kind asks it in the kind choice.
    Services::Install<IKindChoiceWindow>(std::make_shared<TKindChoiceWindow>());
}
