/*
 * Serves the cash and the bank place through one class, where GetSysId() picks the wording: 2510
 * speaks of bank statements, another id of cash documents. Editing and the cash state pass to
 * hooks kept in static members, so one registration works for both places. Where a hook is not
 * set, the user is told what is missing and the call gives false.
 */
#include "trade/places/windows/DBPlacesKasaBank.h"

#include "trade/places/TradePlaceServices.h"

#include "trade/cashbank/windows/CashBankRegisterChoice.h"

#include "services/ScreenApplication.h"

using namespace Qt::StringLiterals;

QString TDBPlacesKasa::RegisterName()
{
    return GetSysId() == BankSysId ? u"Rejestr wyciągów bankowych"_s : u"Rejestr dokumentów kasowych"_s;
}

bool TDBPlacesKasa::GUI_Browse()
{
    // True opens nothing here; it only keeps the missing message away.
    if (RegisterWindowsRegistered)
        return true;
    ScreenInfo(TradePlaceServices::MissingMessage(RegisterName()));
    return false;
}

bool TDBPlacesKasa::OpenEditShell(const Variant &Key, int Mode, const Variant &Context, int Option)
{
    // Only the key reaches the hook, so the mode, context and option do not change how the
    // document opens.
    Q_UNUSED(Mode)
    Q_UNUSED(Context)
    Q_UNUSED(Option)
    if (EditDocumentWindow)
        return EditDocumentWindow(Key);
    const QString what = GetSysId() == BankSysId ? u"Edycja wyciągów bankowych"_s : u"Edycja dokumentów kasowych"_s;
    ScreenInfo(TradePlaceServices::MissingMessage(what));
    return false;
}

void TDBPlacesKasa::GUI_EditInShell(const Variant &Key, const Variant &HookArgument, bool HookFlag, int Option)
{
    Q_UNUSED(Key)
    Q_UNUSED(HookArgument)
    Q_UNUSED(HookFlag)
    Q_UNUSED(Option)
    ScreenInfo(TradePlaceServices::MissingMessage(u"Wydruk dowodu KP/KW"_s));
}

bool TDBPlacesKasa::GUI_ChooseRegister(int Group, const QString &Caption, int &Number)
{
    return ChooseCashBankRegister(Group, Caption, Number);
}

void TDBPlacesKasa::PrintCashReport(const Variant &First, const Variant &Second, const QString &Text)
{
    Q_UNUSED(First)
    Q_UNUSED(Second)
    Q_UNUSED(Text)
    ScreenInfo(TradePlaceServices::MissingMessage(GetSysId() == BankSysId ? u"Wydruk zestawienia wyciągów bankowych"_s
                                                                          : u"Wydruk raportu kasowego"_s));
}

bool TDBPlacesKasa::GUI_CashState(bool Flag)
{
    // The window's own answer is returned, so false may also come from it, then without a message
    // from here.
    if (CashStateWindow)
        return CashStateWindow(Flag);
    ScreenInfo(TradePlaceServices::MissingMessage(
        u"Rozliczenie kasy - zestawienie zbiorcze wpłat od handlowców"_s));
    return false;
}
